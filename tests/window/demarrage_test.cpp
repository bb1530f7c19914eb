// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

TColor pixel(TForm1& f, int x, int y) { return f.Image1->Canvas().Pixel(x, y); }

TEST(Demarrage, EtatApresDemarrage)
{
    FenetreDeTest f(1366, 768);
    f.montre();

    // The start-up cascade ends on these selections.
    EXPECT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_symetrie->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup_coul_type->ItemIndex(), 0);
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f->mode_crayon, pmCopy);

    EXPECT_EQ(f->coul_crayon, 0x008000u);
    EXPECT_EQ(f->coul_crayon_prec, 0x008000u);
    EXPECT_EQ(f->Panel_crayon->Color(), 0x008000u);
    EXPECT_EQ(f->Panel9->Color(), 0x008000u);
    EXPECT_EQ(f->coul_peinture, 0xFFFF00u);
    EXPECT_EQ(f->Panel_peinture->Color(), 0xFFFF00u);
    EXPECT_EQ(f->Panel1->Color(), RGB(255, 128, 64));
    EXPECT_EQ(f->Panel_quit->Color(), RGB(150, 228, 190));
    EXPECT_EQ(f->Panel8->Color(), RGB(150, 228, 190));
    EXPECT_EQ(f->Panel_new_fond_noir->Color(), clBlack);
    EXPECT_EQ(f->Panel2->Color(), clWhite);
    EXPECT_EQ(f->Panel10->Color(), clRed);

    EXPECT_EQ(f->centre_x, 683);
    EXPECT_EQ(f->centre_y, 384);
    EXPECT_FALSE(f->trace_en_cours || f->choix_centre || f->ligne_en_cours);
    EXPECT_FALSE(f->masquage_arme || f->masquage_en_cours);
    EXPECT_EQ(num_histo, -1);
    EXPECT_EQ(max_histo, -1);
    EXPECT_EQ(f->Label8->Caption(), QStringLiteral("-1/-1"));
    EXPECT_EQ(f->Label9->Caption(), QStringLiteral(" -> -1/-1"));
    EXPECT_TRUE(f->Label1->Caption().isEmpty());
    EXPECT_EQ(rep_programme, f.dossier.path() + QLatin1Char('/'));
    EXPECT_EQ(f->Label_rep->Caption(), rep_programme);
    EXPECT_EQ(nb_clones, 1);

    // Docked at the bottom across the whole screen; the help panel hidden in
    // the middle.
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), 768 - 132);
    EXPECT_EQ(f->Panel1->Width(), 1366);
    EXPECT_EQ(top_menu, 768 - 132);
    EXPECT_FALSE(f->Panel8->Visible());
    EXPECT_EQ(f->Panel8->Left(), (1366 - 401) / 2);
    EXPECT_EQ(f->Panel8->Top(), (768 - 425) / 2);
    EXPECT_EQ(f->Memo1->Lines().size(), 36);

    // A black picture of the whole screen, the panel's strip included.
    EXPECT_EQ(f->Image1->Bitmap().Width(), 1366);
    EXPECT_EQ(f->Image1->Bitmap().Height(), 768);
    EXPECT_EQ(pixel(*f, 0, 0), clBlack);
    EXPECT_EQ(pixel(*f, 1365, 767), clBlack);
    EXPECT_EQ(f->Image1->Canvas().Pen.Color, 0x008000u);

    EXPECT_EQ(f.souris->pos, (TPoint{683, 384}));
    EXPECT_EQ(f->focusWidget(), f->Edit2);

    EXPECT_EQ(table_sin[0], 0.0L);
    EXPECT_EQ(table_sin[181], 1.0L);
    EXPECT_EQ(table_cos[0], 1.0L);
}

TEST(Demarrage, CentreSurUnEcranDeTailleImpaire)
{
    FenetreDeTest f(1366, 767);
    f.montre();
    EXPECT_EQ(f->centre_x, 683);
    EXPECT_EQ(f->centre_y, 383);
    EXPECT_EQ(f.souris->pos, (TPoint{683, 383}));
    EXPECT_EQ(f->Image1->Bitmap().Height(), 767);
}

struct Decalage {
    int largeur;
    int d;
};

class DecalageDuPanneau : public ::testing::TestWithParam<Decalage> {};

TEST_P(DecalageDuPanneau, CentreLesControlesSurLEcran)
{
    const Decalage c = GetParam();
    FenetreDeTest f(c.largeur, 768);
    // Designed Left of a sample of the panel's children, hidden ones and
    // up-downs included.
    const std::pair<QWidget*, int> places[] = {
        {f->Panel_new_fond_noir, 8}, {f->Panel3, 749},  {f->Label2, 672},  {f->UpDown1, 710},
        {f->Label5, 712},            {f->ComboBox1, 677}, {f->Panel15, 1323}, {f->RadioGroup_peindre_dessiner, 3},
        {f->Edit2, 1014},            {f->Label10, 9},
    };
    for (const auto& [controle, gauche] : places)
        EXPECT_EQ(controle->x(), gauche + c.d) << controle->metaObject()->className();
    // The help panel is not on the tool panel.
    EXPECT_EQ(f->Panel8->Left(), (c.largeur - 401) / 2);
    EXPECT_EQ(f->Panel1->Width(), c.largeur);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, DecalageDuPanneau, ::testing::Values(Decalage{1920, 271}, Decalage{1366, -5}),
                         [](const auto& info) { return "Largeur" + std::to_string(info.param.largeur); });

TEST(Demarrage, MessageDuProgrammeReactiveLaFenetreMaisPasLaBoiteDErreur)
{
    FenetreDeTest f;
    f.montre();

    f->Edit1->setFocus();
    f->ShowMessage(QStringLiteral("bonjour"));
    EXPECT_EQ(f.messages->messages, QStringList{QStringLiteral("bonjour")});
    EXPECT_EQ(f->focusWidget(), f->Edit2);

    // A failing click: the error box shows the message and the window is not
    // activated again.
    f->Edit1->setFocus();
    f->Panel7->OnClick = [](TObject*) { throw std::runtime_error("'abc' n'est pas une valeur entière correcte"); };
    QTest::mouseClick(f->Panel7, Qt::LeftButton);
    EXPECT_EQ(f.messages->erreurs, QStringList{QStringLiteral("'abc' n'est pas une valeur entière correcte.")});
    EXPECT_EQ(f->focusWidget(), f->Edit1);

    // Quit answered No activates it again.
    f->Edit1->setFocus();
    f.messages->reponses = {false};
    EXPECT_FALSE(f->MessageDlgConfirmation(QStringLiteral("Quitter ?")));
    EXPECT_EQ(f->focusWidget(), f->Edit2);
}

}  // namespace

namespace {

TEST(Demarrage, IndicesSuiventLePanneauSaufReglagePropre)
{
    FenetreDeTest f;
    EXPECT_TRUE(f->Panel1->HintShown());
    EXPECT_TRUE(f->Label_rep->HintShown());
    EXPECT_TRUE(f->Edit_nom_generique->HintShown());
    // Over the controls the panel hides its own hint; the two controls
    // without a setting of their own follow it, the others keep theirs.
    f->Panel1->SetShowHint(false);
    EXPECT_FALSE(f->Label_rep->HintShown());
    EXPECT_FALSE(f->Edit_nom_generique->HintShown());
    EXPECT_TRUE(f->Panel3->HintShown());
    EXPECT_TRUE(f->ComboBox1->HintShown());
    EXPECT_EQ(f->Panel3->Hint(), QStringLiteral("choisir le centre (C)"));
}

}  // namespace
