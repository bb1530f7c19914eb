# SPDX-License-Identifier: GPL-3.0-or-later
"""The random colouring of the whole picture ("K"): a picture with strokes is
coloured and pushed into the history; on a large busy picture the "stop" button
ends the grid scan early, also where it has moved to when the window was
resized during the scan, whose picture the history then gets before the
resize's new picture comes."""

import os
import struct
import time
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, XServer, bmp_rgb, prm

PANEL_HEIGHT = 132
GREEN = (0, 128, 0)      # the start-up pen colour, never the start of a grid fill
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def panel_button(width, height, left, top, w, h):
    """Centre of a tool-panel control on a width x height screen: the panel is
    docked at the bottom and its 1377-pixel layout is centred."""
    shift = (width - 1377) // 2 if width >= 1377 else -((1377 - width) // 2)
    return (left + shift + w // 2, height - PANEL_HEIGHT + top + h // 2)


def bmp_24(width, height, rows):
    """A bottom-up 24-bit BMP of RGB rows given top to bottom, numbered in its
    reserved field as the history ring numbers its own files."""
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(rows):
        bgr = bytearray(len(row))
        bgr[0::3], bgr[1::3], bgr[2::3] = row[2::3], row[1::3], row[0::3]
        body += bgr + b"\0" * (stride - width * 3)
    header = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(body), 1, 0, 54, 40, width, height, 1, 24, 0,
                         len(body), 2835, 2835, 0, 0)
    return header + bytes(body)


class Coloriage(TrazelTestCase):

    def test_k_colorie_l_image_et_la_pousse(self):
        app = self.trazel(files={"trazel.prm": prm(b"6", b"0", b"0")})   # "crayon", "rosace"
        for k in range(3):
            app.drag([(520 + 40 * k, 250), (600 + 40 * k, 300), (560 + 40 * k, 420)])
        app.wait_for_file("~102.bmp")
        before = app.settle()
        picture = (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT - PANEL_HEIGHT)
        self.assertGreater(before.count(BLACK, picture), SCREEN_WIDTH * 300)

        app.click(*panel_button(SCREEN_WIDTH, SCREEN_HEIGHT, 918, 22, 47, 29))   # "K"
        app.wait_for_file("~103.bmp")
        after = app.settle()
        self.assertLess(after.count(BLACK, picture), SCREEN_WIDTH * 20, "the black background is coloured")
        width, height, rows = bmp_rgb(app.read("~103.bmp"))
        self.assertEqual((width, height), (SCREEN_WIDTH, SCREEN_HEIGHT))
        for y in range(SCREEN_HEIGHT - PANEL_HEIGHT):
            if rows[y] != after.row(y):
                self.fail("~103.bmp differs from the screen on row %d" % y)


class ArretDuColoriage(TrazelTestCase):
    """On a screen large enough for the grid scan to take seconds."""

    WIDTH, HEIGHT, BAND = 3200, 1800, 240

    @classmethod
    def setUpClass(cls):
        cls.x = XServer(cls.WIDTH, cls.HEIGHT)
        cls.addClassCleanup(cls.x.stop)

    def picture(self):
        """A white comb, one region of many runs: teeth of one or two pixels
        between black columns as wide (the colour changes at every column but
        one in eight, at no regular step, so that each grid row finds white),
        joined along its bottom row. Under it, a band of small white cells
        bordered in green that only the grid's last rows reach."""
        w, h, band = self.WIDTH, self.HEIGHT, self.BAND
        top = h - band
        comb, colour = bytearray(), WHITE
        for x in range(w):
            if ((x * 2654435761) >> 7) % 8:
                colour = BLACK if colour == WHITE else WHITE
            comb += bytes(colour)
        comb = bytes(comb)
        rows = [comb] * (top - 2) + [bytes(WHITE) * w, bytes(GREEN) * w]
        cell = 37
        cells = b"".join(bytes(GREEN) if x % cell == 0 else bytes(WHITE) for x in range(w))
        for y in range(top, h):
            rows.append(bytes(GREEN) * w if (y - top) % cell == 0 else cells)
        return bmp_24(w, h, rows)

    def start_then_stop(self, app, stop, *between):
        """"K" from the keyboard with the pointer on a white tooth near the
        top left, which is then the grid's first point, and a click on
        "stop" (at the given place) sent at once behind it, the given xdotool
        commands in between: the scan, however fast, takes them up after its
        first point (it looks for its stop button at once, then once per
        frame)."""
        tooth, colour = 0, WHITE
        for x in range(100):
            if ((x * 2654435761) >> 7) % 8:
                colour = BLACK if colour == WHITE else WHITE
            if colour == WHITE and x > 10:
                tooth = x
                break
        app.xdotool("mousemove", tooth, 50, "key", "k", *between, "mousemove", stop[0], stop[1], "click", 1)

    def test_stop_termine_le_balayage_en_grille(self):
        # "crayon", "unique": the grid scan. The picture comes in as the
        # history file of an earlier run, brought back by "F9 =>".
        app = self.trazel(files={"trazel.prm": prm(b"1", b"0", b"4"), "~100.bmp": self.picture()})
        app.click(*panel_button(self.WIDTH, self.HEIGHT, 1196, 101, 45, 24))   # "F9 =>"
        top = self.HEIGHT - self.BAND
        comb = app.settle().row(top // 2)
        self.assertNotEqual(comb, bytes(BLACK) * self.WIDTH, "the comb is shown")
        start = time.monotonic()
        self.start_then_stop(app, panel_button(self.WIDTH, self.HEIGHT, 971, 22, 48, 29))
        app.wait_for_file("~101.bmp", timeout=120)
        elapsed = time.monotonic() - start

        width, height, rows = bmp_rgb(app.read("~101.bmp"))
        self.assertEqual((width, height), (self.WIDTH, self.HEIGHT))
        comb = rows[top // 2]
        white = sum(1 for i in range(0, len(comb), 3) if comb[i:i + 3] == bytes(WHITE))
        self.assertLess(white, self.WIDTH // 10, "the comb was coloured")
        for y in range(top, self.HEIGHT):
            self.assertEqual(rows[y].replace(bytes(GREEN), b"").replace(bytes(WHITE), b""), b"",
                             "a cell of the last rows was reached (row %d, after %.1f s)" % (y, elapsed))

    def test_redimensionnement_pendant_le_balayage(self):
        # The same comb. The window is made smaller while the grid scan runs:
        # the tool panel follows at once, its "stop" button ends the scan
        # there, the history gets the coloured picture at the size it had,
        # and then the resize's new picture, black, fills the window.
        app = self.trazel(files={"trazel.prm": prm(b"1", b"0", b"4"), "~100.bmp": self.picture()})
        app.click(*panel_button(self.WIDTH, self.HEIGHT, 1196, 101, 45, 24))   # "F9 =>"
        top = self.HEIGHT - self.BAND
        app.settle()
        width, height = 2400, 1350
        # The panel's controls keep the places the screen's width gave them:
        # "stop" moves up only.
        stop_x, _ = panel_button(self.WIDTH, self.HEIGHT, 971, 22, 48, 29)
        _, stop_y = panel_button(width, height, 971, 22, 48, 29)
        self.start_then_stop(app, (stop_x, stop_y), "windowsize", app.window, width, height)
        app.wait_for_file("~101.bmp", timeout=120)

        pushed_width, pushed_height, rows = bmp_rgb(app.read("~101.bmp"))
        self.assertEqual((pushed_width, pushed_height), (self.WIDTH, self.HEIGHT))
        comb = rows[top // 2]
        white = sum(1 for i in range(0, len(comb), 3) if comb[i:i + 3] == bytes(WHITE))
        self.assertLess(white, self.WIDTH // 10, "the comb was coloured")
        for y in range(top, self.HEIGHT):
            self.assertEqual(rows[y].replace(bytes(GREEN), b"").replace(bytes(WHITE), b""), b"",
                             "the scan went on after the stop (row %d)" % y)
        shot = app.settle()
        self.assertTrue(shot.is_uniform(BLACK, (0, 0, width, height - PANEL_HEIGHT)), "the new picture")
        self.assertNotIn("~102.bmp", app.files(), "a new picture is not pushed")


if __name__ == "__main__":
    unittest.main()
