// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/coloriage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"

namespace {

// A picture and a record of what the scan asked for.
struct Scan {
    TBitmap bm;
    TCanvas c{bm};
    TAleatoire alea{7};
    TReglagesColoriage r;
    TColor coul_peinture = 0xFFFF00;
    std::vector<TPoint> curseurs{{0, 0}};  // successive pointer readings; the last repeats
    std::size_t lectures = 0;
    std::vector<TColor> couleurs;          // random colours to hand out, in turn
    std::size_t tirages = 0;
    std::vector<TPoint> visites, remis;
    std::vector<TColor> peintures;
    std::vector<std::int32_t> colonnes, rangees;
    int arret_apres = -1;  // stop after this many grid points
    int questions = 0;
    // After this many grid points, a picture of this size takes the old
    // one's place, as a new picture does in the window.
    int remplace_apres = -1;
    TPoint nouvelle_taille;
    bool remplit = false;  // hand a point on as a fill of its region

    Scan(std::int32_t largeur, std::int32_t hauteur, TColor fond = clBlack) : bm(largeur, hauteur)
    {
        c.Brush.Color = fond;
        c.FillRect({0, 0, largeur, hauteur});
    }

    TBilanColoriage lance()
    {
        TActionsColoriage a;
        a.curseur = [this] { return curseurs[std::min(lectures++, curseurs.size() - 1)]; };
        a.couleur_aleatoire = [this] {
            const TColor k = couleurs.empty() ? RGB(1, 2, 3) : couleurs[tirages % couleurs.size()];
            ++tirages;
            return k;
        };
        a.remet_point = [this](TPoint p, TColor k) {
            remis.push_back(p);
            EXPECT_EQ(k, coul_peinture) << "the paint colour is set before a point is handed on";
            if (remplit) {
                c.Brush.Color = k;
                c.FloodFill(p.x, p.y, c.Pixel(p.x, p.y), fsSurface);
            }
        };
        a.montre_peinture = [this](TColor k) { peintures.push_back(k); };
        a.colonne = [this](std::int32_t p) { colonnes.push_back(p); };
        a.rangee = [this](std::int32_t p) { rangees.push_back(p); };
        a.arret_demande = [this] {
            ++questions;
            if (questions == remplace_apres) {
                bm = TBitmap(nouvelle_taille.x, nouvelle_taille.y);
                c = TCanvas(bm);
                c.FillRect({0, 0, nouvelle_taille.x, nouvelle_taille.y});
            }
            return questions == arret_apres;
        };
        return coloriage(c, r, alea, coul_peinture, a);
    }
};

TEST(Pourcentage, ArrondiAuPairEtPlafonne)
{
    EXPECT_EQ(pourcentage(1025, 1034), 99);
    EXPECT_EQ(pourcentage(1049, 1034), 100);
    EXPECT_EQ(pourcentage(1, 200), 0);    // 0.5 -> 0
    EXPECT_EQ(pourcentage(3, 200), 2);    // 1.5 -> 2
    EXPECT_EQ(pourcentage(5, 200), 2);    // 2.5 -> 2
    EXPECT_EQ(pourcentage(199, 200), 100);  // 99.5 -> 100
    EXPECT_EQ(pourcentage(10, 10), 100);
    EXPECT_EQ(pourcentage(0, 10), 0);
}

TEST(Balayage, RosaceEtVitrailEnLigneLeResteEnGrille)
{
    EXPECT_EQ(balayage_pour(0), TBalayage::ligne);
    EXPECT_EQ(balayage_pour(1), TBalayage::ligne);
    for (int s : {2, 3, 4, -1})
        EXPECT_EQ(balayage_pour(s), TBalayage::grille) << s;
}

// The line scan: one row at centre_y - (cursor y mod 25), x congruent to the
// cursor's x modulo 25 up to the width; the last column percentage counts
// against width + 10.
TEST(BalayageLigne, PointsEtPourcentages)
{
    struct Cas {
        TPoint curseur;
        std::int32_t x0, y, dernier_x, fin;
    };
    const Cas cas[] = {
        {{50, 30}, 0, 95, 1000, 99},     // x a multiple of 25: ends on 99 %
        {{24, 30}, 24, 95, 1024, 100},   // x = 24 mod 25: reaches 100 %
        {{-30, -7}, -5, 107, 1020, 100}, // negative: the remainder has the sign of the cursor
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.curseur.x);
        Scan s(1024, 200);
        s.r.symetrie = 1;
        s.r.centre_y = 100;
        s.curseurs = {k.curseur};
        const TBilanColoriage b = s.lance();
        EXPECT_EQ(b.balayage, TBalayage::ligne);
        EXPECT_EQ(s.lectures, 1u);
        EXPECT_EQ(s.rangees, std::vector<std::int32_t>{100});
        ASSERT_FALSE(s.remis.empty());
        EXPECT_EQ(s.remis.front(), (TPoint{k.x0, k.y}));
        EXPECT_EQ(s.remis.back(), (TPoint{k.dernier_x, k.y}));
        for (std::size_t i = 1; i < s.remis.size(); ++i)
            EXPECT_EQ(s.remis[i].x - s.remis[i - 1].x, 25);
        EXPECT_EQ(s.colonnes.back(), k.fin);
        EXPECT_EQ(s.colonnes.size(), s.remis.size());
        EXPECT_EQ(s.peintures.size(), s.remis.size());
        EXPECT_EQ(s.questions, 0) << "the line scan never asks about the stop button";
        EXPECT_EQ(s.alea.graine(), TAleatoire{7}.graine()) << "no step is drawn";
    }
}

// After a point the line scan keeps the colour now found there, the grid
// scan the colour it drew; a point off the picture reads as "no colour".
TEST(BalayageLigne, GardeLaCouleurTrouveeSurLePoint)
{
    for (const int symetrie : {0, 4}) {
        SCOPED_TRACE(symetrie);
        Scan s(100, 50, RGB(9, 9, 9));
        s.r.symetrie = symetrie;
        s.r.centre_y = 20;
        s.curseurs = {{10, 20}};
        s.couleurs = {RGB(200, 0, 0)};  // handed on, but nothing fills
        s.lance();
        EXPECT_FALSE(s.remis.empty());
        EXPECT_EQ(s.coul_peinture, symetrie == 0 ? RGB(9, 9, 9) : RGB(200, 0, 0));
    }

    Scan dehors(100, 50);
    dehors.r.symetrie = 0;
    dehors.r.centre_y = 3;  // the row is 3 - 20 mod 25 = -17: above the picture
    dehors.curseurs = {{0, 20}};
    dehors.lance();
    EXPECT_EQ(dehors.remis.size(), 5u);  // 0, 25, 50, 75, 100: all handed on
    EXPECT_EQ(dehors.coul_peinture, clNone);
}

// The grid scan: rows from cursor y mod s every s pixels while y <= height
// + 10, each row from the cursor's x mod s (read again for every row) while
// x <= width + 10.
TEST(BalayageGrille, PointsLignesEtPourcentages)
{
    Scan s(500, 300);
    s.r.symetrie = 4;
    s.curseurs = {{130, 250}, {10, 0}, {-5, 0}};
    const TBilanColoriage b = s.lance();
    const std::int32_t p = b.pas;
    EXPECT_EQ(p, 100 + TAleatoire{7}.Random(50));
    std::vector<TPoint> attendus;
    std::int32_t x0 = 130 % p;
    std::vector<std::int32_t> rangees;
    for (std::int32_t y = 250 % p, ligne = 0; y <= 310; y += p, ++ligne) {
        for (std::int32_t x = x0; x <= 510; x += p)
            attendus.push_back({x, y});
        rangees.push_back(std::min<std::int32_t>(100, static_cast<std::int32_t>(std::nearbyint((y + p) * 100.0 / 310))));
        x0 = (ligne == 0 ? 10 : -5) % p;
    }
    EXPECT_EQ(s.remis, attendus);
    EXPECT_EQ(s.rangees, rangees);
    EXPECT_EQ(s.rangees.back(), 100);
    EXPECT_EQ(s.lectures, 1 + s.rangees.size());
    EXPECT_EQ(s.questions, static_cast<int>(attendus.size()));
    EXPECT_TRUE(s.peintures.empty());
    // Every row's column percentage ends on 100.
    for (std::size_t i = 0; i < s.colonnes.size(); ++i) {
        if (i + 1 == s.colonnes.size() || s.remis[i + 1].y != s.remis[i].y) {
            EXPECT_EQ(s.colonnes[i], 100) << i;
        }
    }
}

// A picture put in the old one's place during the scan, larger or smaller:
// the scan goes on over the new one, to its edges (10 pixels beyond), and
// counts its percentages against it.
TEST(BalayageGrille, SuitUneImageRemplaceeEnCours)
{
    for (const TPoint taille : {TPoint{900, 700}, TPoint{150, 120}}) {
        SCOPED_TRACE(taille.x);
        Scan s(500, 300);
        s.r.symetrie = 4;
        s.curseurs = {{0, 0}};
        s.remplace_apres = 1;
        s.nouvelle_taille = taille;
        const std::int32_t p = s.lance().pas;
        std::vector<TPoint> attendus;
        std::vector<std::int32_t> colonnes{pourcentage(p, 510)}, rangees;
        for (std::int32_t y = 0; y <= taille.y + 10; y += p) {
            for (std::int32_t x = 0; x <= taille.x + 10; x += p) {
                attendus.push_back({x, y});
                if (x > 0 || y > 0)
                    colonnes.push_back(pourcentage(x + p, taille.x + 10));
            }
            rangees.push_back(pourcentage(y + p, taille.y + 10));
        }
        EXPECT_EQ(s.remis, attendus);
        EXPECT_EQ(s.colonnes, colonnes);
        EXPECT_EQ(s.rangees, rangees);
        EXPECT_EQ(s.bm.Width(), taille.x);
    }
}

TEST(BalayageGrille, PointsDeLaCouleurDuCrayonOuDeLaPeintureLaissesTels)
{
    // Inside, every pixel is the pen's colour, or the fresh colour drawn for
    // it: only the grid points off the picture (up to 10 pixels beyond) are
    // handed on, all of them. The picture is sized on the grid's step so
    // that there are four such points: (2p, 0), (0, p), (p, p), (2p, p).
    const std::int32_t p = Scan(10, 10).lance().pas;
    const std::int32_t largeur = 2 * p - 5, hauteur = p - 5;
    const std::vector<TPoint> hors_image = {{2 * p, 0}, {0, p}, {p, p}, {2 * p, p}};

    Scan s(largeur, hauteur, clGreen);
    s.r.symetrie = 3;
    s.r.coul_crayon = clGreen;
    s.curseurs = {{0, 0}};
    ASSERT_EQ(s.lance().pas, p);
    EXPECT_EQ(s.remis, hors_image);

    Scan t(largeur, hauteur, RGB(1, 2, 3));
    t.r.symetrie = 2;
    t.couleurs = {RGB(1, 2, 3)};  // every fresh colour is the picture's
    t.curseurs = {{0, 0}};
    ASSERT_EQ(t.lance().pas, p);
    EXPECT_EQ(t.remis, hors_image);
    EXPECT_EQ(t.coul_peinture, RGB(1, 2, 3)) << "the grid keeps the drawn colour";
}

TEST(BalayageGrille, ArretApresLePointCourant)
{
    Scan s(800, 600);
    s.r.symetrie = 4;
    s.curseurs = {{0, 0}};
    s.arret_apres = 3;
    const TBilanColoriage b = s.lance();
    EXPECT_TRUE(b.arrete);
    EXPECT_EQ(b.points, 3);
    EXPECT_EQ(s.remis.size(), 3u);
    EXPECT_EQ(s.colonnes.size(), 3u) << "the stopped point's percentage is shown";
    EXPECT_TRUE(s.rangees.empty()) << "no row percentage after a stop";
    EXPECT_EQ(s.lectures, 1u);
}

// The colouring of a picture of cells: every cell the grid reaches takes a
// colour of its own; the lines of the pen's colour stay.
TEST(BalayageGrille, ColorieLesRegionsSansToucherAuxTraits)
{
    Scan s(400, 300, clWhite);
    s.c.Pen.Color = clGreen;
    for (std::int32_t x = 50; x < 400; x += 50) {
        s.c.MoveTo(x, 0);
        s.c.LineTo(x, 300);
    }
    s.r.symetrie = 4;
    s.r.coul_crayon = clGreen;
    s.curseurs = {{25, 25}};
    s.remplit = true;
    TAleatoire couleurs(3);
    for (int i = 0; i < 64; ++i)
        s.couleurs.push_back(static_cast<TColor>(couleurs.Random(0x1000000)) | 0x010101);
    s.lance();
    for (std::int32_t y = 0; y < 300; ++y)
        for (std::int32_t x = 50; x < 400; x += 50)
            ASSERT_EQ(s.c.Pixel(x, y), clGreen) << x << "," << y;
    // Every cell holding a grid point has been coloured.
    int colories = 0;
    for (const TPoint& p : s.remis) {
        if (p.x < 400 && p.y < 300) {
            EXPECT_NE(s.c.Pixel(p.x, p.y), clWhite) << p.x << "," << p.y;
            ++colories;
        }
    }
    EXPECT_GE(colories, 4);
}

}  // namespace
