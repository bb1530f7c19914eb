# SPDX-License-Identifier: GPL-3.0-or-later
"""What the user had stays with the files the program writes: a picture
saved over through the dialog keeps its other names (hard links) and its
owner; a program folder whose name holds a CR comes back from the parameter
file as it was, and the settings after it stay in their lines."""

import os
import shutil
import stat
import tempfile
import unittest

from test_fichiers_proteges import SAVE, STROKE, small_bmp
from trazel_e2e import TrazelTestCase, parse_bmp_header, wait_until

OTHER_USER = 65533


def settings_lines(data):
    """The lines of a parameter file as the program reads them: each ends at a
    CR, an LF right after it belongs to the line end; a NUL escapes the byte
    after it (r: CR, z: Ctrl-Z, 0: NUL)."""
    lines, line, i = [], bytearray(), 0
    while i < len(data):
        c = data[i]
        if c == 0x0D:
            lines.append(bytes(line))
            line = bytearray()
            i += 2 if data[i + 1:i + 2] == b"\n" else 1
            continue
        if c == 0 and i + 1 < len(data) and data[i + 1:i + 2] in (b"r", b"z", b"0"):
            line.append({b"r": 0x0D, b"z": 0x1A, b"0": 0}[data[i + 1:i + 2]])
            i += 2
            continue
        line.append(c)
        i += 1
    if line:
        lines.append(bytes(line))
    return lines


class FichiersGardes(TrazelTestCase):

    def quit(self, app):
        app.key("Escape")
        app.wait_for_box("the quit question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)

    def save_over(self, app, picture):
        app.click(*SAVE)
        dialog = app.wait_for_box("the save dialog")
        app.sync()
        app.type(picture)
        app.key("Return")
        # "Le fichier ... existe déjà", "&Oui".
        app.wait_for_box("the question before replacing", besides=[b["id"] for b in dialog])
        app.key("o")
        wait_until(lambda: not app.boxes(), message="the dialog to close")
        app.sync()

    def test_dossier_du_programme_avec_un_retour_chariot(self):
        parent = tempfile.mkdtemp(prefix="trazel-e2e-cr-")
        self.addCleanup(shutil.rmtree, parent, True)
        program_dir = os.path.join(parent, "a\rb")
        os.makedirs(program_dir)
        shutil.copy2(os.environ["TRAZEL_EXE"], os.path.join(program_dir, "trazel"))

        # The first run stores the program's folder as the last directory;
        # the second reads it back and stores it again.
        for run in range(2):
            app = self.trazel(program_dir=program_dir)
            self.quit(app)
            lines = settings_lines(app.read("trazel.prm"))
            self.assertEqual(len(lines), 20, "run %d" % run)
            self.assertEqual(lines[5], os.fsencode(program_dir) + b"/", "run %d" % run)
            self.assertEqual(lines[6], b"image.bmp", "run %d" % run)

    def test_sauve_sur_une_image_a_deux_noms_ou_d_un_autre(self):
        app = self.trazel(start=False, unprivileged=True)
        folder = os.path.join(app.root, "images")
        os.makedirs(folder)
        picture, other_name = os.path.join(folder, "dessin.bmp"), os.path.join(folder, "copie.bmp")
        theirs = os.path.join(folder, "le_sien.bmp")
        for name in (picture, theirs):
            with open(name, "wb") as f:
                f.write(small_bmp())
        os.chmod(theirs, 0o666)
        os.link(picture, other_name)
        app.start()
        as_root = os.geteuid() == 0
        if as_root:
            os.chown(theirs, OTHER_USER, OTHER_USER)  # the rest is the program's user's now

        app.drag(STROKE)
        app.wait_for_file("~100.bmp")
        self.save_over(app, picture)
        self.assertEqual(parse_bmp_header(app.read(other_name))[:2], (app.x.width, app.x.height),
                         "the other name sees the new picture")
        self.assertEqual(os.stat(picture).st_ino, os.stat(other_name).st_ino)

        if as_root:
            self.save_over(app, theirs)
            self.assertEqual(parse_bmp_header(app.read(theirs))[:2], (app.x.width, app.x.height))
            st = os.stat(theirs)
            self.assertEqual((st.st_uid, st.st_gid), (OTHER_USER, OTHER_USER), "its owner kept")
            self.assertEqual(stat.S_IMODE(st.st_mode), 0o666)
        self.assertEqual(sorted(os.listdir(folder)), ["copie.bmp", "dessin.bmp", "le_sien.bmp"])


if __name__ == "__main__":
    unittest.main()
