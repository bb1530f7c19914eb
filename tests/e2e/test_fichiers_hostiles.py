# SPDX-License-Identifier: GPL-3.0-or-later
"""What lies beside the program under its files' names never holds it up: FIFOs
named like the parameter file and a history slot, a damaged history file."""

import os
import stat
import struct
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
# The panel's controls, laid out for 1377 pixels, move (1366 - 1377) / 2 = -5 to stay centred.
SHIFT = -5
UNDO = (1133 + SHIFT + 28, PANEL_TOP + 101 + 12)   # "F8 <="
REDO = (1196 + SHIFT + 22, PANEL_TOP + 101 + 12)   # "F9 =>"


def picture(shot):
    """The rows of the picture above the tool panel."""
    return b"".join(shot.row(y) for y in range(PANEL_TOP))


def truncated_bmp():
    """A whole-screen 24-bit BMP whose pixel data stops after a third of it."""
    row = (SCREEN_WIDTH * 3 + 3) // 4 * 4
    header = (b"BM" + struct.pack("<IHHI", 54 + row * SCREEN_HEIGHT, 0, 0, 54)
              + struct.pack("<IiiHHIIiiII", 40, SCREEN_WIDTH, SCREEN_HEIGHT, 1, 24, 0,
                            row * SCREEN_HEIGHT, 3780, 3780, 0, 0))
    return header + bytes([0x40, 0x80, 0xC0]) * (SCREEN_WIDTH * SCREEN_HEIGHT // 9)


def whole_picture(app, name):
    """The history file is there, a whole picture of the screen's size."""
    try:
        return parse_bmp_header(app.read(name))[:2] == (SCREEN_WIDTH, SCREEN_HEIGHT)
    except (OSError, AssertionError):
        return False


class FichiersHostiles(TrazelTestCase):

    def test_fifos_et_historique_tronque(self):
        app = self.trazel(start=False, files={"~100.bmp": truncated_bmp()})
        for name in ("trazel.prm", "~99.bmp"):
            os.mkfifo(app.path(name))
        app.start()  # the parameter file is read at start-up: a FIFO must not hold it
        black = picture(app.settle())
        self.assertEqual(app.boxes(), [])

        # Undo right after start-up looks up ~99.bmp, a FIFO here: nothing happens.
        app.click(*UNDO)
        self.assertEqual(picture(app.settle()), black)
        self.assertEqual(app.boxes(), [])

        # Redo goes to ~100.bmp, which is truncated: stepped over, never shown,
        # no box; the picture as it was.
        app.click(*REDO)
        self.assertEqual(picture(app.settle()), black)
        self.assertEqual(app.boxes(), [])

        # Drawing goes on, from the slot after the one shown.
        app.drag([(300, 200), (360, 230), (420, 300)])
        wait_until(lambda: whole_picture(app, "~101.bmp"), message="a whole history file")
        first = picture(app.settle())
        self.assertNotEqual(first, black)
        app.drag([(700, 200), (760, 330)])
        wait_until(lambda: whole_picture(app, "~102.bmp"), message="the second history file")
        self.assertNotEqual(picture(app.settle()), first)

        app.click(*UNDO)
        app.wait_for_screen(lambda shot: picture(shot) == first, message="the first stroke back")

        # Quitting saves nothing into the FIFO and does not wait on it.
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        for name in ("trazel.prm", "~99.bmp"):
            self.assertTrue(stat.S_ISFIFO(os.lstat(app.path(name)).st_mode), name)

if __name__ == "__main__":
    unittest.main()
