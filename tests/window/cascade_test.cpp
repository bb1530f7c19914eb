// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

class Cascade : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }
    FenetreDeTest f;
};

TEST_F(Cascade, PeindTantQueDepuisLignesFinitSurCrayonEtDessiner)
{
    f->RadioGroup_type_trace->SetItemIndex(1);
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
    // With "crayon" already chosen, a second try keeps it.
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
}

TEST_F(Cascade, PeindJusquaRemetLaCouleurPrecedenteDuCrayon)
{
    f->coul_crayon = 0x0000FF;
    f->Panel_crayon->SetColor(0x0000FF);
    f->Panel9->SetColor(0x0000FF);
    ASSERT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 0);
    f->RadioGroup_peindre_dessiner->SetItemIndex(2);
    EXPECT_EQ(f->coul_crayon, 0x008000u);
    EXPECT_EQ(f->Panel_crayon->Color(), 0x008000u);
    EXPECT_EQ(f->Panel9->Color(), 0x008000u);
    EXPECT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 1);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 2);
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
}

TEST_F(Cascade, PeindJusquaAvecCouleurChoisieGardeLaCouleur)
{
    f->RadioGroup_couleur_crayon->SetItemIndex(1);
    f->coul_crayon = 0x0000FF;
    f->RadioGroup_type_trace->SetItemIndex(3);
    f->RadioGroup_peindre_dessiner->SetItemIndex(2);
    EXPECT_EQ(f->coul_crayon, 0x0000FFu);
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
}

TEST_F(Cascade, CouleursDuCrayonEtDeLaPeintureChoisissentLeModeDeClic)
{
    f->RadioGroup_couleur_peinture->SetItemIndex(1);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
    f->RadioGroup_couleur_crayon->SetItemIndex(1);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
}

TEST_F(Cascade, SymetrieEtTypeDeTraceAnnulentLeMasquage)
{
    for (TRadioGroup* g : {f->RadioGroup_symetrie, f->RadioGroup_type_trace}) {
        f->masquage_arme = true;
        f->masquage_en_cours = true;
        g->SetItemIndex(2);
        EXPECT_FALSE(f->masquage_arme || f->masquage_en_cours);
    }
}

TEST_F(Cascade, FocusEntrantDansLeGroupeAppliqueLeModeDePeinture)
{
    f->RadioGroup_type_trace->SetItemIndex(2);
    {
        // Select "peind tant que" without its handler, as the focus does
        // before a click lands.
        auto gestionnaire = std::move(f->RadioGroup_peindre_dessiner->OnClick);
        f->RadioGroup_peindre_dessiner->OnClick = nullptr;
        f->RadioGroup_peindre_dessiner->SetItemIndex(1);
        f->RadioGroup_peindre_dessiner->OnClick = std::move(gestionnaire);
    }
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenetre.get()));
    f->Edit2->setFocus();
    f->RadioGroup_peindre_dessiner->findChildren<QRadioButton*>().at(1)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
}

}  // namespace
