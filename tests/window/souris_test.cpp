// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse over the picture as the platform delivers it: the release steps of
// every button in every trace type, presses whose release a box took, and
// buttons the handlers do not know.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

constexpr int L = 400, H = 400;

// A mouse event as Qt's window sends it to the picture: the button that
// changed and the buttons held after the change.
void souris(QWidget* w, QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, QPoint p)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, tenus, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class Souris : public ::testing::Test {
protected:
    Souris() : f(L, H) { f.montre(); }

    void presse(Qt::MouseButton b, QPoint p) { souris(f->Image1, QEvent::MouseButtonPress, b, tenus |= b, p); }
    void relache(Qt::MouseButton b, QPoint p)
    {
        tenus &= ~Qt::MouseButtons(b);
        souris(f->Image1, QEvent::MouseButtonRelease, b, tenus, p);
    }
    void bouge(QPoint p) { souris(f->Image1, QEvent::MouseMove, Qt::NoButton, tenus, p); }
    // The release went to a box: the window never sees it.
    void relache_perdue(Qt::MouseButton b) { tenus &= ~Qt::MouseButtons(b); }

    void noircit()
    {
        TCanvas& c = f->Image1->Canvas();
        c.Brush.Color = clBlack;
        c.FillRect({0, 0, f->Image1->Width(), f->Image1->Height()});
    }
    bool image_noire()
    {
        const TBitmap& b = f->Image1->Bitmap();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if ((b.ScanLine(y)[x] & 0xFFFFFFu) != 0)
                    return false;
        return true;
    }

    FenetreDeTest f;
    Qt::MouseButtons tenus;
};

// The rubber band before the press: none, a line open with its band shown,
// or a line finished whose band is no longer shown (the picture made black
// again after it).
enum class TLigne { aucune, ouverte, finie };
// What comes between the line and the press: nothing, a new picture (by
// "New" or by E), or the key P (which selects "peind tant que", and so the
// trace type "crayon").
enum class TAvant { rien, nouvelle_image, touche_e, touche_p };

struct Relache {
    const char* nom;
    int type;              // trace type
    TMouseButton bouton;
    int action;            // click action; 1 and 2 go with "crayon"
    bool centre;           // a centre choice pending at the press
    bool bascule;          // the tool panel shown or hidden
    bool crayon_renouvele; // coul_crayon drawn again ("aléatoire")
    bool peinture_renouvelee;
    bool masquage_arme;
    bool noire = true;     // the picture is black after the release
    TLigne ligne = TLigne::aucune;
    int type_ligne = 1;    // the trace type the line was drawn in
    TAvant avant = TAvant::rien;
};

// Every release but the elliptic stroke's (its own handlers take its events)
// pushes the picture into the history ring, ends the press and a pending
// centre choice, and puts the arrow back. A rubber band left from before
// never shows on the picture afterwards: a cancel removes a band that shows
// and draws nothing otherwise, and a new picture or another trace type ends
// the line.
TEST_F(Souris, RelacheDeChaqueBoutonDansChaqueType)
{
    const Relache cas[] = {
        {"crayon gauche", 0, mbLeft, 0, false, false, true, false, true},
        {"crayon droit", 0, mbRight, 0, false, true, true, false, false},
        {"crayon milieu", 0, mbMiddle, 0, false, false, true, false, false},
        {"lignes gauche", 1, mbLeft, 0, false, false, true, false, true},
        {"lignes droit", 1, mbRight, 0, false, false, true, false, false},
        {"lignes milieu", 1, mbMiddle, 0, false, false, true, false, false},
        {"eventail gauche", 2, mbLeft, 0, false, false, true, false, true},
        {"eventail droit", 2, mbRight, 0, false, true, true, false, false},
        {"eventail milieu", 2, mbMiddle, 0, false, false, true, false, false},
        {"points gauche", 3, mbLeft, 0, false, false, true, false, true},
        {"points droit", 3, mbRight, 0, false, true, true, false, false},
        {"points milieu", 3, mbMiddle, 0, false, false, true, false, false},
        {"losanges gauche", 4, mbLeft, 0, false, false, true, false, true},
        {"losanges droit", 4, mbRight, 0, false, false, true, false, false},
        {"losanges milieu", 4, mbMiddle, 0, false, false, true, false, false},
        {"peind tant que gauche", 0, mbLeft, 1, false, false, false, true, true, false},
        {"peind tant que droit", 0, mbRight, 1, false, true, false, true, false},
        {"peind tant que milieu", 0, mbMiddle, 1, false, false, false, true, false, false},
        {"peind j'usqu'a gauche", 0, mbLeft, 2, false, false, false, true, true, false},
        {"centre crayon gauche", 0, mbLeft, 0, true, false, true, false, true},
        {"centre crayon droit", 0, mbRight, 0, true, true, true, false, false},
        {"centre lignes droit", 1, mbRight, 0, true, false, true, false, false},
        {"centre losanges milieu", 4, mbMiddle, 0, true, false, true, false, false},
        {"centre points gauche", 3, mbLeft, 0, true, false, true, false, true},
        {"lignes droit, elastique affiche", 1, mbRight, 0, false, false, true, false, false, true, TLigne::ouverte},
        {"lignes droit, ligne finie", 1, mbRight, 0, false, false, true, false, false, true, TLigne::finie},
        {"losanges milieu, ligne finie", 4, mbMiddle, 0, false, false, true, false, false, true, TLigne::finie, 4},
        {"lignes gauche apres New", 1, mbLeft, 0, false, false, true, false, true, true, TLigne::ouverte, 1,
         TAvant::nouvelle_image},
        {"lignes droit apres E", 1, mbRight, 0, false, false, true, false, false, true, TLigne::ouverte, 1,
         TAvant::touche_e},
        {"losanges gauche apres lignes", 4, mbLeft, 0, false, false, true, false, true, true, TLigne::ouverte, 1},
        {"crayon gauche apres losanges", 0, mbLeft, 0, false, false, true, false, true, true, TLigne::ouverte, 4},
        {"peind tant que droit apres P", 0, mbRight, 1, false, true, false, true, false, true, TLigne::ouverte, 1,
         TAvant::touche_p},
    };
    const Qt::MouseButton qt[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (const Relache& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both colour types random, the panel at home, nothing in progress,
        // a black picture.
        f->RadioGroup_couleur_crayon->SetItemIndex(0);
        f->RadioGroup_couleur_peinture->SetItemIndex(0);
        if (!f->Panel1->Visible())
            f->bascule_menu();
        f->ligne_en_cours = false;
        f->centre_x = f->centre_y = 200;
        noircit();
        if (c.ligne != TLigne::aucune) {
            f->RadioGroup_type_trace->SetItemIndex(c.type_ligne);
            presse(Qt::LeftButton, {120, 140});
            relache(Qt::LeftButton, {120, 140});
            bouge({160, 150});
            ASSERT_FALSE(image_noire()) << "the band shows";
            if (c.ligne == TLigne::finie) {
                presse(Qt::LeftButton, {160, 150});
                relache(Qt::LeftButton, {160, 150});
                noircit();
            }
        }
        if (c.avant == TAvant::nouvelle_image)
            f->Panel_new_fond_noir->Click();
        if (c.avant == TAvant::touche_e)
            f->traite_commande('E');
        if (c.avant == TAvant::touche_p)
            f->traite_commande('P');
        f->RadioGroup_type_trace->SetItemIndex(c.type);
        f->RadioGroup_peindre_dessiner->SetItemIndex(c.action);
        ASSERT_EQ(f->RadioGroup_type_trace->ItemIndex(), c.type);
        ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), c.action);
        f->_ws();
        if (c.centre)
            f->Panel3Click(nullptr);

        const int histo = num_histo;
        const TColor crayon = f->coul_crayon, peinture = f->coul_peinture;
        const bool visible = f->Panel1->Visible();
        const Qt::MouseButton b = qt[c.bouton];
        presse(b, {230, 215});
        if (c.centre) {
            EXPECT_EQ(f->centre_x, 230);
            EXPECT_EQ(f->centre_y, 215);
            EXPECT_FALSE(f->trace_en_cours);
        }
        relache(b, {230, 215});

        EXPECT_EQ(num_histo, (histo + 1) % 10);
        EXPECT_EQ(f->Panel1->Visible(), c.bascule ? !visible : visible);
        EXPECT_EQ(f->coul_crayon != crayon, c.crayon_renouvele);
        if (c.crayon_renouvele) {
            EXPECT_EQ(f->coul_crayon_prec, crayon);
            EXPECT_EQ(f->Panel_crayon->Color(), f->coul_crayon);
            EXPECT_EQ(f->Panel9->Color(), f->coul_crayon);
        }
        EXPECT_EQ(f->coul_peinture != peinture, c.peinture_renouvelee);
        EXPECT_EQ(f->Panel_peinture->Color(), f->coul_peinture);
        EXPECT_EQ(f->masquage_arme, c.masquage_arme);
        EXPECT_FALSE(f->masquage_en_cours);
        EXPECT_FALSE(f->trace_en_cours);
        EXPECT_FALSE(f->choix_centre);
        EXPECT_TRUE(f->Label1->Caption().isEmpty());
        EXPECT_EQ(f.ecran->Cursor(), crArrow);
        EXPECT_EQ(image_noire(), c.noire);
    }
}

// A press whose release a box took ends with the release steps of the trace
// type it was made in, whatever the type is by the next mouse event: the
// history push for one left in the elliptic stroke, no panel toggle for a
// cancel in "lignes" left in "crayon".
TEST_F(Souris, AppuiPerduFiniDansLeTypeDeSonAppui)
{
    struct TCas {
        const char* nom;
        int type_appui;
        Qt::MouseButton bouton;
        int type_ensuite;
    };
    const TCas cas[] = {
        {"crayon puis delie elliptique", 0, Qt::LeftButton, 5},
        {"lignes droit puis crayon", 1, Qt::RightButton, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->RadioGroup_type_trace->SetItemIndex(c.type_appui);
        presse(c.bouton, {250, 230});
        ASSERT_TRUE(f->trace_en_cours);
        relache_perdue(c.bouton);
        const int histo = num_histo;
        const TColor crayon = f->coul_crayon;
        f->RadioGroup_type_trace->SetItemIndex(c.type_ensuite);
        bouge({260, 240});
        EXPECT_FALSE(f->trace_en_cours);
        EXPECT_EQ(num_histo, (histo + 1) % 10);
        EXPECT_NE(f->coul_crayon, crayon);
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_EQ(f->nb_points_ellipse, 0);
    }
}

TEST_F(Souris, BoiteQuiPrendLaRelacheTermineLeTraitAuMouvementSuivant)
{
    // The spiral's factor cannot be read: every replication fails.
    f->CheckBox_spirale->SetChecked(true);
    f->Edit5->SetText(QStringLiteral("1.000x"));
    presse(Qt::LeftButton, {250, 230});
    bouge({260, 240});
    ASSERT_EQ(f.messages->erreurs.size(), 1);
    relache_perdue(Qt::LeftButton);
    const int histo = num_histo;

    // Mended field, no button held: the press ends here and nothing is drawn.
    f->Edit5->SetText(QStringLiteral("975"));
    bouge({280, 250});
    EXPECT_FALSE(f->trace_en_cours);
    EXPECT_EQ(num_histo, (histo + 1) % 10);
    bouge({300, 270});
    EXPECT_EQ(num_histo, (histo + 1) % 10);
    EXPECT_EQ(f.messages->erreurs.size(), 1);
    EXPECT_TRUE(image_noire());
}

TEST_F(Souris, AppuiPerduTermineAvantLAppuiSuivant)
{
    f->Edit3->SetText(QStringLiteral("x"));
    presse(Qt::LeftButton, {250, 230});
    bouge({260, 240});
    relache_perdue(Qt::LeftButton);
    f->Edit3->SetText(QStringLiteral("1"));
    const int histo = num_histo;
    const TColor crayon = f->coul_crayon;

    // The next press ends the lost one first (history, new random colour),
    // then starts its own stroke.
    presse(Qt::LeftButton, {100, 100});
    EXPECT_EQ(num_histo, (histo + 1) % 10);
    EXPECT_NE(f->coul_crayon, crayon);
    EXPECT_TRUE(f->trace_en_cours);
    bouge({120, 110});
    EXPECT_FALSE(image_noire());
    relache(Qt::LeftButton, {120, 110});
    EXPECT_EQ(num_histo, (histo + 2) % 10);

    // A release of another button also ends a lost press first.
    presse(Qt::LeftButton, {100, 100});
    relache_perdue(Qt::LeftButton);
    presse(Qt::MiddleButton, {100, 100});
    EXPECT_EQ(num_histo, (histo + 3) % 10);
    relache(Qt::MiddleButton, {100, 100});
    EXPECT_EQ(num_histo, (histo + 4) % 10);
}

TEST_F(Souris, ElastiqueSuitLaSourisEntreLesDeuxClicsSansRelacheFantome)
{
    f->RadioGroup_couleur_crayon->SetItemIndex(1);
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    f->RadioGroup_symetrie->SetItemIndex(4);    // "unique"
    f->Edit3->SetText(QStringLiteral("1"));
    const int histo = num_histo;
    presse(Qt::LeftButton, {100, 100});
    relache(Qt::LeftButton, {100, 100});
    EXPECT_EQ(num_histo, (histo + 1) % 10);
    for (QPoint p : {QPoint(150, 120), QPoint(180, 160), QPoint(200, 100)}) {
        bouge(p);
        EXPECT_TRUE(f->ligne_en_cours);
        EXPECT_EQ(f->point_fin, (TPoint{p.x(), p.y()}));
    }
    EXPECT_EQ(num_histo, (histo + 1) % 10);
    // The band shows: its far end is lit (the last pixel of a line is not).
    EXPECT_NE(f->Image1->Canvas().Pixel(199, 100) & 0xFFFFFFu, 0u);
    presse(Qt::LeftButton, {200, 100});
    relache(Qt::LeftButton, {200, 100});
    EXPECT_FALSE(f->ligne_en_cours);
    EXPECT_EQ(num_histo, (histo + 2) % 10);
}

TEST_F(Souris, BoutonsLaterauxNeSontPasDesEvenements)
{
    const int histo = num_histo;
    for (Qt::MouseButton b : {Qt::BackButton, Qt::ForwardButton, Qt::TaskButton}) {
        presse(b, {250, 230});
        bouge({260, 240});
        relache(b, {260, 240});
    }
    EXPECT_FALSE(f->trace_en_cours);
    EXPECT_EQ(num_histo, histo);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_TRUE(image_noire());

    // Nor on a panel: no press, no click.
    int appuis = 0, clics = 0;
    TPanel* p = f->Panel_new_fond_noir;
    p->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++appuis; };
    p->OnClick = [&](TObject*) { ++clics; };
    souris(p, QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, {5, 5});
    souris(p, QEvent::MouseButtonRelease, Qt::BackButton, Qt::NoButton, {5, 5});
    EXPECT_EQ(appuis, 0);
    EXPECT_EQ(clics, 0);
    souris(p, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {5, 5});
    souris(p, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {5, 5});
    EXPECT_EQ(appuis, 1);
    EXPECT_EQ(clics, 1);
}

TEST_F(Souris, TypeDeTraceVideDansLeFichierNeRamenePasADessiner)
{
    // "peind tant que" with "crayon"; the file's line 2 clears the trace type.
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
    QFile fichier(f.dossier.path() + QStringLiteral("/trazel.prm"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("10\r\n-1\r\n-3\r\n");
    fichier.close();
    f->charge_parametres();
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), -1);
    EXPECT_EQ(f->RadioGroup_symetrie->ItemIndex(), -1);
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
}

}  // namespace
