# SPDX-License-Identifier: GPL-3.0-or-later
"""A 3840x2160 screen that the desktop scales by 2 (Xft.dpi 192): the picture
takes every pixel of the screen, a 1-pixel line is one screen pixel wide and
lies under the pointer, the files have the screen's size, and the tool panel
is twice as large as at scale 1."""

import os
import unittest

from trazel_e2e import TrazelTestCase, bmp_rgb, parse_bmp_header, prm, wait_until

WIDTH, HEIGHT = 3840, 2160
SCALE = 2
PANEL_HEIGHT = 132 * SCALE
PANEL_TOP = HEIGHT - PANEL_HEIGHT
PANEL_COLOUR = (255, 128, 64)
GREEN = (0, 128, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
# The panel's controls, laid out for 1377 logical pixels, move
# (1920 - 1377) // 2 = 271 to stay centred; "New" (white) is 49 wide at 64.
NEW_WHITE_LEFT = (64 + 271) * SCALE
NEW_WHITE_WIDTH = 49 * SCALE


class Echelle(TrazelTestCase):
    screen_size = (WIDTH, HEIGHT)
    xft_dpi = 96 * SCALE

    def test_image_aux_pixels_de_l_ecran(self):
        # A 1-pixel pen, "crayon", one copy only.
        app = self.trazel(files={"trazel.prm": prm(b"1", b"0", b"4")})
        # The new picture put the pointer at the screen's centre.
        self.assertEqual(app.pointer(), (WIDTH // 2, HEIGHT // 2))

        shot = app.settle()
        # The panel: the whole width, 264 screen pixels high; the picture above.
        for x in (8, 200, WIDTH - 8):
            self.assertEqual(shot.pixel(x, PANEL_TOP - 1), BLACK, x)
            self.assertEqual(shot.pixel(x, PANEL_TOP + PANEL_HEIGHT // 2), PANEL_COLOUR, x)
        # Its controls twice as large: the white "New" button's width.
        row = PANEL_TOP + 18 * SCALE
        whites = [x for x in range(NEW_WHITE_LEFT - 20, NEW_WHITE_LEFT + NEW_WHITE_WIDTH + 20)
                  if shot.pixel(x, row) == WHITE]
        self.assertTrue(whites)
        self.assertEqual(whites[-1] - whites[0] + 1, NEW_WHITE_WIDTH)

        # Odd screen pixels, which no whole logical pixel names: the line runs
        # from the press to the pixel before the last position.
        start, end, y = 1001, 1041, 701
        app.drag([(start, y), (end, y)])
        app.wait_for_file("~100.bmp")
        shot = app.settle()
        band = (start - 20, y - 3, end + 20, y + 4)
        self.assertEqual(shot.count(GREEN, band), end - start)
        for x in range(start, end):
            self.assertEqual(shot.pixel(x, y), GREEN, x)
        self.assertEqual(shot.pixel(start - 1, y), BLACK)
        self.assertEqual(shot.pixel(end, y), BLACK)

        # The history file and a quick save hold the picture, at the
        # screen's size; the box's question put the pointer where the
        # design says, in screen pixels.
        for name in ("~100.bmp",):
            self.assertEqual(parse_bmp_header(app.read(name))[:2], (WIDTH, HEIGHT), name)
        app.key("F12")
        app.wait_for_box("the quick save's message")
        self.assertEqual(app.pointer(), (WIDTH // 2, HEIGHT // 2 + 50))
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the box to close")
        saves = os.listdir(app.path("SVG-F12"))
        self.assertEqual(len(saves), 1)
        width, height, rows = bmp_rgb(app.read(os.path.join("SVG-F12", saves[0])))
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        self.assertEqual(rows[y][start * 3:end * 3], bytes(GREEN) * (end - start))
        self.assertEqual(rows[y - 1], shot.row(y - 1))
        self.assertEqual(rows[y], shot.row(y))

        app.key("Escape")
        app.wait_for_box("the quit question")
        self.assertEqual(app.pointer(), (WIDTH // 2 - 50, HEIGHT // 2))
        app.key("n")
        wait_until(lambda: not app.boxes(), message="the question to close")


if __name__ == "__main__":
    unittest.main()
