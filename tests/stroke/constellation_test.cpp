// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "stroke/constellation.h"
#include "stroke/symetrie.h"

namespace {

TReglagesConstellation reglages(std::int32_t symetrie, std::int32_t petales)
{
    TReglagesConstellation r;
    r.symetrie.symetrie = symetrie;
    r.symetrie.centre_x = 400;
    r.symetrie.centre_y = 300;
    r.symetrie.petales = petales;
    r.largeur_ecran = 800;
    r.couleur = RGB(255, 0, 0);
    return r;
}

// Each mark sits on the pixel its copy draws: the copy's second point,
// rounded, over every symmetry, the spiral and "losanges" included. The
// pointer (517, 361) lies at 131.95 pixels from the centre (400, 300); the
// rotations turn it by 2pi/7, the mirror images reflect it about x = 400,
// the quarters about y = 300 too, and the spiral shrinks it by 0.9 a copy.
TEST(Constellation, UneMarqueSurLePointArrondiDeChaqueCopie)
{
    const std::vector<TPoint> rosace = {{517, 361}, {521, 247}, {433, 172}, {321, 194},
                                        {268, 296}, {314, 400}, {425, 430}};
    const std::vector<TPoint> vitrail = {{517, 361}, {283, 361}, {521, 247}, {279, 247}, {433, 172},
                                         {367, 172}, {321, 194}, {479, 194}, {268, 296}, {532, 296},
                                         {314, 400}, {486, 400}, {425, 430}, {375, 430}};
    struct TCas {
        std::int32_t symetrie;
        bool losanges;
        std::int32_t tours;
        double facteur;
        std::vector<TPoint> points;
    } const cas[] = {
        {symRosace, false, 1, 1.0, rosace},
        {symVitrail, false, 1, 1.0, vitrail},
        {symMiroirVertical, false, 1, 1.0, {{517, 361}, {283, 361}}},
        {symQuatreQuarts, false, 1, 1.0, {{517, 361}, {283, 361}, {283, 239}, {517, 239}}},
        {symUnique, false, 1, 1.0, {{517, 361}}},
        {symRosace, true, 1, 1.0, vitrail},
        {symRosace, false, 3, 0.9,
         {{517, 361}, {509, 252}, {427, 197}, {342, 223}, {313, 297}, {350, 359}, {413, 369},
          {456, 329}, {452, 277}, {413, 251}, {372, 263}, {359, 299}, {376, 328}, {406, 333},
          {427, 314}, {425, 289}, {406, 276}, {387, 282}, {380, 299}, {388, 314}, {403, 316}}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.symetrie << " " << c.losanges << " " << c.tours);
        TReglagesConstellation r = reglages(c.symetrie, 7);
        r.symetrie.losanges = c.losanges;
        r.symetrie.tours = c.tours;
        r.symetrie.facteur = c.facteur;
        const std::vector<TMarque> marques = marques_constellation({517, 361}, r);
        ASSERT_EQ(marques.size(), c.points.size());
        for (std::size_t i = 0; i < marques.size(); ++i) {
            EXPECT_EQ(marques[i].p, c.points[i]) << i;
            EXPECT_EQ(marques[i].couleur, r.couleur) << i;
        }
    }
}

// Three clones spaced 800 div 4 either side of each copy; a fill has none.
TEST(Constellation, ClonesSaufPourUnRemplissage)
{
    TReglagesConstellation r = reglages(symMiroirVertical, 1);
    r.nb_clones = 3;
    const std::vector<TMarque> attendu = {
        {{310, 350}, r.couleur}, {{510, 350}, r.couleur}, {{710, 350}, r.couleur},
        {{90, 350}, r.couleur},  {{290, 350}, r.couleur}, {{490, 350}, r.couleur},
    };
    EXPECT_EQ(marques_constellation({510, 350}, r), attendu);
    r.peindre = true;
    EXPECT_EQ(marques_constellation({510, 350}, r),
              (std::vector<TMarque>{{{510, 350}, r.couleur}, {{290, 350}, r.couleur}}));
}

// With the copy colours, a mark shows its copy's; in "vitrail" the mirror
// image has its petal's.
TEST(Constellation, CouleursDesCopies)
{
    TReglagesConstellation r = reglages(symVitrail, 3);
    r.couleurs = ccArcEnCiel;
    const std::vector<TMarque> marques = marques_constellation({450, 200}, r);
    ASSERT_EQ(marques.size(), 6u);
    const TColor attendu[] = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
    for (std::size_t i = 0; i < marques.size(); ++i)
        EXPECT_EQ(marques[i].couleur, attendu[i]) << i;
}

// The pointer alone for what draws at the pointer only; a spiral's copies
// that pile up on one pixel give one mark there.
TEST(Constellation, PointeurSeulEtCopiesSuperposees)
{
    TReglagesConstellation r = reglages(symRosace, 24);
    r.pointeur_seul = true;
    r.couleur = RGB(128, 128, 128);
    r.couleurs = ccArcEnCiel;
    EXPECT_EQ(marques_constellation({10, 20}, r), (std::vector<TMarque>{{{10, 20}, RGB(128, 0, 0)}}));

    r = reglages(symRosace, 24);
    r.symetrie.tours = 20;
    r.symetrie.facteur = 0.975;
    const std::vector<TMarque> marques = marques_constellation({600, 300}, r);
    EXPECT_LT(marques.size(), 480u);
    EXPECT_EQ(marques.back().p, (TPoint{400, 300}));
    for (std::size_t i = 1; i < marques.size(); ++i)
        EXPECT_FALSE(marques[i] == marques[i - 1]) << i;
}

}  // namespace
