// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog's starting custom colours as its name=value entries.
#include "settings/couleurs_perso.h"

#include <cstdio>

namespace {

std::string hexa(TColor c)
{
    char texte[16];
    std::snprintf(texte, sizeof texte, "%06X", static_cast<unsigned>(c));
    return texte;
}

} // namespace

std::array<std::string, 16> entrees_couleurs_perso(TColor couleur_panneau)
{
    // Slots E to P are given by their channels, B to D as they are written.
    const TColor palette[] = {
        RGB(253, 234, 225), RGB(236, 225, 253), RGB(251, 225, 253), RGB(255, 245, 221),
        RGB(255, 128, 64), RGB(255, 240, 138), RGB(100, 193, 255), RGB(106, 196, 255),
        RGB(250, 198, 173), RGB(220, 200, 251), RGB(183, 251, 249), RGB(245, 216, 176),
    };
    std::array<std::string, 16> entrees;
    entrees[0] = "ColorA=" + hexa(couleur_panneau);
    entrees[1] = "ColorB=DAFEE7";
    entrees[2] = "ColorC=D9FAFF";
    entrees[3] = "ColorD=FFE0B3";
    for (int i = 0; i < 12; ++i)
        entrees[4 + i] = std::string("Color") + static_cast<char>('E' + i) + "=" + hexa(palette[i]);
    return entrees;
}
