#include <gtest/gtest.h>

#include <vector>

#include "canvas/arrondi.h"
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

// Each mark sits on the pixel its copy draws: the copy's rounded second
// point, over every symmetry, the spiral and "losanges" included.
TEST(Constellation, UneMarqueSurLePointArrondiDeChaqueCopie)
{
    struct TCas {
        std::int32_t symetrie;
        bool losanges;
        std::int32_t tours;
        double facteur;
        std::size_t marques;
    } const cas[] = {
        {symRosace, false, 1, 1.0, 7},     {symVitrail, false, 1, 1.0, 14}, {symMiroirVertical, false, 1, 1.0, 2},
        {symQuatreQuarts, false, 1, 1.0, 4}, {symUnique, false, 1, 1.0, 1},   {symRosace, true, 1, 1.0, 14},
        {symRosace, false, 3, 0.9, 21},
    };
    const TPoint pointeur{517, 361};
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.symetrie << " " << c.losanges << " " << c.tours);
        TReglagesConstellation r = reglages(c.symetrie, 7);
        r.symetrie.losanges = c.losanges;
        r.symetrie.tours = c.tours;
        r.symetrie.facteur = c.facteur;
        const std::vector<TMarque> marques = marques_constellation(pointeur, r);
        const std::vector<TCopie> copies = copies_symetriques(pointeur, pointeur, r.symetrie);
        ASSERT_EQ(marques.size(), c.marques);
        ASSERT_EQ(copies.size(), c.marques);
        for (std::size_t i = 0; i < marques.size(); ++i) {
            EXPECT_EQ(marques[i].p, (TPoint{arrondi(copies[i].x2), arrondi(copies[i].y2)})) << i;
            EXPECT_EQ(marques[i].couleur, r.couleur) << i;
        }
        EXPECT_EQ(marques.front().p, pointeur);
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
