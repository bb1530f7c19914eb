// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One replication of a segment as plain values: everything trace_symetrique
// reads from the panel and the window, so that the same drawing can be made
// again exactly (an xor preview erased by drawing it again) without reading
// anything twice.
#include <cstdint>
#include <string>

#include "canvas/types.h"
#include "stroke/couleurs_copies.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

class TAleatoire;
class TCanvas;

struct TReplication {
    TPoint p1, p2;
    TPenMode mode = pmCopy;
    TColor couleur = clBlack;
    std::int32_t largeur = 1;  // the thickness field
    bool epaisseur_aleatoire = false;
    TReglagesSymetrie symetrie;
    // The copies' settings; their shadow width's text is the field below,
    // which they are pointed at whenever they are drawn.
    TReglagesCopie copie;
    std::string largeur_ombre;
    // What the copies are drawn in: the replication's colour for fills.
    TCouleursCopies couleurs = ccUnies;
};

// The pen as a replication sets it first: mode, colour, then the width (at
// random from the pen's own width when the thickness is random).
void prepare_crayon(TCanvas& canvas, const TReplication& r, TAleatoire& alea);

// The copies of the replication, each with its colour, drawn with the pen
// prepare_crayon set. Throws EConvertError where a copy cannot read its
// shadow width; the copies before it stay. zone, when given, grows to cover
// what may have changed.
void trace_copies(TCanvas& canvas, const TReplication& r, TAleatoire& alea, TRect* zone = nullptr);

// An xor preview as it was drawn: the replication, and the pen width and
// random state it started from. Drawing it again lights the same pixels.
struct TApercuTrace {
    TReplication replication;
    std::int32_t largeur_avant = 1;
    std::uint32_t graine = 0;
    TRect zone;  // what its drawing may have changed
};

// Draws the preview again, exactly: the pen ends as its drawing left it; the
// program's generator is not touched. A copy that failed the first time
// fails again at the same place, silently. Gives the zone to repaint.
TRect rejoue(TCanvas& canvas, const TApercuTrace& a);
