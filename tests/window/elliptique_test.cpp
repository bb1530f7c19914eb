// SPDX-License-Identifier: GPL-3.0-or-later
// The elliptic stroke through the picture's mouse handlers: chains of clicks,
// previews that follow the mouse and leave nothing behind, history pushes.
#include <gtest/gtest.h>

#include <sstream>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "ellipse/delie.h"
#include "fenetre.h"

namespace {

constexpr int L = 400, H = 400;
constexpr int ttElliptique = 5;

class Elliptique : public ::testing::Test {
protected:
    Elliptique() : f(L, H)
    {
        f.montre();
        f->RadioGroup_type_trace->SetItemIndex(ttElliptique);
        f->Edit3->SetText(QStringLiteral("4"));
        TCanvas& c = f->Image1->Canvas();
        c.Brush.Color = RGB(30, 30, 30);
        c.FillRect({0, 0, image().Width(), image().Height()});
        c.Brush.Color = RGB(90, 0, 200);  // the marker's inside
    }

    const TBitmap& image() { return f->Image1->Bitmap(); }

    void bouge(int x, int y) { f->FormMouseMove(f->Image1, {}, x, y); }
    void presse(TMouseButton b, int x, int y) { f->FormMouseDown(f->Image1, b, {}, x, y); }
    void relache(TMouseButton b, int x, int y) { f->FormMouseUp(f->Image1, b, {}, x, y); }
    // The pointer comes to the point first, as a user's does.
    void clic(TMouseButton b, int x, int y)
    {
        bouge(x, y);
        presse(b, x, y);
        relache(b, x, y);
    }

    TRect arc(TBitmap& bm, TPoint p1, TPoint p2, TPoint p3, std::int32_t largeur)
    {
        TCanvas c(bm);
        return tracer_delie(c, p1, p2, p3, pmCopy, f->coul_crayon, largeur, {}, TTableQuart(table_sin),
                            TTableQuart(table_cos));
    }

    void compare(const TBitmap& attendu)
    {
        int differences = 0;
        std::ostringstream premier;
        for (int y = 0; y < attendu.Height(); ++y)
            for (int x = 0; x < attendu.Width(); ++x)
                if (attendu.ScanLine(y)[x] != image().ScanLine(y)[x] && differences++ == 0)
                    premier << "first at (" << x << ", " << y << "): expected " << std::hex << attendu.ScanLine(y)[x]
                            << ", got " << image().ScanLine(y)[x];
        EXPECT_EQ(differences, 0) << premier.str();
    }

    FenetreDeTest f;
};

TEST_F(Elliptique, TablesDuQuartDOnde)
{
    EXPECT_EQ(table_sin[0], 0.0L);
    EXPECT_EQ(table_cos[0], 1.0L);
    EXPECT_EQ(table_sin[181], 1.0L);
}

TEST_F(Elliptique, QuatreClicsEtRelachementDroitLaissentDeuxArcs)
{
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100}, p4{330, 250};
    TBitmap attendu = image();
    arc(attendu, p1, p2, p3, 4);
    arc(attendu, p3, miroir(p2, p3), p4, 4);
    const int pousses = num_histo;

    // Moves in between draw and erase previews.
    bouge(10, 10);
    clic(mbLeft, p1.x, p1.y);
    EXPECT_EQ(num_histo, pousses + 1);
    bouge(150, 50);
    clic(mbLeft, p2.x, p2.y);
    bouge(300, 30);
    bouge(250, 60);
    clic(mbLeft, p3.x, p3.y);
    EXPECT_EQ(f->controle_x, 320);  // p2 mirrored through p3
    EXPECT_EQ(f->controle_y, 80);
    bouge(390, 390);
    clic(mbLeft, p4.x, p4.y);
    EXPECT_EQ(f->controle_x, 340);  // the control point mirrored through p4
    EXPECT_EQ(f->controle_y, 420);
    EXPECT_EQ(num_histo, pousses + 1);
    bouge(100, 380);
    bouge(p4.x, p4.y);
    presse(mbRight, p4.x, p4.y);
    relache(mbRight, p4.x, p4.y);

    compare(attendu);
    EXPECT_EQ(num_histo, pousses + 2);
    EXPECT_EQ(f->nb_points_ellipse, 0);
    EXPECT_FALSE(f->apercu);
    EXPECT_FALSE(f->marqueur);
    EXPECT_EQ(f->controle_x, -50);
    EXPECT_EQ(f->controle_y, -50);
    // The pen stays as the last drawing call left it.
    EXPECT_EQ(f->Image1->Canvas().Pen.Mode, pmXor);
    EXPECT_EQ(f->Image1->Canvas().Pen.Width, 1);
    EXPECT_EQ(f->Image1->Canvas().Pen.Color, f->coul_crayon);
}

TEST_F(Elliptique, ChaineFinieApresUnOuDeuxPointsNeChangeRienMaisPousseDeuxFois)
{
    for (int points = 1; points <= 2; ++points) {
        SCOPED_TRACE(points);
        const TBitmap avant = image();
        const int pousses = num_histo;
        clic(mbLeft, 100, 100);
        if (points == 2)
            clic(mbLeft, 250, 150);
        bouge(200, 300);
        bouge(60, 330);
        presse(mbRight, 60, 330);
        relache(mbRight, 60, 330);  // at the last move: the preview goes
        compare(avant);
        EXPECT_EQ(num_histo, pousses + 2);
    }
}

TEST_F(Elliptique, RelachementDroitSansChainePousseSansToucherAuPanneau)
{
    const int pousses = num_histo;
    const bool visible = f->Panel1->Visible();
    presse(mbRight, 10, 10);
    relache(mbRight, 10, 10);
    EXPECT_EQ(num_histo, pousses + 1);
    EXPECT_EQ(f->Panel1->Visible(), visible);
    EXPECT_FALSE(f->masquage_arme);
}

TEST_F(Elliptique, CentUniemeClicRecommenceLaChaineSansPousser)
{
    for (int i = 0; i < 100; ++i)
        clic(mbLeft, 50 + (i % 10) * 30, 50 + (i / 10) * 30);
    EXPECT_EQ(f->nb_points_ellipse, 100);
    const int pousses = num_histo;
    const TPoint controle{f->controle_x, f->controle_y};
    clic(mbLeft, 7, 9);
    EXPECT_EQ(f->nb_points_ellipse, 1);
    EXPECT_EQ(f->ellipse_x[1], 7);
    EXPECT_EQ(f->ellipse_y[1], 9);
    EXPECT_EQ(num_histo, pousses);
    EXPECT_EQ(f->controle_x, controle.x);
    EXPECT_EQ(f->controle_y, controle.y);
}

TEST_F(Elliptique, SourisNEstSuivieQuePendantUneChaine)
{
    f->souris_x = f->souris_y = 0;
    bouge(123, 45);
    EXPECT_EQ(f->souris_x, 0);
    EXPECT_FALSE(f->apercu);
    clic(mbLeft, 20, 20);
    bouge(123, 45);
    EXPECT_EQ(f->souris_x, 123);
    EXPECT_EQ(f->souris_y, 45);
    EXPECT_TRUE(f->apercu);
}

TEST_F(Elliptique, ChoixDuCentreServiAvantLaChaineEtJamaisTermine)
{
    f->Panel3Click(nullptr);
    ASSERT_TRUE(f->choix_centre);
    clic(mbLeft, 111, 222);
    EXPECT_EQ(f->centre_x, 111);
    EXPECT_EQ(f->centre_y, 222);
    EXPECT_EQ(f->nb_points_ellipse, 0);
    EXPECT_TRUE(f->choix_centre);
    presse(mbRight, 5, 5);
    relache(mbRight, 5, 5);
    EXPECT_TRUE(f->choix_centre);
}

TEST_F(Elliptique, EpaisseurIllisibleFaitEchouerChaqueClicApresLeComptage)
{
    f->Edit3->SetText(QStringLiteral("x"));
    const int pousses = num_histo;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_THROW(presse(mbLeft, 40 * i, 40), std::exception);
        EXPECT_EQ(f->nb_points_ellipse, i);
    }
    EXPECT_EQ(num_histo, pousses + 1);  // the first click pushed before reading
}

// A pen colour changed while a chain is open, between its moves and its
// arcs: each preview and the marker are erased in their own colour, and each
// arc stays in the colour it was drawn in.
TEST_F(Elliptique, CouleurChangeePendantLaChaineSansTrace)
{
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100}, p4{330, 250};
    const TColor c1 = RGB(200, 40, 160), c2 = RGB(10, 220, 90), c3 = RGB(250, 250, 0);
    TBitmap attendu = image();
    {
        TCanvas c(attendu);
        tracer_delie(c, p1, p2, p3, pmCopy, c1, 4, {}, TTableQuart(table_sin), TTableQuart(table_cos));
        tracer_delie(c, p3, miroir(p2, p3), p4, pmCopy, c2, 4, {}, TTableQuart(table_sin), TTableQuart(table_cos));
    }
    clic(mbLeft, p1.x, p1.y);
    bouge(150, 80);
    f->coul_crayon = c1;
    bouge(170, 90);
    clic(mbLeft, p2.x, p2.y);
    bouge(230, 60);
    clic(mbLeft, p3.x, p3.y);
    bouge(300, 200);
    f->coul_crayon = c2;
    bouge(310, 220);
    clic(mbLeft, p4.x, p4.y);
    bouge(200, 350);
    f->coul_crayon = c3;
    bouge(210, 360);
    presse(mbRight, 210, 360);
    relache(mbRight, 210, 360);
    compare(attendu);
}

// A shadowed chain: the marker, drawn in the colour its ramp ends with, is
// erased in that colour when the chain ends, and only the arcs stay.
TEST_F(Elliptique, ChaineOmbreeFinieSansSaMarque)
{
    f->CheckBox_ombre_1->SetChecked(true);
    f->Edit7->SetText(QStringLiteral("5"));
    // The last control point, p3's mirrored through p4, inside the picture.
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100}, p4{250, 200};
    TBitmap attendu = image();
    {
        TCanvas c(attendu);
        const TOmbreDelie ombre{true, false, [] { return 5; }};
        tracer_delie(c, p1, p2, p3, pmCopy, f->coul_crayon, 4, ombre, TTableQuart(table_sin), TTableQuart(table_cos));
        tracer_delie(c, p3, miroir(p2, p3), p4, pmCopy, f->coul_crayon, 4, ombre, TTableQuart(table_sin),
                     TTableQuart(table_cos));
    }
    clic(mbLeft, p1.x, p1.y);
    clic(mbLeft, p2.x, p2.y);
    clic(mbLeft, p3.x, p3.y);
    clic(mbLeft, p4.x, p4.y);
    presse(mbRight, p4.x, p4.y);
    relache(mbRight, p4.x, p4.y);
    compare(attendu);
}

// Nothing resets a chain but the right button: it goes on after another
// trace type, a new picture and an undo.
TEST_F(Elliptique, LaChaineSurvitAuChangementDeTypeEtAuNouveauDessin)
{
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100};
    clic(mbLeft, p1.x, p1.y);
    clic(mbLeft, p2.x, p2.y);
    f->RadioGroup_type_trace->SetItemIndex(0);
    f->Panel_new_fond_noirClick(nullptr);
    f->affiche_fic_precedent();
    f->RadioGroup_type_trace->SetItemIndex(ttElliptique);
    EXPECT_EQ(f->nb_points_ellipse, 2);
    // Nothing of the chain on the picture until it moves again.
    EXPECT_FALSE(f->apercu);

    TCanvas& c = f->Image1->Canvas();
    c.Brush.Color = RGB(30, 30, 30);
    c.FillRect({0, 0, image().Width(), image().Height()});
    TBitmap attendu = image();
    arc(attendu, p1, p2, p3, 4);
    bouge(p3.x, p3.y);
    presse(mbLeft, p3.x, p3.y);
    const TPoint controle{f->controle_x, f->controle_y};
    TCanvas a(attendu);
    a.Pen.Color = f->coul_crayon;
    a.Brush = c.Brush;
    marque_controle(a, controle);
    compare(attendu);
}

}  // namespace
