"""The installed program: its files in place, and nothing written beside it."""

import configparser
import os
import shutil
import subprocess
import tempfile
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header


class Installation(TrazelTestCase):

    def install(self):
        build = os.environ.get("TRAZEL_BUILD_DIR")
        if not build:
            self.skipTest("TRAZEL_BUILD_DIR is not set")
        prefix = tempfile.mkdtemp(prefix="trazel-prefix-")
        self.addCleanup(shutil.rmtree, prefix, True)
        os.chmod(prefix, 0o755)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return prefix

    def test_fichiers_installes(self):
        prefix = self.install()
        for name in ("bin/trazel", "share/applications/trazel.desktop",
                     "share/icons/hicolor/scalable/apps/trazel.svg",
                     "share/icons/hicolor/48x48/apps/trazel.png",
                     "share/icons/hicolor/256x256/apps/trazel.png"):
            self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
        self.assertTrue(os.access(os.path.join(prefix, "bin/trazel"), os.X_OK))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(prefix, "share/applications/trazel.desktop"), encoding="utf-8")
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Type"], "Application")
        self.assertEqual(desktop["Exec"], "trazel")
        self.assertEqual(desktop["Icon"], "trazel")
        self.assertIn("Graphics", desktop["Categories"].split(";"))
        self.assertIn("écran", desktop["Comment"])

    def test_historique_dans_le_dossier_de_l_utilisateur(self):
        bin_dir = os.path.join(self.install(), "bin")
        app = self.trazel(installed=True, program_dir=bin_dir)
        app.drag([(300, 200), (360, 230), (420, 200)])
        history = app.wait_for_file(os.path.join(app.data_dir, "~100.bmp"))
        with open(history, "rb") as f:
            self.assertEqual(parse_bmp_header(f.read())[:2], (SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertEqual(os.listdir(bin_dir), ["trazel"])


class Paquet(unittest.TestCase):
    """The Debian package that cpack makes from the build tree."""

    def test_paquet_debian(self):
        build = os.environ.get("TRAZEL_BUILD_DIR")
        if not build:
            self.skipTest("TRAZEL_BUILD_DIR is not set")
        out = tempfile.mkdtemp(prefix="trazel-deb-")
        self.addCleanup(shutil.rmtree, out, True)
        subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=build)
        debs = [n for n in os.listdir(out) if n.startswith("trazel_") and n.endswith(".deb")]
        self.assertEqual(len(debs), 1, os.listdir(out))
        deb = os.path.join(out, debs[0])

        def field(name):
            return subprocess.run(["dpkg-deb", "-f", deb, name], check=True,
                                  capture_output=True, text=True).stdout.strip()

        self.assertEqual(field("Package"), "trazel")
        depends = [d.strip().split(" ")[0] for d in field("Depends").split(",")]
        for needed in ("libqt6widgets6", "libqt6gui6", "libasound2", "libc6", "qt6-qpa-plugins",
                       "qt6-translations-l10n", "fonts-liberation2", "fonts-liberation"):
            self.assertIn(needed, depends)
        listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                                 text=True).stdout
        for path in ("./usr/bin/trazel", "./usr/share/applications/trazel.desktop",
                     "./usr/share/icons/hicolor/scalable/apps/trazel.svg",
                     "./usr/share/icons/hicolor/48x48/apps/trazel.png"):
            self.assertIn(path, listing)
