// SPDX-License-Identifier: GPL-3.0-or-later
// F4: the colours of the copies through real strokes.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "fenetre.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

namespace {

constexpr int L = 600, H = 500;

class CouleursCopies : public ::testing::Test {
protected:
    CouleursCopies() : f(L, H)
    {
        f.montre();
        f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie"
        f->Edit3->SetText(QStringLiteral("3"));
    }

    void touche(int cle)
    {
        QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    // F4 until the state is reached.
    void etat(TCouleursCopies e)
    {
        for (int i = 0; i < 3 && f->couleurs_copies != e; ++i)
            touche(Qt::Key_F4);
        ASSERT_EQ(f->couleurs_copies, e);
    }
    void presse(TMouseButton b, int x, int y)
    {
        tenus = {.Left = b == mbLeft, .Right = b == mbRight, .Middle = b == mbMiddle};
        f->Image1->OnMouseDown(f->Image1, b, tenus, x, y);
    }
    void bouge(int x, int y) { f->Image1->OnMouseMove(f->Image1, tenus, x, y); }
    void relache(TMouseButton b, int x, int y)
    {
        tenus = {};
        f->Image1->OnMouseUp(f->Image1, b, tenus, x, y);
    }
    void clic(TMouseButton b, int x, int y)
    {
        presse(b, x, y);
        relache(b, x, y);
    }
    TBitmap& image() { return f->Image1->Bitmap(); }
    TColor pixel(int x, int y) { return couleur_de_pixel(image().ScanLine(y)[x]); }
    bool inchangee(const TBitmap& avant)
    {
        return std::memcmp(avant.data(), image().data(), sizeof(std::uint32_t) * avant.Width() * avant.Height()) == 0;
    }
    // The colours met in a rectangle.
    std::set<TColor> couleurs(int x0, int y0, int x1, int y1)
    {
        std::set<TColor> c;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                c.insert(pixel(x, y));
        return c;
    }

    FenetreDeTest f;
    TShiftState tenus;
};

// A segment from (380, 150) to (400, 160), about the centre (300, 250), drawn
// with the pencil or as a "losanges" line: the middle of every copy and of
// every clone in its colour.
TEST_F(CouleursCopies, UnTraitParSymetrie)
{
    struct TCas {
        const char* nom;
        int symetrie;
        int type;
        const char* petales;
        const char* clones;
        TColor crayon;
        TCouleursCopies etat;
        std::vector<TColor> attendu;
    } const cas[] = {
        {"unies", 0, 0, "3", "1", RGB(255, 0, 0), ccUnies, {RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)}},
        {"arc-en-ciel en 6", 0, 0, "6", "1", RGB(255, 0, 0), ccArcEnCiel,
         {RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255)}},
        {"fondu en 4", 0, 0, "4", "1", RGB(200, 100, 40), ccFondu,
         {RGB(200, 100, 40), RGB(150, 75, 30), RGB(100, 50, 20), RGB(50, 25, 10)}},
        {"vitrail: le miroir comme son pétale", 1, 0, "3", "1", RGB(255, 0, 0), ccArcEnCiel,
         {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 255)}},
        {"clones de la couleur de leur copie", 2, 0, "3", "3", RGB(255, 0, 0), ccArcEnCiel,
         {RGB(255, 0, 0), RGB(0, 255, 255)}},
        {"gris seul", 4, 0, "3", "1", RGB(128, 128, 128), ccArcEnCiel, {RGB(128, 0, 0)}},
        {"4 quarts en fondu", 3, 0, "3", "1", RGB(0, 0, 255), ccFondu,
         {RGB(0, 0, 255), RGB(0, 0, 191), RGB(0, 0, 128), RGB(0, 0, 64)}},
        {"losanges: le miroir comme son pétale", 0, 4, "3", "1", RGB(255, 0, 0), ccArcEnCiel,
         {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 255)}},
    };
    const TPoint p{380, 150}, q{400, 160};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->nouvelle_image();
        etat(c.etat);
        f->RadioGroup_symetrie->SetItemIndex(c.symetrie);
        f->Edit1->SetText(QString::fromUtf8(c.petales));
        f->Edit6->SetText(QString::fromUtf8(c.clones));
        f->RadioGroup_type_trace->SetItemIndex(c.type);
        f->coul_crayon = c.crayon;
        if (c.type == 0) {
            presse(mbLeft, p.x, p.y);
            bouge(q.x, q.y);
            relache(mbLeft, q.x, q.y);
        } else {
            clic(mbLeft, p.x, p.y);
            bouge(q.x, q.y);
            clic(mbLeft, q.x, q.y);
        }

        TReglagesSymetrie s;
        s.symetrie = c.symetrie;
        s.losanges = c.type == 4;
        s.petales = QString::fromUtf8(c.petales).toInt();
        s.centre_x = L / 2;
        s.centre_y = f->centre_y;
        const std::vector<TCopie> copies = copies_symetriques(p, q, s);
        ASSERT_EQ(copies.size(), c.attendu.size());
        for (std::size_t i = 0; i < copies.size(); ++i)
            for (std::int32_t dk : decalages_clones(nb_clones, L)) {
                const int x = arrondi((copies[i].x1 + copies[i].x2) / 2 + dk);
                const int y = arrondi((copies[i].y1 + copies[i].y2) / 2);
                EXPECT_EQ(pixel(x, y), c.attendu[i]) << "copy " << i << " clone " << dk;
            }
    }
}

// The darkening of "aléatoire" and the shadow ramp start from the copy's
// colour: red on the right, cyan on the left.
TEST_F(CouleursCopies, AssombrissementEtOmbreDepuisLaCouleurDeLaCopie)
{
    etat(ccArcEnCiel);
    f->Edit1->SetText(QStringLiteral("2"));
    f->coul_crayon = RGB(255, 0, 0);
    f->CheckBox_epaisseur->SetChecked(true);
    presse(mbLeft, 420, 240);
    for (int y = 242; y <= 260; y += 2)
        bouge(430, y);
    relache(mbLeft, 430, 260);
    std::set<TColor> droite = couleurs(400, 200, 460, 300), gauche = couleurs(140, 200, 200, 300);
    droite.erase(clBlack);
    gauche.erase(clBlack);
    ASSERT_FALSE(droite.empty());
    ASSERT_FALSE(gauche.empty());
    for (TColor c : droite)
        EXPECT_TRUE(c == RGB(153, 0, 0) || c == RGB(178, 0, 0)) << std::hex << c;
    for (TColor c : gauche)
        EXPECT_TRUE(c == RGB(0, 153, 153) || c == RGB(0, 178, 178)) << std::hex << c;

    f->nouvelle_image();
    f->CheckBox_epaisseur->SetChecked(false);
    f->CheckBox_ombre_1->SetChecked(true);
    f->Edit7->SetText(QStringLiteral("4"));
    presse(mbLeft, 420, 240);
    bouge(430, 260);
    relache(mbLeft, 430, 260);
    // Factors 1, 0.5625, 0.25 and 0.0625 of each copy's colour.
    EXPECT_EQ(couleurs(400, 200, 460, 300),
              (std::set<TColor>{clBlack, RGB(255, 0, 0), RGB(143, 0, 0), RGB(64, 0, 0), RGB(16, 0, 0)}));
    EXPECT_EQ(couleurs(140, 200, 200, 300),
              (std::set<TColor>{clBlack, RGB(0, 255, 255), RGB(0, 143, 143), RGB(0, 64, 64), RGB(0, 16, 16)}));
}

// Xor previews take the same colours: a band, and an elliptic preview, leave
// nothing behind, F4 pressed while they show included.
TEST_F(CouleursCopies, ApercusEffacesSansTrace)
{
    f->Edit1->SetText(QStringLiteral("5"));
    f->coul_crayon = RGB(90, 200, 30);
    etat(ccArcEnCiel);
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    const TBitmap avant = image();
    clic(mbLeft, 350, 200);
    bouge(380, 230);
    bouge(410, 180);
    touche(Qt::Key_F4);  // fade now
    EXPECT_TRUE(f->ligne_en_cours);
    bouge(420, 190);
    clic(mbRight, 420, 190);
    EXPECT_TRUE(inchangee(avant));

    // F5, whether the trace type it draws keeps the line (the band then
    // follows the new settings) or ends it.
    bool gardee = false, finie = false;
    for (std::uint32_t graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE(graine);
        f->RadioGroup_type_trace->SetItemIndex(1);
        clic(mbLeft, 350, 200);
        bouge(380, 230);
        generateur().semer(graine);
        touche(Qt::Key_F5);
        (f->ligne_en_cours ? gardee : finie) = true;
        if (f->ligne_en_cours) {
            bouge(410, 180);
            clic(mbMiddle, 410, 180);
        }
        EXPECT_TRUE(inchangee(avant));
    }
    EXPECT_TRUE(gardee && finie);

    // A grey pen: the elliptic stroke's one copy is red in the rainbow.
    f->CheckBox_ombre_1->SetChecked(false);
    f->CheckBox_ombre_2->SetChecked(false);
    f->Edit3->SetText(QStringLiteral("3"));
    etat(ccUnies);
    f->coul_crayon = RGB(128, 128, 128);
    f->RadioGroup_type_trace->SetItemIndex(5);
    clic(mbLeft, 100, 100);
    bouge(150, 80);
    clic(mbLeft, 150, 80);
    bouge(200, 150);
    touche(Qt::Key_F4);
    bouge(210, 160);
    relache(mbRight, 210, 160);
    EXPECT_TRUE(inchangee(avant));
    clic(mbLeft, 100, 100);
    clic(mbLeft, 150, 80);
    clic(mbLeft, 200, 150);
    relache(mbRight, 200, 150);
    EXPECT_EQ(pixel(100, 100), RGB(128, 0, 0));
    EXPECT_EQ(couleurs(0, 0, L, image().Height()), (std::set<TColor>{clBlack, RGB(128, 0, 0)}));

    // The chain's xor marker of the next arc's control point, drawn in grey
    // before F4, goes the same way: after the chain, only its arcs are left,
    // in grey and then in red.
    f->nouvelle_image();
    etat(ccUnies);
    clic(mbLeft, 100, 100);
    clic(mbLeft, 150, 80);
    clic(mbLeft, 200, 150);
    bouge(260, 170);
    touche(Qt::Key_F4);
    bouge(280, 190);
    clic(mbLeft, 280, 190);
    touche(Qt::Key_F4);
    bouge(300, 260);
    relache(mbRight, 300, 260);
    EXPECT_EQ(couleurs(0, 0, L, image().Height()), (std::set<TColor>{clBlack, RGB(128, 128, 128), RGB(128, 0, 0)}));
}

// Fills keep the paint colour at every copy, and every copy leaves a pixel
// of the pen colour alone, as the random colouring's fills do too. The
// random colouring ("K") is not changed by F4 either, on a line or a grid,
// whether its points are filled ("crayon") or drawn as dots (another trace
// type): every copy of a point takes the point's colour. F4's state is back
// afterwards, also when a field fails.
TEST_F(CouleursCopies, RemplissagesInchanges)
{
    etat(ccArcEnCiel);
    f->Edit1->SetText(QStringLiteral("4"));
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    const TColor peinture = f->coul_peinture;
    clic(mbLeft, 350, 200);
    EXPECT_EQ(couleurs(0, 0, L, image().Height()), (std::set<TColor>{peinture}));

    f->coul_crayon = RGB(255, 0, 0);
    std::fill(image().data(), image().data() + L * image().Height(), pixel_de_couleur(f->coul_crayon));
    clic(mbLeft, 350, 200);
    EXPECT_EQ(couleurs(0, 0, L, image().Height()), (std::set<TColor>{f->coul_crayon}));

    // A black picture crossed by a red line and a white one.
    f->RadioGroup_peindre_dessiner->SetItemIndex(0);
    f->nouvelle_image();
    TCanvas& c = f->Image1->Canvas();
    c.Pen.Mode = pmCopy;
    c.Pen.Width = 2;
    c.Pen.Color = RGB(255, 0, 0);
    c.MoveTo(0, 120);
    c.LineTo(L, 400);
    c.Pen.Color = clWhite;
    c.MoveTo(420, 0);
    c.LineTo(150, image().Height());
    const TBitmap depart = image();
    struct TCas {
        const char* nom;
        int symetrie, type;
    } const cas[] = {
        {"4 quarts, remplis", 3, 0},
        {"4 quarts, en points", 3, 1},
        {"rosace, remplis", 0, 0},
        {"rosace, en points", 0, 1},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.nom);
        std::vector<TBitmap> images;
        for (const TCouleursCopies e : {ccUnies, ccArcEnCiel, ccFondu}) {
            SCOPED_TRACE(static_cast<int>(e));
            etat(e);
            f->Image1->Canvas().Draw(0, 0, depart);
            f->RadioGroup_symetrie->SetItemIndex(k.symetrie);
            f->RadioGroup_type_trace->SetItemIndex(k.type);
            f.souris->pos = {310, 255};
            generateur().semer(77);
            touche(Qt::Key_K);
            EXPECT_EQ(f->couleurs_copies, e);
            EXPECT_TRUE(f.messages->erreurs.isEmpty());
            images.push_back(image());
        }
        EXPECT_FALSE(std::equal(depart.data(), depart.data() + L * depart.Height(), images[0].data()))
            << "something was coloured";
        for (const TBitmap& i : {images[1], images[2]})
            EXPECT_TRUE(std::equal(i.data(), i.data() + L * i.Height(), images[0].data())) << "as without F4";
    }

    etat(ccFondu);
    f->Edit3->SetText(QStringLiteral("x"));
    f->RadioGroup_type_trace->SetItemIndex(1);
    touche(Qt::Key_K);
    EXPECT_EQ(f.messages->erreurs.size(), 1);
    EXPECT_EQ(f->couleurs_copies, ccFondu);
}

}  // namespace
