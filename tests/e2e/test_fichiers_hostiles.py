"""What lies beside the program under its files' names never holds it up: FIFOs
named like the parameter file and a history slot."""

import os
import stat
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


class FichiersHostiles(TrazelTestCase):

    def test_fifos(self):
        app = self.trazel(start=False)
        for name in ("trazel.prm", "~99.bmp"):
            os.mkfifo(app.path(name))
        app.start()  # the parameter file is read at start-up: a FIFO must not hold it
        black = picture(app.settle())
        self.assertEqual(app.boxes(), [])

        # Undo right after start-up looks up ~99.bmp, a FIFO here: nothing happens.
        app.click(*UNDO)
        self.assertEqual(picture(app.settle()), black)
        self.assertEqual(app.boxes(), [])

        # Drawing goes on.
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.wait_for_file("~100.bmp")
        wait_until(lambda: len(app.read("~100.bmp")) > 54
                   and parse_bmp_header(app.read("~100.bmp"))[:2] == (SCREEN_WIDTH, SCREEN_HEIGHT),
                   message="a whole history file")
        first = picture(app.settle())
        self.assertNotEqual(first, black)
        app.drag([(700, 200), (760, 330)])
        app.wait_for_file("~101.bmp")
        self.assertNotEqual(picture(app.settle()), first)

        app.click(*UNDO)
        app.wait_for_screen(lambda shot: picture(shot) == first, message="the first stroke back")

        self.assertEqual(app.boxes(), [])
        self.assertTrue(app.running)
        for name in ("trazel.prm", "~99.bmp"):
            self.assertTrue(stat.S_ISFIFO(os.lstat(app.path(name)).st_mode), name)

if __name__ == "__main__":
    unittest.main()
