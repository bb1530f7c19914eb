# SPDX-License-Identifier: GPL-3.0-or-later
"""The mouse as a user meets it: an error box that opens while the button is
held (and takes its release), the side buttons of a five-button mouse; and an
installed program, which keeps its parameter file in the user's data folder."""

import os
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, prm, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
PICTURE = (0, 0, SCREEN_WIDTH, PANEL_TOP)
BLACK = (0, 0, 0)


class Souris(TrazelTestCase):

    def test_boite_pendant_un_appui_ne_laisse_pas_de_trait_fantome(self):
        # A thickness that is not a number: every segment raises the error box.
        app = self.trazel(files={"trazel.prm": prm(b"abc")})
        app.move(300, 200)
        app.xdotool("mousedown", 1)
        app.sync()
        app.move(315, 205)
        app.wait_for_box("the error box")
        for i in range(2, 4):
            app.move(300 + 15 * i, 200 + 5 * i)
        # The release goes to the box's side, then the box is closed.
        app.xdotool("mouseup", 1)
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the box to close")
        self.assertNotIn("~100.bmp", app.files())

        # No button held: the first move ends the press (history pushed), and
        # later moves neither draw nor raise the box again.
        app.move(400, 250)
        app.wait_for_file("~100.bmp")
        for i in range(5):
            app.move(420 + 10 * i, 260 + 5 * i)
        shot = app.settle()
        self.assertEqual(app.boxes(), [])
        self.assertTrue(shot.is_uniform(BLACK, PICTURE))
        self.assertEqual([n for n in app.files() if n.startswith("~")], ["~100.bmp"])

    def test_boutons_lateraux_ne_tracent_pas(self):
        app = self.trazel()
        for button in (8, 9):
            app.drag([(300, 200), (360, 230), (420, 300)], button=button)
        self.assertTrue(app.settle().is_uniform(BLACK, PICTURE))
        self.assertEqual([n for n in app.files() if n != "trazel.jnl"], [])
        # The left button still draws.
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.wait_for_file("~100.bmp")


class ProgrammeInstalle(TrazelTestCase):

    def test_fichier_de_parametres_dans_le_dossier_de_donnees(self):
        app = self.trazel(installed=True, start=False)
        os.makedirs(app.data_dir)
        # Thickness 7, trace "points", panel colour blue (0x00BBGGRR).
        with open(os.path.join(app.data_dir, "trazel.prm"), "wb") as f:
            f.write(prm(b"7", b"3", b"0", b"false", b"16711680", b"", b"fleur.bmp"))
        if app._as_nobody():
            for d in (os.path.join(app.home, ".local"), os.path.join(app.home, ".local", "share"), app.data_dir):
                os.chown(d, app.NOBODY, app.NOBODY)
            os.chown(os.path.join(app.data_dir, "trazel.prm"), app.NOBODY, app.NOBODY)
        app.start()
        app.wait_for_screen(lambda shot: shot.pixel(SCREEN_WIDTH - 4, PANEL_TOP + 60) == (0, 0, 255),
                            message="the panel in the saved colour")

        app.key("Escape")
        app.wait_for_box("the question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        with open(os.path.join(app.data_dir, "trazel.prm"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[:5], [b"7", b"3", b"0", b"false", b"16711680"])
        # The folder shown for pictures: the data folder, where the program writes.
        self.assertEqual(lines[5], (app.data_dir + "/").encode())
        self.assertEqual(lines[6], b"fleur.bmp")
        self.assertEqual([n for n in app.files() if n != "trazel.jnl"], [])


if __name__ == "__main__":
    unittest.main()
