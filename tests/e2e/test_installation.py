"""The installed program: its files in place, nothing written beside it, the
command line, and the Debian package that cpack makes from the build tree."""

import configparser
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header

APP_ID = "org.trazel.trazel"
MANUAL_PAGES = ("share/man/man6/trazel.6.gz", "share/man/fr/man6/trazel.6.gz")

# Lintian tags the package keeps, with the reason.
LINTIAN_ALLOWED = {
    # The project has no mail domain of its own: its address is a local one
    # (any other would be made up) until TRAZEL_CONTACT names a real one.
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
                     "share/icons/hicolor/scalable/apps/trazel.svg",
                     "share/icons/hicolor/48x48/apps/trazel.png",
                     "share/icons/hicolor/256x256/apps/trazel.png",
                     "share/doc/trazel/copyright", "share/doc/trazel/changelog.gz") + MANUAL_PAGES:
            self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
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

        # The metadata's own licence is the one the copyright file gives it.
        with open(os.path.join(prefix, "share/doc/trazel/copyright"), encoding="utf-8") as f:
            paragraphs = [dict(re.findall(r"(?m)^(\w[\w-]*): *(.*)$", p)) for p in f.read().split("\n\n")]
        licences = {p["Files"]: p["License"] for p in paragraphs if "Files" in p}
        self.assertEqual(licences.get("packaging/%s.metainfo.xml.in" % APP_ID),
                         component.findtext("metadata_license"))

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


class Paquet(unittest.TestCase):
    """The Debian package that cpack makes from the build tree, made once."""

    @classmethod
    def setUpClass(cls):
        cls.build = os.environ.get("TRAZEL_BUILD_DIR")
        if not cls.build:
            return
        cls.out = tempfile.mkdtemp(prefix="trazel-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.out, True)
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.out,
                        "--config", os.path.join(cls.build, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=cls.build)
        debs = [n for n in os.listdir(cls.out) if n.startswith("trazel_") and n.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError("expected one package, found %s" % os.listdir(cls.out))
        cls.deb = os.path.join(cls.out, debs[0])
        cls.root = os.path.join(cls.out, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def setUp(self):
        build_dir(self)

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
                     "./usr/share/icons/hicolor/scalable/apps/trazel.svg",
                     "./usr/share/icons/hicolor/48x48/apps/trazel.png",
                     "./usr/share/doc/trazel/copyright", "./usr/share/doc/trazel/changelog.gz") \
                + tuple("./usr/" + page for page in MANUAL_PAGES):
            self.assertIn(path, listing)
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
        self.assertTrue(shutil.which("lintian"), "lintian is missing: run scripts/setup.sh")
        result = subprocess.run(["lintian", "--pedantic", "--display-info", "--display-experimental",
                                 "--tag-display-limit", "0", self.deb],
                                capture_output=True, text=True, timeout=600)
        tags = re.findall(r"^[EWIPXC]: \S+: (\S+)", result.stdout, re.MULTILINE)
        self.assertTrue(set(tags) <= set(LINTIAN_ALLOWED), result.stdout)
        self.assertIn(result.returncode, (0, 2), result.stderr)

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
