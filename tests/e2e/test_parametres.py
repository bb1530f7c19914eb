# SPDX-License-Identifier: GPL-3.0-or-later
"""The parameter file beside the program, as the user meets it at start-up."""

import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, prm, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
PICTURE = (0, 0, SCREEN_WIDTH, PANEL_TOP)
NEW_WHITE = (64 - 5 + 4, PANEL_TOP + 6 + 4)


class Parametres(TrazelTestCase):

    def test_nombre_incorrect_signale_une_seule_fois(self):
        app = self.trazel(files={"trazel.prm": prm(b"12", b"2", b"abc", b"true")})
        boxes = app.wait_for_box("the error box")
        self.assertEqual(len(boxes), 1)

        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the box to close")
        # Closing the box gives the window back without reading the file
        # again: once the program has handled that, no second box is there.
        app.sync()
        self.assertEqual(app.boxes(), [])

        # The program goes on.
        app.click(*NEW_WHITE)
        app.wait_for_screen(lambda shot: shot.is_uniform((255, 255, 255), PICTURE), message="a white picture")
        self.assertEqual(app.boxes(), [])
        self.assertEqual(app.read("trazel.prm"), prm(b"12", b"2", b"abc", b"true"))

    def test_couleur_du_panneau_reprise_au_demarrage(self):
        # Line 5 holds the panel's colour as a signed TColor, 0x00BBGGRR.
        blue, green, red = 255, 128, 0
        colour = (blue << 16) | (green << 8) | red
        app = self.trazel(files={"trazel.prm": prm(b"", b"", b"", b"", str(colour).encode())})
        shot = app.wait_for_screen(lambda im: im.pixel(SCREEN_WIDTH - 4, PANEL_TOP + 60) == (red, green, blue),
                                   message="the panel in the saved colour")
        self.assertIsNone(shot.first_difference((0, 0, 0), PICTURE))


if __name__ == "__main__":
    unittest.main()
