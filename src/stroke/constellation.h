// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The F3 marks as plain values: where the copies of a mark made at the
// pointer would land.
#include <cstdint>
#include <vector>

#include "canvas/types.h"
#include "stroke/couleurs_copies.h"
#include "stroke/symetrie.h"

// One place where a mark made at the pointer would land, in the colour that
// copy would be drawn in.
struct TMarque {
    TPoint p;
    TColor couleur = clBlack;
    friend bool operator==(const TMarque&, const TMarque&) = default;
};

// What the marks depend on, as read from the tool panel.
struct TReglagesConstellation {
    TReglagesSymetrie symetrie;
    bool peindre = false;         // a click fills at each copy's point: no clones
    bool pointeur_seul = false;   // the mark lands at the pointer only ("points", the elliptic stroke)
    std::int32_t nb_clones = 1;
    std::int32_t largeur_ecran = 0;
    TColor couleur = clGreen;     // the colour the copies start from
    TCouleursCopies couleurs = ccUnies;
};

// The places, in drawing order, where the copies of a mark made at the pointer
// land: the rounded second point of every copy of the segment pointer ->
// pointer, and of every clone of it (the clone's offset added before
// rounding), each in its copy's colour. A mark that repeats the one before it
// (a spiral piling up on its centre) is left out.
std::vector<TMarque> marques_constellation(TPoint pointeur, const TReglagesConstellation& r);
