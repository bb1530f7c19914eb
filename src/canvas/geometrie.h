// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact integer helpers shared by the primitives. Coordinates anywhere in
// the 32-bit range and pen widths up to millions make products exceed 64
// bits, hence the 128-bit intermediates.

#include <algorithm>
#include <cstdint>
#include <vector>

using i64 = std::int64_t;
using i128 = __int128;

// Division rounded down / up; b > 0. For i64 and i128.
template <class T>
inline T div_plancher(T a, T b)
{
    T q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class T>
inline T div_plafond(T a, T b)
{
    T q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A run of pixels [g, d) on row y.
struct TSpan {
    i64 y, g, d;
};

struct TPointL {
    i64 x, y;
    friend bool operator==(TPointL, TPointL) = default;
};

// The round dot of a wide pen: row k (0 .. w-1) covers columns g[k] .. d[k]-1
// relative to the left column of its w x w box.
struct TPastille {
    i64 w = 0;
    std::vector<std::int32_t> g, d;  // empty for widths too large to tabulate
    i64 k_gmin = 0, k_dmax = 0;      // a widest row

    void rangee(i64 k, i64& gk, i64& dk) const
    {
        if (!g.empty()) {
            gk = g[k];
            dk = d[k];
        } else {
            rangee_calculee(k, gk, dk);
        }
    }
    void rangee_calculee(i64 k, i64& gk, i64& dk) const;
};

// Widths above this use the circle's equation row by row instead of a table.
inline constexpr i64 pastille_limite = i64(1) << 22;

// Cached by width; the reference stays valid until the next call.
const TPastille& pastille(i64 w);

// Left column and top row of the dot's box centred on (cx, cy).
inline i64 pastille_gauche(i64 cx, i64 w) { return cx - w / 2; }

// The quarter arc of the thin outline of a w x h box (box-relative),
// from the middle of the right side down to the bottom, in walk order.
// Calls f(x, y) for each pixel. Defined for w, h >= 3 below arc_limite.
inline constexpr i64 arc_limite = i64(1) << 26;
template <class F>
void parcours_arc(i64 w, i64 h, F&& f)
{
    const i128 a = w - 1, b = h - 1;
    const i128 a2 = a * a, b2 = b * b, a2b2 = a2 * b2;
    auto g = [&](i128 X, i128 Y) { return b2 * X * X + a2 * Y * Y - a2b2; };
    i64 x = w - 1, y = h / 2;  // (b + 1) div 2
    while (2 * x >= w - 1) {
        f(x, y);
        const i128 X = 2 * i128(x) - a, Y = 2 * i128(y) - b;
        const i128 diagonale = g(X - 2, Y + 2);
        const bool bas = diagonale + g(X - 2, Y) <= 0;
        const bool gauche = diagonale + g(X, Y + 2) >= 0;
        if (bas)
            ++y;
        if (gauche)
            --x;
    }
}

// Rows of that quarter arc, each a run xmin .. xmax (inclusive).
struct TRangeeArc {
    i64 y, xmin, xmax;
};

// The arc's rows among [ya, yb), in order, computed row by row without
// walking the rows before ya, so that a huge ellipse costs only the rows
// asked for. fini tells whether the arc ends before yb. Any w, h >= 3 up
// to 2^32 - 1.
void rangees_arc(i64 w, i64 h, i64 ya, i64 yb, std::vector<TRangeeArc>& rangees, bool& fini);

// The straight part of a wide line, row by row: rows [y0, y1), each a run
// computed exactly (half-open, unclipped). lignes() must be called for
// increasing rows starting at debut.
class TCorps {
public:
    TCorps(TPointL p, TPointL q, i64 w);
    i64 y0() const { return y0_; }
    i64 y1() const { return y1_; }
    void debut(i64 y);             // positions the walk on row y (y0 <= y < y1)
    void rangee(i64& g, i64& d);   // run of the current row, then moves one row down

    // f(y, g, d) for the rows [ya, yb) within the body, walked with the
    // edges in registers between the corners' rows.
    template <class F>
    void pour_rangees(i64 ya, i64 yb, F&& f)
    {
        debut(ya);
        i64 y = ya;
        if (rectangle_) {
            for (; y < yb; ++y)
                f(y, g_, d_);
            return;
        }
        while (y < yb) {
            for (int c = 0; c < 2; ++c)
                if (y >= a_[c].y_fin)
                    choisit(c, y);
            TArete a = a_[0], b = a_[1];
            const i64 fin = std::min({yb, a.y_fin, b.y_fin});
            for (; y < fin; ++y) {
                f(y, a.q < b.q ? a.q : b.q, a.q < b.q ? b.q : a.q);
                a.avance();
                b.avance();
            }
            a_[0] = a;
            a_[1] = b;
        }
        y_ = y;
    }

private:
    struct TArete {
        i64 q, r, sx, rx, dy, y_fin;
        void init(TPointL a, TPointL b, i64 y);
        void avance()
        {
            q += sx;
            r -= rx;
            if (r < 0) {
                r += dy;
                ++q;
            }
        }
    };
    void choisit(int chaine, i64 y);

    bool rectangle_ = true;
    i64 y0_ = 0, y1_ = 0, g_ = 0, d_ = 0;  // rectangle case
    TPointL s_[4]{};
    int haut_ = 0;
    int idx_[2]{};  // current edge start index per chain
    TArete a_[2]{};
    i64 y_ = 0;
};

// Calls f(y, g, d) for each non-empty run of the wide line p-q (rows in
// [ymin, ymax) only), unmerged: the dots of both ends and the body.
template <class F>
void runs_ligne_large(TPointL p, TPointL q, i64 w, i64 ymin, i64 ymax, F&& f)
{
    const TPastille& pa = pastille(w);
    for (int bout = 0; bout < (p == q ? 1 : 2); ++bout) {
        const TPointL c = bout == 0 ? p : q;
        const i64 top = c.y - w / 2, left = pastille_gauche(c.x, w);
        const i64 a = top > ymin ? top : ymin, z = top + w < ymax ? top + w : ymax;
        for (i64 y = a; y < z; ++y) {
            i64 g, d;
            pa.rangee(y - top, g, d);
            if (g < d)
                f(y, left + g, left + d);
        }
    }
    if (p == q)
        return;
    TCorps corps(p, q, w);
    const i64 a = corps.y0() > ymin ? corps.y0() : ymin, z = corps.y1() < ymax ? corps.y1() : ymax;
    if (a >= z)
        return;
    corps.debut(a);
    for (i64 y = a; y < z; ++y) {
        i64 g, d;
        corps.rangee(g, d);
        if (g < d)
            f(y, g, d);
    }
}
