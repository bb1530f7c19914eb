// SPDX-License-Identifier: GPL-3.0-or-later
// Strokes replayed through the window's mouse handlers on a small screen.
#include <gtest/gtest.h>

#include <QTest>

#include <sstream>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "fenetre.h"
#include "stroke/nombre.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

namespace {

constexpr int L = 400, H = 400;

class Traits : public ::testing::Test {
protected:
    Traits() : f(L, H) { f.montre(); }

    TCanvas& canvas() { return f->Image1->Canvas(); }
    const TBitmap& image() { return f->Image1->Bitmap(); }

    // The handlers get the buttons held, as the platform passes them: the
    // pressed one included on a press, the released one left out on a release.
    void presse(TMouseButton b, int x, int y)
    {
        tiens(b, true);
        f->FormMouseDown(f->Image1, b, tenus, x, y);
    }
    void bouge(int x, int y) { f->FormMouseMove(f->Image1, tenus, x, y); }
    void relache(TMouseButton b, int x, int y)
    {
        tiens(b, false);
        f->FormMouseUp(f->Image1, b, tenus, x, y);
    }
    void tiens(TMouseButton b, bool oui) { (b == mbLeft ? tenus.Left : b == mbRight ? tenus.Right : tenus.Middle) = oui; }
    TShiftState tenus;
    void clic(TMouseButton b, int x, int y)
    {
        presse(b, x, y);
        relache(b, x, y);
    }

    // A copy of the picture as it is now, to draw the expected result on.
    TBitmap copie_image() { return image(); }

    void compare(const TBitmap& attendu)
    {
        ASSERT_EQ(attendu.Width(), image().Width());
        ASSERT_EQ(attendu.Height(), image().Height());
        int differences = 0;
        std::ostringstream premier;
        for (int y = 0; y < attendu.Height(); ++y)
            for (int x = 0; x < attendu.Width(); ++x)
                if (attendu.ScanLine(y)[x] != image().ScanLine(y)[x] && differences++ == 0)
                    premier << "first at (" << x << ", " << y << "): expected " << std::hex
                            << attendu.ScanLine(y)[x] << ", got " << image().ScanLine(y)[x];
        EXPECT_EQ(differences, 0) << premier.str();
    }

    FenetreDeTest f;
};

TEST_F(Traits, ImageALaTailleDeLEcran)
{
    EXPECT_EQ(image().Width(), L);
    EXPECT_GE(image().Height(), 200);
    EXPECT_EQ(f->centre_x, 200);
    EXPECT_EQ(f->centre_y, 200);
}

TEST_F(Traits, LigneEnQuatreQuartsAuxQuatrePlacesMiroir)
{
    f->RadioGroup_symetrie->SetItemIndex(symQuatreQuarts);
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    f->Edit3->SetText(QStringLiteral("1"));
    TBitmap attendu = copie_image();

    clic(mbLeft, 210, 205);
    bouge(230, 240);
    bouge(260, 190);
    bouge(240, 220);
    const TColor couleur = f->coul_crayon;
    clic(mbLeft, 240, 220);
    EXPECT_FALSE(f->ligne_en_cours);

    TCanvas c(attendu);
    c.Pen.Color = couleur;
    for (auto [x1, y1, x2, y2] : {std::array{210, 205, 240, 220}, std::array{190, 205, 160, 220},
                                  std::array{190, 195, 160, 180}, std::array{210, 195, 240, 180}}) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    }
    compare(attendu);
}

TEST_F(Traits, LigneFinieSansTraceDesElastiques)
{
    // Wide bands crossing one another near the centre, then the final line.
    f->RadioGroup_symetrie->SetItemIndex(symVitrail);
    f->RadioGroup_type_trace->SetItemIndex(1);
    f->Edit1->SetText(QStringLiteral("7"));
    f->Edit3->SetText(QStringLiteral("5"));
    TBitmap attendu = copie_image();

    clic(mbLeft, 180, 170);
    for (auto [x, y] : {std::pair{190, 260}, {330, 120}, {201, 199}, {60, 390}, {250, 230}})
        bouge(x, y);
    const TColor couleur = f->coul_crayon;
    clic(mbLeft, 250, 230);

    TCanvas c(attendu);
    c.Pen = {couleur, 5, pmCopy, psSolid};
    TReglagesSymetrie s;
    s.symetrie = symVitrail;
    s.centre_x = 200;
    s.centre_y = 200;
    s.petales = 7;
    TReglagesCopie r;
    r.largeur_ecran = L;
    TAleatoire alea;
    TColor coul = couleur;
    for (const TCopie& copie : copies_symetriques({180, 170}, {250, 230}, s))
        trace_copie(c, copie, coul, r, alea);
    compare(attendu);
}

// With a wide pen too: the first movement, which has no band to remove yet,
// leaves no dot at the anchor.
TEST_F(Traits, AnnulerUneLigneEffaceSonElastique)
{
    f->RadioGroup_type_trace->SetItemIndex(1);
    f->Edit3->SetText(QStringLiteral("9"));
    const TBitmap avant = copie_image();
    clic(mbLeft, 100, 120);
    bouge(150, 90);
    bouge(170, 140);
    clic(mbRight, 170, 140);
    EXPECT_FALSE(f->ligne_en_cours);
    compare(avant);
}

TEST_F(Traits, PeindTantQueRemplitSousChaqueCopieDuClic)
{
    f->RadioGroup_symetrie->SetItemIndex(symRosace);
    f->Edit1->SetText(QStringLiteral("4"));
    f->RadioGroup_peindre_dessiner->SetItemIndex(acPeindTantQue);
    ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), acPeindTantQue);

    // White squares under the four copies of (+30, +10), and one elsewhere.
    const TRect carres[] = {{225, 205, 236, 216}, {205, 165, 216, 176}, {165, 185, 176, 196}, {185, 225, 196, 236}};
    const TRect temoin{260, 260, 271, 271};
    canvas().Brush.Color = clWhite;
    for (const TRect& r : carres)
        canvas().FillRect(r);
    canvas().FillRect(temoin);
    TBitmap attendu = copie_image();

    const TColor peinture = f->coul_peinture;
    clic(mbLeft, 230, 210);

    TCanvas c(attendu);
    c.Brush.Color = peinture;
    for (const TRect& r : carres)
        c.FillRect(r);
    compare(attendu);
}

TEST_F(Traits, ClicDroitMontreEtCacheLePanneau)
{
    ASSERT_TRUE(f->Panel1->Visible());
    clic(mbRight, 50, 50);
    EXPECT_FALSE(f->Panel1->Visible());
    clic(mbRight, 50, 50);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), top_menu);

    // Not in "lignes", where the right button cancels a line instead.
    f->RadioGroup_type_trace->SetItemIndex(1);
    clic(mbRight, 50, 50);
    EXPECT_TRUE(f->Panel1->Visible());
}

TEST_F(Traits, ChoixDuCentrePuisFlecheALaRelache)
{
    // What the "Centre" button leaves.
    f->Label1->SetCaption(QStringLiteral("clik au centre"));
    f->choix_centre = true;
    f.ecran->SetCursor(crCross);
    const TBitmap avant = copie_image();
    presse(mbLeft, 120, 80);
    bouge(150, 90);
    EXPECT_EQ(f->centre_x, 120);
    EXPECT_EQ(f->centre_y, 80);
    EXPECT_FALSE(f->trace_en_cours);
    relache(mbLeft, 150, 90);
    EXPECT_FALSE(f->choix_centre);
    EXPECT_EQ(f.ecran->Cursor(), crArrow);
    EXPECT_TRUE(f->Label1->Caption().isEmpty());
    compare(avant);
}

TEST_F(Traits, EpaisseurIllisibleSignaleeEtRienDeTrace)
{
    f->Edit3->SetText(QStringLiteral("1E3"));
    const TBitmap avant = copie_image();
    QTest::mousePress(f->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(f->Image1, QPoint(140, 120));
    ASSERT_FALSE(f.messages->erreurs.isEmpty());
    EXPECT_EQ(f.messages->erreurs.front(), QStringLiteral("'1E3' n'est pas une valeur entière correcte."));
    QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, QPoint(140, 120));
    compare(avant);
}

TEST_F(Traits, CrayonSuitLaSourisEnVingtQuatreCopies)
{
    f->RadioGroup_symetrie->SetItemIndex(symRosace);
    f->Edit3->SetText(QStringLiteral("2"));
    TBitmap attendu = copie_image();
    const TColor couleur = f->coul_crayon;
    presse(mbLeft, 260, 230);
    bouge(270, 236);
    bouge(275, 250);
    relache(mbLeft, 275, 250);
    EXPECT_EQ(f->coul_crayon_prec, couleur);

    TCanvas c(attendu);
    c.Pen = {couleur, 2, pmCopy, psSolid};
    TReglagesSymetrie s;
    s.centre_x = 200;
    s.centre_y = 200;
    s.petales = 24;
    TReglagesCopie r;
    r.largeur_ecran = L;
    TAleatoire alea;
    TColor coul = couleur;
    for (auto [a, b] : {std::pair{TPoint{260, 230}, TPoint{270, 236}}, {TPoint{270, 236}, TPoint{275, 250}}})
        for (const TCopie& copie : copies_symetriques(a, b, s))
            trace_copie(c, copie, coul, r, alea);
    compare(attendu);
}

TEST_F(Traits, CrayonEventailEtPointsEnSymetrieUnique)
{
    f->RadioGroup_symetrie->SetItemIndex(symUnique);
    f->Edit3->SetText(QStringLiteral("1"));
    const TPoint a{100, 100}, b{140, 120}, c{150, 160};
    for (int type : {0, 2, 3}) {
        SCOPED_TRACE(type);
        f->RadioGroup_type_trace->SetItemIndex(type);
        canvas().Brush.Color = clBlack;
        canvas().FillRect({0, 0, image().Width(), image().Height()});
        TBitmap attendu = copie_image();
        TCanvas ref(attendu);
        // Dots take the pen and brush the canvas has; lines the pen colour.
        ref.Pen = canvas().Pen;
        ref.Brush = canvas().Brush;
        if (type != 3) {
            ref.Pen.Color = f->coul_crayon;
            ref.Pen.Width = 1;
        }

        presse(mbLeft, a.x, a.y);
        bouge(b.x, b.y);
        bouge(c.x, c.y);
        relache(mbLeft, c.x, c.y);

        if (type == 3) {
            for (TPoint p : {b, c})
                ref.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        } else {
            ref.MoveTo(a.x, a.y);
            ref.LineTo(b.x, b.y);
            ref.MoveTo(type == 0 ? b.x : a.x, type == 0 ? b.y : a.y);
            ref.LineTo(c.x, c.y);
        }
        compare(attendu);
    }
}

TEST_F(Traits, BoutonsDuMilieuEtDroitEnLosanges)
{
    // A fixed pen colour: a random one renewed at the right release would
    // no longer match the band to remove.
    f->RadioGroup_couleur_crayon->SetItemIndex(1);
    f->RadioGroup_type_trace->SetItemIndex(4);
    f->Edit3->SetText(QStringLiteral("1"));
    const TBitmap avant = copie_image();
    clic(mbLeft, 100, 120);
    bouge(150, 90);
    clic(mbRight, 150, 90);  // nothing in "losanges"
    EXPECT_TRUE(f->ligne_en_cours);
    EXPECT_TRUE(f->Panel1->Visible());
    clic(mbMiddle, 150, 90);  // cancels
    EXPECT_FALSE(f->ligne_en_cours);
    compare(avant);
}

TEST_F(Traits, ChampsDeSpiraleLusSeulementPourLaRosace)
{
    // The spiral's factor is read by the rotation series only: a bad one
    // stops a rosette before it draws, not the four quarters.
    f->CheckBox_spirale->SetChecked(true);
    f->Edit5->SetText(QStringLiteral("97.5x"));
    f->Edit3->SetText(QStringLiteral("1"));
    const TBitmap avant = copie_image();
    presse(mbLeft, 260, 230);
    EXPECT_THROW(bouge(270, 236), EConvertError);
    compare(avant);
    relache(mbLeft, 270, 236);

    f->RadioGroup_symetrie->SetItemIndex(symQuatreQuarts);
    presse(mbLeft, 260, 230);
    bouge(270, 236);
    relache(mbLeft, 270, 236);
    int allumes = 0;
    for (int y = 0; y < image().Height(); ++y)
        for (int x = 0; x < image().Width(); ++x)
            allumes += image().ScanLine(y)[x] != avant.ScanLine(y)[x];
    EXPECT_EQ(allumes, 4 * 10);
}

TEST_F(Traits, SabliersPendantLesRemplissagesEnSpirale)
{
    f->CheckBox_spirale->SetChecked(true);
    f->Edit4->SetText(QStringLiteral("2"));
    f->RadioGroup_peindre_dessiner->SetItemIndex(acPeindTantQue);
    presse(mbLeft, 260, 230);
    EXPECT_EQ(f.ecran->Cursor(), crHourGlass);
    relache(mbLeft, 260, 230);
    EXPECT_EQ(f.ecran->Cursor(), crArrow);

    // Drawing with the spiral keeps the pointer as it is.
    f->RadioGroup_peindre_dessiner->SetItemIndex(acDessiner);
    f.ecran->SetCursor(crCross);
    presse(mbLeft, 260, 230);
    bouge(270, 236);
    EXPECT_EQ(f.ecran->Cursor(), crCross);
    relache(mbLeft, 270, 236);
}

}  // namespace
