// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_reference.h"

#include "canvas/geometrie.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

namespace {

// The outline's quarter arc row by row, as the step-by-step walk gives it.
std::vector<TRangeeArc> arc_marche(i64 w, i64 h)
{
    std::vector<TRangeeArc> r;
    parcours_arc(w, h, [&](i64 x, i64 y) {
        if (!r.empty() && r.back().y == y)
            r.back().xmin = x;
        else
            r.push_back({y, x, x});
    });
    return r;
}

bool operator==(const TRangeeArc& u, const TRangeeArc& v) { return u.y == v.y && u.xmin == v.xmin && u.xmax == v.xmax; }

void compare_arc(i64 w, i64 h, i64 ya, i64 yb)
{
    const std::vector<TRangeeArc> tout = arc_marche(w, h);
    std::vector<TRangeeArc> attendu;
    for (const TRangeeArc& r : tout)
        if (r.y >= ya && r.y < yb)
            attendu.push_back(r);
    std::vector<TRangeeArc> obtenu;
    bool fini = false;
    rangees_arc(w, h, ya, yb, obtenu, fini);
    ASSERT_EQ(obtenu.size(), attendu.size()) << w << "x" << h << " rows " << ya << ".." << yb;
    for (std::size_t i = 0; i < obtenu.size(); ++i)
        ASSERT_TRUE(obtenu[i] == attendu[i]) << w << "x" << h << " row " << attendu[i].y;
    // Whether the arc ends inside the window is known once a row past its end was asked for.
    if (tout.back().y < yb - 1) {
        EXPECT_TRUE(fini) << w << "x" << h;
    }
    if (tout.back().y >= yb) {
        EXPECT_FALSE(fini) << w << "x" << h;
    }
}

TEST(ArcParRangees, CommeLaMarchePasAPas)
{
    for (i64 w = 3; w <= 70; ++w)
        for (i64 h = 3; h <= 70; ++h)
            compare_arc(w, h, 0, h + 1);
    std::mt19937 alea(5);
    for (int k = 0; k < 300; ++k) {
        const i64 w = std::uniform_int_distribution<i64>(3, k % 3 == 0 ? 40 : 6000)(alea);
        const i64 h = std::uniform_int_distribution<i64>(3, k % 3 == 1 ? 40 : 6000)(alea);
        // A window far from the arc's start exercises the jump to a row.
        const i64 ya = std::uniform_int_distribution<i64>(0, h)(alea), yb = ya + std::uniform_int_distribution<i64>(1, 50)(alea);
        compare_arc(w, h, ya, yb);
    }
}

// The reference shape: the walk's pixels joined in order by wide lines.
struct TFormeRef {
    std::set<std::pair<i64, i64>> plume, brosse;
};

TFormeRef ellipse_ref(i64 w, i64 h, i64 pw)
{
    TFormeRef f;
    const i64 a = w - 1, b = h - 1;
    if (w <= 2 || h <= 2) {
        for (i64 y = 0; y < h; ++y)
            for (i64 x = 0; x < w; ++x) {
                if (pw <= 1) {
                    f.plume.insert({x, y});
                    continue;
                }
                runs_ligne_large({x, y}, {x, y}, pw, INT64_MIN / 4, INT64_MAX / 4, [&](i64 ry, i64 g, i64 d) {
                    for (i64 rx = g; rx < d; ++rx)
                        f.plume.insert({rx, ry});
                });
            }
        return f;
    }
    std::vector<TPointL> arc;
    parcours_arc(w, h, [&](i64 x, i64 y) { arc.push_back({x, y}); });
    std::set<std::pair<i64, i64>> fin;
    std::map<i64, std::pair<i64, i64>> rangees;
    for (auto p : arc)
        for (auto q : {TPointL{p.x, p.y}, TPointL{a - p.x, p.y}, TPointL{a - p.x, b - p.y}, TPointL{p.x, b - p.y}}) {
            fin.insert({q.x, q.y});
            auto it = rangees.find(q.y);
            if (it == rangees.end())
                rangees[q.y] = {q.x, q.x};
            else
                it->second = {std::min(it->second.first, q.x), std::max(it->second.second, q.x)};
        }
    std::set<std::pair<i64, i64>> solide;
    for (auto [y, r] : rangees)
        for (i64 x = r.first; x <= r.second; ++x)
            solide.insert({x, y});
    if (pw <= 1) {
        f.plume = fin;
        f.brosse = solide;
        return f;
    }
    std::vector<TPointL> chemin;
    auto ajoute = [&](TPointL p) {
        if (chemin.empty() || !(chemin.back() == p))
            chemin.push_back(p);
    };
    for (auto p : arc)
        ajoute(p);
    for (auto it = arc.rbegin(); it != arc.rend(); ++it)
        ajoute({a - it->x, it->y});
    for (auto p : arc)
        ajoute({a - p.x, b - p.y});
    for (auto it = arc.rbegin(); it != arc.rend(); ++it)
        ajoute({it->x, b - it->y});
    if (chemin.size() > 1 && chemin.front() == chemin.back())
        chemin.pop_back();
    for (std::size_t i = 0; i < chemin.size(); ++i)
        runs_ligne_large(chemin[i], chemin[(i + 1) % chemin.size()], pw, INT64_MIN / 4, INT64_MAX / 4,
                         [&](i64 y, i64 g, i64 d) {
                             for (i64 x = g; x < d; ++x)
                                 f.plume.insert({x, y});
                         });
    for (auto p : solide)
        if (!f.plume.count(p))
            f.brosse.insert(p);
    return f;
}

// Draws with a red pen and a green brush in pmXor on black, so that each
// pixel tells whether pen, brush or both painted it.
TBitmap dessine(std::int32_t W, std::int32_t H, std::int32_t pw, i64 l, i64 t, i64 r, i64 b, TPenMode mode = pmXor)
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Pen.Width = pw;
    c.Pen.Mode = mode;
    c.Pen.Color = clRed;
    c.Brush.Color = RGB(0, 255, 0);
    c.Ellipse(static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r), static_cast<std::int32_t>(b));
    return bm;
}

TEST(Ellipse, CommeLeContourJointParDesLignesLarges)
{
    std::mt19937 alea(3);
    for (i64 pw = 0; pw <= 7; ++pw)
        for (i64 w = 1; w <= 19; ++w)
            for (i64 h = 1; h <= 19; h += (w % 3) + 1) {
                const i64 l = std::uniform_int_distribution<i64>(-12, 30)(alea), t = std::uniform_int_distribution<i64>(-12, 30)(alea);
                const TBitmap bm = dessine(32, 32, static_cast<std::int32_t>(pw), l, t, l + w, t + h);
                TFormeRef ref = w == 1 && h == 1 ? TFormeRef{} : ellipse_ref(w, h, pw);
                for (std::int32_t y = 0; y < 32; ++y)
                    for (std::int32_t x = 0; x < 32; ++x) {
                        const bool p = ref.plume.count({x - l, y - t}), br = ref.brosse.count({x - l, y - t});
                        const std::uint32_t attendu = 0xFF000000u | (p ? 0xFF0000u : 0) | (br ? 0x00FF00u : 0);
                        ASSERT_EQ(bm.ScanLine(y)[x], attendu)
                            << "box " << w << "x" << h << " at " << l << "," << t << " pen " << pw << ", pixel " << x << "," << y;
                    }
            }
}

TEST(Ellipse, DeuxFoisEnXorRestaure)
{
    std::mt19937 alea(8);
    TBitmap bm(48, 40);
    for (std::int32_t y = 0; y < 40; ++y)
        for (std::int32_t x = 0; x < 48; ++x)
            bm.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(alea() & 0xFFFFFF);
    const TBitmap avant = bm;
    TCanvas c(bm);
    c.Pen.Mode = pmXor;
    for (int k = 0; k < 200; ++k) {
        std::uniform_int_distribution<int> coord(-20, 60);
        const int l = coord(alea), t = coord(alea), r = l + coord(alea) / 2 + 2, b = t + coord(alea) / 2 + 2;
        c.Pen.Width = k % 9;
        c.Pen.Color = alea() & 0xFFFFFF;
        c.Brush.Color = alea() & 0xFFFFFF;
        c.Brush.Style = k % 3 ? bsSolid : bsClear;
        c.Ellipse(l, t, r, b);
        c.Ellipse(l, t, r, b);
    }
    EXPECT_TRUE(std::equal(bm.data(), bm.data() + 48 * 40, avant.data()));
}

TEST(Decoupage, EllipseCommeDansUneImagePlusGrande)
{
    std::mt19937 alea(21);
    std::uniform_int_distribution<int> coord(-120, 160), taille(1, 150), plume(0, 25);
    for (int k = 0; k < 300; ++k) {
        const int pw = plume(alea), l = coord(alea), t = coord(alea), r = l + taille(alea), b = t + taille(alea);
        const TBitmap petit = dessine(64, 48, pw, l, t, r, b);
        const TBitmap grand = dessine(640, 480, pw, l + 300, t + 200, r + 300, b + 200);
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 64; ++x)
                ASSERT_EQ(petit.ScanLine(y)[x], grand.ScanLine(y + 200)[x + 300])
                    << "box " << l << "," << t << "," << r << "," << b << " pen " << pw << " pixel " << x << "," << y;
    }
}

// Rows of a 64 x 64 picture, each as one letter per pixel: p pen, b brush, . untouched.
std::vector<std::string> lettres(const TBitmap& bm)
{
    std::vector<std::string> r;
    for (std::int32_t y = 0; y < bm.Height(); ++y) {
        std::string s;
        for (std::int32_t x = 0; x < bm.Width(); ++x) {
            const std::uint32_t v = bm.ScanLine(y)[x] & 0xFFFFFF;
            s += v == 0 ? '.' : v == 0x00FF00 ? 'b' : v == 0xFF0000 ? 'p' : '?';
        }
        r.push_back(s);
    }
    return r;
}

TEST(Ellipse, BoitesImmenses)
{
    const std::string p(64, 'p'), b(64, 'b'), vide(64, '.');
    // The picture lies deep inside: brush only, whatever the pen.
    for (std::int32_t pw : {1, 9, 1000000, 3000000, INT32_MAX})
        EXPECT_EQ(lettres(dessine(64, 64, pw, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, pmCopy)), std::vector<std::string>(64, b))
            << "pen " << pw;
    // The flat bottom of a circle two billion pixels wide passes along row 39.
    {
        const i64 h = 2147483646;
        const auto r = lettres(dessine(64, 64, 1, 32 - h / 2, 40 - h, 32 - h / 2 + h, 40, pmCopy));
        for (int y = 0; y < 64; ++y)
            EXPECT_EQ(r[y], y < 39 ? b : y == 39 ? p : vide) << "row " << y;
    }
    // Its left side, steep there, runs down column 20.
    {
        const i64 h = 2147483600;
        const auto r = lettres(dessine(64, 64, 1, 20, 32 - h / 2, 20 + h, 32 - h / 2 + h, pmCopy));
        std::string gauche(64, 'b');
        gauche.replace(0, 21, "....................p");
        for (int y = 0; y < 64; ++y)
            EXPECT_EQ(r[y], gauche) << "row " << y;
    }
    // Far away, huge or wide: nothing, quickly.
    EXPECT_EQ(lettres(dessine(64, 64, 1000000, INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX)), std::vector<std::string>(64, vide));
    EXPECT_EQ(lettres(dessine(64, 64, 7, INT32_MIN, 100, INT32_MAX, 2000000000)), std::vector<std::string>(64, vide));
}

}  // namespace
