// SPDX-License-Identifier: GPL-3.0-or-later
// Wide pens: a round dot at each end and a straight body between them, one
// region per LineTo so that no pixel is painted twice.

#include "canvas/bitmap.h"
#include "canvas/geometrie.h"
#include "canvas/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

void TPastille::rangee_calculee(i64 k, i64& gk, i64& dk) const
{
    // Beyond the table's reach: the disc's equation in the walk's doubled
    // coordinates, which the walk follows to within a pixel.
    const long double b = static_cast<long double>(w - 1);
    const long double Y = 2.0L * k - b;
    const long double r2 = b * b - Y * Y;
    if (r2 < 0) {
        gk = dk = 0;
        return;
    }
    const long double s = std::sqrt(r2);
    gk = static_cast<i64>(std::ceil((b - s) / 2));
    dk = static_cast<i64>(std::floor((b + s) / 2)) + 1;
}

namespace {

void remplit_pastille(TPastille& p, i64 w)
{
    p.w = w;
    p.g.clear();
    p.d.clear();
    p.k_gmin = p.k_dmax = w / 2;
    if (w > pastille_limite)
        return;
    p.g.assign(static_cast<std::size_t>(w), 0);
    p.d.assign(static_cast<std::size_t>(w), 0);
    if (w <= 2) {
        std::fill(p.d.begin(), p.d.end(), static_cast<std::int32_t>(w));
        return;
    }
    // Filled thin ellipse of the w x w box: each row from the mirrored
    // leftmost outline pixel to the rightmost one.
    const i64 a = w - 1;
    i64 derniere = -1;
    parcours_arc(w, w, [&](i64 x, i64 y) {
        if (y == derniere)
            return;
        derniere = y;
        for (i64 r : {y, a - y}) {
            p.g[r] = static_cast<std::int32_t>(a - x);
            p.d[r] = static_cast<std::int32_t>(x + 1);
        }
    });
    for (i64 k = 0; k < w; ++k) {
        if (p.g[k] < p.g[p.k_gmin])
            p.k_gmin = k;
        if (p.d[k] > p.d[p.k_dmax])
            p.k_dmax = k;
    }
}

}  // namespace

const TPastille& pastille(i64 w)
{
    thread_local std::array<TPastille, 8> cache;
    thread_local std::size_t suivant = 0;
    for (const TPastille& p : cache)
        if (p.w == w)
            return p;
    TPastille& p = cache[suivant];
    suivant = (suivant + 1) % cache.size();
    remplit_pastille(p, w);
    return p;
}

void TCorps::TArete::init(TPointL a, TPointL b, i64 y)
{
    const i64 DX = b.x - a.x;
    dy = b.y - a.y;
    const i64 dyy = y - a.y;
    if (dyy < (i64(1) << 31) && DX < (i64(1) << 31) && DX > -(i64(1) << 31)) {
        const i64 num = dyy * DX, c = div_plafond(num, dy);
        q = a.x + c;
        r = c * dy - num;
    } else {
        const i128 num = i128(dyy) * DX;
        const i128 c = div_plafond(num, i128(dy));
        q = a.x + static_cast<i64>(c);
        r = static_cast<i64>(c * dy - num);
    }
    sx = div_plancher(DX, dy);
    rx = DX - sx * dy;
    y_fin = b.y;
}

TCorps::TCorps(TPointL p, TPointL q, i64 w)
{
    const i64 dx = q.x - p.x, dy = q.y - p.y;
    if (dy == 0) {
        y0_ = p.y - w / 2;
        y1_ = y0_ + w;
        g_ = std::min(p.x, q.x);
        d_ = std::max(p.x, q.x);
        return;
    }
    if (dx == 0) {
        y0_ = std::min(p.y, q.y);
        y1_ = std::max(p.y, q.y);
        g_ = p.x - w / 2;
        d_ = g_ + w;
        return;
    }
    rectangle_ = false;
    // Same double arithmetic as the reference, so halves round alike.
    const unsigned __int128 l2 = static_cast<unsigned __int128>(i128(dx) * dx + i128(dy) * dy);
    const double longueur = std::sqrt(static_cast<double>(l2));
    const double etendue_x = static_cast<double>(i128(w) * (dy < 0 ? -dy : dy)) / longueur;
    const double etendue_y = static_cast<double>(i128(w) * (dx < 0 ? -dx : dx)) / longueur;
    const i64 petit_x = static_cast<i64>(std::floor(etendue_x / 2 + 0.5));
    const i64 petit_y = static_cast<i64>(std::floor(etendue_y / 2 + 0.5));
    const i64 grand_x = static_cast<i64>(std::floor((etendue_x + 1) / 2 + 0.5));
    const i64 grand_y = static_cast<i64>(std::floor((etendue_y + 1) / 2 + 0.5));
    // The cross-section's end toward +x goes up when the line falls to the right.
    const i64 sens_y = ((dx > 0) == (dy > 0)) ? -1 : 1;
    const TPointL plus{grand_x, sens_y * grand_y}, moins{-petit_x, -sens_y * petit_y};
    s_[0] = {p.x + plus.x, p.y + plus.y};
    s_[1] = {q.x + plus.x, q.y + plus.y};
    s_[2] = {q.x + moins.x, q.y + moins.y};
    s_[3] = {p.x + moins.x, p.y + moins.y};
    haut_ = 0;
    y0_ = y1_ = s_[0].y;
    for (int i = 1; i < 4; ++i) {
        if (s_[i].y < y0_) {
            y0_ = s_[i].y;
            haut_ = i;
        }
        y1_ = std::max(y1_, s_[i].y);
    }
}

void TCorps::choisit(int chaine, i64 y)
{
    int i = idx_[chaine];
    auto suivant = [chaine](int k) { return chaine == 0 ? (k + 1) & 3 : (k + 3) & 3; };
    int j = suivant(i);
    while (s_[j].y <= y) {
        i = j;
        j = suivant(i);
    }
    idx_[chaine] = i;
    a_[chaine].init(s_[i], s_[j], y);
}

void TCorps::debut(i64 y)
{
    y_ = y;
    if (rectangle_)
        return;
    idx_[0] = idx_[1] = haut_;
    choisit(0, y);
    choisit(1, y);
}

void TCorps::rangee(i64& g, i64& d)
{
    if (rectangle_) {
        g = g_;
        d = d_;
        return;
    }
    for (int c = 0; c < 2; ++c)
        if (y_ >= a_[c].y_fin)
            choisit(c, y_);
    g = std::min(a_[0].q, a_[1].q);
    d = std::max(a_[0].q, a_[1].q);
    a_[0].avance();
    a_[1].avance();
    ++y_;
}

void trace_ligne_large(TBitmap& bm, TRop rop, TPointL p, TPointL q, i64 w)
{
    const i64 W = bm.Width(), H = bm.Height();
    const TPastille& pa = pastille(w);
    const bool point = p == q;
    const i64 tp = p.y - w / 2, tq = q.y - w / 2;
    const i64 lp = pastille_gauche(p.x, w), lq = pastille_gauche(q.x, w);
    std::optional<TCorps> corps;
    i64 ya = std::min(tp, tq), yz = std::max(tp, tq) + w;
    if (!point) {
        corps.emplace(p, q, w);
        ya = std::min(ya, corps->y0());
        yz = std::max(yz, corps->y1());
    }
    ya = std::max<i64>(ya, 0);
    yz = std::min(yz, H);
    bool corps_pret = false;
    // Between the two dots' rows only the body remains: one run per row.
    i64 seul_a = 0, seul_z = 0;
    if (corps) {
        const i64 haut = std::min(tp, tq), bas = std::max(tp, tq);
        seul_a = std::max({haut + w, corps->y0(), ya});
        seul_z = std::min({bas, corps->y1(), yz});
    }
    for (i64 y = ya; y < yz; ++y) {
        if (y == seul_a && seul_a < seul_z) {
            std::uint32_t* const image = bm.data();
            corps->pour_rangees(seul_a, seul_z, [&](i64 ry, i64 g, i64 d) {
                g = std::max<i64>(g, 0);
                d = std::min(d, W);
                std::uint32_t* ligne = image + ry * W;
                __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(ligne + g) + 8 * 4 * W), 1);
                if (g < d)
                    applique_rop(ligne + g, static_cast<std::size_t>(d - g), rop);
            });
            corps_pret = true;
            y = seul_z;
            if (y >= yz)
                break;
        }
        i64 ig[3], id[3];
        int n = 0;
        i64 g, d;
        if (y >= tp && y < tp + w) {
            pa.rangee(y - tp, g, d);
            if (g < d)
                ig[n] = lp + g, id[n++] = lp + d;
        }
        if (!point && y >= tq && y < tq + w) {
            pa.rangee(y - tq, g, d);
            if (g < d)
                ig[n] = lq + g, id[n++] = lq + d;
        }
        if (corps && y >= corps->y0() && y < corps->y1()) {
            if (!corps_pret) {
                corps->debut(y);
                corps_pret = true;
            }
            corps->rangee(g, d);
            if (g < d)
                ig[n] = g, id[n++] = d;
        }
        // Sort the (at most three) runs, then paint their union once.
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && ig[j] < ig[j - 1]; --j) {
                std::swap(ig[j], ig[j - 1]);
                std::swap(id[j], id[j - 1]);
            }
        std::uint32_t* ligne = bm.ScanLine(static_cast<std::int32_t>(y));
        i64 cg = 0, cd = 0;
        auto peint = [&](i64 a, i64 b) {
            a = std::max<i64>(a, 0);
            b = std::min(b, W);
            if (a < b)
                applique_rop(ligne + a, static_cast<std::size_t>(b - a), rop);
        };
        for (int i = 0; i < n; ++i) {
            if (i == 0) {
                cg = ig[0];
                cd = id[0];
            } else if (ig[i] <= cd) {
                cd = std::max(cd, id[i]);
            } else {
                peint(cg, cd);
                cg = ig[i];
                cd = id[i];
            }
        }
        if (n > 0)
            peint(cg, cd);
    }
}
