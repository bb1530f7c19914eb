// Keys sent the way the window system sends them: to the window, seen by the
// window's key preview first, then by the focused control.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>

#include <algorithm>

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
    std::uint32_t& pixel() { return image().ScanLine(10)[10]; }
    int clic() { return f->RadioGroup_peindre_dessiner->ItemIndex(); }
    void desarme_centre()
    {
        f->choix_centre = false;
        f.ecran->SetCursor(crDefault);
    }

    FenetreDeTest f;
};

TEST_F(Clavier, EchapAvecLAideOuverteLaFermeSeulement)
{
    f->Panel8->SetVisible(true);
    touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(f->Panel8->Visible());
    EXPECT_TRUE(f.messages->questions.isEmpty());
}

// Answered No: nothing changes but the settings, which the window's return
// to the front reads again from the (missing) parameter file.
TEST_F(Clavier, EchapSansAideDemandeAQuitter)
{
    f->Edit3->SetText(QStringLiteral("55"));
    pixel() = marque;
    touche(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
    ASSERT_FALSE(f.souris->deplacements.empty());
    EXPECT_EQ(f.souris->deplacements.back(), (TPoint{1366 / 2 - 50, 768 / 2}));
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("10"));
    EXPECT_EQ(pixel(), marque);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_FALSE(QFile::exists(f.dossier.path() + QStringLiteral("/trazel.prm")));
}

TEST_F(Clavier, EAvecOuSansMajFaitUneNouvelleImage)
{
    for (Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(int(m));
        pixel() = marque;
        caractere(Qt::Key_E, m == Qt::NoModifier ? QStringLiteral("e") : QStringLiteral("E"), m);
        EXPECT_EQ(pixel(), 0xFF000000u);
    }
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
        {"CtrlZ", Qt::Key_Z, Qt::ControlModifier, "\x1a", true},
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

TEST_F(Clavier, CtrlEEffaceEtArmeLeCentre)
{
    pixel() = marque;
    touche(Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    EXPECT_EQ(pixel(), 0xFF000000u);
    EXPECT_TRUE(f->choix_centre);
    EXPECT_EQ(f.ecran->Cursor(), crCross);
}

TEST_F(Clavier, PEtC)
{
    caractere(Qt::Key_P, QStringLiteral("p"));
    EXPECT_EQ(clic(), 1);
    f->masquage_arme = true;
    caractere(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(f->Label1->Caption(), QStringLiteral("clik au centre"));
    EXPECT_TRUE(f->choix_centre);
    EXPECT_EQ(f.ecran->Cursor(), crCross);
    EXPECT_FALSE(f->masquage_arme);
}

TEST_F(Clavier, F1MontreEtCacheLAideSansToucherAuClic)
{
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    touche(Qt::Key_F1);
    EXPECT_TRUE(f->Panel8->Visible());
    touche(Qt::Key_F1);
    EXPECT_FALSE(f->Panel8->Visible());
    EXPECT_EQ(clic(), 1);
}

TEST_F(Clavier, RetourEtAvanceDansLHistorique)
{
    for (std::uint32_t p : {0xFF000001u, 0xFF000002u, 0xFF000003u}) {
        std::fill(image().data(), image().data() + image().Width() * image().Height(), p);
        f->wb();
    }
    struct TCas {
        int cle;
        int slot;
    };
    for (TCas c : {TCas{Qt::Key_Left, 1}, TCas{Qt::Key_F8, 0}, TCas{Qt::Key_Right, 1}, TCas{Qt::Key_F9, 2}}) {
        SCOPED_TRACE(c.cle);
        touche(c.cle);
        EXPECT_EQ(num_histo, c.slot);
        EXPECT_EQ(pixel(), 0xFF000001u + c.slot);
    }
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

TEST_F(Clavier, EspaceCacheEtMontreLePanneau)
{
    f->Edit2->SetText(QStringLiteral("piège"));
    f->masquage_arme = true;
    touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_FALSE(f->Panel1->Visible());
    EXPECT_TRUE(f->Edit2->Text().isEmpty());  // the space itself was swallowed
    EXPECT_FALSE(f->masquage_arme);
    touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_EQ(f->Panel1->Top(), top_menu);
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

}  // namespace
