# SPDX-License-Identifier: GPL-3.0-or-later
"""Files beside the program survive the program being killed, at any moment."""

import os
import re
import signal
import struct
import unittest

from trazel_e2e import SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, parse_bmp_header, wait_until

# Twenty lines as the program writes them, with lines 8 to 20 holding notes of the user.
PRM = b"".join(line + b"\r\n" for line in
               [b"10", b"0", b"0", b"false", b"4227327", b"/tmp/", b"image.bmp"]
               + [b"note %d" % n for n in range(8, 21)])

# What the program may leave in its directory: its settings, the history ring,
# the quick-save folder, the journal of the picture. Anything else (a
# temporary file, say) is litter.
EXPECTED = re.compile(r"^(trazel\.prm|trazel\.jnl|~10\d\.bmp|SVG-F12)$")


def screen_bmp():
    """A black 24-bit picture of the screen's size."""
    row = (SCREEN_WIDTH * 3 + 3) // 4 * 4
    return (b"BM" + struct.pack("<IHHI", 54 + row * SCREEN_HEIGHT, 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, SCREEN_WIDTH, SCREEN_HEIGHT, 1, 24, 0, row * SCREEN_HEIGHT, 0, 0, 0, 0)
            + bytes(row * SCREEN_HEIGHT))


class Fichiers(TrazelTestCase):

    def check_program_dir(self, app, prm=PRM):
        for name in app.files():
            self.assertRegex(name, EXPECTED)
            if name.endswith(".bmp"):
                width, height, _ = parse_bmp_header(app.read(name))
                self.assertEqual((width, height), (SCREEN_WIDTH, SCREEN_HEIGHT), name)
        self.assertEqual(app.read("trazel.prm"), prm, "only a quit writes the parameter file")

    def test_arret_brutal_apres_un_trace(self):
        def x_connection_killed(app):
            # What closing the window from outside does without a window manager.
            app.xdotool("windowkill", max(app.windows(), key=lambda w: w["width"])["id"])

        def close_request(app):
            # What a window manager's close button sends: the program asks
            # as Escape does, and Yes writes the settings.
            app.request_close(max(app.windows(), key=lambda w: w["width"])["id"])
            app.wait_for_box("the question")
            app.key("Return")

        def quit(app):
            app.key("Escape")
            app.wait_for_box("the question")
            app.key("Return")

        ends = {"SIGKILL": lambda app: os.killpg(app.proc.pid, signal.SIGKILL),
                "SIGTERM": lambda app: os.killpg(app.proc.pid, signal.SIGTERM),
                "X connection killed": x_connection_killed,
                "close request": close_request,
                "quit": quit}
        # A quit, and a close request answered Yes, write the thickness
        # changed during the run; the other ends must leave the file as it was.
        changed = PRM.replace(b"10\r\n", b"14\r\n", 1)
        for how, end in ends.items():
            with self.subTest(end=how):
                app = self.trazel(files={"trazel.prm": PRM})
                # With the tool panel hidden, W adds 4 to the thickness.
                app.key("space", "w", "space")
                centre = (SCREEN_WIDTH // 2, SCREEN_HEIGHT // 3)
                app.drag([centre, (centre[0] + 80, centre[1] + 20), (centre[0] + 120, centre[1] + 90)])
                end(app)
                status = app.wait_exit()
                if how in ("close request", "quit"):
                    self.assertEqual(status, 0, "a clean end of the program")
                else:
                    # Killed in the instant a history file takes its name, the
                    # program may leave its side names; the next run clears them,
                    # and puts back the whole copy that an older version moved
                    # aside from a slot it left missing.
                    for leftover, data in (("~103.bmp.tmp", b"BM"), ("~109.bmp.old", screen_bmp())):
                        with open(app.path(leftover), "wb") as f:
                            f.write(data)
                    again = self.trazel(program_dir=app.program_dir)
                    again.sync()
                    again.kill()
                self.check_program_dir(app, changed if how in ("close request", "quit") else PRM)

    def test_programme_installe_ecrit_chez_l_utilisateur(self):
        # A program directory it cannot write to: history goes to the user's data folder.
        app = self.trazel(installed=True)
        app.drag([(300, 200), (360, 230), (420, 300)])
        history = app.wait_for_file(os.path.join(app.data_dir, "~100.bmp"))
        with open(history, "rb") as f:
            self.assertEqual(parse_bmp_header(f.read())[:2], (SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertEqual(app.files(), [])


if __name__ == "__main__":
    unittest.main()
