# SPDX-License-Identifier: GPL-3.0-or-later
"""A freehand stroke at start-up: 24 rotated copies around the screen's centre,
and the history file ~100.bmp holding the picture that the screen shows."""

import math
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, bmp_rgb

PANEL_TOP = SCREEN_HEIGHT - 132
CX, CY = SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2
GREEN = (0, 128, 0)
BLACK = (0, 0, 0)


def rotated(dx, dy, k, petals=24):
    """Point (dx, dy) from the centre turned by k petals, as the rosette turns it."""
    r = math.hypot(dx, dy)
    t = math.atan2(dx, dy) + k * 2 * math.pi / petals
    return CX + r * math.sin(t), CY + r * math.cos(t)


def green_near(shot, x, y, reach=1):
    return any(shot.pixel(round(x) + i, round(y) + j) == GREEN
               for i in range(-reach, reach + 1) for j in range(-reach, reach + 1))


class Trait(TrazelTestCase):

    def test_trait_libre_en_rosace_et_son_historique(self):
        app = self.trazel()
        # A short horizontal stroke 20 pixels below and right of the centre.
        app.drag([(CX + 100 + 6 * i, CY + 20) for i in range(6)])
        app.wait_for_file("~100.bmp")
        shot = app.settle()

        for k in range(24):
            for dx in (104, 115, 126):
                x, y = rotated(dx, 20, k)
                self.assertTrue(green_near(shot, x, y), ("copy", k, dx, round(x), round(y)))
            # Half a petal further on there is nothing.
            x, y = rotated(115, 20, k + 0.5)
            self.assertFalse(green_near(shot, x, y, reach=2), ("between copies", k))
        # Nothing but the copies: all green pixels lie on the ring they span
        # (the start-up pen is 10 pixels wide).
        picture = (0, 0, SCREEN_WIDTH, PANEL_TOP)
        total = shot.count(GREEN, picture)
        inner, outer = math.hypot(100, 20) - 6, math.hypot(130, 20) + 6
        band = sum(1 for y in range(CY - 140, CY + 141) for x in range(CX - 140, CX + 141)
                   if inner <= math.hypot(x - CX, y - CY) <= outer and shot.pixel(x, y) == GREEN)
        self.assertEqual(total, band)
        self.assertGreater(total, 24 * 25)
        self.assertEqual(shot.count(GREEN, picture) + shot.count(BLACK, picture),
                         SCREEN_WIDTH * PANEL_TOP)

        width, height, rows = bmp_rgb(app.read("~100.bmp"))
        self.assertEqual((width, height), (SCREEN_WIDTH, SCREEN_HEIGHT))
        for y in range(PANEL_TOP):
            if rows[y] != shot.row(y):
                self.fail("~100.bmp differs from the screen on row %d" % y)


if __name__ == "__main__":
    unittest.main()
