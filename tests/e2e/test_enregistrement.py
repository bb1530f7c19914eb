# SPDX-License-Identifier: GPL-3.0-or-later
"""Saving the picture: the quick save with F12 into SVG-F12 beside the program,
and the save dialog."""

import os
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, bmp_rgb, prm, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
# The panel's controls, laid out for 1377 pixels, move (1366 - 1377) / 2 = -5 to stay centred.
SAVE = (824 - 5 + 22, PANEL_TOP + 22 + 14)   # "Sauve"


class Enregistrement(TrazelTestCase):

    def draw(self, app):
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.wait_for_file("~100.bmp")
        return app.settle()

    def assert_holds_picture(self, app, name, shot):
        width, height, rows = bmp_rgb(app.read(name))
        self.assertEqual((width, height), (SCREEN_WIDTH, SCREEN_HEIGHT), name)
        for y in range(PANEL_TOP):
            if rows[y] != shot.row(y):
                self.fail("%s differs from the screen on row %d" % (name, y))

    def quick_saves(self, app):
        """Two F12 presses, each answered by its message box; the files they wrote."""
        for n in (1, 2):
            app.key("F12")
            boxes = app.wait_for_box("message %d" % n)
            self.assertEqual(len(boxes), 1)
            app.key("Return")
            wait_until(lambda: not app.boxes(), message="the box to close")
        return sorted(os.listdir(app.path("SVG-F12")))

    def test_f12_numerote_avec_le_nom_generique(self):
        app = self.trazel(files={"trazel.prm": prm(b"10", b"0", b"0", b"false", b"4227327", b"", b"artiste")})
        shot = self.draw(app)
        self.assertEqual(self.quick_saves(app), ["artiste(1).bmp", "artiste(2).bmp"])
        for name in ("artiste(1).bmp", "artiste(2).bmp"):
            self.assert_holds_picture(app, os.path.join("SVG-F12", name), shot)

    def test_f12_sans_fichier_de_parametres(self):
        app = self.trazel()
        self.draw(app)
        self.assertEqual(self.quick_saves(app), ["image.bmp(1).bmp", "image.bmp(2).bmp"])

    def test_sauve_par_le_dialogue(self):
        app = self.trazel()
        shot = self.draw(app)
        app.click(*SAVE)
        app.wait_for_box("the save dialog")
        # Keys typed before the dialog has taken in its first events can
        # reach its file list instead of the name field.
        app.sync()
        # The proposed name is selected: typing replaces it.
        app.type("dessin")
        app.key("Return")
        app.wait_for_file("dessin.bmp")
        wait_until(lambda: not app.boxes(), message="the dialog to close")
        self.assert_holds_picture(app, "dessin.bmp", shot)


if __name__ == "__main__":
    unittest.main()
