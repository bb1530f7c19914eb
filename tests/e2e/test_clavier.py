# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard commands as a user types them: quitting, the help panel, the
tool panel shown and hidden, pen modes without the panel, a new picture,
undo, Ctrl+Z; the tool panel sliding away on its own after a stroke; a name
and a number typed in their fields; keys typed while the colouring runs."""

import os
import signal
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
# Centres of tool-panel controls (the 1377-pixel layout shifted by -5).
NAME_FIELD = (1224 - 5 + 60, PANEL_TOP + 24 + 10)
SPIRAL_FACTOR_FIELD = (914 - 5 + 28, PANEL_TOP + 90 + 14)
QUIT = (1156 - 5 + 24, PANEL_TOP + 22 + 14)


class Clavier(TrazelTestCase):

    def test_echap_puis_entree_quitte_et_sauve_les_reglages(self):
        app = self.trazel()
        self.assertNotIn("trazel.prm", app.files())
        app.key("Escape")
        boxes = app.wait_for_box("the question")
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
        # Its end is when the panel's top row has left the screen's last one:
        # space during the slide would hide the panel instead.
        bottom_row = (0, SCREEN_HEIGHT - 1, SCREEN_WIDTH, SCREEN_HEIGHT)
        app.wait_for_screen(lambda shot: shot.is_uniform(BLACK, bottom_row),
                            timeout=40, message="the panel out of sight")
        # The space bar brings it back.
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == MENU, message="the panel back")

    def test_un_nom_tape_ne_lance_aucune_commande_et_survit_au_non(self):
        app = self.trazel(files={"trazel.prm": ONE_THIN_COPY})
        app.drag([(300, 200), (340, 220), (380, 260)])
        app.wait_for_file("~100.bmp")
        before = app.settle()
        # Letters that are commands (e, k, m, p, c), space and the editing keys.
        app.click(*NAME_FIELD)
        app.key("ctrl+a")
        app.type("mes kpc")
        app.key("Home", "Delete", "End", "BackSpace", "Left", "Right")
        app.type("e")
        app.key("Return")
        # Commands answer again once the name is typed.
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == BLACK, message="the panel hidden")
        shot = app.screenshot()
        self.assertIsNone(shot.first_difference(BLACK, (0, 0, SCREEN_WIDTH, 190)))
        self.assertEqual(shot.row(220, 300, 400), before.row(220, 300, 400), "the picture was kept")
        self.assertEqual(app.sound_files(), [], "no melody")
        self.assertEqual([n for n in app.files() if n.startswith("~")], ["~100.bmp"], "no colouring")
        app.key("space")
        app.wait_for_screen(lambda shot: shot.pixel(*PANEL_SPOT) == MENU, message="the panel back")

        # "Non" leaves the name typed and the settings as they are now.
        app.key("Escape")
        app.wait_for_box("the question")
        app.key("n")
        wait_until(lambda: not app.boxes(), message="the question answered")
        app.key("Escape")
        app.wait_for_box("the question again")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        lines = app.read("trazel.prm").split(b"\r\n")
        self.assertEqual(lines[:4], [b"1", b"0", b"4", b"false"])
        self.assertEqual(lines[6], b"es kpe")

    def test_un_nombre_tape_ne_lance_aucune_commande(self):
        app = self.trazel(files={"trazel.prm": ONE_THIN_COPY})
        app.drag([(300, 200), (340, 220), (380, 260)])
        app.wait_for_file("~100.bmp")
        before = app.settle()
        # The spiral's factor field, clicked: e erases, c chooses the centre,
        # space hides the panel and the digits after it choose pen modes, the
        # arrows go through the history, when they reach the commands.
        app.click(*SPIRAL_FACTOR_FIELD)
        app.key("End", "BackSpace", "BackSpace", "BackSpace")
        app.type("1e3 abc12")
        app.key("Left", "Right")
        shot = app.settle()
        self.assertEqual(shot.pixel(*PANEL_SPOT), MENU, "the panel stays")
        self.assertEqual(shot.row(220, 300, 400), before.row(220, 300, 400), "the picture was kept")
        self.assertEqual([n for n in app.files() if n.startswith("~")], ["~100.bmp"], "no colouring")
        self.assertEqual(app.sound_files(), [], "no melody")
        # Return gives the keys back to the commands; a stroke draws as before.
        app.key("Return")
        app.drag([(500, 300), (540, 300), (580, 300)])
        app.wait_for_screen(lambda shot: shot.pixel(540, 300) != BLACK, message="the stroke")
        app.key("Escape")
        app.wait_for_box("the question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("trazel.prm").split(b"\r\n")[:4], [b"1", b"0", b"4", b"false"])

    def test_ctrl_z_annule_et_le_trait_suivant_se_dessine(self):
        app = self.trazel(files={"trazel.prm": ONE_THIN_COPY})
        strokes = [(200, 300), (300, 300), (400, 300)]
        for n, (x, y) in enumerate(strokes[:2]):
            app.drag([(x, y), (x + 40, y), (x + 80, y)])
            app.wait_for_file("~10%d.bmp" % n)

        def drawn(shot):
            return [shot.pixel(x + 40, y) != BLACK for x, y in strokes]

        app.key("ctrl+z")
        app.wait_for_screen(lambda shot: drawn(shot) == [True, False, False], message="one stroke left")
        app.key("ctrl+shift+z")
        app.wait_for_screen(lambda shot: drawn(shot) == [True, True, False], message="the stroke back")
        app.key("ctrl+z", "ctrl+y")
        app.sync()
        # Not taken for the centre choice: the next stroke draws.
        x, y = strokes[2]
        app.drag([(x, y), (x + 40, y), (x + 80, y)])
        app.wait_for_screen(lambda shot: drawn(shot) == [True, True, True], message="the next stroke")

    def test_entree_pendant_le_coloriage_ne_repond_pas_a_la_question(self):
        # "rosace": the line scan, which takes up no event while it runs.
        app = self.trazel(files={"trazel.prm": prm(b"1", b"0", b"0", b"false")})
        # K, a click on "Quit" and Return, all waiting when the program takes
        # up K: the program is held still while they are typed.
        os.kill(app.proc.pid, signal.SIGSTOP)
        try:
            app.xdotool("key", "k", "mousemove", *QUIT, "click", "1", "key", "Return")
        finally:
            os.kill(app.proc.pid, signal.SIGCONT)
        app.wait_for_file("~100.bmp")
        # The click waited for the colouring's end and opens the question
        # then; the Return typed before it was thrown away with the other keys.
        boxes = app.wait_for_box("the question, after the colouring")
        self.assertEqual([b["name"] for b in boxes], ["Confirmation"])
        self.assertTrue(app.running)
        app.key("n")
        wait_until(lambda: not app.boxes(), message="the question answered")
        self.assertTrue(app.running)
        self.assertEqual(app.read("trazel.prm"), prm(b"1", b"0", b"0", b"false"), "not saved by a Yes")


if __name__ == "__main__":
    unittest.main()
