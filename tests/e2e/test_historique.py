# SPDX-License-Identifier: GPL-3.0-or-later
"""Undo and redo with the tool panel's buttons bring back the pictures of earlier strokes."""

import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header

PANEL_TOP = SCREEN_HEIGHT - 132
# The panel's controls, laid out for 1377 pixels, move (1366 - 1377) / 2 = -5 to stay centred.
SHIFT = -5


def button_centre(left, top, width, height):
    return (left + SHIFT + width // 2, PANEL_TOP + top + height // 2)


UNDO = button_centre(1133, 101, 56, 25)   # "F8 <="
REDO = button_centre(1196, 101, 45, 24)   # "F9 =>"


def picture(shot):
    """The rows of the picture above the tool panel."""
    return b"".join(shot.row(y) for y in range(PANEL_TOP))


class Historique(TrazelTestCase):

    def test_f8_ramene_le_premier_dessin(self):
        app = self.trazel()
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.wait_for_file("~100.bmp")
        first = picture(app.settle())

        app.drag([(600, 120), (640, 180), (700, 190)])
        app.wait_for_file("~101.bmp")
        second = picture(app.settle())
        self.assertNotEqual(first, second, "the second stroke shows")
        for name in ("~100.bmp", "~101.bmp"):
            self.assertEqual(parse_bmp_header(app.read(name))[:2], (SCREEN_WIDTH, SCREEN_HEIGHT), name)

        app.click(*UNDO)
        app.wait_for_screen(lambda shot: picture(shot) == first, message="the first picture back")
        app.click(*REDO)
        app.wait_for_screen(lambda shot: picture(shot) == second, message="the second picture again")
        self.assertEqual([n for n in app.files() if n.startswith("~")], ["~100.bmp", "~101.bmp"])


    def test_l_anneau_survit_a_la_session(self):
        """The next run steps back through this run's latest pictures, newest
        first, and its first stroke is pushed after the newest."""
        app = self.trazel()
        pictures = []
        for k in range(4):
            app.drag([(200 + 150 * k, 150), (260 + 150 * k, 220), (300 + 150 * k, 180)])
            app.wait_for_file("~10%d.bmp" % k)
            pictures.append(picture(app.settle()))
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)

        again = self.trazel(program_dir=app.program_dir)
        black = picture(again.settle())
        self.assertNotIn(black, pictures)
        for expected in reversed(pictures[1:]):
            again.key("F8")
            again.wait_for_screen(lambda shot: picture(shot) == expected, message="an earlier run's picture")

        # A run that draws at once pushes after the newest, not over ~100.bmp.
        again.stop()
        third = self.trazel(program_dir=app.program_dir)
        before = app.read("~100.bmp")
        third.drag([(300, 500), (360, 560)])
        third.wait_for_file("~104.bmp")
        self.assertEqual(app.read("~100.bmp"), before)

if __name__ == "__main__":
    unittest.main()
