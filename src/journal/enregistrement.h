// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The journal's records: each drawing call of the picture's making as plain
// values, enough to draw it again exactly, and the bytes they are stored as.
// Every record carries the canvas's pen and brush as the call found them, so
// that it can be drawn again alone, whatever came before it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/types.h"
#include "stroke/replication.h"

struct TEtatCanvas {
    TPen crayon;
    TBrush brosse;
};
TEtatCanvas etat_de(const TCanvas& c);
void applique(TCanvas& c, const TEtatCanvas& e);

// One call of trace_symetrique, with the random state its drawing started from.
struct TEnrReplication {
    TEtatCanvas etat;
    std::uint32_t graine = 0;
    TReplication replication;
};

// The single dot of the trace type "points": the canvas's Ellipse in a box.
struct TEnrPoint {
    TEtatCanvas etat;
    TRect boite;
};

// A final arc of the elliptic stroke; a shadow ramp's width as it was read.
struct TEnrArc {
    TEtatCanvas etat;
    TPoint p1, p2, p3;
    TPenMode mode = pmCopy;
    TColor couleur = clBlack;
    std::int32_t largeur = 1;
    bool ombre_1 = false, ombre_2 = false;
    std::int32_t largeur_ombre = 0;
};

using TAppel = std::variant<TEnrReplication, TEnrPoint, TEnrArc>;

struct TEnregistrement {
    std::int64_t temps_ms = 0;  // from the journal's start
    TAppel appel;
};

// The records one after the other, appended to `octets`.
void code(const TEnregistrement& e, std::string& octets);

// Reads the records of a block. Stops at the first record that does not read
// whole (false), keeping those before it.
bool decode(std::string_view octets, std::vector<TEnregistrement>& sortie);
