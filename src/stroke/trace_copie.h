// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One copy of a segment drawn onto the canvas as the tool panel says, and
// the radio items that say it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas/types.h"
#include "stroke/symetrie.h"

class TAleatoire;
class TCanvas;

// Items of the click-action radio group.
enum TActionClic : std::int32_t { acDessiner = 0, acPeindTantQue = 1, acPeindJusqua = 2 };

// Items of the trace type radio group.
enum TTypeTrace : std::int32_t {
    ttCrayon = 0, ttLignes = 1, ttEventail = 2, ttPoints = 3, ttLosanges = 4, ttElliptique = 5
};

// The tool panel as a copy is drawn with it.
struct TReglagesCopie {
    std::int32_t peindre = acDessiner;  // click action item; 1 and 2 flood-fill, the rest draws
    bool crayon = false;                // trace type "crayon" (darkening with random thickness)
    bool epaisseur_aleatoire = false;
    bool ombre_1 = false;
    bool ombre_2 = false;
    std::string_view largeur_ombre = "12";  // the shadow width field's text, read at every ramp
    char32_t separateur_decimal = U',';
    TColor coul_crayon = clGreen;
    TColor coul_peinture = 0xFFFF00;
    std::int32_t nb_clones = 1;
    std::int32_t largeur_ecran = 0;
};

// Clone k, for k from -h to +h, lies k * espacement to the right of the copy.
struct TClones {
    std::int32_t h = 0;
    std::int32_t espacement = 0;
};
TClones clones(std::int32_t nb_clones, std::int32_t largeur_ecran);

// [v + d]: the pixel column of a copy's coordinate v in the clone offset d,
// the offset added before rounding.
std::int32_t arrondi_decale(double v, std::int32_t d);

// Horizontal offsets of the clones of a copy, left to right. An odd count N
// gives N clones spaced W div (N + 1), an even count N + 1 clones spaced
// W div N. A count of 0 (or any count whose spacing would divide by zero)
// gives the copy alone.
std::vector<std::int32_t> decalages_clones(std::int32_t nb_clones, std::int32_t largeur_ecran);

// Draws one copy (or fills at its second point) with the pen the caller set.
// couleur is the replication's colour; a darkening replaces it for the later
// copies of the same replication. Throws EConvertError when a shadow ramp
// cannot read its width; what was drawn before stays. When zone is given it
// grows to cover every pixel the copy may have changed (the whole picture
// for a fill), so the display repaints no more than that.
void trace_copie(TCanvas& canvas, const TCopie& copie, TColor& couleur, const TReglagesCopie& r,
                 TAleatoire& alea, TRect* zone = nullptr);

// Grows zone to cover r; an empty rectangle (Left >= Right or Top >= Bottom)
// adds nothing, and an empty zone becomes r.
void etend_zone(TRect& zone, const TRect& r);
