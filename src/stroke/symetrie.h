// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The symmetry copies of a segment as numbers, apart from any canvas, and
// the random pen width.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "canvas/types.h"

class TAleatoire;

// Items of the symmetry radio group.
enum TSymetrie : std::int32_t {
    symRosace = 0, symVitrail = 1, symMiroirVertical = 2, symQuatreQuarts = 3, symUnique = 4
};

// One copy of a segment, unrounded: the renderer rounds.
struct TCopie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const TCopie&, const TCopie&) = default;
};
std::ostream& operator<<(std::ostream& os, const TCopie& c);

// The settings the copies depend on, as read from the tool panel.
struct TReglagesSymetrie {
    std::int32_t symetrie = symRosace;  // radio item; anything unknown acts as "rosace"
    bool losanges = false;              // trace type "losanges": mirror images in "rosace" too
    std::int32_t centre_x = 0, centre_y = 0;
    std::int32_t petales = 1;           // never 0 (nb_petales sees to it)
    std::int32_t tours = 1;             // 1 without the spiral
    double facteur = 1.0;               // radius factor per copy, 1 without the spiral
};

// True for the symmetries drawn by the rotation series (the only ones that
// read the spiral fields).
bool symetrie_tournante(std::int32_t symetrie);

// True when each copy of the rotation series is followed by its mirror image
// ("vitrail", or "losanges" in a turning symmetry).
bool copies_en_miroir(const TReglagesSymetrie& r);

// Copy i of the nombre copies that copies_symetriques gives, as the copies'
// colours count them: k of n, where a mirror image takes the rank of the
// rotated copy it follows, so the picture stays mirror-symmetric.
struct TRangCopie {
    std::int64_t k = 0;
    std::int64_t n = 1;
};
TRangCopie rang_copie(std::size_t i, std::size_t nombre, const TReglagesSymetrie& r);

// The copies of the segment p1->p2, in drawing order. The rotation series
// carries angle and radius forward by repeated addition and multiplication,
// so copy k lies at angle t + k*2pi/n and radius r*f^k up to that rounding.
std::vector<TCopie> copies_symetriques(TPoint p1, TPoint p2, const TReglagesSymetrie& r);

// The random pen width: Random(w + current), so it wanders from call to call.
std::int32_t largeur_aleatoire(std::int32_t w, std::int32_t courante, TAleatoire& alea);
