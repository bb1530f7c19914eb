# SPDX-License-Identifier: GPL-3.0-or-later
"""The journal of the picture's making: a program killed at any moment gives
its picture back at the next start, losing at most the last second of a long
stroke; a confirmed quit starts the next run on a new picture."""

import os
import time
import unittest

from trazel_e2e import SCREEN_HEIGHT, TrazelTestCase, bmp_rgb

PANEL_TOP = SCREEN_HEIGHT - 132
RANDOM_THICKNESS = (146, 750)  # the panel's "aléatoire" thickness box


def journal_settled(app):
    """Waits until the journal's file stops growing: what was handed to its
    writer is in it. Its writer works beside the window, so a kill right
    after a stroke may come before the stroke is written (it may lose up to
    a second of drawing); the stories that check the picture comes back
    whole wait for the writer first."""
    journal = app.path("trazel.jnl")
    size, deadline = -1, time.monotonic() + 20
    while time.monotonic() < deadline:
        time.sleep(0.6)
        now = os.path.getsize(journal)
        if now == size:
            return
        size = now
    raise AssertionError("the journal kept growing")


def picture(shot):
    """The rows of the picture above the tool panel."""
    return b"".join(shot.row(y) for y in range(PANEL_TOP))


class Journal(TrazelTestCase):

    def restarted(self, app):
        again = self.trazel(program_dir=app.program_dir)
        again.sync()
        return again

    def test_arret_brutal_apres_des_traits(self):
        app = self.trazel()
        app.click(*RANDOM_THICKNESS)
        app.key("F4")
        # F4's line over the picture goes before the strokes come.
        app.wait_for_screen(lambda shot: shot.is_uniform((0, 0, 0), (0, 0, shot.width, 100)), message="F4's line gone")
        app.drag([(300, 200), (360, 230), (420, 300), (480, 260)])
        app.drag([(600, 120), (640, 180), (700, 190)])
        app.drag([(500, 400), (520, 420), (560, 430)])
        before = picture(app.settle())
        journal_settled(app)
        app.kill()
        self.assertIn("trazel.jnl", app.files())

        again = self.restarted(app)
        # The line saying so shows a moment over the top of the picture.
        again.wait_for_screen(lambda shot: picture(shot) == before, message="the picture back")

    def test_arret_brutal_pendant_un_long_trait(self):
        app = self.trazel()
        app.move(300, 300)
        app.xdotool("mousedown", 1)
        for i in range(1, 25):
            app.sync()
            app.move(300 + 12 * i, 300 - 7 * i + (i % 3) * 9)
        app.sync()
        # Still held: what is older than a second is in the journal. Its
        # file stops growing once the last moves are in it (a loaded machine
        # may tick late: it is the growth that is waited for, not a time).
        journal_settled(app)
        held = picture(app.settle())
        app.kill()

        again = self.restarted(app)
        again.wait_for_screen(lambda shot: picture(shot) == held, message="the long stroke back")

    def test_arret_brutal_pendant_le_coloriage(self):
        app = self.trazel()
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.drag([(200, 100), (700, 500)])
        before = picture(app.settle())
        journal_settled(app)
        app.key("k")
        app.kill()
        # The colouring is whole or not there at all: the picture from
        # before it, or the coloured one its history push holds, never a
        # journal that does not read.
        expected = [before]
        if "~102.bmp" in app.files():
            _, _, rows = bmp_rgb(app.read("~102.bmp"))
            expected.append(b"".join(rows[:PANEL_TOP]))

        again = self.restarted(app)
        again.wait_for_screen(lambda shot: picture(shot) in expected, message="the picture of before or after K")

    def test_quitter_repart_d_une_image_neuve(self):
        app = self.trazel()
        app.drag([(300, 200), (360, 230), (420, 300)])
        app.settle()
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        self.assertNotIn("trazel.jnl", app.files())

        again = self.restarted(app)
        shot = again.settle()
        self.assertTrue(shot.is_uniform((0, 0, 0), (0, 0, shot.width, PANEL_TOP)), "a new black picture")
        self.assertTrue(os.path.exists(again.path("trazel.jnl")), "the new run keeps its own journal")


if __name__ == "__main__":
    unittest.main()
