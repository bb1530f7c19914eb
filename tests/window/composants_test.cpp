// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "fenetre.h"
#include "widgets/choix.h"
#include "widgets/garde.h"
#include "widgets/minuterie.h"
#include "widgets/panneau.h"
#include "widgets/saisie.h"
#include "widgets/touches.h"

namespace {

struct IndexDemande {
    int demande;
    int obtenu;
    int clics;
};

// Three items, "b" selected: what a program-set index becomes and how many
// times OnClick runs (never for a cleared group: no item becomes checked).
class IndexDuGroupe : public ::testing::TestWithParam<IndexDemande> {};

TEST_P(IndexDuGroupe, BorneEtNeDeclencheQueSurChangement)
{
    const IndexDemande c = GetParam();
    QWidget parent;
    TRadioGroup g(&parent);
    g.SetBounds(0, 0, 100, 80);
    g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    g.SetItemIndex(1);
    int clics = 0;
    g.OnClick = [&](TObject*) { ++clics; };
    g.SetItemIndex(c.demande);
    EXPECT_EQ(g.ItemIndex(), c.obtenu);
    EXPECT_EQ(clics, c.clics);
}

INSTANTIATE_TEST_SUITE_P(Valeurs, IndexDuGroupe,
                         ::testing::Values(IndexDemande{1, 1, 0}, IndexDemande{2, 2, 1}, IndexDemande{0, 0, 1},
                                           IndexDemande{-1, -1, 0}, IndexDemande{-5, -1, 0}, IndexDemande{9, 2, 1}),
                         [](const auto& info) {
                             const int d = info.param.demande;
                             return (d < 0 ? "Moins" + std::to_string(-d) : "Index" + std::to_string(d));
                         });

TEST(Composants, ClicUtilisateurSurLeGroupeDeclencheUneFois)
{
    QWidget parent;
    TRadioGroup g(&parent);
    g.SetBounds(0, 0, 100, 80);
    g.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    g.SetItemIndex(0);
    int clics = 0;
    g.OnClick = [&](TObject*) { ++clics; };
    parent.show();
    auto boutons = g.findChildren<QRadioButton*>();
    ASSERT_EQ(boutons.size(), 2);
    const QPoint rond(6, boutons[1]->height() / 2);
    QTest::mouseClick(boutons[1], Qt::LeftButton, {}, rond);
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_EQ(clics, 1);
    QTest::mouseClick(boutons[1], Qt::LeftButton, {}, rond);
    EXPECT_EQ(clics, 1);
    // Past the text, the row still belongs to its item.
    QTest::mouseClick(boutons[0], Qt::LeftButton, {}, QPoint(boutons[0]->width() - 2, boutons[0]->height() / 2));
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_EQ(clics, 2);
}

// OnChanging sees the old item still selected and is told the new one; when
// it fails, the old item stays selected, for the program and for the user.
TEST(Composants, AvantLeChangementDuGroupe)
{
    QWidget parent;
    TRadioGroup g(&parent);
    g.SetBounds(0, 0, 100, 80);
    g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    g.SetItemIndex(0);
    std::vector<std::pair<int, int>> vus;  // (selected then, item asked)
    bool refuse = false;
    g.OnChanging = [&](TObject*, int nouveau) {
        vus.emplace_back(g.ItemIndex(), nouveau);
        if (refuse)
            throw std::runtime_error("non");
    };
    parent.show();
    g.SetItemIndex(2);
    g.SetItemIndex(2);
    EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{0, 2}}));

    refuse = true;
    EXPECT_THROW(g.SetItemIndex(1), std::runtime_error);
    EXPECT_EQ(g.ItemIndex(), 2);
    const auto boutons = g.findChildren<QRadioButton*>();
    ASSERT_EQ(boutons.size(), 3);
    QTest::mouseClick(boutons[0], Qt::LeftButton, {}, QPoint(6, boutons[0]->height() / 2));
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_TRUE(boutons[2]->isChecked());
    EXPECT_FALSE(boutons[0]->isChecked());
    EXPECT_EQ(vus.size(), 3u);
}

// The arrow keys go round the group at its ends, each move one click.
TEST(Composants, FlechesFontLeTourDuGroupe)
{
    QWidget parent;
    TRadioGroup g(&parent);
    g.SetBounds(0, 0, 100, 80);
    g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    g.SetItemIndex(2);
    int clics = 0;
    g.OnClick = [&](TObject*) { ++clics; };
    parent.show();
    const auto boutons = g.findChildren<QRadioButton*>();
    ASSERT_EQ(boutons.size(), 3);
    QTest::keyClick(boutons[2], Qt::Key_Down);
    EXPECT_EQ(g.ItemIndex(), 0);
    QTest::keyClick(boutons[0], Qt::Key_Left);
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_EQ(clics, 2);
}

// A double-click on a panel button is one click, then a press that is not one.
TEST(Composants, DoubleClicSurUnBoutonPanneauNeCompteQuUneFois)
{
    QWidget parent;
    TPanel b(&parent);
    b.SetBounds(0, 0, 60, 25);
    int clics = 0;
    b.OnClick = [&](TObject*) { ++clics; };
    parent.show();
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clics, 1);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clics, 2);
}

TEST(Composants, CaseACocherDeclencheSurChangementSeulement)
{
    QWidget parent;
    TCheckBox c(&parent);
    int clics = 0;
    c.OnClick = [&](TObject*) { ++clics; };
    c.SetChecked(false);
    EXPECT_EQ(clics, 0);
    c.SetChecked(true);
    c.SetChecked(true);
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(c.Checked());
}

TEST(Composants, UnGestionnaireQuiEchoueRemonteAuProgrammeQuiAChoisi)
{
    QWidget parent;
    TCheckBox c(&parent);
    c.OnClick = [](TObject*) { throw std::runtime_error("non"); };
    EXPECT_THROW(c.SetChecked(true), std::runtime_error);
}

TEST(Composants, ListeDeroulanteChoisieParLeProgrammeSansGestionnaire)
{
    QWidget parent;
    TComboBox c(&parent);
    c.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    int clics = 0;
    c.OnClick = [&](TObject*) { ++clics; };
    c.SetItemIndex(1);
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(clics, 0);
    c.Choisit(0);
    EXPECT_EQ(clics, 1);
}

struct Pas {
    const char* nom;
    const char* texte;
    TUDBtnType bouton;
    int min, max;
    const char* attendu;
};

class FlechesDuChamp : public ::testing::TestWithParam<Pas> {};

// The step starts from what the field shows when it is a number within the
// range, and from the stored position (5 here) otherwise.
TEST_P(FlechesDuChamp, PartentDuNombreEcrit)
{
    const Pas c = GetParam();
    QWidget parent;
    TEdit e(&parent);
    TUpDown u(&parent);
    u.SetSeparateurMilliers(QStringLiteral("\u00A0"));
    u.SetRange(c.min, c.max);
    u.SetAssociate(&e);
    u.SetPosition(5);
    e.SetText(QString::fromUtf8(c.texte));
    u.Click(c.bouton);
    EXPECT_EQ(e.Text(), QString::fromUtf8(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FlechesDuChamp,
    ::testing::Values(Pas{"DixMonte", "10", btNext, 0, 100, "11"}, Pas{"DixDescend", "10", btPrev, 0, 100, "9"},
                      Pas{"MaxReste", "100", btNext, 0, 100, "100"}, Pas{"MinReste", "0", btPrev, 0, 100, "0"},
                      Pas{"AuDessusDuMaxPartDeLaPosition", "102", btNext, 1, 100, "6"},
                      Pas{"SousLeMinPartDeLaPosition", "0", btPrev, 1, 100, "4"},
                      Pas{"MilleSansSeparateur", "999", btNext, 10, 1000, "1000"},
                      Pas{"DepuisMille", "1\u00A0000", btPrev, 10, 1000, "999"},
                      Pas{"TexteIlliblePartDeLaPosition", "abc", btNext, 0, 100, "6"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Composants, FlechesPeuventEtreRefusees)
{
    QWidget parent;
    TEdit e(&parent);
    TUpDown u(&parent);
    u.SetRange(0, 100);
    u.SetAssociate(&e);
    e.SetText(QStringLiteral("4"));
    u.OnChanging = [&](TObject*, bool& permis) {
        EXPECT_EQ(e.Text(), QStringLiteral("4"));
        permis = false;
    };
    u.Click(btNext);
    EXPECT_EQ(e.Text(), QStringLiteral("4"));
}

// The field's Up and Down keys step its arrows as clicks do.
TEST(Composants, FlechesDuClavierDansLeChamp)
{
    QWidget parent;
    TEdit e(&parent);
    TUpDown u(&parent);
    u.SetRange(0, 100);
    u.SetAssociate(&e);
    e.SetText(QStringLiteral("4"));
    int clics = 0;
    u.OnClick = [&](TObject*, TUDBtnType) { ++clics; };
    QTest::keyClick(&e, Qt::Key_Up);
    EXPECT_EQ(e.Text(), QStringLiteral("5"));
    QTest::keyClick(&e, Qt::Key_Down);
    QTest::keyClick(&e, Qt::Key_Down);
    EXPECT_EQ(e.Text(), QStringLiteral("3"));
    EXPECT_EQ(clics, 3);
}

TEST(Composants, MinuterieGardeSonCoursPourLeMemeIntervalle)
{
    TTimer t;
    t.SetInterval(10000);
    QTest::qWait(20);
    const int reste = t.qt()->remainingTime();
    ASSERT_LT(reste, 10000);
    // A restart would start the 10 s over.
    t.SetInterval(10000);
    EXPECT_LE(t.qt()->remainingTime(), reste);
    t.SetInterval(20);
    EXPECT_EQ(t.Interval(), 20);
    EXPECT_LE(t.qt()->remainingTime(), 20);
}

}  // namespace

namespace {

struct Touche {
    const char* nom;
    int cle;
    Qt::KeyboardModifiers modificateurs;
    const char* texte;
    WORD code;
    char16_t caractere;
};

class CodesDesTouches : public ::testing::TestWithParam<Touche> {};

TEST_P(CodesDesTouches, CodeVirtuelEtCaractere)
{
    const Touche t = GetParam();
    const QKeyEvent e(QEvent::KeyPress, t.cle, t.modificateurs, QString::fromUtf8(t.texte));
    EXPECT_EQ(code_touche(e), t.code);
    EXPECT_EQ(caractere_touche(e), t.caractere);
}

INSTANTIATE_TEST_SUITE_P(
    Clavier, CodesDesTouches,
    ::testing::Values(Touche{"F1", Qt::Key_F1, Qt::NoModifier, "", 112, 0},
                      Touche{"F8", Qt::Key_F8, Qt::NoModifier, "", 119, 0},
                      Touche{"F9", Qt::Key_F9, Qt::NoModifier, "", 120, 0},
                      Touche{"F12", Qt::Key_F12, Qt::NoModifier, "", 123, 0},
                      Touche{"Echap", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
                      Touche{"Espace", Qt::Key_Space, Qt::NoModifier, " ", 32, u' '},
                      Touche{"E", Qt::Key_E, Qt::NoModifier, "e", 69, u'e'},
                      Touche{"MajE", Qt::Key_E, Qt::ShiftModifier, "E", 69, u'E'},
                      Touche{"CtrlE", Qt::Key_E, Qt::ControlModifier, "\x05", 69, 5},
                      // Alt, or Ctrl with a key that has no control character, types nothing.
                      Touche{"AltQ", Qt::Key_Q, Qt::AltModifier, "q", 81, 0},
                      Touche{"CtrlUn", Qt::Key_1, Qt::ControlModifier, "1", 49, 0},
                      Touche{"CtrlPerluete", Qt::Key_Ampersand, Qt::ControlModifier, "&", 0, 0},
                      Touche{"MajK", Qt::Key_K, Qt::ShiftModifier, "K", 75, u'K'},
                      Touche{"Un", Qt::Key_1, Qt::NoModifier, "1", 49, u'1'},
                      Touche{"Zero", Qt::Key_0, Qt::ShiftModifier, "0", 48, u'0'},
                      Touche{"FlecheGauche", Qt::Key_Left, Qt::NoModifier, "", 37, 0},
                      Touche{"FlecheDroite", Qt::Key_Right, Qt::NoModifier, "", 39, 0},
                      // Keypad 4 and 6 without Num Lock are arrows, as on the usual keyboard.
                      Touche{"PaveGaucheSansVerrou", Qt::Key_Left, Qt::KeypadModifier, "", 37, 0},
                      Touche{"PaveZero", Qt::Key_0, Qt::KeypadModifier, "0", 96, u'0'},
                      Touche{"PaveCinq", Qt::Key_5, Qt::KeypadModifier, "5", 101, u'5'},
                      Touche{"PaveNeuf", Qt::Key_9, Qt::KeypadModifier, "9", 105, u'9'},
                      Touche{"PaveMoins", Qt::Key_Minus, Qt::KeypadModifier, "-", 109, u'-'},
                      Touche{"PaveCinqSansVerrou", Qt::Key_Clear, Qt::KeypadModifier, "", 12, 0},
                      Touche{"Ctrl", Qt::Key_Control, Qt::NoModifier, "", 17, 0},
                      Touche{"AltGr", Qt::Key_AltGr, Qt::GroupSwitchModifier, "", 18, 0},
                      Touche{"AltGrE", 0x20AC, Qt::GroupSwitchModifier, "€", 0, u'€'},
                      // The French keyboard's top row types symbols and accented letters.
                      Touche{"Perluete", Qt::Key_Ampersand, Qt::NoModifier, "&", 0, u'&'},
                      Touche{"ECedille", Qt::Key_Eacute, Qt::NoModifier, "é", 0, u'é'},
                      Touche{"Carre", Qt::Key_twosuperior, Qt::NoModifier, "²", 0, u'²'}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
