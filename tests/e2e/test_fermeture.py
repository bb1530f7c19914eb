# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing the window through a window manager, as a desktop user does:
Alt+F4, or the close request that the title bar's button and `wmctrl -c`
send. The program asks "Quitter ?" as Escape does; No keeps it running, Yes
writes the settings and ends it. And the window is full screen there too."""

import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, prm, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
MENU = (255, 128, 64)
BLACK = (0, 0, 0)
# Where the question places the pointer.
POINTER = (SCREEN_WIDTH // 2 - 50, SCREEN_HEIGHT // 2)


class Fermeture(TrazelTestCase):
    window_manager = True

    def pointer(self, app):
        out = app.x.run(["xdotool", "getmouselocation", "--shell"]).stdout.decode()
        fields = dict(line.split("=", 1) for line in out.split())
        return int(fields["X"]), int(fields["Y"])

    def main_window(self, app):
        return max(app.windows(), key=lambda w: w["width"] * w["height"])

    def test_plein_ecran_sans_decoration(self):
        app = self.trazel()
        shot = app.settle()
        window = self.main_window(app)
        self.assertEqual((window["x"], window["y"], window["width"], window["height"]),
                         (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
        # No title bar above the picture, the tool panel docked at the bottom
        # across the whole width.
        self.assertTrue(shot.is_uniform(BLACK, (0, 0, SCREEN_WIDTH, 40)))
        for x in (2, SCREEN_WIDTH // 2, SCREEN_WIDTH - 3):
            self.assertEqual(shot.pixel(x, SCREEN_HEIGHT - 3), MENU, x)
        self.assertEqual(shot.pixel(2, PANEL_TOP + 1), MENU)
        self.assertEqual(shot.pixel(2, PANEL_TOP - 2), BLACK)

    def test_alt_f4_demande_et_non_laisse_le_programme(self):
        app = self.trazel()
        app.move(100, 100)
        app.key("alt+F4")
        boxes = app.wait_for_box("the question")
        self.assertEqual([b["name"] for b in boxes], ["Confirmation"])
        self.assertEqual(self.pointer(app), POINTER)
        app.key("n")
        wait_until(lambda: not app.boxes(), message="the question answered")
        app.sync()
        self.assertTrue(app.running)
        self.assertNotIn("trazel.prm", app.files())

    def test_demande_de_fermeture_et_oui_sauve_et_termine(self):
        app = self.trazel(files={"trazel.prm": prm(b"10", b"0", b"0", b"false")})
        # With the tool panel hidden, W adds 4 to the thickness.
        app.key("space", "w", "space")
        app.sync()
        app.x.run(["wmctrl", "-i", "-c", self.main_window(app)["id"]])
        app.wait_for_box("the question")
        self.assertEqual(self.pointer(app), POINTER)
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("trazel.prm").split(b"\r\n")[0], b"14")


if __name__ == "__main__":
    unittest.main()
