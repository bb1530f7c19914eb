// Ellipse(l, t, r, b): a thin outline walked as one quarter arc and its
// mirror images; a wide pen joins consecutive outline pixels by wide lines.

#include "canvas/bitmap.h"
#include "canvas/primitives.h"

#include <algorithm>
#include <vector>

namespace {

// Runs relative to the box's left-top corner, for the rows [r0, r1) that
// can meet the bitmap.
struct TForme {
    i64 w = -1, h = -1, plume = -1, r0 = 0, r1 = 0;
    std::vector<TSpan> brosse, plume_runs;
};

struct TRangeeArc {
    i64 y, xmin, xmax;
};

void arc_par_rangee(i64 w, i64 h, std::vector<TRangeeArc>& rangees, std::vector<TPointL>* points)
{
    rangees.clear();
    parcours_arc(w, h, [&](i64 x, i64 y) {
        if (points)
            points->push_back({x, y});
        if (!rangees.empty() && rangees.back().y == y)
            rangees.back().xmin = x;
        else
            rangees.push_back({y, x, x});
    });
}

void fusionne(std::vector<TSpan>& runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const TSpan& u, const TSpan& v) { return u.y != v.y ? u.y < v.y : u.g < v.g; });
    std::size_t n = 0;
    for (const TSpan& s : runs) {
        if (n > 0 && runs[n - 1].y == s.y && s.g <= runs[n - 1].d)
            runs[n - 1].d = std::max(runs[n - 1].d, s.d);
        else
            runs[n++] = s;
    }
    runs.resize(n);
}

void forme_fine(TForme& f)
{
    thread_local std::vector<TRangeeArc> rangees;
    arc_par_rangee(f.w, f.h, rangees, nullptr);
    const i64 a = f.w - 1, b = f.h - 1;
    for (const TRangeeArc& ra : rangees)
        for (i64 y : {ra.y, b - ra.y}) {
            if (y < f.r0 || y >= f.r1)
                continue;
            f.brosse.push_back({y, a - ra.xmax, ra.xmax + 1});
            if (a - ra.xmin + 1 >= ra.xmin) {
                f.plume_runs.push_back({y, a - ra.xmax, ra.xmax + 1});
            } else {
                f.plume_runs.push_back({y, a - ra.xmax, a - ra.xmin + 1});
                f.plume_runs.push_back({y, ra.xmin, ra.xmax + 1});
            }
            if (ra.y == b - ra.y)
                break;
        }
}

void forme_large(TForme& f)
{
    thread_local std::vector<TRangeeArc> rangees;
    thread_local std::vector<TPointL> arc, chemin;
    arc.clear();
    arc_par_rangee(f.w, f.h, rangees, &arc);
    const i64 a = f.w - 1, b = f.h - 1, pw = f.plume;

    // The closed path around the outline, quarter by quarter, so that
    // consecutive pixels touch.
    chemin.clear();
    auto ajoute = [](TPointL p) {
        if (chemin.empty() || !(chemin.back() == p))
            chemin.push_back(p);
    };
    for (const TPointL& p : arc)
        ajoute(p);
    for (auto it = arc.rbegin(); it != arc.rend(); ++it)
        ajoute({a - it->x, it->y});
    for (const TPointL& p : arc)
        ajoute({a - p.x, b - p.y});
    for (auto it = arc.rbegin(); it != arc.rend(); ++it)
        ajoute({it->x, b - it->y});
    if (chemin.size() > 1 && chemin.front() == chemin.back())
        chemin.pop_back();

    const TPastille& pa = pastille(pw);
    auto emet = [&](i64 y, i64 g, i64 d) {
        if (y >= f.r0 && y < f.r1 && g < d)
            f.plume_runs.push_back({y, g, d});
    };
    // Dots of consecutive centres on one row merge into one stretched dot.
    const std::size_t n = chemin.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && chemin[j + 1].y == chemin[i].y)
            ++j;
        const i64 x1 = std::min(chemin[i].x, chemin[j].x), x2 = std::max(chemin[i].x, chemin[j].x);
        const i64 haut = chemin[i].y - pw / 2;
        const i64 ka = std::max<i64>(0, f.r0 - haut), kz = std::min(pw, f.r1 - haut);
        for (i64 k = ka; k < kz; ++k) {
            i64 g, d;
            pa.rangee(k, g, d);
            emet(haut + k, pastille_gauche(x1, pw) + g, pastille_gauche(x2, pw) + d);
        }
        i = j + 1;
    }
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        const TPointL p = chemin[i], q = chemin[(i + 1) % n];
        TCorps corps(p, q, pw);
        const i64 ya = std::max(corps.y0(), f.r0), yz = std::min(corps.y1(), f.r1);
        if (ya >= yz)
            continue;
        corps.debut(ya);
        for (i64 y = ya; y < yz; ++y) {
            i64 g, d;
            corps.rangee(g, d);
            emet(y, g, d);
        }
    }
    fusionne(f.plume_runs);

    // The brush fills the thin solid shape minus the pen's region.
    std::size_t k = 0;
    std::vector<TSpan> solide;
    for (const TRangeeArc& ra : rangees) {
        solide.push_back({ra.y, a - ra.xmax, ra.xmax + 1});
        if (b - ra.y != ra.y)
            solide.push_back({b - ra.y, a - ra.xmax, ra.xmax + 1});
    }
    std::sort(solide.begin(), solide.end(), [](const TSpan& u, const TSpan& v) { return u.y < v.y; });
    for (const TSpan& s : solide) {
        if (s.y < f.r0 || s.y >= f.r1)
            continue;
        while (k < f.plume_runs.size() && f.plume_runs[k].y < s.y)
            ++k;
        i64 x = s.g;
        for (std::size_t m = k; m < f.plume_runs.size() && f.plume_runs[m].y == s.y; ++m) {
            const TSpan& p = f.plume_runs[m];
            if (p.g > x)
                f.brosse.push_back({s.y, x, std::min(p.g, s.d)});
            x = std::max(x, p.d);
            if (x >= s.d)
                break;
        }
        if (x < s.d)
            f.brosse.push_back({s.y, x, s.d});
    }
}

void peint(TBitmap& bm, TRop rop, const std::vector<TSpan>& runs, i64 l, i64 t)
{
    const i64 W = bm.Width();
    for (const TSpan& s : runs) {
        const i64 g = std::max<i64>(s.g + l, 0), d = std::min(s.d + l, W);
        if (g < d)
            applique_rop(bm.ScanLine(static_cast<std::int32_t>(s.y + t)) + g, static_cast<std::size_t>(d - g), rop);
    }
}

// An ellipse at most two pixels thick with a wide pen: the union of the
// dots centred on every pixel of the box, row by row.
void boite_mince_large(TBitmap& bm, TRop rop, i64 pw, i64 l, i64 t, i64 r, i64 b)
{
    const i64 W = bm.Width(), H = bm.Height();
    const TPastille& pa = pastille(pw);
    const i64 ya = std::max<i64>(t - pw / 2, 0), yz = std::min<i64>(b - 1 - pw / 2 + pw, H);
    for (i64 y = ya; y < yz; ++y) {
        // Dot row k = y - cy + pw/2 for the box rows cy that reach row y.
        const i64 cy_min = std::max(t, y + pw / 2 - pw + 1), cy_max = std::min(b - 1, y + pw / 2);
        if (cy_min > cy_max)
            continue;
        const i64 kmin = y - cy_max + pw / 2, kmax = y - cy_min + pw / 2;
        i64 gmin = 0, dmax = 0;
        bool premier = true;
        for (i64 k : {kmin, kmax, std::clamp(pa.k_gmin, kmin, kmax), std::clamp(pa.k_dmax, kmin, kmax)}) {
            i64 g, d;
            pa.rangee(k, g, d);
            if (g >= d)
                continue;
            gmin = premier ? g : std::min(gmin, g);
            dmax = premier ? d : std::max(dmax, d);
            premier = false;
        }
        if (premier)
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
    if (w >= arc_limite || h >= arc_limite)
        return;

    // Rows of the shape, box-relative, that can meet the bitmap.
    const i64 haut = fine ? 0 : -(pw / 2), bas = fine ? h : h - 1 - pw / 2 + pw;
    const i64 r0 = std::max(haut, -t), r1 = std::min(bas, H - t);
    if (r0 >= r1)
        return;

    thread_local TForme f;
    if (f.w != w || f.h != h || f.plume != pw || f.r0 != r0 || f.r1 != r1) {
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
