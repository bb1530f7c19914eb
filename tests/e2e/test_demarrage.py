# SPDX-License-Identifier: GPL-3.0-or-later
"""The screen a user sees at start-up on a 1366x768 display, and a new white picture."""

import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
PANEL = (255, 128, 64)

PANEL_HEIGHT = 132
PANEL_TOP = SCREEN_HEIGHT - PANEL_HEIGHT
PICTURE = (0, 0, SCREEN_WIDTH, PANEL_TOP)
# The panel's controls, laid out for 1377 pixels, move (1366 - 1377) / 2 = -5 to stay centred.
SHIFT = -5


def panel_rect(left, top, width, height, inset=0):
    """A control's place on the screen from its place in the tool panel."""
    x = left + SHIFT
    y = PANEL_TOP + top
    return (x + inset, y + inset, x + width - inset, y + height - inset)


NEW_BLACK = panel_rect(8, 6, 49, 25)
NEW_WHITE = panel_rect(64, 6, 49, 25)


def corners(rect, inset=3):
    left, top, right, bottom = rect
    return [(left + inset, top + inset), (right - 1 - inset, top + inset),
            (left + inset, bottom - 1 - inset), (right - 1 - inset, bottom - 1 - inset)]


def centre(rect):
    left, top, right, bottom = rect
    return ((left + right) // 2, (top + bottom) // 2)


class Demarrage(TrazelTestCase):

    def test_ecran_de_demarrage(self):
        shot = self.trazel().settle()
        self.assertEqual((shot.width, shot.height), (SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertIsNone(shot.first_difference(BLACK, PICTURE), "the picture is black")

        # The panel's background shows between and beside its controls.
        for x, y in [(SCREEN_WIDTH - 4, PANEL_TOP + 4), (SCREEN_WIDTH - 4, PANEL_TOP + 60),
                     (60, SCREEN_HEIGHT - 4), (700, SCREEN_HEIGHT - 4), (120, PANEL_TOP + 3)]:
            self.assertEqual(shot.pixel(x, y), PANEL, (x, y))
        panel = (0, PANEL_TOP, SCREEN_WIDTH, SCREEN_HEIGHT)
        self.assertGreater(shot.count(PANEL, panel), SCREEN_WIDTH * PANEL_HEIGHT // 4)

        for rect, colour in [(NEW_BLACK, BLACK), (NEW_WHITE, WHITE)]:
            for x, y in corners(rect):
                self.assertEqual(shot.pixel(x, y), colour, ("New button", rect, (x, y)))
        # Just outside the buttons, the panel again: they sit where the -5 shift puts them.
        self.assertEqual(shot.pixel(NEW_BLACK[0] - 2, NEW_BLACK[1] + 10), PANEL)
        self.assertEqual(shot.pixel(NEW_WHITE[2] + 2, NEW_WHITE[1] + 10), PANEL)

    def test_new_blanc_donne_une_image_blanche(self):
        app = self.trazel()
        app.click(*corners(NEW_WHITE)[0])
        shot = app.wait_for_screen(lambda image: image.is_uniform(WHITE, PICTURE),
                                   message="a white picture")
        # The panel stays in front of the new picture.
        self.assertEqual(shot.pixel(SCREEN_WIDTH - 4, PANEL_TOP + 60), PANEL)

        app.click(*corners(NEW_BLACK)[0])
        app.wait_for_screen(lambda image: image.is_uniform(BLACK, PICTURE), message="a black picture")


if __name__ == "__main__":
    unittest.main()
