# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program: its files in place, nothing written beside it, the
command line, the start without a display, the set-up as an ordinary user,
and the Debian package that the source package makes."""

import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header

APP_ID = "org.trazel.trazel"
MANUAL_PAGES = ("share/man/man6/trazel.6.gz", "share/man/fr/man6/trazel.6.gz")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICONS = tuple("share/icons/hicolor/%dx%d/apps/trazel.png" % (n, n) for n in ICON_SIZES) \
    + ("share/icons/hicolor/scalable/apps/trazel.svg",)
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NO_DISPLAY = ("trazel : ce programme a besoin d'une session graphique (X11 ou Wayland) ; "
              "ni DISPLAY ni WAYLAND_DISPLAY n'est défini.\n")

# Lintian tags the package keeps, with the reason.
LINTIAN_ALLOWED = {
    # The project has no mail domain of its own: its address is a local one
    # (any other would be made up) until debian/control and debian/changelog
    # name a real one.
    "bogus-mail-host": "no project mail domain",
    "bogus-mail-host-in-debian-changelog": "no project mail domain",
}


def build_dir(test):
    build = os.environ.get("TRAZEL_BUILD_DIR")
    if not build:
        test.skipTest("TRAZEL_BUILD_DIR is not set")
    return build


def without_display():
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def copy_source(dest):
    """The source tree as it stands, tracked and new files alike, without
    what git ignores (build trees)."""
    try:
        listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True)
    except OSError:  # no git: a tree from an archive
        listed = None
    if listed is None or listed.returncode:
        shutil.copytree(SOURCE, dest, symlinks=True, ignore=lambda d, names: [
            n for n in names if n == ".git" or os.path.exists(os.path.join(d, n, "CMakeCache.txt"))])
        return
    for name in sorted(set(listed.stdout.decode().split("\0")) - {""}):
        origin = os.path.join(SOURCE, name)
        if not os.path.lexists(origin):
            continue  # deleted, not yet committed
        target = os.path.join(dest, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.islink(origin):
            os.symlink(os.readlink(origin), target)
        else:
            shutil.copy2(origin, target)


class Installation(TrazelTestCase):

    def install(self):
        build = build_dir(self)
        prefix = tempfile.mkdtemp(prefix="trazel-prefix-")
        self.addCleanup(shutil.rmtree, prefix, True)
        os.chmod(prefix, 0o755)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return prefix

    def test_fichiers_installes(self):
        prefix = self.install()
        desktop_file = "share/applications/%s.desktop" % APP_ID
        metainfo_file = "share/metainfo/%s.metainfo.xml" % APP_ID
        for name in ("bin/trazel", desktop_file, metainfo_file,
                     "share/doc/trazel/copyright", "share/doc/trazel/changelog.gz") + MANUAL_PAGES + ICONS:
            self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
        # Each icon is drawn at its size, not one picture scaled by the desktop.
        for size, name in zip(ICON_SIZES, ICONS):
            self.assertEqual(png_size(os.path.join(prefix, name)), (size, size), name)
        self.assertTrue(os.access(os.path.join(prefix, "bin/trazel"), os.X_OK))
        # Lintian's notes belong to the package only.
        self.assertFalse(os.path.exists(os.path.join(prefix, "share/lintian")))

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(prefix, desktop_file), encoding="utf-8")
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Type"], "Application")
        self.assertEqual(desktop["Exec"], "trazel")
        self.assertEqual(desktop["Icon"], "trazel")
        self.assertIn("Graphics", desktop["Categories"].split(";"))
        self.assertIn("écran", desktop["Comment[fr]"])
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", os.path.join(prefix, desktop_file)],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

        # Software centres find the program through its id and launch it
        # through the desktop entry that the metadata names.
        component = ET.parse(os.path.join(prefix, metainfo_file)).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), os.path.basename(desktop_file))
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for tag in ("name", "summary"):
            self.assertEqual({e.get(lang) for e in component.findall(tag)}, {None, "fr"}, tag)
        self.assertEqual({p.get(lang) for p in component.find("description")}, {None, "fr"})
        self.assertIsNotNone(component.find("content_rating"))
        self.assertTrue(component.findtext("screenshots/screenshot/image").startswith("https://"))
        if shutil.which("appstreamcli"):
            # No network here: the screenshot's address is checked for its form only.
            result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net",
                                     os.path.join(prefix, metainfo_file)],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        # The metadata's own licence is the one the copyright file gives it;
        # the program's is the GPL, version 3 or later, everywhere it is named.
        with open(os.path.join(prefix, "share/doc/trazel/copyright"), encoding="utf-8") as f:
            copyright_text = f.read()
        self.assertTrue(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        paragraphs = [dict(re.findall(r"(?m)^(\w[\w-]*): *(.*)$", p)) for p in copyright_text.split("\n\n")]
        licences = {p["Files"]: p["License"] for p in paragraphs if "Files" in p}
        self.assertEqual(licences.get("packaging/%s.metainfo.xml.in" % APP_ID),
                         component.findtext("metadata_license"))
        self.assertEqual(licences.get("*"), "GPL-3+")
        self.assertIn("/usr/share/common-licenses/GPL-3", copyright_text)
        self.assertEqual(component.findtext("project_license"), "GPL-3.0-or-later")
        with open(os.path.join(SOURCE, "COPYING"), "rb") as f:
            copying = f.read()
        self.assertIn(b"GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007", copying)
        if os.path.exists("/usr/share/common-licenses/GPL-3"):
            with open("/usr/share/common-licenses/GPL-3", "rb") as f:
                self.assertEqual(copying, f.read())

    def test_historique_dans_le_dossier_de_l_utilisateur(self):
        bin_dir = os.path.join(self.install(), "bin")
        app = self.trazel(installed=True, program_dir=bin_dir)
        app.drag([(300, 200), (360, 230), (420, 200)])
        history = app.wait_for_file(os.path.join(app.data_dir, "~100.bmp"))
        with open(history, "rb") as f:
            self.assertEqual(parse_bmp_header(f.read())[:2], (SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertEqual(os.listdir(bin_dir), ["trazel"])


class Construction(unittest.TestCase):
    """A plain configuration, without a build type, gives the hardened
    Release build."""

    def test_configuration_par_defaut_durcie(self):
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        build = tempfile.mkdtemp(prefix="trazel-plain-")
        self.addCleanup(shutil.rmtree, build, True)
        subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Unix Makefiles",
                        "-DTRAZEL_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=120)
        target = os.path.join(build, "src/app/CMakeFiles/trazel.dir")
        with open(os.path.join(target, "flags.make")) as f:
            flags = f.read()
        with open(os.path.join(target, "link.txt")) as f:
            link = f.read()
        for flag in ("-O3", "-D_FORTIFY_SOURCE=2", "-fstack-protector-strong"):
            self.assertIn(flag, flags)
        self.assertIn("-z,relro,-z,now", link)


class LigneDeCommande(TrazelTestCase):
    """--help and --version answer at once, without a display; every other
    argument is ignored, as it always was."""

    def executable(self):
        exe = os.environ.get("TRAZEL_EXE")
        if not exe:
            self.skipTest("TRAZEL_EXE is not set")
        return exe

    def test_aide_et_version_sans_affichage(self):
        cases = [
            (["--help"], "Utilisation : trazel [--help | --version]"),
            (["--version"], None),
            # Qt's own options may come first.
            (["-platform", "xcb", "--version"], None),
            (["--bidule", "--help", "--version"], "Utilisation : trazel [--help | --version]"),
        ]
        for args, first_line in cases:
            with self.subTest(args=args):
                result = subprocess.run([self.executable()] + args, env=without_display(),
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        text=True, timeout=10)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                line = result.stdout.splitlines()[0]
                if first_line:
                    self.assertEqual(line, first_line)
                else:
                    self.assertRegex(line, r"^Trazel \d+\.\d+\.\d+$")

    def test_sans_affichage_une_ligne_et_statut_1(self):
        # Qt's options do not stand for a display either.
        for args in ([], ["--aide"], ["-platform"]):
            with self.subTest(args=args):
                result = subprocess.run([self.executable()] + args, env=without_display(),
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        text=True, timeout=10)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", NO_DISPLAY))

    def test_sortie_pleine_signalee(self):
        with open("/dev/full", "w") as full:
            result = subprocess.run([self.executable(), "--help"], env=without_display(),
                                    stdin=subprocess.DEVNULL, stdout=full,
                                    stderr=subprocess.PIPE, text=True, timeout=10)
        self.assertEqual(result.returncode, 1)
        self.assertIn("sortie standard", result.stderr)

    def test_autres_arguments_ignores(self):
        for args in (["--aide", "image.bmp"], ["--", "--help"]):
            with self.subTest(args=args):
                app = self.trazel(start=False)
                command = app._command
                app._command = lambda: command() + args
                app.start()
                self.assertTrue(app.running)
                app.stop()


class Preparation(unittest.TestCase):
    """scripts/run.sh and scripts/setup.sh as an ordinary user without sudo:
    what is missing is named with the command that installs it, and the run
    asks for what building and running take, never for the test tools.
    dpkg-query is replaced by a stand-in that says which packages are
    missing; PATH holds nothing else than the few tools the scripts use."""

    NOBODY = 65534
    # The stand-in answers as dpkg-query -W -f='${Status}' NAME does.
    DPKG_QUERY = """#!/bin/bash
for m in $MANQUANTS; do [[ $m == "${@: -1}" ]] && exit 1; done
printf 'install ok installed'
"""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="trazel-setup-")
        self.addCleanup(shutil.rmtree, self.work, True)
        os.chmod(self.work, 0o755)
        self.tree = os.path.join(self.work, "trazel")
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(self.tree, "scripts"))
        self.bin = os.path.join(self.work, "bin")
        os.makedirs(self.bin)
        for tool in ("bash", "id", "grep", "dirname"):
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        with open(os.path.join(self.bin, "dpkg-query"), "w") as f:
            f.write(self.DPKG_QUERY)
        os.chmod(os.path.join(self.bin, "dpkg-query"), 0o755)

    def run_script(self, script, missing, *args):
        env = {"PATH": self.bin, "HOME": self.work, "LC_ALL": "C.UTF-8", "MANQUANTS": " ".join(missing)}
        command = [os.path.join(self.tree, "scripts", script)] + list(args)
        if os.geteuid() == 0:
            command = [shutil.which("setpriv"), "--reuid=%d" % self.NOBODY, "--regid=%d" % self.NOBODY,
                       "--clear-groups", "--"] + command
        return subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=60)

    def test_sans_sudo_nomme_les_paquets_et_la_commande(self):
        result = self.run_script("run.sh", ["cmake", "qt6-base-dev", "xdotool"])
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertIn("cmake qt6-base-dev", result.stderr)
        self.assertIn("\n  apt-get install --no-install-recommends cmake qt6-base-dev\n", result.stderr)
        self.assertNotIn("xdotool", result.stderr)
        self.assertNotIn("sudo", result.stderr)
        self.assertNotIn("not found", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.tree, "build")), "nothing built")

    def test_le_lancement_ne_demande_pas_les_outils_de_test(self):
        test_tools = ["libbenchmark-dev", "xvfb", "xdotool", "debhelper", "lintian"]
        result = self.run_script("setup.sh", test_tools, "run")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        # The tests' set-up asks for them.
        result = self.run_script("setup.sh", test_tools)
        self.assertEqual(result.returncode, 1)
        self.assertIn("apt-get install --no-install-recommends " + " ".join(test_tools), result.stderr)


class Paquet(unittest.TestCase):
    """The Debian package that the README's dpkg-buildpackage makes from a
    copy of the source tree, made once. Its own run of the unit and window
    tests is left out (nocheck): the suite runs them."""

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="trazel-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.out, True)
        source = os.path.join(cls.out, "trazel")
        copy_source(source)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("DEB_", "TRAZEL_"))}
        env["DEB_BUILD_OPTIONS"] = "nocheck parallel=%d" % min(8, os.cpu_count() or 1)
        log_path = os.path.join(cls.out, "build.log")
        # The source package first, from the clean tree, then the binary one.
        with open(log_path, "w") as log:
            for command in (["dpkg-source", "-b", "."], ["dpkg-buildpackage", "-us", "-uc", "-b"]):
                built = subprocess.run(command, cwd=source, env=env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT)
                if built.returncode:
                    break
        if built.returncode:
            with open(log_path, errors="replace") as log:
                raise AssertionError("%s failed:\n%s" % (command[0], log.read()[-6000:]))
        names = os.listdir(cls.out)

        def one(pattern):
            found = [n for n in names if re.fullmatch(pattern, n)]
            if len(found) != 1:
                raise AssertionError("expected one %s, found %s" % (pattern, names))
            return os.path.join(cls.out, found[0])
        cls.deb = one(r"trazel_[^_]+_[^_]+\.deb")
        cls.changes = one(r"trazel_[^_]+_[^_]+\.changes")
        cls.buildinfo = one(r"trazel_[^_]+_[^_]+\.buildinfo")
        cls.dsc = one(r"trazel_[^_]+\.dsc")
        cls.root = os.path.join(cls.out, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True,
                              capture_output=True, text=True).stdout.strip()

    def test_paquet_debian(self):
        self.assertEqual(self.field("Package"), "trazel")
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        for needed in ("libqt6widgets6", "libqt6gui6", "libasound2", "libc6", "qt6-qpa-plugins",
                       "qt6-translations-l10n", "fonts-liberation2", "fonts-liberation"):
            self.assertIn(needed, depends)
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout
        for path in ("./usr/bin/trazel", "./usr/share/applications/%s.desktop" % APP_ID,
                     "./usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                     "./usr/share/doc/trazel/copyright", "./usr/share/doc/trazel/changelog.gz",
                     "./usr/share/lintian/overrides/trazel") \
                + tuple("./usr/" + name for name in MANUAL_PAGES + ICONS):
            self.assertIn(path, listing)
        with open(os.path.join(self.root, "usr/share/doc/trazel/copyright"), "rb") as f, \
                open(os.path.join(SOURCE, "debian/copyright"), "rb") as g:
            self.assertEqual(f.read(), g.read())
        # The maintainer is the project, never a person.
        self.assertRegex(self.field("Maintainer"), r"^Trazel <")
        # The program, its changelog's latest entry and the package agree on the version.
        exe = os.path.join(self.root, "usr/bin/trazel")
        shown = subprocess.run([exe, "--version"], env=without_display(), stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=10)
        self.assertEqual(shown.stdout, "Trazel %s\n" % self.field("Version"))
        with gzip.open(os.path.join(self.root, "usr/share/doc/trazel/changelog.gz"), "rt") as f:
            self.assertEqual(f.readline().split()[:2], ["trazel", "(%s)" % self.field("Version")])

    def test_lintian(self):
        # The .changes file names the package, its debug symbols and the
        # .buildinfo: lintian reads them all, and the source package.
        self.assertTrue(shutil.which("lintian"), "lintian is missing: run scripts/setup.sh")
        with open(self.changes) as f:
            self.assertIn(os.path.basename(self.buildinfo), f.read())
        result = subprocess.run(["lintian", "--pedantic", "--display-info", "--display-experimental",
                                 "--tag-display-limit", "0", self.changes, self.dsc],
                                capture_output=True, text=True, timeout=600)
        # "trazel:", "trazel source:", "trazel changes:", "trazel-dbgsym:"...
        tags = re.findall(r"^[A-Z]: [^:\n]+: (\S+)", result.stdout, re.MULTILINE)
        self.assertIn("bogus-mail-host", tags, "the tags are read: " + result.stdout)
        self.assertTrue(set(tags) <= set(LINTIAN_ALLOWED), result.stdout)
        self.assertIn(result.returncode, (0, 2), result.stderr)

    def test_essais_du_paquet(self):
        # The autopkgtest smoke tests of debian/tests/control, on the
        # unpacked program: its version, then a stroke drawn on the offscreen
        # platform and a quit.
        bin_dir = os.path.join(self.root, "usr/bin")
        env = dict(without_display(), PATH=bin_dir + os.pathsep + os.environ["PATH"])
        with open(os.path.join(SOURCE, "debian/tests/control")) as f:
            stanzas = [dict(re.findall(r"(?m)^([\w-]+): *(.*)$", p)) for p in f.read().split("\n\n")]
        commands = [stanza["Test-Command"].split() for stanza in stanzas if "Test-Command" in stanza] \
            + [[os.path.join(SOURCE, "debian/tests", name), "trazel"]
               for stanza in stanzas for name in stanza.get("Tests", "").split()]
        self.assertEqual(len(commands), 2)
        for command in commands:
            with self.subTest(command=os.path.basename(command[0])):
                result = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                        text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_programme_depouille_et_durci(self):
        exe = os.path.join(self.root, "usr/bin/trazel")

        def readelf(*options):
            return subprocess.run(["readelf", "-W"] + list(options) + [exe], check=True,
                                  capture_output=True, text=True).stdout

        sections = re.findall(r"\]\s+(\.\S+)", readelf("-S"))
        self.assertNotIn(".symtab", sections)
        self.assertNotIn(".comment", sections)
        dynamic = readelf("-d")
        self.assertRegex(dynamic, r"\(FLAGS\)\s+.*BIND_NOW|\(FLAGS_1\)\s+.*\bNOW\b")
        self.assertIn("GNU_RELRO", readelf("-l"))
        imported = set(re.findall(r"\s(__\w+)@", readelf("--dyn-syms")))
        self.assertIn("__stack_chk_fail", imported)
        self.assertTrue({name for name in imported if name.endswith("_chk")}, "no fortified call")

    def test_pages_de_manuel(self):
        pages = [
            ("usr/share/man/man6/trazel.6.gz", ("NAME", "SYNOPSIS", "KEYS", "FILES", "ENVIRONMENT")),
            ("usr/share/man/fr/man6/trazel.6.gz", ("NOM", "SYNOPSIS", "TOUCHES", "FICHIERS", "ENVIRONNEMENT")),
        ]
        for page, sections in pages:
            with self.subTest(page=page):
                path = os.path.join(self.root, page)
                env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MANROFFSEQ="")
                shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", path],
                                       env=env, capture_output=True, text=True, timeout=60)
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                # Wide enough that no word is broken across lines.
                wide = subprocess.run(["man", "-E", "UTF-8", "-l", "-Tutf8", path],
                                      env=dict(env, MANWIDTH="2000"), check=True,
                                      capture_output=True, text=True, timeout=60).stdout
                text = re.sub(r".\x08", "", wide).replace("\u2010", "-").replace("\u2212", "-")
                for section in sections:
                    self.assertRegex(text, r"(?m)^%s$" % section)
                for words in ("trazel - ", "--help", "--version", "trazel.prm", "~100.bmp",
                              "~109.bmp", "SVG-F12/", "~/.local/share/trazel/", "XDG_DATA_HOME",
                              "Quitter ?"):
                    self.assertIn(words, text)
                # Every key the program answers has an entry of its own.
                for key in ("E", "P", "C", "Ctrl", "K", "M", "F1", "F3", "F4", "F5", "F8", "F9", "F12"):
                    self.assertRegex(text, r"(?m)^ +%s\b" % key)
