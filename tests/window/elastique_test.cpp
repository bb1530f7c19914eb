// SPDX-License-Identifier: GPL-3.0-or-later
// The band of an open line across changes of what it is drawn with: the
// settings on the tool panel (the pointer leaves the picture to reach them),
// keys and a new centre. The band then follows the new settings, and a
// cancel leaves the picture as it was before the line: never a band drawn
// one way and erased another.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QWindow>

#include <cstring>
#include <functional>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "widgets/chemins.h"

namespace {

constexpr int L = 600, H = 500;

class Elastique : public ::testing::Test {
public:
    Elastique() : f(L, H)
    {
        f.montre();
        f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie"
        f->coul_crayon = RGB(90, 200, 30);
        f->Edit1->SetText(QStringLiteral("6"));
        f->Edit3->SetText(QStringLiteral("3"));
        f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    }

    void touche(int cle, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texte = {})
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    void clic(TMouseButton b, int x, int y)
    {
        const TShiftState tenu{.Left = b == mbLeft, .Right = b == mbRight, .Middle = b == mbMiddle};
        f->Image1->OnMouseDown(f->Image1, b, tenu, x, y);
        f->Image1->OnMouseUp(f->Image1, b, {}, x, y);
    }
    void bouge(int x, int y) { f->Image1->OnMouseMove(f->Image1, {}, x, y); }
    void quitte_image()
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(f->Image1, &e);
    }
    TBitmap& image() { return f->Image1->Bitmap(); }
    static bool pareilles(const TBitmap& a, const TBitmap& b)
    {
        return a.Width() == b.Width() && a.Height() == b.Height()
            && std::memcmp(a.data(), b.data(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
    }

    FenetreDeTest f;
};

struct Changement {
    const char* nom;
    bool par_le_panneau;  // the pointer goes to the panel and back
    std::function<void(Elastique&, FenetreDeTest&)> change;
};

TEST_F(Elastique, SuitLesReglagesChangesPendantLaLigne)
{
    const Changement cas[] = {
        {"symetrie unique", true, [](Elastique&, FenetreDeTest& f) { f->RadioGroup_symetrie->SetItemIndex(4); }},
        {"vitrail", true, [](Elastique&, FenetreDeTest& f) { f->RadioGroup_symetrie->SetItemIndex(1); }},
        {"petales", true, [](Elastique&, FenetreDeTest& f) { f->Edit1->SetText(QStringLiteral("11")); }},
        {"spirale", true, [](Elastique&, FenetreDeTest& f) { f->CheckBox_spirale->SetChecked(true); }},
        {"epaisseur", true, [](Elastique&, FenetreDeTest& f) { f->Edit3->SetText(QStringLiteral("9")); }},
        {"clones", true, [](Elastique&, FenetreDeTest& f) { f->Edit6->SetText(QStringLiteral("3")); }},
        {"ombre", true, [](Elastique&, FenetreDeTest& f) { f->CheckBox_ombre_1->SetChecked(true); }},
        {"couleur du crayon", true, [](Elastique&, FenetreDeTest& f) { f->coul_crayon = RGB(200, 40, 160); }},
        {"W, panneau cache", false,
         [](Elastique& t, FenetreDeTest&) {
             t.touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             t.touche(Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
         }},
        {"C puis le nouveau centre", false,
         [](Elastique& t, FenetreDeTest&) {
             t.touche(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
             t.clic(mbLeft, 200, 300);
         }},
        {"F4", false, [](Elastique& t, FenetreDeTest&) { t.touche(Qt::Key_F4); }},
    };
    for (const Changement& c : cas) {
        SCOPED_TRACE(c.nom);
        const TBitmap avant = image();
        clic(mbLeft, 350, 200);
        bouge(380, 230);
        bouge(400, 180);
        ASSERT_TRUE(f->elastique.has_value());
        const TBitmap avec_la_bande = image();
        if (c.par_le_panneau) {
            quitte_image();
            EXPECT_TRUE(pareilles(image(), avant)) << "the band goes with the pointer";
        }
        c.change(*this, f);
        ASSERT_TRUE(f->ligne_en_cours);
        bouge(410, 190);
        const TBitmap suivie = image();
        EXPECT_FALSE(pareilles(suivie, avec_la_bande));
        clic(mbMiddle, 410, 190);
        EXPECT_TRUE(pareilles(image(), avant)) << "a cancel leaves no band";

        // The band drawn afresh with the new settings is the one that followed.
        clic(mbLeft, 350, 200);
        bouge(410, 190);
        EXPECT_TRUE(pareilles(image(), suivie));
        clic(mbMiddle, 410, 190);
        EXPECT_TRUE(pareilles(image(), avant));

        // The settings of the fixture for the next row.
        if (!f->Panel1->Visible())
            touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        f->RadioGroup_symetrie->SetItemIndex(0);
        f->Edit1->SetText(QStringLiteral("6"));
        f->CheckBox_spirale->SetChecked(false);
        f->Edit3->SetText(QStringLiteral("3"));
        f->Edit6->SetText(QStringLiteral("1"));
        f->CheckBox_ombre_1->SetChecked(false);
        f->coul_crayon = RGB(90, 200, 30);
        f->couleurs_copies = ccUnies;
        f->centre_x = L / 2;
        f->centre_y = H / 2;
        f->RadioGroup_type_trace->SetItemIndex(1);
    }
}

// A picture taken from the history with a line open: the band is drawn on
// it, not over the old picture's band; and a quick save holds the picture
// without the band, which shows again afterwards.
TEST_F(Elastique, HistoriqueEtSauvegardeRapideSansLaBande)
{
    clic(mbLeft, 100, 100);  // "lignes": the release pushes the black picture
    bouge(140, 120);
    clic(mbLeft, 140, 120);  // a finished line, pushed too
    const TBitmap avec_la_ligne = image();
    clic(mbLeft, 350, 200);
    bouge(400, 180);
    ASSERT_TRUE(f->elastique.has_value());

    touche(Qt::Key_F12);
    const QString svg = rep_programme + QStringLiteral("/SVG-F12/");
    const QStringList sauvees = QDir(svg).entryList(QDir::Files);
    ASSERT_EQ(sauvees.size(), 1);
    TBitmap sauvee(L, H);
    ASSERT_EQ(lit_bmp(sauvee, octets_du_chemin(svg + sauvees.front())), TLectureBmp::lue);
    EXPECT_TRUE(pareilles(sauvee, avec_la_ligne));
    EXPECT_TRUE(f->elastique.has_value());
    EXPECT_FALSE(pareilles(image(), avec_la_ligne));

    // The last slot holds the picture shown, the one before it the black one.
    touche(Qt::Key_F8);
    touche(Qt::Key_F8);
    TBitmap lue(L, H);
    ASSERT_EQ(lit_bmp(lue, octets_du_chemin(fic_histo)), TLectureBmp::lue);
    ASSERT_FALSE(pareilles(lue, avec_la_ligne)) << "another picture than the one shown";
    ASSERT_TRUE(f->ligne_en_cours);
    bouge(410, 190);
    clic(mbMiddle, 410, 190);
    EXPECT_TRUE(pareilles(image(), lue));
}

}  // namespace
