# SPDX-License-Identifier: GPL-3.0-or-later
"""F3 shows where every copy of the next mark will land, over the picture and
never in it; F4 colours the copies of a rosette round the colour wheel."""

import math
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, bmp_rgb, prm

PANEL_TOP = SCREEN_HEIGHT - 132
CX, CY = SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2
GREEN = (0, 128, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
# The petal field of the tool panel (its arrows step it).
PETALS = (688, PANEL_TOP + 36)


def copy_of(x, y, k, petals):
    """Point (x, y) turned by k petals about the centre, as the rosette turns
    it, rounded halves to even like the copies."""
    dx, dy = x - CX, y - CY
    r = math.hypot(dx, dy)
    t = math.atan2(dx, dy) + k * 2 * math.pi / petals
    return round(CX + r * math.sin(t)), round(CY + r * math.cos(t))


def mark_at(shot, x, y, ring):
    """A mark centred on (x, y): its own pixel untouched (black here), white
    two pixels out, the ring's colour three and four pixels out."""
    return (shot.pixel(x, y) == BLACK
            and all(shot.pixel(x + dx, y + dy) == WHITE for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)))
            and all(shot.pixel(x + dx, y + dy) == ring for dx, dy in ((3, 0), (-4, 0), (0, 3), (0, -4))))


def colours(rows, rect):
    left, top, right, bottom = rect
    found = set()
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left, right):
            found.add(tuple(row[3 * x:3 * x + 3]))
    return found


class Constellation(TrazelTestCase):

    def test_f3_montre_les_copies_au_survol_et_rien_dans_l_historique(self):
        app = self.trazel()
        pointer = (CX + 150, CY - 60)
        app.move(*pointer)
        app.key("F3")
        copies = [copy_of(*pointer, k, 24) for k in range(24)]
        app.wait_for_screen(lambda shot: all(mark_at(shot, x, y, GREEN) for x, y in copies),
                            message="a mark at each of the 24 copies")

        # A stroke elsewhere: the history file holds the stroke and no mark,
        # while the marks are back on screen around the pointer.
        app.drag([(CX - 200 + 8 * i, CY + 100) for i in range(8)])
        app.wait_for_file("~100.bmp")
        width, height, rows = bmp_rgb(app.read("~100.bmp"))
        self.assertEqual((width, height), (SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertEqual(colours(rows, (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)), {BLACK, GREEN})
        app.move(*pointer)
        shot = app.wait_for_screen(lambda shot: shot.count(WHITE, (0, 0, SCREEN_WIDTH, PANEL_TOP)) >= 24 * 4,
                                   message="the marks back after the stroke")
        for y in range(PANEL_TOP):
            if rows[y] != shot.row(y):
                break
        else:
            self.fail("the screen shows no mark that the history file lacks")

    def test_f4_arc_en_ciel_sur_une_rosace_de_six_petales(self):
        # Thickness 4, "crayon", "rosace".
        app = self.trazel(files={"trazel.prm": prm(b"4", b"0", b"0", b"false")})
        app.click(*PETALS)
        for _ in range(18):
            app.key("Down")  # 24 -> 6
        app.move(CX + 140, CY + 30)
        app.key("F4")
        stroke = [(CX + 140 + 6 * i, CY + 30 + 3 * i) for i in range(8)]
        app.drag(stroke)
        app.wait_for_file("~100.bmp")
        _, _, rows = bmp_rgb(app.read("~100.bmp"))

        # Green turned by a sixth of the wheel at each copy, value kept.
        hues = [(0, 128, 0), (0, 128, 128), (0, 0, 128), (128, 0, 128), (128, 0, 0), (128, 128, 0)]
        mid = stroke[len(stroke) // 2]
        for k, hue in enumerate(hues):
            x, y = copy_of(*mid, k, 6)
            self.assertIn(hue, colours(rows, (x - 2, y - 2, x + 3, y + 3)), ("copy", k))
        self.assertEqual(colours(rows, (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)), {BLACK, *hues})


if __name__ == "__main__":
    unittest.main()
