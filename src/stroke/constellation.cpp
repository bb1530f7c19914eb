// SPDX-License-Identifier: GPL-3.0-or-later
// The marks worked out from the same copies and clones the stroke engine
// draws, so that they land where a mark would.
#include "stroke/constellation.h"

#include "canvas/arrondi.h"
#include "stroke/trace_copie.h"

namespace {

void ajoute(std::vector<TMarque>& marques, const TMarque& m)
{
    if (marques.empty() || !(marques.back() == m))
        marques.push_back(m);
}

}  // namespace

std::vector<TMarque> marques_constellation(TPoint pointeur, const TReglagesConstellation& r)
{
    std::vector<TMarque> marques;
    if (r.pointeur_seul) {
        marques.push_back({pointeur, couleur_copie(r.couleur, 0, 1, r.couleurs)});
        return marques;
    }
    const std::vector<TCopie> copies = copies_symetriques(pointeur, pointeur, r.symetrie);
    const TClones cl = r.peindre ? TClones{} : clones(r.nb_clones, r.largeur_ecran);
    marques.reserve(copies.size() * static_cast<std::size_t>(2 * cl.h + 1));
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const TRangCopie rang = rang_copie(i, copies.size(), r.symetrie);
        const TColor couleur = couleur_copie(r.couleur, rang.k, rang.n, r.couleurs);
        const std::int32_t y = arrondi(copies[i].y2);
        for (std::int32_t k = -cl.h; k <= cl.h; ++k)
            ajoute(marques, {{arrondi_decale(copies[i].x2, k * cl.espacement), y}, couleur});
    }
    return marques;
}
