// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "canvas/aleatoire.h"
#include "colour/couleur_aleatoire.h"

namespace {

constexpr int tirages = 20000;

struct TEtendue {
    std::array<int, 3> mini{255, 255, 255};  // red, green, blue
    std::array<int, 3> maxi{0, 0, 0};
};

TEtendue etendue(TCoulType type, TColor origine, std::uint32_t graine)
{
    TAleatoire g(graine);
    TEtendue e;
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(type, origine, g);
        EXPECT_EQ(c & 0xFF000000u, 0u);
        const int canaux[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        for (int k = 0; k < 3; ++k) {
            e.mini[k] = std::min(e.mini[k], canaux[k]);
            e.maxi[k] = std::max(e.maxi[k], canaux[k]);
        }
    }
    return e;
}

}

// Over many draws every channel covers exactly its range, ends included.
TEST(CouleurAleatoire, EtenduesParType)
{
    struct TCas {
        const char* nom;
        TCoulType type;
        TColor origine;
        std::array<int, 3> maxi;
    };
    const TCas cas[] = {
        {"normale", ctNormale, clBlack, {254, 254, 254}},
        {"vive", ctVive, clBlack, {254, 254, 254}},
        {"gris", ctGris, clBlack, {254, 254, 254}},
        {"degrade rouge", ctDegrade, clRed, {254, 0, 0}},
        {"degrade noir", ctDegrade, clBlack, {0, 0, 0}},
        {"degrade blanc", ctDegrade, clWhite, {254, 254, 254}},
        {"degrade quelconque", ctDegrade, RGB(10, 200, 1), {9, 199, 0}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEtendue e = etendue(c.type, c.origine, 12345);
        EXPECT_EQ(e.mini, (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(e.maxi, c.maxi);
    }
}

TEST(CouleurAleatoire, GrisSansTeinte)
{
    TAleatoire g(7);
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(ctGris, clRed, g);
        ASSERT_EQ(GetRValue(c), GetGValue(c));
        ASSERT_EQ(GetGValue(c), GetBValue(c));
    }
}

// A vivid colour has a strong and a weak channel, and all six families occur.
TEST(CouleurAleatoire, ViveToujoursContrastee)
{
    TAleatoire g(99);
    std::set<int> familles;
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(ctVive, clBlack, g);
        const int canaux[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        ASSERT_GE(*std::max_element(canaux, canaux + 3), 128);
        ASSERT_LE(*std::min_element(canaux, canaux + 3), 127);
        familles.insert((canaux[0] >= 128) | (canaux[1] >= 128) << 1 | (canaux[2] >= 128) << 2);
    }
    // red, green, blue, yellow (r+g), cyan (g+b), magenta (r+b)
    EXPECT_EQ(familles, (std::set<int>{1, 2, 4, 3, 6, 5}));
}

// The program's generator from a fixed seed: each draw steps the seed
// (x 134775813 + 1, modulo 2^32; Random(0) too) and scales it to n. Worked
// out apart from the program; the tests that replay draws with a twin
// generator rest on these.
TEST(Aleatoire, TiragesDUneGraineFixe)
{
    struct Tirage {
        std::int32_t n, valeur;
        std::uint32_t graine;
    };
    const Tirage tirages_attendus[] = {
        {10, 3, 1655067934u},   {1, 0, 1242767767u},   {2, 0, 342459380u},
        {6, 3, 2377737157u},    {30, 19, 2721613530u}, {255, 87, 1467157059u},
        {0, 0, 1889648464u},    {5000, 396, 340655249u}, {80, 2, 138982102u},
        {2147483647, 1982393110, 3964786223u}, {128, 124, 4186008300u}, {127, 40, 1376306845u},
    };
    TAleatoire g(12345);
    for (const Tirage& t : tirages_attendus) {
        SCOPED_TRACE(t.n);
        EXPECT_EQ(g.Random(t.n), t.valeur);
        EXPECT_EQ(g.graine(), t.graine);
    }
}

// Each colour type draws its channels in its own order from the one
// generator; the same generator goes on from one colour to the next.
TEST(CouleurAleatoire, OrdreDesTirages)
{
    struct Cas {
        std::uint32_t graine;
        TColor normale, degrade, gris;
        std::uint32_t graine_finale;  // after seven draws, no more
    };
    const Cas cas[] = {
        {1, RGB(51, 219, 8), RGB(54, 67, 15), RGB(41, 41, 41), 694906232u},
        {2, RGB(138, 176, 16), RGB(68, 7, 48), RGB(1, 1, 1), 21043877u},
        {3, RGB(225, 132, 24), RGB(82, 46, 30), RGB(216, 216, 216), 3642148818u},
        {4000000000u, RGB(117, 213, 40), RGB(99, 78, 43), RGB(235, 235, 235), 3967010891u},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.graine);
        TAleatoire g(c.graine);
        EXPECT_EQ(couleur_aleatoire(ctNormale, clBlack, g), c.normale);
        EXPECT_EQ(couleur_aleatoire(ctDegrade, RGB(200, 100, 50), g), c.degrade);
        EXPECT_EQ(couleur_aleatoire(ctGris, clBlack, g), c.gris);
        EXPECT_EQ(g.graine(), c.graine_finale);
    }
}

// One seed per pattern of the vivid colours, the first seed that draws it:
// the pattern, then the strong and weak channels in the pattern's order.
TEST(CouleurAleatoire, OrdreDesTiragesVifs)
{
    struct Cas {
        const char* famille;
        std::uint32_t graine;
        TColor couleur;
    };
    const Cas cas[] = {
        {"rouge: rouge fort, bleu, vert", 1, RGB(237, 34, 25)},
        {"vert: vert fort, bleu, rouge", 6, RGB(79, 129, 116)},
        {"bleu: bleu fort, vert, rouge", 11, RGB(124, 79, 148)},
        {"jaune: vert fort, rouge fort, bleu", 16, RGB(169, 166, 41)},
        {"cyan: bleu fort, vert fort, rouge", 22, RGB(96, 175, 164)},
        {"magenta: bleu fort, rouge fort, vert", 27, RGB(138, 13, 182)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.famille);
        TAleatoire g(c.graine);
        EXPECT_EQ(couleur_aleatoire(ctVive, clBlack, g), c.couleur);
    }
}
