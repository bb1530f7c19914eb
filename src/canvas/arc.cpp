// SPDX-License-Identifier: GPL-3.0-or-later
// The quarter arc of the thin ellipse outline, row by row.
//
// The walk of parcours_arc moves down from (x, y) when the point
// (x - 1, y + 1/2) lies inside a slightly shrunk ellipse, and left when
// (x - 1/2, y + 1) lies outside a slightly grown one. Both tests are monotonic
// in x, so each row has a largest x that still moves down (xd) and a
// largest x that does not move left (xl); then, with xhi the row's first
// pixel: the row ends at min(xhi, xd), and the next row starts one pixel
// further left when that end exceeds xl. Far from the start, the first
// pixel of a row is bracketed by bounds that only depend on xd and xl; the
// exact recurrence from those bounds meets within a few rows.

#include "canvas/geometrie.h"

#include <algorithm>
#include <cmath>

namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;

constexpr i64 aucun = INT64_MIN / 4;  // no x qualifies; below every real x

u64 racine(u128 q)
{
    u64 r = static_cast<u64>(std::sqrt(static_cast<long double>(q)));
    while (r > 0 && u128(r) * r > q)
        --r;
    while (u128(r + 1) * (r + 1) <= q)
        ++r;
    return r;
}

struct TArc {
    i64 a, b, moitie, y_debut;
    u128 a2, b2;

    TArc(i64 w, i64 h) : a(w - 1), b(h - 1), moitie(w / 2), y_debut(h / 2), a2(u128(a) * a), b2(u128(b) * b) {}

    // Largest x whose b^2 X^2 <= limite with X = 2x - a - decalage, or aucun.
    i64 plus_grand(u128 q, i64 decalage) const
    {
        const i64 t = static_cast<i64>(racine(q));
        const i64 X = ((t - a - decalage) % 2 == 0) ? t : t - 1;
        if (X < -t)
            return aucun;
        return (X + a + decalage) / 2;
    }

    // Moves down iff b^2 (X-2)^2 + a^2 (Y+1)^2 - a^2 b^2 + a^2 <= 0.
    i64 xd(i64 y) const
    {
        const i64 Y1 = 2 * y - b + 1;
        if (Y1 > b)
            return aucun;
        const u128 dedans = b2 - 1 - u128(Y1) * Y1;  // a^2 * dedans / b^2 bounds (X-2)^2
        if (dedans > b2)
            return aucun;
        return plus_grand(a2 * dedans / b2, 2);
    }

    // Moves left iff b^2 (X-1)^2 + a^2 (Y+2)^2 - a^2 b^2 + b^2 >= 0.
    i64 xl(i64 y) const
    {
        const i64 Y2 = 2 * y - b + 2;
        if (Y2 > b)
            return aucun;
        const u128 p = a2 * (u128(Y2) * Y2) + 1;
        const u128 c = (p + b2 - 1) / b2;
        if (c > a2 - 1)
            return aucun;
        return plus_grand(a2 - 1 - c, 1);
    }

    // First pixel of row y + 1 from the first pixel of row y; aucun once the arc has ended.
    i64 suivant(i64 xhi, i64 y) const
    {
        if (xhi < moitie)
            return aucun;
        const i64 v = std::min(xhi, xd(y));
        if (v < moitie)
            return aucun;
        return v > xl(y) ? v - 1 : v;
    }

    i64 premier_pixel(i64 y) const
    {
        if (y <= y_debut)
            return a;
        for (i64 recul = 16;; recul *= 4) {
            const i64 y0 = y - recul;
            i64 bas, haut;
            if (y0 <= y_debut) {
                bas = haut = a;
                for (i64 k = y_debut; k < y; ++k)
                    bas = suivant(bas, k);
                return bas;
            }
            const i64 d = xd(y0 - 1), l = xl(y0 - 1);
            bas = std::min({a, d, l});
            haut = std::min({a, d, std::max(l, d - 1)});
            for (i64 k = y0; k < y; ++k) {
                bas = suivant(bas, k);
                haut = suivant(haut, k);
            }
            if (bas == haut)
                return bas;
        }
    }
};

}  // namespace

void rangees_arc(i64 w, i64 h, i64 ya, i64 yb, std::vector<TRangeeArc>& rangees, bool& fini)
{
    rangees.clear();
    fini = false;
    const TArc arc(w, h);
    ya = std::max(ya, arc.y_debut);
    if (ya >= yb)
        return;
    i64 xhi = arc.premier_pixel(ya);
    for (i64 y = ya; y < yb; ++y) {
        if (xhi < arc.moitie) {
            fini = true;
            return;
        }
        const i64 xlo = std::min(xhi, arc.xd(y));
        rangees.push_back({y, std::max(xlo, arc.moitie), xhi});
        xhi = arc.suivant(xhi, y);
    }
}
