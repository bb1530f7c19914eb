// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

TEST(NouvelleImage, BoutonsNewGardentLaLargeurDuCrayonEtLaVisibiliteDuPanneau)
{
    FenetreDeTest f(1366, 768);
    f.montre();
    TCanvas& avant = f->Image1->Canvas();
    avant.Pen.Width = 7;
    avant.Pen.Mode = pmXor;
    avant.Pen.Style = psDot;
    avant.Brush.Style = bsClear;
    f->Panel1->SetVisible(false);
    f.souris->pos = {5, 5};

    f->Panel2->Click();  // the tool panel is hidden: no mouse can reach it

    const TBitmap& b = f->Image1->Bitmap();
    ASSERT_EQ(b.Width(), 1366);
    ASSERT_EQ(b.Height(), 768);
    EXPECT_EQ(f->Image1->Canvas().Pixel(0, 0), clWhite);
    EXPECT_EQ(f->Image1->Canvas().Pixel(1365, 767), clWhite);
    EXPECT_EQ(f->coul_fond, clWhite);
    const TCanvas& c = f->Image1->Canvas();
    EXPECT_EQ(c.Pen.Width, 7);
    EXPECT_EQ(c.Pen.Style, psDot);
    EXPECT_EQ(c.Brush.Style, bsClear);
    EXPECT_EQ(c.Pen.Mode, pmCopy);
    EXPECT_EQ(c.Pen.Color, clGreen);
    EXPECT_FALSE(f->Panel1->Visible());
    EXPECT_EQ(f.souris->pos, (TPoint{683, 384}));

    // Shown, the panel stays shown, and the strip under it is picture too.
    f->Panel1->SetVisible(true);
    QTest::mouseClick(f->Panel_new_fond_noir, Qt::LeftButton);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), top_menu);
    EXPECT_EQ(f->Image1->Height(), 768);
    EXPECT_EQ(f->Image1->Canvas().Pixel(10, 700), clBlack);
    EXPECT_EQ(f->Image1->Canvas().Pen.Width, 7);
}

TEST(NouvelleImage, RevientADessinerEtAnnuleLeMasquage)
{
    FenetreDeTest f;
    f.montre();
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
    f->masquage_arme = true;
    f->masquage_en_cours = true;
    QTest::mouseClick(f->Panel2, Qt::LeftButton);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
    EXPECT_FALSE(f->masquage_arme || f->masquage_en_cours);
    // The erase command reuses the last background.
    f->nouvelle_image();
    EXPECT_EQ(f->Image1->Canvas().Pixel(3, 3), clWhite);
}

TEST(NouvelleImage, RedimensionnementDonneLaCouleurDuCrayon)
{
    FenetreDeTest f;
    f.montre();
    f->coul_crayon = 0x123456;
    f->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Image1->Bitmap().Width(), 800);
    EXPECT_EQ(f->Image1->Bitmap().Height(), 600);
    EXPECT_EQ(f->Image1->Canvas().Pen.Color, 0x123456u);
    EXPECT_EQ(f->Panel1->Top(), 600 - 132);
}

}  // namespace
