"""The keyboard commands as a user types them: quitting, the help panel, the
tool panel shown and hidden, pen modes without the panel, a new picture,
undo; and the tool panel sliding away on its own after a stroke."""

import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, prm, wait_until

PANEL_TOP = SCREEN_HEIGHT - 132
PICTURE = (0, 0, SCREEN_WIDTH, PANEL_TOP)
MENU = (255, 128, 64)
BUTTONS = (150, 228, 190)
BLACK = (0, 0, 0)
# Inside the help panel (401 x 425, centred), clear of its text.
HELP = (SCREEN_WIDTH // 2 - 190, SCREEN_HEIGHT // 2 + 205)
# A spot of the tool panel with no control on it.
PANEL_SPOT = (SCREEN_WIDTH - 3, SCREEN_HEIGHT - 3)


# Thickness 1, trace "crayon", symmetry "unique": one thin copy of each stroke.
ONE_THIN_COPY = prm(b"1", b"0", b"4", b"false")


class Clavier(TrazelTestCase):

    def test_echap_puis_entree_quitte_et_sauve_les_reglages(self):
        app = self.trazel()
        self.assertNotIn("trazel.prm", app.files())
        app.key("Escape")
        boxes = wait_until(app.boxes, message="the question")
        self.assertEqual([b["name"] for b in boxes], ["Confirmation"])
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        lines = app.read("trazel.prm").split(b"\r\n")
        self.assertEqual(len(lines), 21)
        self.assertEqual(lines[20], b"")
        self.assertEqual(lines[:5], [b"10", b"0", b"0", b"false", b"4227327"])
        self.assertEqual(lines[5], (app.program_dir + "/").encode())
        self.assertEqual(lines[6], b"image.bmp")
        self.assertEqual([n for n in app.files() if not n.startswith("~")], ["trazel.prm"])

    def test_echap_ferme_l_aide_sans_quitter(self):
        app = self.trazel()
        app.key("F1")
        app.wait_for_screen(lambda shot: shot.pixel(*HELP) == BUTTONS, message="the help panel")
        app.key("Escape")
        app.wait_for_screen(lambda shot: shot.pixel(*HELP) == BLACK, message="the help panel hidden")
        self.assertEqual(app.boxes(), [])
        self.assertTrue(app.running)

    def test_espace_cache_puis_montre_le_panneau(self):
        app = self.trazel()
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == BLACK, message="the panel hidden")
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == MENU, message="the panel back")

    def test_cinq_sans_le_panneau_trace_en_ou_exclusif(self):
        app = self.trazel(files={"trazel.prm": ONE_THIN_COPY})
        app.drag([(300 + 20 * i, 200) for i in range(11)])
        first = app.wait_for_screen(lambda shot: shot.pixel(350, 200) != BLACK, message="the first stroke")
        c1 = first.pixel(350, 200)
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == BLACK, message="the panel hidden")
        app.key("5")
        app.drag([(400, 100 + 20 * i) for i in range(11)])
        shot = app.wait_for_screen(lambda shot: shot.pixel(400, 150) != BLACK, message="the second stroke")
        c2 = shot.pixel(400, 150)
        # Where the strokes cross, the second one's colour is xored onto the first's.
        self.assertEqual(shot.pixel(400, 200), tuple(a ^ b for a, b in zip(c1, c2)))
        self.assertEqual(shot.pixel(350, 200), c1)

    def test_e_efface_et_f8_ou_fleche_gauche_reviennent_en_arriere(self):
        app = self.trazel(files={"trazel.prm": ONE_THIN_COPY})
        strokes = [(200, 300), (300, 300), (400, 300)]
        for n, (x, y) in enumerate(strokes):
            app.drag([(x, y), (x + 40, y), (x + 80, y)])
            app.wait_for_file("~10%d.bmp" % n)

        def drawn(shot):
            return [shot.pixel(x + 40, y) != BLACK for x, y in strokes]

        app.key("F8")
        app.wait_for_screen(lambda shot: drawn(shot) == [True, True, False], message="two strokes")
        app.key("Left")
        app.wait_for_screen(lambda shot: drawn(shot) == [True, False, False], message="one stroke")
        app.key("e")
        app.wait_for_screen(lambda shot: shot.is_uniform(BLACK, PICTURE), message="a new picture")

    def test_le_panneau_disparait_apres_un_trace(self):
        app = self.trazel(files={"trazel.prm": prm(b"1", b"0", b"4", b"true")})
        # Shown at start-up even so, and it stays until the user draws.
        self.assertEqual(app.screenshot().pixel(*PANEL_SPOT), MENU)
        app.drag([(300, 200), (340, 220), (380, 260)])
        # Timer1 decides every ten seconds, then the slide takes 132 ticks of 20 ms.
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == BLACK,
                            timeout=40, message="the panel out of sight")
        # The space bar brings it back.
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == MENU, message="the panel back")


if __name__ == "__main__":
    unittest.main()
