# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/spdx.py on a small tree of its own: the comment syntax of each kind
of file, the shebang kept first, data left alone, a second run changing
nothing, and the check's verdict before and after."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "spdx.py")
LINE = "SPDX-License-Identifier: GPL-3.0-or-later"

# path: (content before, content after; None when the file is left as it was)
TREE = {
    "src/a/b.cpp": (b"#include \"a/b.h\"\n", b"// %s\n#include \"a/b.h\"\n"),
    "src/a/b.h": (b"#pragma once\n", b"// %s\n#pragma once\n"),
    "CMakeLists.txt": (b"project(x)\n", b"# %s\nproject(x)\n"),
    "src/a/CMakeLists.txt": (b"add_library(a b.cpp)\n", b"# %s\nadd_library(a b.cpp)\n"),
    "tests/f/perturbation.cmake": (b"# Reads.\n", b"# %s\n# Reads.\n"),
    "scripts/run.sh": (b"#!/usr/bin/env bash\nset -e\n", b"#!/usr/bin/env bash\n# %s\nset -e\n"),
    "tests/e2e/h.py": (b'"""Doc."""\n', b'# %s\n"""Doc."""\n'),
    "tools/g.py": (b"#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\nx = 1\n",
                   b"#!/usr/bin/env python3\n# -*- coding: utf-8 -*-\n# %s\nx = 1\n"),
    ".ci/run": (b"#!/usr/bin/env bash\nexec true", b"#!/usr/bin/env bash\n# %s\nexec true"),
    "debian/rules": (b"#!/usr/bin/make -f\n%:\n\tdh $@\n", b"#!/usr/bin/make -f\n# %s\n%%:\n\tdh $@\n"),
    "debian/control": (b"Source: x\n", b"# %s\nSource: x\n"),
    "src/c.cpp": (b"// SPDX-License-Identifier: MIT\nint x;\n", None),
    "empty.h": (b"", b"// %s\n"),
    # Data: test data, corpora, goldens, pictures, documents.
    "tests/data/gdi/cases/a.cpp": (b"int x;\n", None),
    "tests/data/run.sh": (b"#!/bin/sh\n", None),
    "fuzz/corpus/bmp/0a1b": (b"#!BM", None),
    "tests/x/golden/a.h": (b"x\n", None),
    "packaging/trazel.svg": (b"<svg/>\n", None),
    "packaging/trazel.6.in": (b".TH TRAZEL 6\n", None),
    "README.md": (b"# Trazel\n", None),
    "src/a/image.bmp": (b"BM\x00\x01", None),
}


class Outil(unittest.TestCase):

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="trazel-spdx-")
        self.addCleanup(shutil.rmtree, self.root, True)
        for path, (before, _) in TREE.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(before)
        os.chmod(os.path.join(self.root, "scripts/run.sh"), 0o755)

    def tool(self, *args):
        return subprocess.run([sys.executable, "-B", TOOL, "--root", self.root] + list(args),
                              capture_output=True, text=True, timeout=60)

    def contents(self):
        result = {}
        for path in TREE:
            with open(os.path.join(self.root, path), "rb") as f:
                result[path] = f.read()
        return result

    def test_marque_chaque_sorte_une_fois(self):
        self.assertEqual(self.tool().returncode, 0)
        marked = self.contents()
        for path, (before, after) in TREE.items():
            with self.subTest(path=path):
                expected = before if after is None else after.replace(b"%s", LINE.encode()) \
                    .replace(b"%%", b"%")
                self.assertEqual(marked[path], expected)
        self.assertTrue(os.access(os.path.join(self.root, "scripts/run.sh"), os.X_OK))
        # A second run finds nothing to do.
        again = self.tool()
        self.assertEqual((again.returncode, again.stdout), (0, ""))
        self.assertEqual(self.contents(), marked)

    def test_verification(self):
        before = self.contents()
        check = self.tool("--check")
        self.assertEqual(check.returncode, 1)
        named = {line.split(":")[0] for line in check.stdout.splitlines() if ": no " in line}
        self.assertEqual(named, {p for p, (_, after) in TREE.items() if after is not None})
        self.assertEqual(self.contents(), before, "the check changes nothing")
        self.tool()
        self.assertEqual(self.tool("--check").returncode, 0)

    def test_arbre_de_construction_ignore(self):
        # Outside git, a build tree (found by its CMakeCache.txt) holds
        # generated sources only.
        build = os.path.join(self.root, "obj-x86_64-linux-gnu")
        os.makedirs(build)
        for name in ("CMakeCache.txt", "moc_form1.cpp"):
            open(os.path.join(build, name), "w").close()
        self.tool()
        with open(os.path.join(build, "moc_form1.cpp"), "rb") as f:
            self.assertEqual(f.read(), b"")


if __name__ == "__main__":
    unittest.main()
