// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The raster rules written the slow, direct way (every pixel computed on its
// own, exact rationals), to check the canvas's incremental, clipped walks.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace reference {

using i64 = std::int64_t;
using i128 = __int128;
using Pixels = std::set<std::pair<i64, i64>>;  // (x, y) inside the bitmap only

inline i128 plafond(i128 a, i128 b)  // b > 0
{
    i128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Thin line: pixel i steps the major axis by i, the minor coordinate is the
// nearest integer to minor0 + i * dminor / n, a half going to the smaller.
inline Pixels ligne_fine(i64 x0, i64 y0, i64 x1, i64 y1, i64 W, i64 H)
{
    Pixels res;
    const i64 dx = x1 - x0, dy = y1 - y0, n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return res;
    const bool xm = std::llabs(dx) >= std::llabs(dy);
    const i64 taille = xm ? W : H, M0 = xm ? x0 : y0, dM = xm ? dx : dy, m0 = xm ? y0 : x0, dm = xm ? dy : dx;
    for (i64 M = 0; M < taille; ++M) {
        const i64 i = dM > 0 ? M - M0 : M0 - M;
        if (i < 0 || i >= n)
            continue;
        // ceil(m0 + i*dm/n - 1/2) = m0 + ceil((2*i*dm - n) / 2n)
        const i64 m = m0 + static_cast<i64>(plafond(i128(2) * i * dm - n, i128(2) * n));
        const i64 x = xm ? M : m, y = xm ? m : M;
        if (x >= 0 && y >= 0 && x < W && y < H)
            res.insert({x, y});
    }
    return res;
}

// Filled parallelogram of a wide line's body: a pixel is in when its point
// is inside or on a left or top edge.
inline Pixels corps(i64 x1, i64 y1, i64 x2, i64 y2, i64 w, i64 W, i64 H)
{
    Pixels res;
    const i64 dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return res;
    if (dx == 0 || dy == 0) {
        const i64 g = dy == 0 ? std::min(x1, x2) : x1 - w / 2, d = dy == 0 ? std::max(x1, x2) : g + w;
        const i64 h = dy == 0 ? y1 - w / 2 : std::min(y1, y2), b = dy == 0 ? h + w : std::max(y1, y2);
        for (i64 y = std::max<i64>(h, 0); y < std::min(b, H); ++y)
            for (i64 x = std::max<i64>(g, 0); x < std::min(d, W); ++x)
                res.insert({x, y});
        return res;
    }
    const double L = std::sqrt(static_cast<double>(static_cast<unsigned __int128>(i128(dx) * dx + i128(dy) * dy)));
    const double sx = static_cast<double>(i128(w) * std::llabs(dy)) / L, sy = static_cast<double>(i128(w) * std::llabs(dx)) / L;
    const i64 px = static_cast<i64>(std::floor((sx + 1) / 2 + 0.5)), py = static_cast<i64>(std::floor((sy + 1) / 2 + 0.5));
    const i64 mx = static_cast<i64>(std::floor(sx / 2 + 0.5)), my = static_cast<i64>(std::floor(sy / 2 + 0.5));
    const i64 s = ((dx > 0) == (dy > 0)) ? -1 : 1;
    const i64 c[4][2] = {{x1 + px, y1 + s * py}, {x2 + px, y2 + s * py}, {x2 - mx, y2 - s * my}, {x1 - mx, y1 - s * my}};
    for (i64 y = 0; y < H; ++y) {
        struct Croisement {
            i128 num, den;
            int sens;
        };
        std::vector<Croisement> cr;
        for (int i = 0; i < 4; ++i) {
            const i64 *a = c[i], *b = c[(i + 1) % 4];
            if (a[1] == b[1])
                continue;
            const i64 lo = std::min(a[1], b[1]), hi = std::max(a[1], b[1]);
            if (y < lo || y >= hi)
                continue;
            // x = xa + (y - ya)(xb - xa)/(yb - ya), kept as num/den with den > 0
            i128 den = b[1] - a[1], num = i128(a[0]) * den + i128(y - a[1]) * (b[0] - a[0]);
            if (den < 0)
                den = -den, num = -num;
            cr.push_back({num, den, a[1] < b[1] ? 1 : -1});
        }
        std::sort(cr.begin(), cr.end(), [](const Croisement& u, const Croisement& v) { return u.num * v.den < v.num * u.den; });
        int enroulement = 0;
        for (std::size_t k = 0; k + 1 < cr.size(); ++k) {
            enroulement += cr[k].sens;
            if (!enroulement)
                continue;
            const i64 g = static_cast<i64>(plafond(cr[k].num, cr[k].den));
            const i64 d = static_cast<i64>(plafond(cr[k + 1].num, cr[k + 1].den));
            for (i64 x = std::max<i64>(g, 0); x < std::min(d, W); ++x)
                res.insert({x, y});
        }
    }
    return res;
}

// The pixels that differ from black after drawing in white with pmXor on a
// black picture: a region painted more than once would lose pixels.
inline Pixels allumes(const TBitmap& bm)
{
    Pixels res;
    for (std::int32_t y = 0; y < bm.Height(); ++y)
        for (std::int32_t x = 0; x < bm.Width(); ++x)
            if ((bm.ScanLine(y)[x] & 0xFFFFFF) != 0)
                res.insert({x, y});
    return res;
}

}  // namespace reference
