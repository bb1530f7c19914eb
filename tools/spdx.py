#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence's SPDX line at the top of every source, script and build
file of the tree, or checks that it is there.

    tools/spdx.py            add the line where it is missing (idempotent)
    tools/spdx.py --check    list the files without it; status 1 if any
    tools/spdx.py [--check] [--root DIR] [FILE...]   only these files

The files are the ones git tracks (every file under the root, build trees
and version control aside, when the root is no git checkout, as in a source
package). Which ones get the line, and in which comment syntax, is the table
below; test data, fuzz corpora, goldens, pictures and generated files are
none of them. A shebang line, and a Python encoding line after it, stay first.
"""

import argparse
import fnmatch
import os
import re
import subprocess
import sys

LICENCE = "GPL-3.0-or-later"
TAG = "SPDX-License-Identifier:"
# The line counts as present anywhere among the first lines, so that a file
# that names another licence keeps it.
HEAD_LINES = 5

# Data, never sources, whatever their names.
EXCLUDED = (
    "tests/data/*",
    "fuzz/corpus/*",
    "fuzz/echecs/*",
    "*/golden/*",
    "*/goldens/*",
)

# (patterns on the path from the root, comment start). The first match wins;
# a file that matches none and has no shebang is left alone.
KINDS = (
    (("*.cpp", "*.cc", "*.c", "*.h", "*.hpp"), "//"),
    (("*.py", "*.sh", "*.cmake", "CMakeLists.txt", "*/CMakeLists.txt"), "#"),
    # The Debian package's build files: make and deb822 take # comments.
    (("debian/rules", "debian/control", "debian/tests/control"), "#"),
)

CODING = re.compile(rb"^[ \t\f]*#.*?coding[:=]")


def comment_of(path, head):
    """The comment start for this file, or None when it takes no line."""
    if any(fnmatch.fnmatchcase(path, pattern) for pattern in EXCLUDED):
        return None
    for patterns, comment in KINDS:
        if any(fnmatch.fnmatchcase(path, p) for p in patterns):
            return comment
    # Every script interpreter the tree uses (sh, bash, python, make) reads #.
    if head.startswith(b"#!"):
        return "#"
    return None


def has_line(data):
    return any(TAG.encode() in line for line in data.split(b"\n")[:HEAD_LINES])


def with_line(data, comment):
    """The file's bytes with the line put after its shebang (and coding line)."""
    line = ("%s %s %s\n" % (comment, TAG, LICENCE)).encode()
    lines = data.splitlines(keepends=True)
    at = 0
    if lines and lines[0].startswith(b"#!"):
        at = 1
        if len(lines) > 1 and CODING.match(lines[1]):
            at = 2
    if at and not lines[at - 1].endswith(b"\n"):
        lines[at - 1] += b"\n"
    return b"".join(lines[:at]) + line + b"".join(lines[at:])


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout
        if out:
            return [p for p in out.decode().split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for folder, dirs, files in os.walk(root):
        # Version control, debhelper's and quilt's state, and build trees
        # hold no sources of ours.
        dirs[:] = sorted(d for d in dirs if d not in (".git", ".debhelper", ".pc")
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in files:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="only list the files without the line")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    paths = [os.path.relpath(os.path.abspath(f), root).replace(os.sep, "/") for f in args.files] \
        or tracked_files(root)

    missing = []
    for path in paths:
        full = os.path.join(root, path)
        if os.path.islink(full) or not os.path.isfile(full):
            continue
        with open(full, "rb") as f:
            data = f.read()
        comment = comment_of(path, data[:2])
        if comment is None or has_line(data):
            continue
        missing.append(path)
        if not args.check:
            mode = os.stat(full).st_mode
            with open(full, "wb") as f:
                f.write(with_line(data, comment))
            os.chmod(full, mode)

    if args.check:
        for path in missing:
            print("%s: no '%s %s' line" % (path, TAG, LICENCE))
        if missing:
            print("%d file(s) without the licence line: run tools/spdx.py" % len(missing))
        return 1 if missing else 0
    for path in missing:
        print("marked", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
