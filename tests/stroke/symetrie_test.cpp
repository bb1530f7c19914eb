// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "stroke/symetrie.h"

namespace {

TReglagesSymetrie reglages(std::int32_t symetrie, std::int32_t petales = 24)
{
    TReglagesSymetrie r;
    r.symetrie = symetrie;
    r.centre_x = 100;
    r.centre_y = 60;
    r.petales = petales;
    return r;
}

TEST(CopiesSymetriques, QuatreQuartsDansLOrdre)
{
    const auto copies = copies_symetriques({100, 60}, {110, 65}, reglages(symQuatreQuarts));
    const TCopie attendu[] = {
        {100, 60, 110, 65}, {100, 60, 90, 65}, {100, 60, 90, 55}, {100, 60, 110, 55}};
    ASSERT_EQ(copies.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copies[i], attendu[i]) << "copy " << i;
}

TEST(CopiesSymetriques, SymetriesFixesEnEntiers)
{
    // Reflections are exact, far from the centre too.
    const auto miroir = copies_symetriques({-2000000000, 7}, {3, 9}, reglages(symMiroirVertical));
    ASSERT_EQ(miroir.size(), 2u);
    EXPECT_EQ(miroir[1], (TCopie{2000000200.0, 7, 197, 9}));
    EXPECT_EQ(copies_symetriques({1, 2}, {3, 4}, reglages(symUnique)).size(), 1u);
}

TEST(CopiesSymetriques, NombreDeCopiesParSymetrie)
{
    struct Cas {
        std::int32_t symetrie;
        bool losanges;
        std::size_t copies;
    } const cas[] = {
        {symRosace, false, 24}, {symRosace, true, 48},      {symVitrail, false, 48},
        {-1, false, 24},        {symMiroirVertical, true, 2}, {symQuatreQuarts, true, 4},
        {symUnique, true, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.symetrie);
        auto r = reglages(c.symetrie);
        r.losanges = c.losanges;
        EXPECT_EQ(copies_symetriques({1, 2}, {30, 40}, r).size(), c.copies);
    }
}

TEST(CopiesSymetriques, EtoileDepuisLeCentre)
{
    // From below the centre, each petal turns towards the right of the screen.
    const auto copies = copies_symetriques({100, 60}, {100, 100}, reglages(symRosace, 4));
    const TCopie attendu[] = {{100, 60, 100, 100}, {100, 60, 140, 60}, {100, 60, 100, 20}, {100, 60, 60, 60}};
    ASSERT_EQ(copies.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i].x1, 100);
        EXPECT_EQ(copies[i].y1, 60);
        EXPECT_NEAR(copies[i].x2, attendu[i].x2, 1e-9);
        EXPECT_NEAR(copies[i].y2, attendu[i].y2, 1e-9);
    }
}

TEST(CopiesSymetriques, RosaceEtSesReflets)
{
    const TPoint p1{130, 20}, p2{70, 90};
    auto r = reglages(symVitrail, 6);
    const auto copies = copies_symetriques(p1, p2, r);
    ASSERT_EQ(copies.size(), 12u);
    const double pas = 2 * std::numbers::pi / 6;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        for (const auto& [p, x, y] : {std::tuple{p1, copies[2 * k].x1, copies[2 * k].y1},
                                      std::tuple{p2, copies[2 * k].x2, copies[2 * k].y2}}) {
            const double dx = p.x - 100.0, dy = p.y - 60.0;
            const double t = std::atan2(dx, dy) + k * pas;
            const double rayon = std::hypot(dx, dy);
            EXPECT_NEAR(x, 100 + rayon * std::sin(t), 1e-9);
            EXPECT_NEAR(y, 60 + rayon * std::cos(t), 1e-9);
        }
        // The mirror image reflects its rotated copy about x = cx.
        EXPECT_DOUBLE_EQ(copies[2 * k + 1].x1 - 100, 100 - copies[2 * k].x1);
        EXPECT_DOUBLE_EQ(copies[2 * k + 1].x2 - 100, 100 - copies[2 * k].x2);
        EXPECT_EQ(copies[2 * k + 1].y1, copies[2 * k].y1);
        EXPECT_EQ(copies[2 * k + 1].y2, copies[2 * k].y2);
    }
}

TEST(CopiesSymetriques, UnPetaleUneCopie)
{
    // The copy goes through polar form, so it is the segment up to rounding.
    const auto une = copies_symetriques({5, 6}, {7, 8}, reglages(symRosace, 1));
    ASSERT_EQ(une.size(), 1u);
    EXPECT_NEAR(une[0].x1, 5, 1e-9);
    EXPECT_NEAR(une[0].y1, 6, 1e-9);
    EXPECT_NEAR(une[0].x2, 7, 1e-9);
    EXPECT_NEAR(une[0].y2, 8, 1e-9);
    EXPECT_EQ(copies_symetriques({5, 6}, {7, 8}, reglages(symVitrail, 1)).size(), 2u);
    EXPECT_TRUE(copies_symetriques({5, 6}, {7, 8}, reglages(symRosace, -3)).empty());
}

TEST(CopiesSymetriques, SpiraleAuxValeursDeDepart)
{
    auto r = reglages(symRosace, 24);
    r.tours = 20;
    r.facteur = 0.975;
    const auto copies = copies_symetriques({100, 60}, {100, 460}, r);
    ASSERT_EQ(copies.size(), 480u);
    const auto& derniere = copies.back();
    const double rayon = std::hypot(derniere.x2 - 100, derniere.y2 - 60);
    EXPECT_NEAR(rayon, 400 * std::pow(0.975, 479), 1e-9);
    EXPECT_LT(rayon, 0.01);
    // After 20 whole turns less one petal, the last copy sits one petal
    // before the first direction.
    EXPECT_LT(derniere.x2, 100);
    EXPECT_GT(derniere.y2, 60);
}

TEST(CopiesSymetriques, SpiraleDeFacteurUnRepasseSurLePremierTour)
{
    auto r = reglages(symRosace, 12);
    r.tours = 3;
    const auto copies = copies_symetriques({37, 11}, {150, 80}, r);
    ASSERT_EQ(copies.size(), 36u);
    for (int k = 0; k < 12; ++k) {
        for (int tour : {1, 2}) {
            SCOPED_TRACE(std::to_string(k) + ", turn " + std::to_string(tour));
            const TCopie& c = copies[k + 12 * tour];
            EXPECT_NEAR(c.x1, copies[k].x1, 1e-9);
            EXPECT_NEAR(c.y1, copies[k].y1, 1e-9);
            EXPECT_NEAR(c.x2, copies[k].x2, 1e-9);
            EXPECT_NEAR(c.y2, copies[k].y2, 1e-9);
        }
    }
}

// The rotation series as the program always worked it out: every working
// value stored as a double after each statement, every right-hand side in
// extended precision (square root, arctangent, sine and cosine included).
std::vector<TCopie> reference_etendue(TPoint p1, TPoint p2, const TReglagesSymetrie& r)
{
    using ld = long double;
    constexpr ld pi = std::numbers::pi_v<ld>;
    const double cx = r.centre_x, cy = r.centre_y;
    auto polaire = [&](TPoint p, double& rayon, double& angle) {
        const double dx = p.x - cx, dy = p.y - cy;
        rayon = static_cast<double>(std::sqrt(ld(dx) * dx + ld(dy) * dy));
        if (dx == 0 && dy == 0)
            angle = 0;
        else if (std::fabs(dy) > std::fabs(dx))
            angle = static_cast<double>(dy < 0 ? std::atan(ld(dx) / dy) + pi : std::atan(ld(dx) / dy));
        else if (dx > 0)
            angle = static_cast<double>(pi / 2 - std::atan(ld(dy) / dx));
        else
            angle = static_cast<double>(-pi / 2 - std::atan(ld(dy) / dx));
    };
    double r1, t1, r2, t2;
    polaire(p1, r1, t1);
    polaire(p2, r2, t2);
    const double pas = static_cast<double>(2 * pi / r.petales);
    const bool miroir = r.symetrie == symVitrail || r.losanges;
    std::vector<TCopie> v;
    for (std::int64_t k = 0; k < std::int64_t{r.petales} * r.tours; ++k) {
        TCopie c;
        c.x1 = static_cast<double>(cx + r1 * std::sin(ld(t1)));
        c.x2 = static_cast<double>(cx + r2 * std::sin(ld(t2)));
        c.y1 = static_cast<double>(cy + r1 * std::cos(ld(t1)));
        c.y2 = static_cast<double>(cy + r2 * std::cos(ld(t2)));
        v.push_back(c);
        if (miroir) {
            c.x1 = static_cast<double>(cx - r1 * std::sin(ld(t1)));
            c.x2 = static_cast<double>(cx - r2 * std::sin(ld(t2)));
            v.push_back(c);
        }
        t1 = static_cast<double>(t1 + ld(pas));
        t2 = static_cast<double>(t2 + ld(pas));
        r1 = static_cast<double>(r1 * ld(r.facteur));
        r2 = static_cast<double>(r2 * ld(r.facteur));
    }
    return v;
}

// Points on the centre's axes and diagonals land on exact halves with 4, 6,
// 8, 12 or 24 petals, where the last bits decide the pixel.
TEST(CopiesSymetriques, MemesPixelsQueLeCalculEtendu)
{
    struct Reglage {
        std::int32_t petales, tours;
        double facteur;
    };
    const Reglage reglages_testes[] = {{4, 1, 1}, {6, 1, 1}, {8, 1, 1}, {12, 1, 1}, {24, 1, 1}, {5, 1, 1},
                                       {36, 1, 1}, {100, 1, 1}, {12, 3, 1}, {24, 20, 0.975}, {6, 5, 0.5},
                                       {12, 4, 1.5}};
    const TPoint centres[] = {{683, 384}, {960, 540}, {100, 60}, {0, 0}, {-7, 1001}};
    std::int64_t coordonnees = 0, demies = 0;
    for (const TPoint centre : centres) {
        for (const Reglage& g : reglages_testes) {
            for (int symetrie : {symRosace, symVitrail}) {
                TReglagesSymetrie r;
                r.symetrie = symetrie;
                r.centre_x = centre.x;
                r.centre_y = centre.y;
                r.petales = g.petales;
                r.tours = g.tours;
                r.facteur = g.facteur;
                for (int d = 1; d <= 301; d += 10) {
                    const TPoint points[] = {{centre.x + d, centre.y}, {centre.x, centre.y - d},
                                             {centre.x - d, centre.y + d}, {centre.x + d, centre.y + 2 * d}};
                    const auto copies = copies_symetriques(points[0], points[1], r);
                    const auto attendues = reference_etendue(points[0], points[1], r);
                    const auto copies2 = copies_symetriques(points[2], points[3], r);
                    const auto attendues2 = reference_etendue(points[2], points[3], r);
                    ASSERT_EQ(copies.size(), attendues.size());
                    ASSERT_EQ(copies2.size(), attendues2.size());
                    for (std::size_t k = 0; k < copies.size() + copies2.size(); ++k) {
                        const TCopie& c = k < copies.size() ? copies[k] : copies2[k - copies.size()];
                        const TCopie& a = k < copies.size() ? attendues[k] : attendues2[k - copies.size()];
                        for (auto [v, w] : {std::pair{c.x1, a.x1}, {c.y1, a.y1}, {c.x2, a.x2}, {c.y2, a.y2}}) {
                            ++coordonnees;
                            demies += std::fabs(w - std::floor(w) - 0.5) < 1e-9;
                            ASSERT_EQ(arrondi(v), arrondi(w))
                                << "centre (" << centre.x << ", " << centre.y << "), " << g.petales << " petals, "
                                << g.tours << " turns, symmetry " << symetrie << ", copy " << k << ": " << c;
                        }
                    }
                }
            }
        }
    }
    // Not a vacuous comparison: many coordinates sit next to a half.
    EXPECT_GT(demies, coordonnees / 200);
}

TEST(CopiesSymetriques, DemiePixelDuCalculEtendu)
{
    // Copy 4 of (750, 384) turned 4 petals of 12 around (683, 384) lies at
    // x = 649.4999..., not at the 649.5 that double precision gives.
    TReglagesSymetrie r;
    r.centre_x = 683;
    r.centre_y = 384;
    r.petales = 12;
    const auto copies = copies_symetriques({750, 384}, {750, 384}, r);
    ASSERT_EQ(copies.size(), 12u);
    EXPECT_EQ(arrondi(copies[4].x1), 649);
    EXPECT_EQ(arrondi(copies[8].x1), 650);
    EXPECT_EQ(arrondi(copies[2].x1), 716);
    EXPECT_EQ(arrondi(copies[10].x1), 717);
}

TEST(LargeurAleatoire, ResteAZeroUneFoisTombee)
{
    TAleatoire alea(12345);
    std::int32_t largeur = 10;
    bool vu_zero = false;
    for (int i = 0; i < 200; ++i) {
        largeur = largeur_aleatoire(1, largeur, alea);
        ASSERT_GE(largeur, 0);
        if (vu_zero) {
            ASSERT_EQ(largeur, 0);
        }
        vu_zero = vu_zero || largeur == 0;
    }
    EXPECT_TRUE(vu_zero);
    // The width wanders below w + current.
    TAleatoire alea2(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(largeur_aleatoire(10, 5, alea2), 15);

    // A sum beyond the 32-bit range is held at 2147483647: seed 8 then
    // draws 539103252, where 2147483646 would give 539103251 and a sum
    // wrapped to a negative number 0.
    for (const auto& [w, courante] : {std::pair{2147483547, 100}, {2147483647, 100}, {2147483647, 2147483647}}) {
        SCOPED_TRACE(w);
        TAleatoire alea3(8);
        EXPECT_EQ(largeur_aleatoire(w, courante, alea3), 539103252);
    }
}

}  // namespace
