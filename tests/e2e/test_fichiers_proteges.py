# SPDX-License-Identifier: GPL-3.0-or-later
"""Files beside the program that its user may not write, and links, as an
ordinary user meets them: nothing protected is replaced, links to a regular
file are written through, links to anything else are left alone; a picture
the user may write in a folder it may not is saved over in place."""

import os
import stat
import struct
import unittest

from trazel_e2e import SCREEN_HEIGHT, TrazelTestCase, parse_bmp_header, wait_until

# Twenty lines as the program writes them, with lines 8 to 20 holding notes of the user.
PRM = b"".join(line + b"\r\n" for line in
               [b"7", b"0", b"0", b"false", b"4227327", b"/tmp/", b"image.bmp"]
               + [b"note %d" % n for n in range(8, 21)])


def small_bmp():
    """A 2 x 2 24-bit picture."""
    pixels = bytes([0, 0, 255, 0, 255, 0, 0, 0]) * 2
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 0, 0, 0, 0) + pixels)


STROKE = [(300, 200), (360, 230), (420, 300)]
OTHER_STROKE = [(700, 200), (760, 330)]
# "Sauve", on the tool panel laid out for 1377 pixels and moved by (1366 - 1377) / 2.
SAVE = (824 - 5 + 22, SCREEN_HEIGHT - 132 + 22 + 14)


class FichiersProteges(TrazelTestCase):

    def error_box(self, app):
        app.wait_for_box("the error box")
        app.key("Return")
        wait_until(lambda: not app.boxes(), message="the box to close")

    def quit(self, app):
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)

    def test_fichiers_en_lecture_seule(self):
        app = self.trazel(start=False, unprivileged=True, files={"trazel.prm": PRM, "~100.bmp": small_bmp()})
        for name in ("trazel.prm", "~100.bmp"):
            os.chmod(app.path(name), 0o444)
        app.start()

        # The push into slot 0 cannot replace its protected file: the error box.
        app.drag(STROKE)
        self.error_box(app)
        self.assertEqual(app.read("~100.bmp"), small_bmp())

        # The next stroke goes to slot 1, a new file.
        app.drag(OTHER_STROKE)
        app.wait_for_file("~101.bmp")
        self.assertEqual(parse_bmp_header(app.read("~101.bmp"))[:2], (app.x.width, app.x.height))

        # Quitting leaves the protected parameter file as it was, silently.
        self.quit(app)
        self.assertEqual(app.read("trazel.prm"), PRM)
        self.assertEqual(stat.S_IMODE(os.stat(app.path("trazel.prm")).st_mode), 0o444)

    def test_liens(self):
        app = self.trazel(start=False, unprivileged=True)
        elsewhere = os.path.join(app.root, "ailleurs")
        os.makedirs(elsewhere)
        settings = os.path.join(elsewhere, "reglages.prm")
        with open(settings, "wb") as f:
            f.write(PRM)
        os.symlink("../ailleurs/reglages.prm", app.path("trazel.prm"))
        os.symlink("/dev/null", app.path("~100.bmp"))
        app.start()

        # A history slot that is a link to a device: the error box, the link stays.
        app.drag(STROKE)
        self.error_box(app)
        self.assertEqual(os.readlink(app.path("~100.bmp")), "/dev/null")

        # The parameter file is written through its link, its notes kept.
        self.quit(app)
        self.assertEqual(os.readlink(app.path("trazel.prm")), "../ailleurs/reglages.prm")
        with open(settings, "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[0], b"7")
        self.assertEqual(lines[5], b"/tmp/")
        self.assertEqual(lines[7:20], [b"note %d" % n for n in range(8, 21)])
        self.assertEqual(os.listdir(elsewhere), ["reglages.prm"])

    def test_sauve_en_place_dans_un_dossier_en_lecture_seule(self):
        app = self.trazel(start=False, unprivileged=True)
        folder = os.path.join(app.root, "lecture_seule")
        os.makedirs(folder)
        picture = os.path.join(folder, "dessin.bmp")
        with open(picture, "wb") as f:
            f.write(small_bmp())
        os.chmod(picture, 0o600)
        app.start()
        os.chmod(folder, 0o555)  # now the user's, as everything under the test's folder
        inode = os.stat(picture).st_ino

        app.drag(STROKE)
        app.wait_for_file("~100.bmp")
        app.click(*SAVE)
        dialog = app.wait_for_box("the save dialog")
        app.sync()
        app.type(picture)
        app.key("Return")
        # "Le fichier dessin.bmp existe déjà", "&Oui".
        app.wait_for_box("the question before replacing", besides=[b["id"] for b in dialog])
        app.key("o")
        wait_until(lambda: not app.boxes(), message="the dialog to close")
        app.sync()

        self.assertEqual(parse_bmp_header(app.read(picture))[:2], (app.x.width, app.x.height))
        self.assertEqual(os.stat(picture).st_ino, inode, "the same file, written in place")
        self.assertEqual(stat.S_IMODE(os.stat(picture).st_mode), 0o600)
        self.assertEqual(os.listdir(folder), ["dessin.bmp"])


if __name__ == "__main__":
    unittest.main()
