// SPDX-License-Identifier: GPL-3.0-or-later
// FloodFill: 4-connected seed fill by spans (Heckbert's algorithm), no
// recursion. Comparisons use the 24 colour bits. Each span is painted as it
// is found, and painting takes a pixel out of the region, so no pixel is
// painted twice. A row can still be looked at twice: a span pushed early is
// often popped after another path has painted beneath it. On small regions
// of a busy picture those painted stretches were half of the pixels looked
// at, so they are passed eight at a time.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/rop.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t couleur24 = 0xFFFFFFu;

struct TSegment {
    std::int32_t y, g, d, dy;
};

// Every painted pixel takes one value, which is not a member: the surface
// case (all members hold the same colour) and a border fill whose result is
// the border colour. Runs are scanned and painted eight pixels at a time.
template <bool surface>
struct TSurPlace {
    std::uint32_t cible, valeur;

    bool membre(const std::uint32_t* ligne, std::int32_t x, std::int32_t) const
    {
        return ((ligne[x] & couleur24) == cible) == surface;
    }
    bool huit_membres(const std::uint32_t* p) const
    {
        using v4 = std::uint32_t __attribute__((vector_size(16)));
        v4 a, b;
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + 4, sizeof b);
        const v4 c = {cible, cible, cible, cible}, m = {couleur24, couleur24, couleur24, couleur24};
        v4 hors;  // lanes not in the region
        if constexpr (surface)
            hors = ((a ^ c) | (b ^ c)) & m;
        else
            hors = reinterpret_cast<v4>(((a & m) == c) | ((b & m) == c));
        std::uint64_t moities[2];
        std::memcpy(moities, &hors, sizeof moities);
        return (moities[0] | moities[1]) == 0;
    }
    // None of the eight pixels from p is a member.
    bool huit_hors(const std::uint32_t* p) const
    {
        using v4 = std::uint32_t __attribute__((vector_size(16)));
        v4 a, b;
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + 4, sizeof b);
        const v4 c = {cible, cible, cible, cible}, m = {couleur24, couleur24, couleur24, couleur24};
        v4 dans;  // lanes in the region
        if constexpr (surface)
            dans = reinterpret_cast<v4>(((a & m) == c) | ((b & m) == c));
        else
            dans = ((a ^ c) & m) | ((b ^ c) & m);
        std::uint64_t moities[2];
        std::memcpy(moities, &dans, sizeof moities);
        return (moities[0] | moities[1]) == 0;
    }
    void huit_valeurs(std::uint32_t* p) const
    {
        using v4 = std::uint32_t __attribute__((vector_size(16)));
        const v4 v = {valeur, valeur, valeur, valeur};
        std::memcpy(p, &v, sizeof v);
        std::memcpy(p + 4, &v, sizeof v);
    }
    // Paints the members from x rightward; returns the first non-member.
    std::int32_t droite(std::uint32_t* ligne, std::int32_t y, std::int32_t x, std::int32_t W) const
    {
        while (x + 8 <= W && huit_membres(ligne + x)) {
            huit_valeurs(ligne + x);
            x += 8;
        }
        while (x < W && membre(ligne, x, y))
            ligne[x++] = valeur;
        return x;
    }
    // Paints the members from x leftward; returns the last non-member (or -1).
    std::int32_t gauche(std::uint32_t* ligne, std::int32_t y, std::int32_t x) const
    {
        while (x >= 8 && huit_membres(ligne + x - 7)) {
            huit_valeurs(ligne + x - 7);
            x -= 8;
        }
        while (x >= 0 && membre(ligne, x, y))
            ligne[x--] = valeur;
        return x;
    }
    // Passes the non-members from x rightward, up to x2; returns the first
    // member, or x2 + 1. Most gaps are a border pixel or two; the long ones
    // are stretches another span has painted already.
    std::int32_t saute(const std::uint32_t* ligne, std::int32_t y, std::int32_t x, std::int32_t x2) const
    {
        for (int k = 0; k < 2; ++k, ++x)
            if (x > x2 || membre(ligne, x, y))
                return x;
        while (x + 8 <= x2 + 1 && huit_hors(ligne + x))
            x += 8;
        while (x <= x2 && !membre(ligne, x, y))
            ++x;
        return x;
    }
};

// Painted pixels may still match: a mask remembers them.
struct TAvecMasque {
    std::uint32_t cible;
    bool surface;
    TRop rop;
    std::int32_t largeur;
    std::vector<std::uint8_t>& vu;

    bool membre(const std::uint32_t* ligne, std::int32_t x, std::int32_t y) const
    {
        return !vu[static_cast<std::size_t>(y) * largeur + x] && ((ligne[x] & couleur24) == cible) == surface;
    }
    void peint(std::uint32_t* ligne, std::int32_t x, std::int32_t y) const
    {
        ligne[x] = rop(ligne[x]);
        vu[static_cast<std::size_t>(y) * largeur + x] = 1;
    }
    std::int32_t droite(std::uint32_t* ligne, std::int32_t y, std::int32_t x, std::int32_t W) const
    {
        for (; x < W && membre(ligne, x, y); ++x)
            peint(ligne, x, y);
        return x;
    }
    std::int32_t gauche(std::uint32_t* ligne, std::int32_t y, std::int32_t x) const
    {
        for (; x >= 0 && membre(ligne, x, y); --x)
            peint(ligne, x, y);
        return x;
    }
    std::int32_t saute(const std::uint32_t* ligne, std::int32_t y, std::int32_t x, std::int32_t x2) const
    {
        while (x <= x2 && !membre(ligne, x, y))
            ++x;
        return x;
    }
};

template <class P>
TBilanRemplissage remplit(TBitmap& bm, std::int32_t x0, std::int32_t y0, const P& pol)
{
    const std::int32_t W = bm.Width(), H = bm.Height();
    thread_local std::vector<TSegment> pile_tl;
    std::vector<TSegment>& pile = pile_tl;
    pile.clear();
    auto empile = [&pile, H](std::int32_t y, std::int32_t g, std::int32_t d, std::int32_t dy) {
        if (static_cast<std::uint32_t>(y + dy) < static_cast<std::uint32_t>(H))
            pile.push_back({y, g, d, dy});
    };
    // The seed's whole run first, then the rows on both sides of it: no row
    // is looked at from a one-pixel parent and again from the full run.
    std::uint32_t* const depart = bm.ScanLine(y0);
    const std::int32_t g0 = pol.gauche(depart, y0, x0) + 1;
    const std::int32_t d0 = pol.droite(depart, y0, x0 + 1, W) - 1;
    std::int64_t peints = d0 - g0 + 1, runs = 1;
    empile(y0, g0, d0, 1);
    empile(y0, g0, d0, -1);
    while (!pile.empty()) {
        const TSegment s = pile.back();
        pile.pop_back();
        const std::int32_t y = s.y + s.dy, x1 = s.g, x2 = s.d, dy = s.dy;
        // The span x1..x2 of row y - dy is painted; fill row y beside it.
        std::uint32_t* ligne = bm.ScanLine(y);
        std::int32_t x = pol.gauche(ligne, y, x1);
        std::int32_t l;
        peints += x1 - x;
        if (x >= x1)
            goto saute;
        l = x + 1;
        if (l < x1)
            empile(y, l, x1 - 1, -dy);  // leaks back around the parent's left end
        x = x1 + 1;
        do {
            ++runs;
            peints -= x;
            x = pol.droite(ligne, y, x, W);
            peints += x;
            empile(y, l, x - 1, dy);
            if (x > x2 + 1)
                empile(y, x2 + 1, x - 1, -dy);  // and around its right end
        saute:
            x = pol.saute(ligne, y, x + 1, x2);
            l = x;
        } while (x <= x2);
    }
    return {peints, runs};
}

}  // namespace

TBilanRemplissage TCanvas::FloodFillCompte(std::int32_t x, std::int32_t y, TColor couleur, TFillStyle style)
{
    if (Temoin)
        Temoin->remplissage(*this, {x, y}, couleur, style);
    TBitmap& bm = *bitmap_;
    if (x < 0 || y < 0 || x >= bm.Width() || y >= bm.Height() || couleur > 0xFFFFFFu)
        return {};
    if (Brush.Style == bsClear)
        return {};
    const std::uint32_t cible = pixel_de_couleur(couleur) & couleur24;
    const bool surface = style == fsSurface;
    if (((bm.ScanLine(y)[x] & couleur24) == cible) != surface)
        return {};
    const TRop rop = rop_de(Pen.Mode, pixel_de_couleur(Brush.Color));
    if (surface) {
        // Every pixel of the region holds the same value, so it gets the same result.
        const std::uint32_t resultat = rop(cible | 0xFF000000u);
        if ((resultat & couleur24) == cible)
            return {};
        return remplit(bm, x, y, TSurPlace<true>{cible, resultat});
    }
    if (rop.constante() && (rop.ou_x & couleur24) == cible)
        return remplit(bm, x, y, TSurPlace<false>{cible, rop.ou_x});
    thread_local std::vector<std::uint8_t> vu;
    vu.assign(static_cast<std::size_t>(bm.Width()) * bm.Height(), 0);
    return remplit(bm, x, y, TAvecMasque{cible, false, rop, bm.Width(), vu});
}
