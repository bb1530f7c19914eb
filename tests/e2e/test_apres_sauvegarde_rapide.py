# SPDX-License-Identifier: GPL-3.0-or-later
"""After a quick save: strokes whose history push cannot be written are told
in an error box above the picture, once for a run of them; and the save and
open dialogs keep their own last folder."""

import os
import re
import unittest

from trazel_e2e import TrazelTestCase, wait_until

STROKES = [[(300 + 60 * i, 200), (350 + 60 * i, 260)] for i in range(5)]


class ApresSauvegardeRapide(TrazelTestCase):

    def quick_save(self, app):
        app.key("F12")
        app.wait_for_box("the quick save's message")
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the message to close")
        app.sync()

    def transient_for(self, box):
        """The window a box says it belongs to (WM_TRANSIENT_FOR), which a
        window manager keeps it above; None when it names none."""
        out = self.x.run(["xprop", "-id", box["id"], "WM_TRANSIENT_FOR"], check=False).stdout.decode()
        found = re.search(r"window id # (0x[0-9a-f]+)", out)
        return int(found.group(1), 16) if found else None

    def error_box(self, app, message):
        boxes = app.wait_for_box(message)
        self.assertEqual(len(boxes), 1)
        self.assertEqual(self.transient_for(boxes[0]), int(app.window), "the box belongs to the picture's window")
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the error box to close")
        app.sync()

    def test_traits_non_gardes_apres_f12(self):
        app = self.trazel(unprivileged=True)
        self.quick_save(app)
        os.chmod(app.program_dir, 0o555)

        # The first stroke that is not kept says so; the next ones do not again.
        app.drag(STROKES[0])
        self.error_box(app, "the error box of the first stroke")
        for stroke in STROKES[1:3]:
            app.drag(stroke)
            app.sync()
            self.assertEqual(app.boxes(), [], "one box for the whole run")

        # A stroke kept again, then one that is not: told again.
        os.chmod(app.program_dir, 0o755)
        app.drag(STROKES[3])
        wait_until(lambda: any(n.startswith("~") for n in app.files()), message="a history file")
        app.sync()
        self.assertEqual(app.boxes(), [])
        os.chmod(app.program_dir, 0o555)
        app.drag(STROKES[4])
        self.error_box(app, "the error box once strokes fail again")

    def test_le_dernier_repertoire_reste_celui_des_dialogues(self):
        app = self.trazel()
        self.quick_save(app)
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)
        lines = app.read("trazel.prm").split(b"\r\n")
        self.assertEqual(lines[5], (app.program_dir + "/").encode())


if __name__ == "__main__":
    unittest.main()
