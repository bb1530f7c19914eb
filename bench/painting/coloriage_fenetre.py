# SPDX-License-Identifier: GPL-3.0-or-later
"""The random colouring through the real window on a 4K screen: the time from
the click on "K" to the history file it writes, for one or more builds of the
program, on the same busy picture.

    python3 -B bench/painting/coloriage_fenetre.py BUILD_DIR [BUILD_DIR...] [--fois 5] [--symetrie 3]

Each BUILD_DIR holds src/app/trazel (and, for the first, tools/canvas_replay,
which draws the picture). The picture comes in as the history file of an
earlier run, brought back by "F9 =>"; a fresh program is started for every
measure. The click is sent by this process itself through the X server's test
extension (xdotool's own start and return would cost more than the whole
colouring), and the clock starts just before it. Beside each time, the
yardstick taken in the same turn: a plain write of a picture-sized file into
the same folder. Prints every time and the median of each build.
"""

import argparse
import ctypes
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from trazel_e2e import Trazel, XServer, prm, wait_until  # noqa: E402

LARGEUR, HAUTEUR = 3840, 2160
PANNEAU = 132


def bouton(left, top, w, h):
    """Centre of a tool-panel control: the 1377-pixel panel is centred at the bottom."""
    decalage = (LARGEUR - 1377) // 2
    return (left + decalage + w // 2, HAUTEUR - PANNEAU + top + h // 2)


class Clic:
    """Clicks sent straight to the X server (XTest), from this process."""

    def __init__(self, x):
        os.environ.update(x.env)
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XFlush.argtypes = [ctypes.c_void_p]
        self.xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.xlib.XOpenDisplay(x.display.encode())
        if not self.display:
            raise RuntimeError("cannot open " + x.display)

    def bouge(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xlib.XSync(self.display, 0)

    def clique(self):
        """Press and release at the pointer; gives the time just before."""
        debut = time.monotonic()
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.xlib.XFlush(self.display)
        return debut

    def ferme(self):
        self.xlib.XCloseDisplay(self.display)


def image_chargee(replay, chemin):
    """40 scribbles of 30 strokes, widths 2 to 6, in four quarters, on black:
    a fifth in the start-up pen colour (green), the others in random colours.
    The background stays one large region, as in a picture drawn by hand (the
    busy picture of bench_coloriage, drawn at 4K)."""
    g = random.Random(2024)
    cx, cy = LARGEUR // 2, HAUTEUR // 2
    lignes = ["size %d %d" % (LARGEUR, HAUTEUR), "clear 000000"]
    for k in range(40):
        couleur = "008000" if k % 5 == 0 else "%06X" % g.randrange(1 << 24)
        lignes.append("pen %d pmCopy %s" % (2 * (1 + g.randrange(3)), couleur))
        x, y = g.randrange(LARGEUR), g.randrange(HAUTEUR)
        for _ in range(30):
            u, v = x + 2 * (g.randrange(61) - 30), y + 2 * (g.randrange(61) - 30)
            for (a, b, c, d) in ((x, y, u, v), (2 * cx - x, y, 2 * cx - u, v),
                                 (2 * cx - x, 2 * cy - y, 2 * cx - u, 2 * cy - v), (x, 2 * cy - y, u, 2 * cy - v)):
                lignes.append("moveto %d %d" % (a, b))
                lignes.append("lineto %d %d" % (c, d))
            x, y = u, v
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(lignes) + "\n")
    try:
        subprocess.run([replay, f.name, chemin], check=True, stdout=subprocess.DEVNULL)
    finally:
        os.unlink(f.name)
    with open(chemin, "rb") as f:
        return f.read()


def ecriture_etalon(dossier, octets):
    """A plain write of a file of that size, renamed into place, as the
    history's fast writes go: the yardstick of the turn."""
    chemin = os.path.join(dossier, "etalon.tmp")
    debut = time.monotonic()
    with open(chemin, "wb") as f:
        f.write(octets)
    os.rename(chemin, os.path.join(dossier, "etalon.bmp"))
    duree = time.monotonic() - debut
    os.unlink(os.path.join(dossier, "etalon.bmp"))
    return duree


def mesure(x, clic, programme, image, symetrie):
    app = Trazel(x, executable=programme,
                 files={"trazel.prm": prm(b"6", b"0", str(symetrie).encode()), "~100.bmp": image})
    try:
        app.start(timeout=60)
        app.click(*bouton(1196, 101, 45, 24))  # "F9 =>"
        app.settle(timeout=60)
        fichier = app.path("~101.bmp")
        etalon = ecriture_etalon(app.program_dir, image)
        clic.bouge(*bouton(918, 22, 47, 29))  # "K"
        app.sync(timeout=60)
        debut = clic.clique()
        # The file takes its name whole, in one rename.
        wait_until(lambda: os.path.exists(fichier), timeout=300, interval=0.001, message="~101.bmp")
        return time.monotonic() - debut, etalon
    finally:
        app.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("builds", nargs="+")
    p.add_argument("--fois", type=int, default=5)
    p.add_argument("--symetrie", type=int, default=3, help='3 "4 quarts" (grid scan), 0 "rosace" (line scan)')
    a = p.parse_args()
    x = XServer(LARGEUR, HAUTEUR, timeout=60)
    clic = Clic(x)
    try:
        with tempfile.TemporaryDirectory() as d:
            image = image_chargee(os.path.join(a.builds[0], "tools", "canvas_replay"), os.path.join(d, "image.bmp"))
        temps = {b: [] for b in a.builds}
        etalons = {b: [] for b in a.builds}
        # Builds taken in turn, so that the machine's load falls on all alike.
        for _ in range(a.fois):
            for b in a.builds:
                t, e = mesure(x, clic, os.path.join(b, "src", "app", "trazel"), image, a.symetrie)
                temps[b].append(t)
                etalons[b].append(e)
                print("%-40s %7.1f ms  (a plain write of the file: %5.1f ms, x%.1f)"
                      % (b, 1e3 * t, 1e3 * e, t / e), flush=True)
        for b in a.builds:
            rapports = [t / e for t, e in zip(temps[b], etalons[b])]
            print("%-40s median %.1f ms of %s; median ratio to the plain write x%.1f"
                  % (b, 1e3 * statistics.median(temps[b]), " ".join("%.1f" % (1e3 * t) for t in temps[b]),
                     statistics.median(rapports)))
    finally:
        clic.ferme()
        x.stop()


if __name__ == "__main__":
    main()
