# SPDX-License-Identifier: GPL-3.0-or-later
"""An elliptic chain clicked with the mouse: two quarter-ellipse arcs stay on the
picture, the previews and the control-point marker go, and the picture is
pushed into the history at the first click and at the right release."""

import math
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, prm

PANEL_TOP = SCREEN_HEIGHT - 132
GREEN = (0, 128, 0)
BLACK = (0, 0, 0)


def arc(p1, p2, p3):
    """The 182 points of the quarter ellipse from p1 (towards p2) to p3, unrounded."""
    points = []
    for i in range(182):
        t = i * math.pi / 2 / 181
        c, s = math.cos(t), math.sin(t)
        points.append(tuple((b - d) * c + (a - b + d) + (b - a) * s for a, b, d in zip(p1, p2, p3)))
    return points


class Elliptique(TrazelTestCase):

    def test_chaine_de_quatre_clics(self):
        # Thickness 3, trace type "délié elliptique", symmetry "unique".
        app = self.trazel(files={"trazel.prm": prm(b"3", b"5", b"4")})
        p1, p2, p3, p4 = (300, 450), (350, 200), (600, 150), (850, 350)
        for p in (p1, p2, p3, p4):
            app.move(p[0] - 40, p[1] + 30)   # a preview drawn, then erased by the next move
            app.click(*p)
        app.wait_for_file("~100.bmp")
        app.move(700, 500)
        app.move(*p4)
        app.click(*p4, button=3)
        app.wait_for_file("~101.bmp")
        shot = app.settle()

        control = (2 * p3[0] - p2[0], 2 * p3[1] - p2[1])
        curves = arc(p1, p2, p3) + arc(p3, control, p4)
        for x, y in curves:
            self.assertEqual(shot.pixel(round(x), round(y)), GREEN, (round(x), round(y)))

        # Nothing else: every lit pixel of the picture lies on the arcs' 3-pixel pen.
        near = set()
        for x, y in curves:
            for i in range(-3, 4):
                for j in range(-3, 4):
                    near.add((round(x) + i, round(y) + j))
        for y in range(PANEL_TOP):
            row = shot.row(y)
            for x in range(SCREEN_WIDTH):
                if row[3 * x:3 * x + 3] != bytes(BLACK):
                    self.assertIn((x, y), near, "left over at %d,%d" % (x, y))
        self.assertEqual(sorted(n for n in app.files() if n.startswith("~")), ["~100.bmp", "~101.bmp"])


if __name__ == "__main__":
    unittest.main()
