# SPDX-License-Identifier: GPL-3.0-or-later
"""The language of the interface follows the user's locale, as gettext
programs choose it: English under an English locale, in the panel, the boxes,
the dialogs and the terminal's help; French, the program's own, under a
French locale, under C and for a language without a translation. What the
program stores is the same in both."""

import hashlib
import os
import subprocess
import unittest

from trazel_e2e import SCREEN_HEIGHT, TrazelTestCase, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
# The panel's controls, laid out for 1377 pixels, move (1366 - 1377) / 2 = -5 to stay centred.
SAVE = (824 - 5 + 22, PANEL_TOP + 22 + 14)   # "Sauve" / "Save"

ENGLISH = {"LANG": "en_US.UTF-8"}
FRENCH_LOCALES = [
    {"LANG": "fr_FR.UTF-8"},
    {"LC_ALL": "C"},
    {"LANG": "de_DE.UTF-8"},                    # no German translation
    {"LANG": "C", "LANGUAGE": "en"},            # LANGUAGE is not read under C
]


class Langue(TrazelTestCase):

    def titles(self, app, action):
        """The titles of the box or dialog the action opens, closed again with Escape."""
        action()
        boxes = app.wait_for_box("the box")
        app.key("Escape")
        wait_until(lambda: not app.boxes(), message="the box to close")
        return [b["name"] for b in boxes]

    def session(self, language):
        """A run that draws a stroke, shows the quit question and the save
        dialog (both closed), saves at once and quits; the titles it saw,
        its panel, and the files it left."""
        app = self.trazel(language=language)
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.wait_for_file("~100.bmp")
        titles = self.titles(app, lambda: app.key("Escape"))
        titles += self.titles(app, lambda: app.click(*SAVE))
        panel = app.settle()
        app.key("F12")
        app.wait_for_box("the quick save's box")
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the box to close")
        app.key("Escape")
        app.wait_for_box("the question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        # The settings name the program's folder, which is each run's own.
        files = {"trazel.prm": app.read("trazel.prm").replace(app.program_dir.encode(), b"<prog>"),
                 "~100.bmp": hashlib.sha256(app.read("~100.bmp")).hexdigest(),
                 "SVG-F12": sorted(os.listdir(app.path("SVG-F12")))}
        return titles, panel, files

    def test_anglais_sous_une_locale_anglaise(self):
        titles, english_panel, english_files = self.session(ENGLISH)
        self.assertEqual(titles, ["Confirm", " save the picture image.bmp"])
        titles, french_panel, french_files = self.session({"LC_ALL": "C.UTF-8"})
        self.assertEqual(titles, ["Confirmation", " enregistre l'image image.bmp"])
        # The captions differ, the picture above the panel does not, nor does
        # anything stored.
        self.assertEqual([english_panel.row(y) for y in range(PANEL_TOP)],
                         [french_panel.row(y) for y in range(PANEL_TOP)])
        self.assertGreater(sum(english_panel.row(y) != french_panel.row(y)
                               for y in range(PANEL_TOP, SCREEN_HEIGHT)), 20)
        self.assertEqual(english_files, french_files)
        self.assertEqual(english_files["SVG-F12"], ["image.bmp(1).bmp"])

    def test_francais_sinon(self):
        for language in FRENCH_LOCALES:
            with self.subTest(language=language):
                app = self.trazel(language=language)
                self.assertEqual(self.titles(app, lambda: app.key("Escape")), ["Confirmation"])
                app.stop()

    def test_aide_du_terminal(self):
        exe = os.environ["TRAZEL_EXE"]
        for language, first in ((ENGLISH, "Usage: trazel [--help | --version]"),
                                ({"LANG": "fr_FR.UTF-8"}, "Utilisation : trazel [--help | --version]"),
                                ({"LANG": "fr_FR.UTF-8", "LANGUAGE": "de:en"}, "Usage: trazel [--help | --version]")):
            with self.subTest(language=language):
                env = {k: v for k, v in os.environ.items()
                       if not k.startswith(("LC_", "LANG", "DISPLAY", "WAYLAND"))}
                env.update(language)
                out = subprocess.run([exe, "--help"], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                     text=True, timeout=20, check=True).stdout
                self.assertEqual(out.splitlines()[0], first)


if __name__ == "__main__":
    unittest.main()
