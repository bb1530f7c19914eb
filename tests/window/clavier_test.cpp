// SPDX-License-Identifier: GPL-3.0-or-later
// Keys sent the way the window system sends them: to the window, seen by the
// window's key preview first, then by the focused control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cstring>

#include "colour/mode_crayon.h"
#include "fenetre.h"

namespace {

constexpr std::uint32_t marque = 0xFF123456u;

class Clavier : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }

    void touche(int cle, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texte = {})
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    void caractere(int cle, const QString& texte, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        touche(cle, m, texte);
    }

    void active()
    {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenetre.get()));
        f->Edit2->setFocus();
    }
    void cache_panneau() { f->Panel1->SetVisible(false); }
    TBitmap& image() { return f->Image1->Bitmap(); }
    void remplit(std::uint32_t p) { std::fill(image().data(), image().data() + image().Width() * image().Height(), p); }
    std::uint32_t& pixel() { return image().ScanLine(10)[10]; }
    int clic() { return f->RadioGroup_peindre_dessiner->ItemIndex(); }
    void desarme_centre()
    {
        f->choix_centre = false;
        f.ecran->SetCursor(crDefault);
    }

    FenetreDeTest f;
};

// Answered No: nothing changes, the settings the user chose included.
TEST_F(Clavier, EchapSansAideDemandeAQuitter)
{
    f->Edit3->SetText(QStringLiteral("55"));
    pixel() = marque;
    touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
    ASSERT_FALSE(f.souris->deplacements.empty());
    EXPECT_EQ(f.souris->deplacements.back(), (TPoint{1366 / 2 - 50, 768 / 2}));
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("55"));
    EXPECT_EQ(pixel(), marque);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_FALSE(QFile::exists(f.dossier.path() + QStringLiteral("/trazel.prm")));
}

// Ctrl alone arms the centre choice at any key, the Ctrl key itself
// included; Shift or Alt with it, or AltGr, does not.
TEST_F(Clavier, CtrlSeulArmeLeChoixDuCentre)
{
    struct TCas {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers m;
        const char* texte;
        bool arme;
    };
    const TCas cas[] = {
        // The press of Ctrl itself: the window system reports the modifiers
        // held before it, and Qt adds Ctrl.
        {"Ctrl", Qt::Key_Control, Qt::NoModifier, "", true},
        {"CtrlA", Qt::Key_A, Qt::ControlModifier, "\x01", true},
        {"CtrlMajZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", false},
        {"CtrlAltZ", Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "", false},
        {"AltGr", Qt::Key_AltGr, Qt::GroupSwitchModifier, "", false},
        {"AltGrE", 0x20AC, Qt::GroupSwitchModifier, "\u20ac", false},
        {"AltZ", Qt::Key_Z, Qt::AltModifier, "", false},
        {"Z", Qt::Key_Z, Qt::NoModifier, "z", false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        desarme_centre();
        f->RadioGroup_peindre_dessiner->SetItemIndex(1);
        touche(c.cle, c.m, QString::fromUtf8(c.texte));
        EXPECT_EQ(f->choix_centre, c.arme);
        EXPECT_EQ(f.ecran->Cursor(), c.arme ? crCross : crDefault);
        EXPECT_EQ(clic(), c.arme ? 0 : 1);
    }
}

// The history's chords, as the help and the buttons' hints give them:
// Ctrl+Z undoes as F8 does, Ctrl+Shift+Z and Ctrl+Y redo as F9 does, and
// none arms the centre choice (the next stroke would be taken for it): the
// press of Ctrl that comes first, which arms it, is undone by the chord,
// with the Shift pressed in between.
TEST_F(Clavier, CtrlZAnnuleCtrlMajZEtCtrlYRefont)
{
    struct TCas {
        const char* nom;
        bool ctrl_d_abord;
        int cle;
        Qt::KeyboardModifiers m;
        const char* texte;
        std::uint32_t image;
        int slot;
    };
    const TCas cas[] = {
        {"CtrlZ", false, Qt::Key_Z, Qt::ControlModifier, "\x1a", 0xFF000001u, 0},
        {"CtrlMajZ", false, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", 0xFF000003u, 2},
        {"CtrlY", false, Qt::Key_Y, Qt::ControlModifier, "\x19", 0xFF000003u, 2},
        {"CtrlPuisZ", true, Qt::Key_Z, Qt::ControlModifier, "\x1a", 0xFF000001u, 0},
        {"CtrlPuisMajPuisZ", true, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", 0xFF000003u, 2},
        {"CtrlPuisY", true, Qt::Key_Y, Qt::ControlModifier, "\x19", 0xFF000003u, 2},
    };
    active();
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        num_histo = max_histo = -1;
        for (std::uint32_t p : {0xFF000001u, 0xFF000002u, 0xFF000003u}) {
            remplit(p);
            f->wb();
        }
        num_histo = 1;
        remplit(marque);
        f->RadioGroup_peindre_dessiner->SetItemIndex(2);
        desarme_centre();
        const QString piege = f->Edit2->Text();
        if (c.ctrl_d_abord) {
            touche(Qt::Key_Control);
            ASSERT_TRUE(f->choix_centre);
            if (c.m & Qt::ShiftModifier)
                touche(Qt::Key_Shift, Qt::ControlModifier);
        }
        touche(c.cle, c.m, QString::fromUtf8(c.texte));
        EXPECT_EQ(pixel(), c.image);
        EXPECT_EQ(num_histo, c.slot);
        EXPECT_FALSE(f->choix_centre);
        EXPECT_NE(f.ecran->Cursor(), crCross);
        EXPECT_EQ(clic(), 2);
        EXPECT_EQ(f->Edit2->Text(), piege);
    }

    // Ctrl then another key still arms, and Ctrl+Z after a centre chosen
    // with Ctrl held leaves the new centre.
    desarme_centre();
    touche(Qt::Key_Control);
    touche(Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b"));
    EXPECT_TRUE(f->choix_centre);
    touche(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_TRUE(f->choix_centre);
    desarme_centre();
    touche(Qt::Key_Control);
    QTest::mouseClick(f->Image1, Qt::LeftButton, Qt::ControlModifier, QPoint(120, 130));
    touche(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(f->centre_x, 120);
    EXPECT_FALSE(f->choix_centre);
    EXPECT_EQ(clic(), 0);
}

TEST_F(Clavier, CtrlEEffaceEtArmeLeCentre)
{
    pixel() = marque;
    touche(Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    EXPECT_EQ(pixel(), 0xFF000000u);
    EXPECT_TRUE(f->choix_centre);
    EXPECT_EQ(f.ecran->Cursor(), crCross);
}

// Each command key through the key path, from the same start: a picture of
// one colour, three pictures in the history ring with the middle one shown,
// "peind j'usqu'à" selected, no centre choice, the help panel hidden.
TEST_F(Clavier, CommandesDuClavier)
{
    enum class TImage { intacte, effacee, premiere, troisieme, coloriee };
    struct TCas {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers m;
        const char* texte;
        TImage image;
        int clic;
        bool centre;
        bool aide;
        int slot;
    };
    const TCas cas[] = {
        {"E", Qt::Key_E, Qt::NoModifier, "e", TImage::effacee, 0, false, false, 1},
        {"MajE", Qt::Key_E, Qt::ShiftModifier, "E", TImage::effacee, 0, false, false, 1},
        {"P", Qt::Key_P, Qt::NoModifier, "p", TImage::intacte, 1, false, false, 1},
        {"C", Qt::Key_C, Qt::NoModifier, "c", TImage::intacte, 2, true, false, 1},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", TImage::intacte, 2, false, true, 1},
        {"FlecheGauche", Qt::Key_Left, Qt::NoModifier, "", TImage::premiere, 2, false, false, 0},
        {"F8", Qt::Key_F8, Qt::NoModifier, "", TImage::premiere, 2, false, false, 0},
        {"FlecheDroite", Qt::Key_Right, Qt::NoModifier, "", TImage::troisieme, 2, false, false, 2},
        {"F9", Qt::Key_F9, Qt::NoModifier, "", TImage::troisieme, 2, false, false, 2},
        // The colouring pushes its picture after the one shown.
        {"K", Qt::Key_K, Qt::NoModifier, "k", TImage::coloriee, 2, false, false, 2},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        num_histo = max_histo = -1;
        for (std::uint32_t p : {0xFF000001u, 0xFF000002u, 0xFF000003u}) {
            remplit(p);
            f->wb();
        }
        num_histo = 1;
        remplit(marque);
        f->RadioGroup_peindre_dessiner->SetItemIndex(2);
        f->Label1->SetCaption(QString());
        desarme_centre();
        f->Panel8->SetVisible(false);
        f->masquage_arme = true;

        touche(c.cle, c.m, QString::fromUtf8(c.texte));

        switch (c.image) {
        case TImage::intacte: EXPECT_EQ(pixel(), marque); break;
        case TImage::effacee: EXPECT_EQ(pixel(), 0xFF000000u); break;
        case TImage::premiere: EXPECT_EQ(pixel(), 0xFF000001u); break;
        case TImage::troisieme: EXPECT_EQ(pixel(), 0xFF000003u); break;
        case TImage::coloriee:
            EXPECT_NE(pixel(), marque);
            EXPECT_EQ(f->Label_y->Caption(), QStringLiteral("100 %"));
            break;
        }
        EXPECT_EQ(clic(), c.clic);
        EXPECT_EQ(f->choix_centre, c.centre);
        EXPECT_EQ(f.ecran->Cursor() == crCross, c.centre);
        EXPECT_EQ(f->Label1->Caption(), c.centre ? QStringLiteral("clik au centre") : QString());
        if (c.centre) {
            EXPECT_FALSE(f->masquage_arme);
        }
        EXPECT_EQ(f->Panel8->Visible(), c.aide);
        EXPECT_EQ(num_histo, c.slot);
        EXPECT_TRUE(f.messages->questions.isEmpty());
    }
}

// The help panel shown and hidden by each of its commands: F1 and the "Aide"
// button toggle it, Escape and "X" hide it. None asks to quit or touches the
// click action.
TEST_F(Clavier, AideMontreeEtCachee)
{
    enum class TCommande { F1, Echap, Aide, X };
    struct TCas {
        const char* nom;
        bool avant;
        TCommande commande;
        bool apres;
    };
    const TCas cas[] = {
        {"F1Montre", false, TCommande::F1, true},   {"F1Cache", true, TCommande::F1, false},
        {"EchapCache", true, TCommande::Echap, false}, {"AideMontre", false, TCommande::Aide, true},
        {"AideCache", true, TCommande::Aide, false}, {"XCache", true, TCommande::X, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->RadioGroup_peindre_dessiner->SetItemIndex(1);
        f->Panel8->SetVisible(c.avant);
        switch (c.commande) {
        case TCommande::F1: touche(Qt::Key_F1); break;
        case TCommande::Echap: touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); break;
        case TCommande::Aide: f->Panel12->Click(); break;
        case TCommande::X: f->SpeedButton_exit_help->click(); break;
        }
        EXPECT_EQ(f->Panel8->Visible(), c.apres);
        EXPECT_EQ(clic(), 1);
        EXPECT_TRUE(f.messages->questions.isEmpty());
    }
    EXPECT_EQ(f->Memo1->Lines().size(), 36);
}

// Keys that no row of the dispatcher answers, with the tool panel on screen.
TEST_F(Clavier, TouchesSansCommande)
{
    struct TCas {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers m;
        const char* texte;
    };
    const TCas cas[] = {
        {"PaveCinq", Qt::Key_5, Qt::KeypadModifier, "5"},
        {"PaveMoins", Qt::Key_Minus, Qt::KeypadModifier, "-"},
        {"PaveEntree", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {"F2", Qt::Key_F2, Qt::NoModifier, ""},
        {"F11", Qt::Key_F11, Qt::NoModifier, ""},
        {"Z", Qt::Key_Z, Qt::NoModifier, "z"},
        {"MajZ", Qt::Key_Z, Qt::ShiftModifier, "Z"},
        {"Haut", Qt::Key_Up, Qt::NoModifier, ""},
        {"Un", Qt::Key_1, Qt::NoModifier, "1"},
    };
    f->wb();
    pixel() = marque;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        touche(c.cle, c.m, QString::fromUtf8(c.texte));
        EXPECT_EQ(pixel(), marque);
        EXPECT_EQ(num_histo, 0);
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_FALSE(f->Panel8->Visible());
        EXPECT_EQ(clic(), 0);
        EXPECT_EQ(f->mode_crayon, pmCopy);
        EXPECT_FALSE(f->choix_centre);
        EXPECT_TRUE(f.messages->questions.isEmpty());
    }
}

// The trap holds the focus when space hides the panel: the command empties
// it, and the space does not land in it. The window holds the focus while
// the panel is away; the space that brings the panel back types nothing
// anywhere.
TEST_F(Clavier, EspaceCacheEtMontreLePanneau)
{
    active();
    f->Edit2->SetText(QStringLiteral("piège"));
    f->masquage_arme = true;
    ASSERT_TRUE(f->Edit2->hasFocus());
    touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_FALSE(f->Panel1->Visible());
    EXPECT_TRUE(f->Edit2->Text().isEmpty());
    EXPECT_FALSE(f->masquage_arme);
    EXPECT_EQ(QApplication::focusWidget(), f.fenetre.get());
    touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), top_menu);
    EXPECT_TRUE(f->Edit2->Text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.fenetre.get());
}

// Every character that chooses a pen mode, while the tool panel is out of
// sight; each one, and any other, is swallowed.
TEST_F(Clavier, CaracteresDesModesDeCrayon)
{
    cache_panneau();
    struct Rang {
        const char16_t* caracteres;
        TPenMode mode;
    };
    const Rang rangs[] = {
        {u"&1", pmCopy},         {u"\u00e92", pmMerge},       {u"\"3", pmMask},         {u"'4", pmMergeNotPen},
        {u"(5", pmXor},          {u"-6", pmBlack},            {u"\u00e87", pmWhite},     {u"_8", pmNop},
        {u"\u00e79", pmNot},     {u"\u00e00", pmNotCopy},     {u"qQ", pmMergePenNot},   {u"sS", pmMaskPenNot},
        {u"dD", pmMaskNotPen},   {u"fF", pmNotMerge},         {u"gG", pmNotMask},       {u"hH", pmNotXor},
    };
    for (int n = 1; n <= 16; ++n) {
        for (const char16_t* c = rangs[n - 1].caracteres; *c; ++c) {
            SCOPED_TRACE(QString(QChar(*c)).toStdString());
            f->ComboBox1->SetItemIndex(0);
            f->mode_crayon = n == 1 ? pmXor : pmCopy;
            f->masquage_arme = true;
            char16_t k = *c;
            f->FormKeyPress(f.fenetre.get(), k);
            EXPECT_EQ(k, 0);
            EXPECT_EQ(f->ComboBox1->ItemIndex(), n - 1);
            EXPECT_EQ(f->mode_crayon, rangs[n - 1].mode);
            EXPECT_EQ(f->Image1->Canvas().Pen.Mode, rangs[n - 1].mode);
            EXPECT_FALSE(f->masquage_arme);
        }
    }
    for (char16_t autre : {u'a', u'z', u'A', u'\x1b', u'\u20ac'}) {
        f->mode_crayon = pmXor;
        char16_t k = autre;
        f->FormKeyPress(f.fenetre.get(), k);
        EXPECT_EQ(k, 0);
        EXPECT_EQ(f->mode_crayon, pmXor);
    }
    char16_t carre = u'\u00b2';
    f->FormKeyPress(f.fenetre.get(), carre);
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f->mode_crayon, pmCopy);
}

// The keypad's characters type the mode's digit; its keys give no command.
TEST_F(Clavier, PaveNumeriqueSansLePanneau)
{
    cache_panneau();
    touche(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    EXPECT_EQ(f->mode_crayon, pmXor);
    touche(Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
    EXPECT_EQ(f->mode_crayon, pmBlack);
    EXPECT_FALSE(f->Panel1->Visible());
}

TEST_F(Clavier, AvecLePanneauALEcranLeCaractereVaAuControle)
{
    active();
    f->Edit2->SetText(QString());
    caractere(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(f->mode_crayon, pmCopy);
    EXPECT_EQ(f->Edit2->Text(), QStringLiteral("1"));
}

// Slid entirely below the screen's edge but still visible: out of sight for
// the characters, and space brings the panel home.
TEST_F(Clavier, PanneauGlisseSousLeBord)
{
    f->Panel1->SetAlign(alNone);
    f->Panel1->SetTop(f.ecran->Height());
    // A field out of sight holds no key, had it kept the focus.
    f->Edit5->setFocus();
    caractere(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(f->mode_crayon, pmXor);
    touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), top_menu);
}

TEST_F(Clavier, EpaisseurParWEtX)
{
    struct TCas {
        const char* avant;
        int cle;
        const char* texte;
        const char* apres;
    };
    const TCas cas[] = {
        {"3", Qt::Key_X, "X", "1"},    {"1", Qt::Key_W, "W", "5"},
        {"100", Qt::Key_W, "w", "104"}, {"9", Qt::Key_X, "x", "5"},
        {"4", Qt::Key_X, "x", "1"},    {"2147483646", Qt::Key_W, "w", "2147483647"},
    };
    cache_panneau();
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.avant + std::string(" ") + c.texte);
        f->Edit3->SetText(QString::fromLatin1(c.avant));
        caractere(c.cle, QString::fromLatin1(c.texte));
        EXPECT_EQ(f->Edit3->Text(), QString::fromLatin1(c.apres));
    }
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

TEST_F(Clavier, EpaisseurIllisible)
{
    cache_panneau();
    f->Edit3->SetText(QStringLiteral("abc"));
    caractere(Qt::Key_W, QStringLiteral("w"));
    EXPECT_EQ(f.messages->erreurs, QStringList{QStringLiteral("'abc' n'est pas une valeur entière correcte.")});
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("abc"));
}

// The number fields take no space, typed straight into them.
TEST_F(Clavier, LesChampsNombreAvalentLEspace)
{
    f->Edit5->SetText(QStringLiteral("975"));
    f->Edit5->setCursorPosition(3);
    QTest::keyClick(f->Edit5, Qt::Key_Space);
    EXPECT_EQ(f->Edit5->Text(), QStringLiteral("975"));
    QTest::keyClick(f->Edit5, Qt::Key_0);
    EXPECT_EQ(f->Edit5->Text(), QStringLiteral("9750"));
    for (TEdit* e : {f->Edit1, f->Edit3, f->Edit4, f->Edit6, f->Edit7}) {
        char16_t k = u' ';
        ASSERT_TRUE(e->OnKeyPress);
        e->OnKeyPress(e, k);
        EXPECT_EQ(k, 0);
    }
}

// Each panel that hides while it holds the keyboard focus hands it to the
// window, not to the next control: the help text would take the keys typed
// next, the "dessiner" button would take the arrows (and the left arrow would
// select "peind j'usqu'à" with its cascade).
TEST_F(Clavier, FocusApresChaqueMasquage)
{
    enum class TAction { Espace, E, New, Echap, F1, Aide, X };
    struct TCas {
        const char* nom;
        bool dans_l_aide;  // the help text holds the focus, else the trap
        TAction action;
    };
    const TCas cas[] = {
        {"EspaceAvecLAideOuverte", false, TAction::Espace},
        {"EAvecLAideOuverte", false, TAction::E},
        {"NewAvecLAideOuverte", false, TAction::New},
        {"EchapDansLAide", true, TAction::Echap},
        {"F1DansLAide", true, TAction::F1},
        {"BoutonAideDansLAide", true, TAction::Aide},
        {"XDansLAide", true, TAction::X},
    };
    active();
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!f->Panel1->Visible())
            f->bascule_menu();
        f->Panel8->SetVisible(true);
        f->RadioGroup_peindre_dessiner->SetItemIndex(0);
        f->Memo1->SetLines({QStringLiteral("aide")});
        (c.dans_l_aide ? static_cast<QWidget*>(f->Memo1) : f->Edit2)->setFocus();
        ASSERT_TRUE(f->Memo1->hasFocus() || f->Edit2->hasFocus());

        switch (c.action) {
        case TAction::Espace: touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")); break;
        case TAction::E: touche(Qt::Key_E, Qt::NoModifier, QStringLiteral("e")); break;
        case TAction::New: f->Panel2->Click(); break;
        case TAction::Echap: touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); break;
        case TAction::F1: touche(Qt::Key_F1); break;
        case TAction::Aide: f->Panel12->Click(); break;
        case TAction::X: f->SpeedButton_exit_help->click(); break;
        }

        EXPECT_EQ(QApplication::focusWidget(), f.fenetre.get());
        touche(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        touche(Qt::Key_Left);
        EXPECT_EQ(f->Memo1->Lines(), QStringList{QStringLiteral("aide")});
        EXPECT_EQ(clic(), 0);
    }
}

// While the generic name is typed, its keys edit the name and nothing else:
// letters that are commands, space, the arrows, Home, End, Backspace and
// Delete. The function keys and Escape keep their commands; Return and a
// press on the picture give the keys back to the commands.
TEST_F(Clavier, SaisieDuNomGenerique)
{
    active();
    f->wb();
    remplit(marque);
    const int slot = num_histo;
    f->Edit_nom_generique->SetText(QString());
    f->Edit_nom_generique->setFocus();
    for (QChar ch : QStringLiteral("image kpc")) {
        const int cle = ch == QLatin1Char(' ') ? int(Qt::Key_Space) : Qt::Key_A + (ch.unicode() - u'a');
        touche(cle, Qt::NoModifier, QString(ch));
    }
    for (int cle : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right,
                    Qt::Key_Left, Qt::Key_Left})
        touche(cle, Qt::NoModifier, cle == Qt::Key_Backspace ? QStringLiteral("\b") : cle == Qt::Key_Delete ? QStringLiteral("\x7f") : QString());
    touche(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));

    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("mage xkp"));
    EXPECT_EQ(pixel(), marque);
    EXPECT_EQ(num_histo, slot);
    EXPECT_EQ(f->Label_y->Caption(), QStringLiteral("Y"));
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(clic(), 0);
    EXPECT_FALSE(f->choix_centre);

    touche(Qt::Key_F1);
    EXPECT_TRUE(f->Panel8->Visible());
    touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(f->Panel8->Visible());
    EXPECT_TRUE(f.messages->questions.isEmpty());
    EXPECT_TRUE(f->Edit_nom_generique->hasFocus());

    touche(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(f->Edit2->hasFocus());
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("mage xkp"));
    f->Edit_nom_generique->setFocus();
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(f->Edit2->hasFocus());
}

// A number field clicked to type in it holds the keyboard as the name field
// does, with a line open and random thickness on: "1e3" does not erase the
// picture at its e, "abc" does not arm the centre, space does not hide the
// panel and the digits after it choose no pen mode; the arrows, Home, End,
// Backspace and Delete edit the field. Only Edit5 takes typing; the others
// are read-only and keep their text. F1 and Escape keep their commands;
// Return, or a press on the picture, give the keys back.
TEST_F(Clavier, UnChampNombreGardeSesTouches)
{
    active();
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    f->CheckBox_epaisseur->SetChecked(true);
    f->Image1->OnMouseDown(f->Image1, mbLeft, {.Left = true}, 300, 200);
    f->Image1->OnMouseUp(f->Image1, mbLeft, {}, 300, 200);
    f->Image1->OnMouseMove(f->Image1, {}, 360, 240);
    ASSERT_TRUE(f->elastique.has_value());
    // The pointer leaves the picture for the panel.
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(f->Image1, &sortie);
    const TBitmap avant = image();
    const int slot = num_histo;
    f.souris->deplacements.clear();
    f->Edit5->SetText(QStringLiteral("975"));
    // The read-only fields end as they were.
    const struct {
        TEdit* champ;
        const char* apres;
    } cas[] = {{f->Edit1, nullptr}, {f->Edit3, nullptr}, {f->Edit4, nullptr},
               {f->Edit5, "751e3ab12"}, {f->Edit6, nullptr}, {f->Edit7, nullptr}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ->Text().toStdString());
        const QString apres = c.apres ? QString::fromLatin1(c.apres) : c.champ->Text();
        QTest::mouseClick(c.champ, Qt::LeftButton);
        ASSERT_TRUE(c.champ->hasFocus());
        touche(Qt::Key_End);
        for (QChar ch : QStringLiteral("1e3 abc")) {
            const int cle = ch.isDigit() ? Qt::Key_0 + (ch.unicode() - u'0')
                            : ch == QLatin1Char(' ') ? int(Qt::Key_Space) : Qt::Key_A + (ch.unicode() - u'a');
            touche(cle, Qt::NoModifier, QString(ch));
        }
        touche(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        touche(Qt::Key_Home);
        touche(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        touche(Qt::Key_Right);
        touche(Qt::Key_Left);
        touche(Qt::Key_End);
        touche(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        touche(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));

        EXPECT_EQ(c.champ->Text(), apres);
        EXPECT_TRUE(c.champ->hasFocus());
        EXPECT_EQ(std::memcmp(image().data(), avant.data(), sizeof(std::uint32_t) * avant.Width() * avant.Height()), 0);
        EXPECT_EQ(num_histo, slot);
        EXPECT_TRUE(f.souris->deplacements.empty());
        EXPECT_FALSE(f->choix_centre);
        EXPECT_NE(f.ecran->Cursor(), crCross);
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_EQ(f->mode_crayon, pmCopy);
        EXPECT_EQ(clic(), 0);
        EXPECT_TRUE(f->ligne_en_cours);

        touche(Qt::Key_F1);
        EXPECT_TRUE(f->Panel8->Visible());
        touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        EXPECT_FALSE(f->Panel8->Visible());
        EXPECT_TRUE(c.champ->hasFocus());
        touche(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_TRUE(f->Edit2->hasFocus());
    }
    EXPECT_TRUE(f.messages->questions.isEmpty());
    EXPECT_TRUE(f.messages->erreurs.isEmpty());

    // Back over the picture, the band follows the pointer again; a press
    // there ends the typing too.
    f->Edit5->SetText(QStringLiteral("975"));
    f->Image1->OnMouseMove(f->Image1, {}, 370, 250);
    EXPECT_TRUE(f->elastique.has_value());
    QTest::mouseClick(f->Edit5, Qt::LeftButton);
    ASSERT_TRUE(f->Edit5->hasFocus());
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(370, 250));
    EXPECT_TRUE(f->Edit2->hasFocus());
}

// A field reached without the pointer leaving the picture: the band of the
// open line goes before a typed number changes what it is drawn with, and
// comes back with the next movement, drawn with the new number; a cancel
// then leaves the picture as it was before the line.
TEST_F(Clavier, UnNombreTapeNeLaissePasLaBande)
{
    active();
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    f->Edit1->SetText(QStringLiteral("6"));
    f->CheckBox_spirale->SetChecked(true);
    f->Edit4->SetText(QStringLiteral("2"));
    const TBitmap avant = image();
    f->Image1->OnMouseDown(f->Image1, mbLeft, {.Left = true}, 500, 200);
    f->Image1->OnMouseUp(f->Image1, mbLeft, {}, 500, 200);
    f->Image1->OnMouseMove(f->Image1, {}, 560, 240);
    ASSERT_TRUE(f->elastique.has_value());
    f->Edit5->setFocus(Qt::TabFocusReason);
    touche(Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        touche(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    for (int cle : {Qt::Key_8, Qt::Key_0, Qt::Key_0})
        touche(cle, Qt::NoModifier, QString(QChar(u'0' + (cle - Qt::Key_0))));
    ASSERT_EQ(f->Edit5->Text(), QStringLiteral("800"));
    f->Image1->OnMouseMove(f->Image1, {}, 565, 245);
    EXPECT_TRUE(f->elastique.has_value());
    f->Image1->OnMouseDown(f->Image1, mbMiddle, {.Middle = true}, 565, 245);
    f->Image1->OnMouseUp(f->Image1, mbMiddle, {}, 565, 245);
    EXPECT_EQ(std::memcmp(image().data(), avant.data(), sizeof(std::uint32_t) * avant.Width() * avant.Height()), 0);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// The auto-hide waits while a field is typed in (the name, or a number), so
// that the field stays in sight with the keys it takes; once the typing
// ends, the slide goes on.
TEST_F(Clavier, LePanneauAttendLaFinDeLaSaisieDuNom)
{
    active();
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    for (auto [champ, tape] : {std::pair{f->Edit_nom_generique, "e "}, std::pair{f->Edit5, "e"}}) {
        SCOPED_TRACE(tape);
        f->Panel1->SetTop(top_menu);
        f->FormMouseDown(f->Image1, mbLeft, {}, 100, 100);
        f->FormMouseUp(f->Image1, mbLeft, {}, 100, 100);
        ASSERT_TRUE(f->masquage_arme);
        f->Timer1Timer(f->Timer1.qt());
        for (int i = 0; i < 10; ++i)
            f->Timer2Timer(f->Timer2.qt());
        ASSERT_EQ(f->Panel1->Top(), top_menu + 10);
        champ->SetText(QString());
        champ->setFocus();
        for (int i = 0; i < 200; ++i)
            f->Timer2Timer(f->Timer2.qt());
        EXPECT_EQ(f->Panel1->Top(), top_menu + 10);
        touche(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
        touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(champ->Text(), QString::fromLatin1(tape));
        EXPECT_TRUE(f->masquage_en_cours);

        touche(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        f->Timer2Timer(f->Timer2.qt());
        EXPECT_EQ(f->Panel1->Top(), top_menu + 11);
    }
}

// The colouring throws away the keys typed while it ran, its own K's
// character too: nothing lands in the focused field.
TEST_F(Clavier, LeCaractereDuKEstJete)
{
    active();
    const QString piege = f->Edit2->Text();
    const int slot = num_histo;
    touche(Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    EXPECT_EQ(num_histo, slot + 1);
    EXPECT_EQ(f->Edit2->Text(), piege);
}

// P ends a pending line: its band goes by the record of its drawing, even
// where the thickness it was drawn with can no longer be read, so no box
// shows; the key's character still goes to the character handler, which
// swallows it while the tool panel is out of sight: the help text, which has
// the focus, gets nothing.
TEST_F(Clavier, PFinitLaLigneSansBoiteEtGardeLeTraitementDuCaractere)
{
    active();
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    const TBitmap avant = f->Image1->Bitmap();
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(f->Image1, QPoint(150, 120));
    ASSERT_TRUE(f->elastique);
    f->Panel8->SetVisible(true);
    f->Memo1->SetLines({QStringLiteral("aide")});
    f->Memo1->setFocus();
    cache_panneau();
    f->Edit3->SetText(QStringLiteral("abc"));
    touche(Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    EXPECT_EQ(f.messages->erreurs, QStringList{});
    EXPECT_FALSE(f->ligne_en_cours);
    EXPECT_EQ(std::memcmp(avant.data(), f->Image1->Bitmap().data(), sizeof(std::uint32_t) * avant.Width() * avant.Height()), 0);
    EXPECT_EQ(f->Memo1->Lines(), QStringList{QStringLiteral("aide")});
}

}  // namespace
