// SPDX-License-Identifier: GPL-3.0-or-later
// The four kinds of random colour; a vivid one follows one of six patterns
// of strong and weak channels.
#include "colour/couleur_aleatoire.h"

#include "canvas/aleatoire.h"

namespace {

enum TCanal : std::uint8_t { rouge, vert, bleu };
enum TNiveau : std::uint8_t { haut, bas };

struct TTirage {
    TCanal canal;
    TNiveau niveau;
};

// One row per pattern of a vivid colour: the three channels in the order
// they are drawn. Patterns 0-2 give one strong channel, 3-5 two.
constexpr TTirage motifs_vifs[6][3] = {
    {{rouge, haut}, {bleu, bas}, {vert, bas}},    // red
    {{vert, haut}, {bleu, bas}, {rouge, bas}},    // green
    {{bleu, haut}, {vert, bas}, {rouge, bas}},    // blue
    {{vert, haut}, {rouge, haut}, {bleu, bas}},   // yellow
    {{bleu, haut}, {vert, haut}, {rouge, bas}},   // cyan
    {{bleu, haut}, {rouge, haut}, {vert, bas}},   // magenta
};

TColor couleur_vive(TAleatoire& g)
{
    int canaux[3] = {};
    const auto& motif = motifs_vifs[g.Random(6)];
    for (const TTirage& t : motif)
        canaux[t.canal] = t.niveau == haut ? 128 + g.Random(127) : g.Random(128);
    return RGB(canaux[rouge], canaux[vert], canaux[bleu]);
}

}

TColor couleur_aleatoire(TCoulType type, TColor origine, TAleatoire& g)
{
    switch (type) {
    case ctNormale: {
        int b = g.Random(255);
        int v = g.Random(255);
        int r = g.Random(255);
        return RGB(r, v, b);
    }
    case ctVive:
        return couleur_vive(g);
    case ctDegrade: {
        int r = g.Random(GetRValue(origine));
        int v = g.Random(GetGValue(origine));
        int b = g.Random(GetBValue(origine));
        return RGB(r, v, b);
    }
    case ctGris: {
        int v = g.Random(255);
        return RGB(v, v, v);
    }
    }
    return clBlack;
}
