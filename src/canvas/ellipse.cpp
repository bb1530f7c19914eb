// SPDX-License-Identifier: GPL-3.0-or-later
// Ellipse(l, t, r, b): a thin outline made of one quarter arc and its
// mirror images; a wide pen joins consecutive outline pixels by wide lines.
// Only the rows that can meet the bitmap are computed.

#include "canvas/bitmap.h"
#include "canvas/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs relative to the box's left-top corner, for the rows [r0, r1).
struct TForme {
    i64 w = -1, h = -1, plume = -1, r0 = 0, r1 = 0;
    i64 x0 = 0, x1 = 0;  // columns that can matter; unbounded unless the box is far wider than the bitmap
    std::vector<TSpan> brosse, plume_runs;
};

// Calls f(row, arc row), rows in increasing order, for every box row in
// [r0, r1) that the outline reaches: rows from the middle down are arc
// rows, the rows above mirror them.
template <class F>
void rangees_du_contour(i64 w, i64 h, i64 r0, i64 r1, F&& f)
{
    thread_local std::vector<TRangeeArc> rangees;
    bool fini;
    const i64 b = h - 1, milieu = h / 2;
    // Rows r < milieu mirror arc row b - r.
    const i64 ha = std::min(r1, milieu);
    if (r0 < ha) {
        rangees_arc(w, h, b - ha + 1, b - r0 + 1, rangees, fini);
        for (auto it = rangees.rbegin(); it != rangees.rend(); ++it)
            f(b - it->y, *it);
    }
    rangees_arc(w, h, r0, r1, rangees, fini);
    for (const TRangeeArc& ra : rangees)
        f(ra.y, ra);
}

void forme_fine(TForme& f)
{
    const i64 a = f.w - 1;
    rangees_du_contour(f.w, f.h, f.r0, f.r1, [&](i64 y, const TRangeeArc& ra) {
        f.brosse.push_back({y, a - ra.xmax, ra.xmax + 1});
        if (a - ra.xmin + 1 >= ra.xmin) {
            f.plume_runs.push_back({y, a - ra.xmax, ra.xmax + 1});
        } else {
            f.plume_runs.push_back({y, a - ra.xmax, a - ra.xmin + 1});
            f.plume_runs.push_back({y, ra.xmin, ra.xmax + 1});
        }
    });
}

// Outline rows computed exactly for a wide-pen ellipse; beyond, sampled.
constexpr i64 lignes_max = i64(1) << 20, echantillons = i64(1) << 14;

void forme_large(TForme& f)
{
    const i64 a = f.w - 1, b = f.h - 1, pw = f.plume, milieu = f.h / 2, milieu_x = f.w / 2;
    const TPastille& pa = pastille(pw);
    // Centres whose dot or joining body can reach the rows [r0, r1).
    const i64 c0 = f.r0 - pw - 1, c1 = f.r1 + pw + 1;
    const i64 n = f.r1 - f.r0;

    // The pen region is the union of the runs of all dots and bodies, sorted
    // and merged. When a huge box and a huge pen would make that too many
    // runs, each half of the path (right and left, both running from the top
    // row to the bottom row) keeps only the ends of its runs per row: exact
    // but for the pinholes that a thick pen can leave near the outline.
    const i64 centres = std::min(c1 - c0, 2 * f.h) * 2;
    const bool par_bornes = centres > (i64(1) << 22) / std::min(pw, n);
    thread_local std::vector<TSpan> runs;
    thread_local std::vector<i64> bornes;
    runs.clear();
    i64* g_[2] = {nullptr, nullptr};
    i64* d_[2] = {nullptr, nullptr};
    if (par_bornes) {
        bornes.assign(static_cast<std::size_t>(4 * n), 0);
        for (int c = 0; c < 2; ++c) {
            g_[c] = bornes.data() + c * n;
            d_[c] = bornes.data() + (2 + c) * n;
            std::fill(g_[c], g_[c] + n, INT64_MAX);
            std::fill(d_[c], d_[c] + n, INT64_MIN);
        }
    }
    int cote = 0;
    auto emet = [&](i64 y, i64 g, i64 d) {
        if (y < f.r0 || y >= f.r1 || g >= d)
            return;
        if (!par_bornes) {
            runs.push_back({y, g, d});
            return;
        }
        const i64 k = y - f.r0;
        g_[cote][k] = std::min(g_[cote][k], g);
        d_[cote][k] = std::max(d_[cote][k], d);
    };
    auto ligne = [&](TPointL p, TPointL q) {
        if (std::max(p.x, q.x) + pw >= f.x0 && std::min(p.x, q.x) - pw < f.x1)
            runs_ligne_large(p, q, pw, f.r0, f.r1, emet);
    };
    // The dots of the centres x1 .. x2 of one row, and the bodies between them.
    auto rangee_de_centres = [&](i64 y, i64 x1, i64 x2) {
        if (x2 + pw < f.x0 || x1 - pw >= f.x1)
            return;
        const i64 haut = y - pw / 2;
        const i64 ka = std::max<i64>(0, f.r0 - haut), kz = std::min(pw, f.r1 - haut);
        for (i64 k = ka; k < kz; ++k) {
            i64 g, d;
            pa.rangee(k, g, d);
            emet(haut + k, std::min(x1, pastille_gauche(x1, pw) + g), std::max(x2, pastille_gauche(x2, pw) + d));
        }
    };

    thread_local std::vector<TRangeeArc> rangees;
    bool fini;
    for (int moitie = 0; moitie < 2; ++moitie) {
        // Lower half: arc rows as they are; upper half: mirrored rows b - y.
        const i64 ya = moitie == 0 ? c0 : b - c1 + 1, yb = moitie == 0 ? c1 : b - c0 + 1;
        if (yb - ya <= lignes_max) {
            rangees_arc(f.w, f.h, ya, yb + 1, rangees, fini);
        } else {
            // A pen and a box both huge: points of the curve, a bounded
            // number of them, joined by wide lines. The pen is far wider than
            // their spacing, so the region is off by a few pixels at most.
            const i64 pas = (yb - ya) / echantillons + 1;
            const long double demi_a = a / 2.0L;
            rangees.clear();
            fini = false;
            for (i64 y = std::max(ya, milieu); y <= yb; y += pas) {
                if (y > b) {
                    fini = true;
                    break;
                }
                const long double v = (2.0L * y - b) / b, r = 1 - v * v;
                const i64 x = static_cast<i64>(std::floor(demi_a + demi_a * std::sqrt(r > 0 ? r : 0)));
                rangees.push_back({y, std::max(x, milieu_x), std::max(x, milieu_x)});
            }
        }
        auto ry = [&](i64 y) { return moitie == 0 ? y : b - y; };
        for (std::size_t i = 0; i < rangees.size(); ++i) {
            const TRangeeArc& ra = rangees[i];
            cote = 0;
            rangee_de_centres(ry(ra.y), ra.xmin, ra.xmax);
            cote = 1;
            rangee_de_centres(ry(ra.y), a - ra.xmax, a - ra.xmin);
            if (i + 1 < rangees.size()) {
                const TRangeeArc& rs = rangees[i + 1];
                cote = 0;
                ligne({ra.xmin, ry(ra.y)}, {rs.xmax, ry(rs.y)});
                cote = 1;
                ligne({a - ra.xmin, ry(ra.y)}, {a - rs.xmax, ry(rs.y)});
            } else if (fini) {
                // The arc's last pixel meets its mirror image across the middle.
                cote = 0;
                ligne({ra.xmin, ry(ra.y)}, {a - ra.xmin, ry(ra.y)});
            }
        }
    }
    // The two quarters of each half meet at the middle rows.
    if (b - milieu != milieu) {
        cote = 0;
        ligne({a, milieu}, {a, b - milieu});
        cote = 1;
        ligne({0, milieu}, {0, b - milieu});
    }
    if (!par_bornes) {
        std::sort(runs.begin(), runs.end(),
                  [](const TSpan& u, const TSpan& v) { return u.y != v.y ? u.y < v.y : u.g < v.g; });
        for (const TSpan& r : runs) {
            if (!f.plume_runs.empty() && f.plume_runs.back().y == r.y && r.g <= f.plume_runs.back().d)
                f.plume_runs.back().d = std::max(f.plume_runs.back().d, r.d);
            else
                f.plume_runs.push_back(r);
        }
    }
    for (i64 k = 0; par_bornes && k < n; ++k) {
        const i64 y = f.r0 + k;
        i64 g0 = g_[0][k], d0 = d_[0][k], g1 = g_[1][k], d1 = d_[1][k];
        if (g0 > g1) {
            std::swap(g0, g1);
            std::swap(d0, d1);
        }
        if (g0 >= d0) {
            if (g1 < d1)
                f.plume_runs.push_back({y, g1, d1});
        } else if (g1 >= d1 || g1 <= d0) {
            f.plume_runs.push_back({y, g0, std::max(d0, g1 < d1 ? d1 : d0)});
        } else {
            f.plume_runs.push_back({y, g0, d0});
            f.plume_runs.push_back({y, g1, d1});
        }
    }

    // The brush fills the thin solid shape minus the pen's region.
    std::size_t k = 0;
    rangees_du_contour(f.w, f.h, f.r0, f.r1, [&](i64 y, const TRangeeArc& ra) {
        const TSpan s{y, a - ra.xmax, ra.xmax + 1};
        while (k < f.plume_runs.size() && f.plume_runs[k].y < s.y)
            ++k;
        i64 x = s.g;
        for (std::size_t m = k; m < f.plume_runs.size() && f.plume_runs[m].y == s.y && x < s.d; ++m) {
            const TSpan& p = f.plume_runs[m];
            if (p.g > x)
                f.brosse.push_back({s.y, x, std::min(p.g, s.d)});
            x = std::max(x, p.d);
        }
        if (x < s.d)
            f.brosse.push_back({s.y, x, s.d});
    });
}

template <bool constante>
void peint_runs(TBitmap& bm, TRop rop, const std::vector<TSpan>& runs, i64 l, i64 t)
{
    const i64 W = bm.Width();
    for (const TSpan& s : runs) {
        const i64 g = std::max<i64>(s.g + l, 0), d = std::min(s.d + l, W);
        std::uint32_t* p = bm.ScanLine(static_cast<std::int32_t>(s.y + t));
        for (i64 x = g; x < d; ++x)
            p[x] = constante ? rop.ou_x : rop(p[x]);
    }
}

void peint(TBitmap& bm, TRop rop, const std::vector<TSpan>& runs, i64 l, i64 t)
{
    if (rop.constante())
        peint_runs<true>(bm, rop, runs, l, t);
    else if (!rop.neutre())
        peint_runs<false>(bm, rop, runs, l, t);
}

// A box at most two pixels thick with a wide pen: the union of the dots
// centred on every pixel of the box, row by row.
void boite_mince_large(TBitmap& bm, TRop rop, i64 pw, i64 l, i64 t, i64 r, i64 b)
{
    const i64 W = bm.Width(), H = bm.Height();
    const TPastille& pa = pastille(pw);
    const i64 ya = std::max<i64>(t - pw / 2, 0), yz = std::min<i64>(b - 1 - pw / 2 + pw, H);
    for (i64 y = ya; y < yz; ++y) {
        // Dot row k = y - cy + pw/2 for the box rows cy that reach row y;
        // the dot's rows widen toward its middle, so the extremes are at
        // the ends of that range or at a widest row inside it.
        const i64 cy_min = std::max(t, y + pw / 2 - pw + 1), cy_max = std::min(b - 1, y + pw / 2);
        if (cy_min > cy_max)
            continue;
        const i64 kmin = y - cy_max + pw / 2, kmax = y - cy_min + pw / 2;
        i64 gmin = 0, dmax = 0;
        bool vide = true;
        for (i64 k : {kmin, kmax, std::clamp(pa.k_gmin, kmin, kmax), std::clamp(pa.k_dmax, kmin, kmax)}) {
            i64 g, d;
            pa.rangee(k, g, d);
            if (g >= d)
                continue;
            gmin = vide ? g : std::min(gmin, g);
            dmax = vide ? d : std::max(dmax, d);
            vide = false;
        }
        if (vide)
            continue;
        const i64 g = std::max<i64>(pastille_gauche(l, pw) + gmin, 0);
        const i64 d = std::min<i64>(pastille_gauche(r - 1, pw) + dmax, W);
        if (g < d)
            applique_rop(bm.ScanLine(static_cast<std::int32_t>(y)) + g, static_cast<std::size_t>(d - g), rop);
    }
}

}  // namespace

void trace_ellipse(TBitmap& bm, TRop rop_plume, bool plume_active, i64 largeur_plume, TRop rop_brosse,
                   bool brosse_active, i64 l, i64 t, i64 r, i64 b)
{
    const i64 w = r - l, h = b - t, W = bm.Width(), H = bm.Height();
    if (w <= 0 || h <= 0 || (w == 1 && h == 1) || W == 0 || H == 0)
        return;
    const bool fine = largeur_plume <= 1;
    const i64 pw = fine ? 1 : largeur_plume;
    if (w <= 2 || h <= 2) {
        if (!plume_active)
            return;
        if (fine) {
            const i64 ya = std::max<i64>(t, 0), yz = std::min(b, H);
            const i64 g = std::max<i64>(l, 0), d = std::min(r, W);
            for (i64 y = ya; y < yz && g < d; ++y)
                applique_rop(bm.ScanLine(static_cast<std::int32_t>(y)) + g, static_cast<std::size_t>(d - g), rop_plume);
        } else {
            boite_mince_large(bm, rop_plume, pw, l, t, r, b);
        }
        return;
    }

    // Rows of the shape, box-relative, that can meet the bitmap.
    const i64 haut = fine ? 0 : -(pw / 2), bas = fine ? h : h - 1 - pw / 2 + pw;
    const i64 r0 = std::max(haut, -t), r1 = std::min(bas, H - t);
    if (r0 >= r1)
        return;
    // Columns too: a shape entirely left or right of the bitmap costs nothing.
    const i64 marge = fine ? 0 : pw;
    if (l + w + marge <= 0 || l - marge >= W)
        return;

    // The program draws the same small ellipse over and over: keep the last shape.
    i64 x0 = INT64_MIN / 4, x1 = INT64_MAX / 4;
    if (w > 2 * (W + pw + 2)) {
        x0 = -l;
        x1 = W - l;
    }
    thread_local TForme f;
    if (f.w != w || f.h != h || f.plume != pw || f.r0 != r0 || f.r1 != r1 || f.x0 != x0 || f.x1 != x1) {
        f.x0 = x0;
        f.x1 = x1;
        f.w = w;
        f.h = h;
        f.plume = pw;
        f.r0 = r0;
        f.r1 = r1;
        f.brosse.clear();
        f.plume_runs.clear();
        if (fine)
            forme_fine(f);
        else
            forme_large(f);
    }
    if (brosse_active)
        peint(bm, rop_brosse, f.brosse, l, t);
    if (plume_active)
        peint(bm, rop_plume, f.plume_runs, l, t);
}
