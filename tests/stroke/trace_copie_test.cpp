// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/ombre.h"
#include "stroke/nombre.h"
#include "stroke/trace_copie.h"

namespace {

TEST(Clones, DecalagesPourUnASix)
{
    const std::int32_t W = 1200;
    const std::vector<std::int32_t> attendu[] = {
        {0},
        {0},
        {-600, 0, 600},
        {-300, 0, 300},
        {-600, -300, 0, 300, 600},
        {-400, -200, 0, 200, 400},
        {-600, -400, -200, 0, 200, 400, 600},
    };
    for (std::int32_t n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(decalages_clones(n, W), attendu[n]);
    }
    EXPECT_EQ(decalages_clones(3, 1366), (std::vector<std::int32_t>{-341, 0, 341}));
    EXPECT_TRUE(decalages_clones(-1, W).empty());
}

TEST(Ombre, FacteursPourDouze)
{
    const double ombre1[] = {1.0, 0.8403, 0.6944, 0.5625, 0.4444, 0.3403, 0.25, 0.1736, 0.1111, 0.0625, 0.0278, 0.0069};
    const double ombre2[] = {0.0016, 0.2602, 0.5011, 0.7080, 0.8666, 0.9662, 1.0, 0.9658, 0.8658, 0.7068, 0.4998, 0.2587};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(facteur_ombre(i, 12, true, false), ombre1[i], 5e-5);
        EXPECT_NEAR(facteur_ombre(i, 12, false, true), ombre2[i], 5e-5);
    }
    // With both boxes the squaring comes first.
    EXPECT_DOUBLE_EQ(facteur_ombre(3, 12, true, true), std::fabs(std::sin(3.14 * 0.5625)));
}

// Exact halves in double are not halves in extended precision.
TEST(Ombre, DemiesEnPrecisionEtendue)
{
    const double t = facteur_ombre(5, 12, true, false);
    double en_double = 1.0 - 5.0 / 12;
    en_double *= en_double;
    ASSERT_EQ(std::nearbyint(72 * en_double), 24);  // 24.4999... in double alone
    EXPECT_EQ(couleur_ombre(RGB(72, 0, 0), t), RGB(25, 0, 0));
    EXPECT_EQ(couleur_ombre(RGB(255, 255, 255), facteur_ombre(0, 1, false, true)), clBlack);
    EXPECT_EQ(couleur_ombre(RGB(255, 128, 1), 1.0), RGB(255, 128, 1));
}

// Draws a copy on a small black picture and compares it with the picture
// that the rules give, drawn line by line on a second canvas.
class TraceCopie : public ::testing::Test {
protected:
    static constexpr std::int32_t L = 64, H = 48;
    TBitmap image{L, H}, attendu{L, H};
    TCanvas canvas{image}, reference{attendu};
    TReglagesCopie r;

    void SetUp() override
    {
        for (TCanvas* c : {&canvas, &reference}) {
            c->Brush.Color = clBlack;
            c->FillRect({0, 0, L, H});
            c->Pen.Width = 1;
            c->Pen.Color = RGB(1, 2, 3);
        }
        r.largeur_ecran = L;
    }

    void ligne(TColor couleur, std::int32_t largeur, std::int32_t x1, std::int32_t y1, std::int32_t x2,
               std::int32_t y2)
    {
        reference.Pen.Color = couleur;
        reference.Pen.Width = largeur;
        reference.MoveTo(x1, y1);
        reference.LineTo(x2, y2);
    }

    void compare()
    {
        int differences = 0;
        std::ostringstream premier;
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < L; ++x)
                if (canvas.Pixel(x, y) != reference.Pixel(x, y) && differences++ == 0)
                    premier << "first at (" << x << ", " << y << "): expected " << std::hex
                            << reference.Pixel(x, y) << ", got " << canvas.Pixel(x, y);
        EXPECT_EQ(differences, 0) << premier.str();
    }
};

TEST_F(TraceCopie, LigneSimpleALaCouleurDeLaReplication)
{
    TColor couleur = RGB(200, 100, 50);
    TAleatoire alea(1);
    trace_copie(canvas, {10.5, 20, 41.5, 30}, couleur, r, alea);
    ligne(RGB(200, 100, 50), 1, 10, 20, 42, 30);  // halves to even
    compare();
    EXPECT_EQ(alea.graine(), 1u);  // nothing random without random thickness
}

TEST_F(TraceCopie, AssombrissementPuisLigneDecaleeDansLOrdreBADC)
{
    r.crayon = true;
    r.epaisseur_aleatoire = true;
    r.coul_crayon = RGB(200, 100, 51);
    TColor couleur = r.coul_crayon;
    // Seed 99 draws 0 (k = 6), then b = 1, a = 6, d = 1, c = 7: in the order
    // a, b, c, d the extra line would run from (16, 21) to (36, 26).
    TAleatoire alea(99);
    trace_copie(canvas, {20, 20, 40, 24}, couleur, r, alea);
    ligne(RGB(120, 60, 30), 1, 20, 20, 40, 24);
    ligne(RGB(120, 60, 30), 1, 21, 16, 42, 20);
    compare();
    EXPECT_EQ(couleur, RGB(120, 60, 30));  // held for the later copies of the replication
}

TEST_F(TraceCopie, ClonesAuDecalageArrondiAvantEtSansAssombrir)
{
    // Width 6 and 3 clones give a spacing of 1: [2.5 - 1], [2.5], [2.5 + 1].
    r.largeur_ecran = 6;
    r.nb_clones = 3;
    canvas.Pen.Color = reference.Pen.Color = RGB(9, 9, 9);
    TColor couleur = RGB(200, 0, 0);
    TAleatoire alea(1);
    trace_copie(canvas, {2.5, 10, 2.5, 30}, couleur, r, alea);
    for (std::int32_t x : {2, 2, 4})
        ligne(RGB(9, 9, 9), 1, x, 10, x, 30);
    compare();
}

TEST_F(TraceCopie, CloneDecaleSansArrondirLaSommeEnDouble)
{
    // Just below 2.5, 31 to the right: 33.4999..., which double precision
    // would round to 33.5 and then to 34. The sum is exact in extended.
    r.largeur_ecran = 62;
    r.nb_clones = 2;
    const double x = std::nextafter(2.5, 0.0);
    TColor couleur = RGB(9, 9, 9);
    canvas.Pen.Color = couleur;
    TAleatoire alea(1);
    trace_copie(canvas, {x, 10, x, 30}, couleur, r, alea);
    for (std::int32_t x : {-29, 2, 33})
        ligne(RGB(9, 9, 9), 1, x, 10, x, 30);
    compare();

    // The shadow ramp takes the same sums.
    SetUp();
    r.largeur_ecran = 62;
    r.ombre_1 = true;
    r.largeur_ombre = "1";
    trace_copie(canvas, {x, 10, x, 30}, couleur, r, alea);
    for (std::int32_t x : {-29, 2, 33})
        ligne(RGB(9, 9, 9), 2, x, 10, x, 30);
    compare();
}

TEST_F(TraceCopie, AucunCloneDonneLaCopieSeule)
{
    r.nb_clones = 0;
    canvas.Pen.Color = RGB(9, 9, 9);
    TColor couleur = RGB(200, 0, 0);
    TAleatoire alea(1);
    trace_copie(canvas, {5, 10, 50, 30}, couleur, r, alea);
    ligne(RGB(9, 9, 9), 1, 5, 10, 50, 30);
    compare();
}

TEST_F(TraceCopie, RampeOmbreUnDecaleeApresArrondi)
{
    r.ombre_1 = true;
    r.largeur_ombre = " 3 ";
    TColor couleur = RGB(240, 120, 60);
    TAleatoire alea(1);
    trace_copie(canvas, {10.5, 10, 40, 10}, couleur, r, alea);
    // Factors 1, (2/3)^2 and (1/3)^2 of each channel, rounded.
    const TColor teintes[] = {RGB(240, 120, 60), RGB(107, 53, 27), RGB(27, 13, 7)};
    for (int i = 0; i < 3; ++i)
        ligne(teintes[i], 2, 10 + i, 10 + i, 40 + i, 10 + i);
    compare();
    EXPECT_EQ(canvas.Pen.Width, 2);
    EXPECT_EQ(canvas.Pen.Color, RGB(27, 13, 7));
}

TEST_F(TraceCopie, RampeAvecClonesEtRampeVide)
{
    r.ombre_2 = true;
    r.nb_clones = 2;
    r.largeur_ombre = "1";
    TColor couleur = RGB(255, 255, 255);
    TAleatoire alea(1);
    trace_copie(canvas, {30, 5, 30, 40}, couleur, r, alea);
    for (std::int32_t dk : {-32, 0, 32})
        ligne(clBlack, 2, 30 + dk, 5, 30 + dk, 40);  // |sin 3.14| rounds to black
    compare();
    EXPECT_EQ(canvas.Pen.Width, 2);

    r.largeur_ombre = "0";
    canvas.Pen.Width = 5;
    trace_copie(canvas, {1, 1, 60, 40}, couleur, r, alea);
    compare();
    EXPECT_EQ(canvas.Pen.Width, 5);
}

TEST_F(TraceCopie, LargeurDOmbreIllisibleNeTraceRien)
{
    r.ombre_1 = true;
    r.largeur_ombre = "1E3";
    TColor couleur = clWhite;
    TAleatoire alea(1);
    EXPECT_THROW(trace_copie(canvas, {1, 1, 60, 40}, couleur, r, alea), EConvertError);
    compare();
}

TEST_F(TraceCopie, ZoneCouvreToutCeQuiChange)
{
    struct Cas {
        const char* nom;
        std::int32_t largeur, clones;
        bool epaisseur, ombre;
    } const cas[] = {
        {"fine", 1, 1, false, false},     {"large", 7, 1, false, false}, {"paire", 8, 1, false, false},
        {"clones", 5, 3, false, false},   {"ombre", 3, 1, false, true},  {"ombre-clones", 3, 2, false, true},
        {"decalee", 4, 1, true, false},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        SetUp();
        r.nb_clones = k.clones;
        r.epaisseur_aleatoire = k.epaisseur;
        r.ombre_1 = k.ombre;
        r.largeur_ombre = "6";
        canvas.Pen.Width = k.largeur;
        canvas.Pen.Color = clWhite;
        TColor couleur = clWhite;
        TAleatoire alea(5);
        TRect zone{};
        trace_copie(canvas, {30.5, 20, 33, 26}, couleur, r, alea, &zone);
        int dehors = 0, dedans = 0;
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < L; ++x) {
                if (canvas.Pixel(x, y) == reference.Pixel(x, y))
                    continue;
                const bool couvert = x >= zone.Left && x < zone.Right && y >= zone.Top && y < zone.Bottom;
                (couvert ? dedans : dehors)++;
            }
        EXPECT_EQ(dehors, 0);
        EXPECT_GT(dedans, 0);
    }
}

TEST_F(TraceCopie, PeindTantQueRemplitLaZoneSousLePoint)
{
    r.peindre = acPeindTantQue;
    r.coul_peinture = RGB(0, 200, 200);
    r.epaisseur_aleatoire = true;  // no effect in the painting modes
    r.ombre_1 = true;
    for (TCanvas* c : {&canvas, &reference}) {
        c->Brush.Color = RGB(50, 50, 50);
        c->FillRect({10, 10, 30, 30});
    }
    TColor couleur = clGreen;
    TAleatoire alea(1);
    trace_copie(canvas, {0, 0, 20.5, 20}, couleur, r, alea);
    reference.Brush.Color = r.coul_peinture;
    reference.FillRect({10, 10, 30, 30});
    compare();
    EXPECT_EQ(canvas.Brush.Color, r.coul_peinture);
    EXPECT_EQ(canvas.Pen.Color, r.coul_peinture);
    EXPECT_EQ(alea.graine(), 1u);

    // A pixel already in the replication's colour is left alone.
    couleur = r.coul_peinture;
    r.coul_peinture = clWhite;
    trace_copie(canvas, {0, 0, 20, 20}, couleur, r, alea);
    compare();
}

TEST_F(TraceCopie, PeindJusquaSArreteALaCouleurDuCrayon)
{
    r.peindre = acPeindJusqua;
    r.coul_crayon = clGreen;
    r.coul_peinture = RGB(0, 0, 255);
    for (TCanvas* c : {&canvas, &reference}) {
        c->Brush.Color = clGreen;
        c->FillRect({10, 10, 30, 30});
        c->Brush.Color = RGB(7, 7, 7);
        c->FillRect({12, 12, 28, 20});
        c->Brush.Color = clBlack;
        c->FillRect({12, 20, 28, 28});
    }
    TColor couleur = clGreen;
    TAleatoire alea(1);
    trace_copie(canvas, {0, 0, 15, 22}, couleur, r, alea);
    reference.Brush.Color = r.coul_peinture;
    reference.FillRect({12, 12, 28, 28});
    compare();
}

}  // namespace
