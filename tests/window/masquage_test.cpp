// SPDX-License-Identifier: GPL-3.0-or-later
// The tool panel's auto-hide, driven tick by tick through the timers'
// handlers; its own colour and hint; quitting.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTimer>

#include <functional>

#include "fenetre.h"

namespace {

class Masquage : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }

    // A left click on the picture: a stroke of one point, which arms the
    // auto-hide when the panel is at home.
    void trace()
    {
        f->FormMouseDown(f->Image1, mbLeft, {}, 100, 100);
        f->FormMouseUp(f->Image1, mbLeft, {}, 100, 100);
    }
    void tics2(int n)
    {
        for (int i = 0; i < n; ++i)
            f->Timer2Timer(f->Timer2.qt());
    }
    int bas() { return f.ecran->HauteurLogique(); }
    TPanel* panneau() { return f->Panel1; }

    FenetreDeTest f;
};

TEST_F(Masquage, SansLaCaseLeTraceNeBougeJamaisLePanneau)
{
    trace();
    EXPECT_TRUE(f->masquage_arme);
    f->Timer1Timer(f->Timer1.qt());
    EXPECT_TRUE(f->masquage_en_cours);
    tics2(300);
    EXPECT_EQ(panneau()->Top(), top_menu);
    EXPECT_EQ(panneau()->Align(), alBottom);
    EXPECT_EQ(f->Timer2.Interval(), 1000);
    EXPECT_EQ(f->Timer1.Interval(), 10000);
}

// Armed by the stroke, sliding from Timer1's next tick, one pixel per tick of
// Timer2, out of sight after as many ticks as the panel is high; the tick
// after that ends the slide.
TEST_F(Masquage, AvecLaCaseLePanneauGlisseHorsDeVue)
{
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    trace();
    ASSERT_TRUE(f->masquage_arme);
    tics2(5);  // armed, not sliding yet
    EXPECT_EQ(panneau()->Top(), top_menu);
    EXPECT_EQ(f->Timer2.Interval(), 20);

    f->Timer1Timer(f->Timer1.qt());
    EXPECT_TRUE(f->masquage_en_cours);
    tics2(1);
    EXPECT_EQ(panneau()->Align(), alNone);
    EXPECT_EQ(panneau()->Top(), top_menu + 1);
    EXPECT_EQ(f->ScrollBox1->height(), bas());  // the picture area takes the window
    tics2(panneau()->Height() - 1);
    EXPECT_EQ(panneau()->Top(), bas());
    EXPECT_TRUE(f->masquage_en_cours);
    tics2(1);
    EXPECT_FALSE(f->masquage_arme);
    EXPECT_FALSE(f->masquage_en_cours);
    tics2(10);
    EXPECT_EQ(panneau()->Top(), bas());
    EXPECT_TRUE(panneau()->Visible());

    // A stroke with the panel out of sight does not arm it again.
    trace();
    EXPECT_FALSE(f->masquage_arme);
}

// The 20 ms pace stays once the box has been seen checked.
TEST_F(Masquage, IntervallesDesMinuteries)
{
    f->Timer2Timer(f->Timer2.qt());
    EXPECT_EQ(f->Timer2.Interval(), 1000);
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    f->Timer2Timer(f->Timer2.qt());
    f->CheckBox_panel_disparait_auto->SetChecked(false);
    f->Timer2Timer(f->Timer2.qt());
    EXPECT_EQ(f->Timer2.Interval(), 20);
    EXPECT_EQ(f->Timer1.Interval(), 1000);
    f->Panel1MouseMove(panneau(), {}, 500, 10);
    EXPECT_EQ(f->Timer1.Interval(), 10000);
}

TEST_F(Masquage, LaSourisRameneLePanneauQuiGlisse)
{
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    trace();
    f->Timer1Timer(f->Timer1.qt());
    tics2(40);
    ASSERT_EQ(panneau()->Top(), top_menu + 40);
    f->Panel1MouseMove(panneau(), {}, 600, 5);
    EXPECT_EQ(panneau()->Top(), top_menu);
    EXPECT_TRUE(f->masquage_arme);
    EXPECT_FALSE(f->masquage_en_cours);
    tics2(10);
    EXPECT_EQ(panneau()->Top(), top_menu);
    f->Timer1Timer(f->Timer1.qt());  // still armed: it slides again
    tics2(3);
    EXPECT_EQ(panneau()->Top(), top_menu + 3);
}

// What cancels a pending auto-hide: space, the panel's choices, the centre.
TEST_F(Masquage, LesCommandesDuPanneauAnnulent)
{
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    struct TCas {
        const char* nom;
        std::function<void()> action;
    };
    const TCas cas[] = {
        {"symetrie", [&] { f->RadioGroup_symetrie->SetItemIndex(2); }},
        {"type", [&] { f->RadioGroup_type_trace->SetItemIndex(1); }},
        {"mode", [&] { f->ComboBox1->Choisit(3); }},
        {"centre", [&] { f->Panel3->Click(); }},
        {"espace", [&] { f->traite_commande(32); f->traite_commande(32); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        trace();
        f->Timer1Timer(f->Timer1.qt());
        tics2(2);
        c.action();
        EXPECT_FALSE(f->masquage_arme);
        EXPECT_FALSE(f->masquage_en_cours);
        const int top = panneau()->Top();
        tics2(5);
        EXPECT_EQ(panneau()->Top(), top);
        f->Panel1MouseMove(panneau(), {}, 600, 5);
    }
}

// Space while the panel slides hides it at once; once it is out of sight,
// space brings it home.
TEST_F(Masquage, EspacePendantEtApresLeGlissement)
{
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    trace();
    f->Timer1Timer(f->Timer1.qt());
    tics2(60);
    f->traite_commande(32);
    EXPECT_FALSE(panneau()->Visible());
    EXPECT_FALSE(f->masquage_en_cours);
    f->traite_commande(32);
    EXPECT_TRUE(panneau()->Visible());
    EXPECT_EQ(panneau()->Top(), top_menu);

    trace();
    f->Timer1Timer(f->Timer1.qt());
    tics2(panneau()->Height() + 1);
    ASSERT_EQ(panneau()->Top(), bas());
    f->traite_commande(32);
    EXPECT_TRUE(panneau()->Visible());
    EXPECT_EQ(panneau()->Top(), top_menu);
    EXPECT_EQ(panneau()->Align(), alNone);  // it stays undocked
}

// On a 1920-pixel screen the controls' group leaves a margin on both sides.
TEST(MasquageLarge, IndiceDuPanneauSurSesMargesSeulement)
{
    FenetreDeTest f(1920, 1080);
    f.montre();
    TPanel* panneau = f->Panel1;
    const int gauche = f->RadioGroup_peindre_dessiner->Left() - 50;
    const int droite = f->Panel4->Left() + 50;
    struct TCas {
        int x;
        bool indice;
    };
    for (TCas c : {TCas{gauche - 1, true}, TCas{gauche, false}, TCas{600, false}, TCas{droite, false},
                   TCas{droite + 1, true}, TCas{0, true}, TCas{1919, true}}) {
        SCOPED_TRACE(c.x);
        f->Panel1MouseMove(panneau, {}, c.x, 3);
        EXPECT_EQ(panneau->ShowHint(), c.indice);
        EXPECT_EQ(f->Label_rep->HintShown(), c.indice);
        EXPECT_EQ(f->Edit_nom_generique->HintShown(), c.indice);
        EXPECT_TRUE(f->Panel3->HintShown());  // controls with a hint of their own keep it
    }
}

TEST_F(Masquage, ClicDroitSurLePanneauChangeSaCouleur)
{
    const TColor menu = panneau()->Color(), bouton = f->Panel4->Color();
    f.couleur1->reponses = {std::nullopt, 0x00AA55u};
    f->Panel1MouseDown(panneau(), mbLeft, {}, 5, 5);
    EXPECT_EQ(f.couleur1->ouvertures, 0);
    f->Panel1MouseDown(panneau(), mbRight, {}, 5, 5);  // cancelled
    EXPECT_EQ(panneau()->Color(), menu);
    f->Panel1MouseDown(panneau(), mbRight, {}, 5, 5);
    EXPECT_EQ(f.couleur1->ouvertures, 2);
    EXPECT_EQ(panneau()->Color(), 0x00AA55u);
    EXPECT_EQ(f->Panel4->Color(), bouton);
}

class Quitter : public Masquage {
protected:
    QString prm() { return f.dossier.path() + QStringLiteral("/trazel.prm"); }

    // Runs the quit button inside the application's event loop: true when it
    // asked that loop to end. The loop is ended anyway `attente` ms after the
    // click.
    bool clic_sur_quit(int attente) { return dans_la_boucle([this] { f->Panel_quit->Click(); }, attente); }
    // The same for a close request of the window system, as a window manager
    // sends it to the window (the title bar's button, Alt+F4).
    bool fermeture_demandee(int attente) { return dans_la_boucle([this] { ferme(); }, attente); }
    void ferme()
    {
        QCloseEvent fermeture;
        QCoreApplication::sendEvent(f->windowHandle(), &fermeture);
    }
    bool dans_la_boucle(const std::function<void()>& action, int attente)
    {
        // Its own timer, gone with this call: a later test's loop is never ended by it.
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        QTimer::singleShot(0, [&] {
            action();
            limite.start(attente);
        });
        return QCoreApplication::exec() == 0;
    }
};

TEST_F(Quitter, OuiSauveLesReglagesEtTermine)
{
    f->Edit3->SetText(QStringLiteral("33"));
    f.messages->reponses = {true};
    EXPECT_TRUE(clic_sur_quit(3000));
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
    ASSERT_FALSE(f.souris->deplacements.empty());
    EXPECT_EQ(f.souris->deplacements.back(), (TPoint{1366 / 2 - 50, 768 / 2}));
    QFile fichier(prm());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = fichier.readAll().split('\n');
    ASSERT_EQ(lignes.size(), 21);
    EXPECT_EQ(lignes[0], "33\r");
    EXPECT_EQ(lignes[6], "image.bmp\r");
    // Only the settings: no picture was saved.
    EXPECT_EQ(QDir(f.dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("trazel.prm")});
}

TEST_F(Quitter, NonNeSauveRien)
{
    f->Edit3->SetText(QStringLiteral("33"));
    f.messages->reponses = {false};
    EXPECT_FALSE(clic_sur_quit(50));
    EXPECT_FALSE(QFile::exists(prm()));
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("33"));  // the user's, not the file's
}

// A close request from the window system asks as the quit button does, the
// pointer placed the same way: No keeps the program running and writes
// nothing; Yes writes the settings and ends it.
TEST_F(Quitter, FermetureDemandeeParLeSystemeDemandeAQuitter)
{
    f->Edit3->SetText(QStringLiteral("33"));
    f.messages->reponses = {false};
    EXPECT_FALSE(fermeture_demandee(50));
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
    ASSERT_FALSE(f.souris->deplacements.empty());
    EXPECT_EQ(f.souris->deplacements.back(), (TPoint{1366 / 2 - 50, 768 / 2}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(QFile::exists(prm()));

    f.messages->reponses = {true};
    EXPECT_TRUE(fermeture_demandee(3000));
    EXPECT_EQ(f.messages->questions.size(), 2);
    QFile fichier(prm());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().startsWith("33\r\n"));
}

// While the colouring scans the picture, a close request is dropped as the
// keys typed meanwhile are: no question opens inside the scan.
TEST_F(Quitter, FermetureDemandeePendantLeColoriageIgnoree)
{
    f->RadioGroup_symetrie->SetItemIndex(4);  // "unique": the grid scan, which takes up events
    QCoreApplication::postEvent(f->windowHandle(), new QCloseEvent);
    f->coloriage_aleatoire();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.messages->questions.isEmpty());
    EXPECT_TRUE(f->isVisible());
    // Afterwards the request asks again.
    ferme();
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
}

}  // namespace
