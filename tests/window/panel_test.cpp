// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "canvas/aleatoire.h"
#include "colour/couleur_aleatoire.h"
#include "fenetre.h"

namespace {

class Panneau : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }

    void arme_masquage()
    {
        f->masquage_arme = true;
        f->masquage_en_cours = true;
    }
    bool masquage_annule() { return !f->masquage_arme && !f->masquage_en_cours; }
    int clic() { return f->RadioGroup_peindre_dessiner->ItemIndex(); }

    FenetreDeTest f;
};

}

TEST_F(Panneau, BasculeCacheEtMontre)
{
    TPanel* p = f->Panel1;
    ASSERT_TRUE(p->Visible());
    ASSERT_EQ(p->Top(), top_menu);
    f->Edit2->SetText("x");
    arme_masquage();
    f->bascule_menu();
    EXPECT_FALSE(p->Visible());
    EXPECT_TRUE(f->Edit2->Text().isEmpty());
    EXPECT_TRUE(masquage_annule());

    f->bascule_menu();
    EXPECT_TRUE(p->Visible());
    EXPECT_EQ(p->Top(), top_menu);
}

// A panel sliding down is hidden at once; one entirely below the screen
// comes back home, still visible.
TEST_F(Panneau, BasculePendantEtApresLeGlissement)
{
    TPanel* p = f->Panel1;
    const int bas = f.ecran->Height();
    struct TCas {
        int top;
        bool visible_apres;
    };
    for (TCas c : {TCas{bas - 1, false}, TCas{bas, true}, TCas{bas + 40, true}}) {
        SCOPED_TRACE(c.top);
        p->SetVisible(true);
        p->SetTop(c.top);
        arme_masquage();
        f->bascule_menu();
        EXPECT_EQ(p->Visible(), c.visible_apres);
        if (c.visible_apres) {
            EXPECT_EQ(p->Top(), top_menu);
        }
        EXPECT_TRUE(masquage_annule());
    }
}

TEST_F(Panneau, CouleurDuCrayonChoisie)
{
    f.couleur1->reponses = {0x123456u};
    f->Panel_crayon->Click();
    EXPECT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 1);
    EXPECT_EQ(f->coul_crayon, 0x123456u);
    EXPECT_EQ(f->Panel_crayon->Color(), 0x123456u);
    EXPECT_EQ(f->Panel9->Color(), 0x123456u);
    EXPECT_EQ(clic(), 0);
}

// Cancelling changes nothing but the click action, which the pickers set
// in any case.
TEST_F(Panneau, DialoguesAnnules)
{
    f->RadioGroup_type_trace->SetItemIndex(0);
    const TColor crayon = f->coul_crayon, peinture = f->coul_peinture;
    const TColor menu = f->Panel1->Color(), origine = f->Panel10->Color();

    f->Panel_peinture->Click();
    EXPECT_EQ(clic(), 1);
    f->Panel_crayon->Click();
    EXPECT_EQ(clic(), 0);
    f->Panel4->Click();
    f->Panel10->Click();

    EXPECT_EQ(f.couleur1->ouvertures, 4);
    EXPECT_EQ(f->coul_crayon, crayon);
    EXPECT_EQ(f->Panel_crayon->Color(), crayon);
    EXPECT_EQ(f->coul_peinture, peinture);
    EXPECT_EQ(f->Panel1->Color(), menu);
    EXPECT_EQ(f->Panel10->Color(), origine);
    EXPECT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), 0);
}

TEST_F(Panneau, CouleurDePeintureAvecCrayonResteSurPeindTantQue)
{
    f->RadioGroup_type_trace->SetItemIndex(0);
    f.couleur1->reponses = {0x00AA00u};
    f->Panel_peinture->Click();
    EXPECT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), 1);
    EXPECT_EQ(f->coul_peinture, 0x00AA00u);
    EXPECT_EQ(f->Panel_peinture->Color(), 0x00AA00u);
    EXPECT_EQ(clic(), 1);
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
}

// The one dialog opens on the colour confirmed last, in whichever picker;
// black the first time.
TEST_F(Panneau, LeDialogueSOuvreSurLaDerniereCouleurConfirmee)
{
    f.couleur1->reponses = {0x0000AAu, std::nullopt, 0x00BB00u, std::nullopt};
    f->Panel10->Click();
    f->Panel_crayon->Click();
    f->Panel4->Click();
    f->Panel_peinture->Click();
    EXPECT_EQ(f.couleur1->couleurs_a_l_ouverture,
              (std::vector<TColor>{clBlack, 0x0000AAu, 0x0000AAu, 0x00BB00u}));
    EXPECT_EQ(f->Panel10->Color(), 0x0000AAu);
    EXPECT_EQ(f->Panel4->Color(), 0x00BB00u);
    EXPECT_EQ(f->Panel1->Color(), 0x00BB00u);
}

TEST_F(Panneau, CouleurAleatoireSelonLeType)
{
    f.couleur1->reponses = {RGB(90, 0, 40)};
    f->Panel10->Click();
    const TCoulType types[] = {ctNormale, ctVive, ctDegrade, ctGris};
    for (TCoulType t : types) {
        SCOPED_TRACE(int(t));
        f->RadioGroup_coul_type->SetItemIndex(t);
        generateur().semer(77);
        TAleatoire jumeau(77);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(f->coul_aleatoire(), couleur_aleatoire(t, RGB(90, 0, 40), jumeau));
    }
}

TEST_F(Panneau, ModesDuCombo)
{
    f->ComboBox1->Choisit(10);
    EXPECT_EQ(f->mode_crayon, pmMergePenNot);
    EXPECT_EQ(f->Image1->Canvas().Pen.Mode, pmMergePenNot);
    arme_masquage();
    f->ComboBox1->Choisit(-1);  // no selection keeps the mode
    EXPECT_EQ(f->mode_crayon, pmMergePenNot);
    EXPECT_TRUE(masquage_annule());
    f->ComboBox1->Choisit(4);
    EXPECT_EQ(f->mode_crayon, pmXor);
}

TEST_F(Panneau, BoutonCentre)
{
    arme_masquage();
    f->Panel3->Click();
    EXPECT_EQ(f->Label1->Caption(), "clik au centre");
    EXPECT_TRUE(f->choix_centre);
    EXPECT_EQ(f.ecran->Cursor(), crCross);
    EXPECT_TRUE(masquage_annule());
}

TEST_F(Panneau, Clones)
{
    ASSERT_EQ(nb_clones, 1);
    f->UpDown5->Click(btNext);
    EXPECT_EQ(nb_clones, 2);
    f->UpDown5->Click(btPrev);
    f->UpDown5->Click(btPrev);
    EXPECT_EQ(nb_clones, 0);
    f->UpDown5->Click(btPrev);  // stays at the minimum
    EXPECT_EQ(f->Edit6->Text(), "0");
    EXPECT_EQ(nb_clones, 0);
}

TEST_F(Panneau, ClonesIlliblesSignales)
{
    f->Edit6->SetText("x");
    EXPECT_EQ(f.messages->erreurs, QStringList{"'x' n'est pas une valeur entière correcte."});
    EXPECT_EQ(nb_clones, 1);
}

TEST_F(Panneau, OmbresExclusives)
{
    TCheckBox* o1 = f->CheckBox_ombre_1;
    TCheckBox* o2 = f->CheckBox_ombre_2;
    o1->SetChecked(true);
    o2->SetChecked(true);
    EXPECT_FALSE(o1->Checked());
    o1->SetChecked(true);
    EXPECT_FALSE(o2->Checked());
    o1->SetChecked(false);
    EXPECT_FALSE(o2->Checked());
    o2->SetChecked(true);
    o1->SetChecked(false);  // unchecking one leaves the other
    EXPECT_TRUE(o2->Checked());
}

TEST_F(Panneau, EpaisseurAleatoireRendLeFocusAuPiege)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenetre.get()));
    f->Edit5->setFocus();
    f->CheckBox_epaisseur->SetChecked(true);
    EXPECT_TRUE(f->Edit2->hasFocus());
}
