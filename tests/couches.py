#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers kept by the build: each folder's pure part includes only the
folders it may use, and no Qt; the TForm1 glue (form1_*.cpp) and app/ may
include anything. Prints each forbidden include and fails when there is one.

    couches.py SRC
"""

import os
import re
import sys

# What each folder's pure part may include, besides the standard library.
PERMIS = {
    "canvas": {"canvas"},
    "stroke": {"canvas", "stroke"},
    "colour": {"canvas", "colour"},
    "ellipse": {"canvas", "ellipse"},
    "painting": {"canvas", "painting"},
    "settings": {"canvas", "settings", "files"},
    "files": {"canvas", "files"},
    "sound": {"canvas", "sound"},
    "journal": {"canvas", "stroke", "ellipse", "journal"},
    "video": {"canvas", "video"},
    "widgets": {"canvas", "widgets"},
}
# Qt's headers: the component layer, and the files' readers and writer of
# the formats beyond BMP (a library of their own, QtGui only).
QT_PERMIS = {"widgets", "files/images_qt", "files/lecture_image"}

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')


def interdits(racine):
    for dossier, permis in PERMIS.items():
        chemin = os.path.join(racine, dossier)
        for nom in sorted(os.listdir(chemin)):
            if not nom.endswith((".h", ".cpp")) or nom.startswith("form1_"):
                continue
            base = dossier + "/" + os.path.splitext(nom)[0]
            qt = dossier in QT_PERMIS or base in QT_PERMIS
            with open(os.path.join(chemin, nom), encoding="utf-8") as f:
                for n, ligne in enumerate(f, 1):
                    m = INCLUDE.match(ligne)
                    if not m:
                        continue
                    inclus = m.group(2)
                    if m.group(1) == '"' and "/" in inclus and inclus.split("/")[0] not in permis:
                        yield "%s/%s:%d: %s" % (dossier, nom, n, inclus)
                    elif m.group(1) == "<" and re.match(r"Q[A-Za-z]", inclus) and not qt:
                        yield "%s/%s:%d: <%s>" % (dossier, nom, n, inclus)


def main():
    fautes = list(interdits(sys.argv[1]))
    for f in fautes:
        print("forbidden include:", f)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
