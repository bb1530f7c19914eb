// SPDX-License-Identifier: GPL-3.0-or-later
// The xor previews (the band of an open line, the elliptic chain's preview and
// its marker) leave the picture exactly as it was, whatever was drawn at
// random and whatever changed between their drawing and their erasing: the
// random thickness, a pen colour renewed at a release, a new centre, a new
// picture, a colour chosen in the dialog.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>

#include <set>
#include <sstream>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "ellipse/delie.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "widgets/chemins.h"

namespace {

constexpr int L = 600, H = 500;
constexpr int ttLignes = 1, ttLosanges = 4, ttElliptique = 5;

class Apercus : public ::testing::Test {
public:
    Apercus() : f(L, H)
    {
        f.montre();
        generateur().semer(20270105);
        // The start-up state: random pen colours.
        EXPECT_EQ(f->RadioGroup_couleur_crayon->ItemIndex(), 0);
        f->Edit1->SetText(QStringLiteral("6"));
        f->Edit3->SetText(QStringLiteral("3"));
        // A picture that is not uniform, so that a stray xor shows anywhere.
        TCanvas& c = f->Image1->Canvas();
        for (int y = 0; y < H; y += 10)
            for (int x = 0; x < L; x += 10) {
                c.Brush.Color = RGB(x * 255 / L, y * 255 / H, (x + y) % 256);
                c.FillRect({x, y, x + 10, y + 10});
            }
    }

    void touche(int cle, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texte = {})
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    static TShiftState tenu(TMouseButton b)
    {
        return {.Left = b == mbLeft, .Right = b == mbRight, .Middle = b == mbMiddle};
    }
    void presse(TMouseButton b, int x, int y) { f->Image1->OnMouseDown(f->Image1, b, tenu(b), x, y); }
    void relache(TMouseButton b, int x, int y) { f->Image1->OnMouseUp(f->Image1, b, {}, x, y); }
    void bouge(int x, int y, TShiftState s = {}) { f->Image1->OnMouseMove(f->Image1, s, x, y); }
    // The pointer comes to the point first, as a user's does.
    void clic(TMouseButton b, int x, int y)
    {
        bouge(x, y);
        presse(b, x, y);
        relache(b, x, y);
    }
    void quitte_image()
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(f->Image1, &e);
    }
    // What the event loop has queued (a band put back later, a timer).
    static void tour_de_boucle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    TBitmap& image() { return f->Image1->Bitmap(); }

    static testing::AssertionResult pareilles(const TBitmap& attendu, const TBitmap& obtenu)
    {
        if (attendu.Width() != obtenu.Width() || attendu.Height() != obtenu.Height())
            return testing::AssertionFailure() << "sizes differ";
        int n = 0;
        std::ostringstream premier;
        for (int y = 0; y < attendu.Height(); ++y)
            for (int x = 0; x < attendu.Width(); ++x)
                if (attendu.ScanLine(y)[x] != obtenu.ScanLine(y)[x] && n++ == 0)
                    premier << " first at (" << x << ", " << y << "): expected " << std::hex
                            << attendu.ScanLine(y)[x] << ", got " << obtenu.ScanLine(y)[x] << std::dec;
        if (n == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << n << " pixels differ;" << premier.str();
    }

    FenetreDeTest f;
};

// Open a line, move five times, cancel: the picture before the line, with the
// random thickness drawing every band's width and jitter.
TEST_F(Apercus, EpaisseurAleatoireBandeEffaceeSansTrace)
{
    struct Cas {
        const char* nom;
        int type;
        bool ombre_et_clones;
        TMouseButton annule;
    };
    const Cas cas[] = {
        {"lignes, clic du milieu", ttLignes, false, mbMiddle},
        {"lignes, clic droit", ttLignes, false, mbRight},
        {"losanges", ttLosanges, false, mbMiddle},
        {"lignes, ombre et clones", ttLignes, true, mbMiddle},
    };
    f->CheckBox_epaisseur->SetChecked(true);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->RadioGroup_type_trace->SetItemIndex(c.type);
        f->CheckBox_ombre_1->SetChecked(c.ombre_et_clones);
        f->Edit6->SetText(c.ombre_et_clones ? QStringLiteral("3") : QStringLiteral("1"));
        const TBitmap avant = image();
        clic(mbLeft, 350, 200);
        for (int i = 0; i < 5; ++i)
            bouge(380 + 9 * i, 230 - 13 * i);
        ASSERT_FALSE(pareilles(avant, image())) << "a band shows";
        clic(c.annule, 420, 170);
        EXPECT_FALSE(f->ligne_en_cours);
        EXPECT_TRUE(pareilles(avant, image()));
    }
}

// A new centre chosen while a line is open: the release of the centre's click
// draws a new pen colour, the band turns about the new centre, and a cancel
// leaves the picture as it was.
TEST_F(Apercus, NouveauCentrePendantLaLigneSansBandeFantome)
{
    struct Cas {
        const char* nom;
        int type;
        bool ctrl;  // Ctrl instead of C
        TMouseButton centre;
    };
    const Cas cas[] = {
        {"C, lignes", ttLignes, false, mbLeft},
        {"Ctrl, lignes", ttLignes, true, mbLeft},
        {"C, losanges, clic droit", ttLosanges, false, mbRight},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->RadioGroup_type_trace->SetItemIndex(c.type);
        const TBitmap avant = image();
        clic(mbLeft, 350, 200);
        bouge(400, 180);
        if (c.ctrl)
            touche(Qt::Key_Control);  // Qt adds Ctrl to its own press
        else
            touche(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        tour_de_boucle();
        ASSERT_TRUE(f->choix_centre);
        const TColor avant_centre = f->coul_crayon;
        clic(c.centre, 200, 300);
        tour_de_boucle();
        ASSERT_EQ(f->centre_x, 200);
        ASSERT_NE(f->coul_crayon, avant_centre) << "the release drew a new pen colour";
        ASSERT_TRUE(f->ligne_en_cours);
        bouge(410, 190);
        tour_de_boucle();
        clic(mbMiddle, 410, 190);
        EXPECT_TRUE(pareilles(avant, image()));
        f->centre_x = L / 2;
        f->centre_y = H / 2;
    }
}

// A line drawn by dragging: press at A, drag to B, release (a new pen colour),
// then click at C. Only the finished line changes the picture, in one colour.
TEST_F(Apercus, LigneTireeALaSourisSansCopeaux)
{
    f->RadioGroup_type_trace->SetItemIndex(ttLignes);
    f->Edit3->SetText(QStringLiteral("5"));
    const TBitmap avant = image();
    bouge(300, 250);
    presse(mbLeft, 300, 250);
    for (int i = 1; i <= 6; ++i)
        bouge(300 + 15 * i, 250 - 10 * i, tenu(mbLeft));
    relache(mbLeft, 390, 190);
    const TColor couleur = f->coul_crayon;
    for (int i = 1; i <= 4; ++i)
        bouge(390 + 10 * i, 190 + 20 * i);
    presse(mbLeft, 430, 270);
    EXPECT_FALSE(f->ligne_en_cours);
    std::set<std::uint32_t> couleurs;
    int changes = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            if (image().ScanLine(y)[x] != avant.ScanLine(y)[x]) {
                ++changes;
                couleurs.insert(image().ScanLine(y)[x]);
            }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(couleurs, std::set<std::uint32_t>{pixel_de_couleur(couleur)});
    relache(mbLeft, 430, 270);
}

// A number field typed into while a line is open: the band is drawn again
// with the field as it is read at the next movement, never at a keystroke,
// so a half-typed number shows no box while it is typed.
TEST_F(Apercus, SaisieDUnChampPendantLaLigneSansBoite)
{
    f->RadioGroup_type_trace->SetItemIndex(ttLignes);
    f->CheckBox_spirale->SetChecked(true);
    f->Edit5->SetText(QStringLiteral("9"));
    clic(mbLeft, 350, 200);
    bouge(400, 180);
    ASSERT_TRUE(f->elastique);
    f->Edit5->setFocus();
    f->Edit5->selectAll();
    touche(Qt::Key_Backspace);
    tour_de_boucle();
    EXPECT_EQ(f->Edit5->Text(), QString());
    EXPECT_EQ(f.messages->erreurs, QStringList{});
    f->Edit5->SetText(QStringLiteral("975"));
    bouge(410, 190);
    EXPECT_EQ(f.messages->erreurs, QStringList{});
}

// The release of a line drawn by dragging pushes the picture while the band
// shows: the history keeps the picture without it, and the band stays.
TEST_F(Apercus, PousseeDansLHistoriqueSansLaBande)
{
    f->RadioGroup_type_trace->SetItemIndex(ttLignes);
    f->CheckBox_epaisseur->SetChecked(true);
    const TBitmap avant = image();
    bouge(300, 250);
    presse(mbLeft, 300, 250);
    bouge(360, 210, tenu(mbLeft));
    const TBitmap avec_la_bande = image();
    relache(mbLeft, 360, 210);
    TBitmap poussee(L, H);
    ASSERT_EQ(lit_bmp(poussee, octets_du_chemin(fic_histo)), TLectureBmp::lue);
    EXPECT_TRUE(pareilles(avant, poussee));
    EXPECT_TRUE(pareilles(avec_la_bande, image()));
    clic(mbMiddle, 360, 210);
    EXPECT_TRUE(pareilles(avant, image()));
}

class ApercusElliptiques : public Apercus {
public:
    ApercusElliptiques()
    {
        f->RadioGroup_type_trace->SetItemIndex(ttElliptique);
        f->Edit3->SetText(QStringLiteral("4"));
        f->Image1->Canvas().Brush.Color = RGB(90, 0, 200);  // the marker's inside
    }
    static TRect arc(TBitmap& bm, TPoint p1, TPoint p2, TPoint p3, TColor couleur)
    {
        TCanvas c(bm);
        return tracer_delie(c, p1, p2, p3, pmCopy, couleur, 4, {}, TTableQuart(table_sin), TTableQuart(table_cos));
    }
    void fin_de_chaine(int x, int y)
    {
        bouge(x, y);
        presse(mbRight, x, y);
        relache(mbRight, x, y);
    }
};

// A pen colour chosen in the colour dialog between two arcs: the pointer went
// to the panel and back; the previews and the marker drawn in the old colour
// leave with it, and only the two arcs stay, each in its colour.
TEST_F(ApercusElliptiques, CouleurChoisieEntreDeuxArcsSansAnneau)
{
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100}, p4{330, 250};
    const TColor c1 = RGB(200, 40, 160), c2 = RGB(10, 220, 90);
    f->coul_crayon = c1;
    f->RadioGroup_couleur_crayon->SetItemIndex(1);
    TBitmap attendu = image();
    arc(attendu, p1, p2, p3, c1);
    arc(attendu, p3, miroir(p2, p3), p4, c2);

    clic(mbLeft, p1.x, p1.y);
    bouge(150, 60);
    clic(mbLeft, p2.x, p2.y);
    bouge(260, 70);
    clic(mbLeft, p3.x, p3.y);
    bouge(300, 200);
    quitte_image();
    f.couleur1->reponses.push_back(c2);
    f->Panel_crayonClick(f->Panel_crayon);
    ASSERT_EQ(f->coul_crayon, c2);
    bouge(320, 230);
    clic(mbLeft, p4.x, p4.y);
    bouge(250, 380);
    fin_de_chaine(260, 390);
    EXPECT_TRUE(pareilles(attendu, image()));
}

// The chain's preview and marker leave the picture with the pointer and with
// the elliptic trace type, and come back with them at the next movement; the
// 101st click, which starts the chain again, takes the preview of the old one.
TEST_F(ApercusElliptiques, ApercuEtMarqueurPartentEtReviennent)
{
    const TBitmap avant = image();
    const TPoint p1{60, 300}, p2{80, 120}, p3{200, 100};
    TBitmap arc_seul = image();
    arc(arc_seul, p1, p2, p3, f->coul_crayon);
    clic(mbLeft, p1.x, p1.y);
    clic(mbLeft, p2.x, p2.y);
    clic(mbLeft, p3.x, p3.y);
    bouge(300, 200);
    ASSERT_TRUE(f->apercu && f->marqueur);
    const TBitmap avec_les_apercus = image();

    quitte_image();
    EXPECT_TRUE(pareilles(arc_seul, image())) << "gone with the pointer";
    bouge(300, 200);
    EXPECT_TRUE(pareilles(avec_les_apercus, image())) << "back at the next movement";

    f->RadioGroup_type_trace->SetItemIndex(0);  // "crayon"
    EXPECT_TRUE(pareilles(arc_seul, image())) << "gone with the trace type";
    f->RadioGroup_type_trace->SetItemIndex(ttElliptique);
    bouge(300, 200);
    EXPECT_TRUE(pareilles(avec_les_apercus, image()));

    for (int i = 4; i <= 101; ++i)
        clic(mbLeft, 20 + (i % 10) * 50, 30 + (i / 10) * 40);
    ASSERT_EQ(f->nb_points_ellipse, 1);
    EXPECT_FALSE(f->apercu) << "the old chain's preview went at the 101st click";
    fin_de_chaine(5, 5);
    EXPECT_FALSE(f->marqueur);
    EXPECT_FALSE(pareilles(avant, image()));
}

// A new picture during a chain: the previews of the old picture are not
// drawn onto the new one; the chain goes on, and its end leaves the new
// picture as it was made.
TEST_F(ApercusElliptiques, NouvelleImagePendantLaChaineSansTrace)
{
    struct Cas {
        const char* nom;
        bool touche_e;  // E, or the panel's "nouvelle image" button
    };
    for (const Cas& c : {Cas{"E", true}, Cas{"bouton", false}}) {
        SCOPED_TRACE(c.nom);
        clic(mbLeft, 60, 300);
        clic(mbLeft, 80, 120);
        clic(mbLeft, 200, 100);
        bouge(300, 200);
        if (c.touche_e) {
            touche(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
        } else {
            quitte_image();
            f->Panel_new_fond_noirClick(f->Panel_new_fond_noir);
        }
        tour_de_boucle();
        const TBitmap neuve = [&] {
            TBitmap b(image().Width(), image().Height());
            TCanvas cb(b);
            cb.Brush.Color = f->coul_fond;
            cb.FillRect({0, 0, b.Width(), b.Height()});
            return b;
        }();
        bouge(310, 210);
        bouge(320, 190);
        fin_de_chaine(330, 180);
        EXPECT_TRUE(pareilles(neuve, image()));
    }
}

// E while the button is held: the stroke ends with the old picture, and the
// movement that the pointer's jump to the centre makes draws nothing.
TEST_F(Apercus, NouvelleImagePendantUnTraitLaTermine)
{
    f->RadioGroup_type_trace->SetItemIndex(0);  // "crayon"
    bouge(100, 100);
    presse(mbLeft, 100, 100);
    bouge(150, 130, tenu(mbLeft));
    touche(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    tour_de_boucle();
    EXPECT_FALSE(f->trace_en_cours);
    const TBitmap neuve = image();
    bouge(f.souris->pos.x, f.souris->pos.y, tenu(mbLeft));
    bouge(f.souris->pos.x + 30, f.souris->pos.y + 10, tenu(mbLeft));
    relache(mbLeft, f.souris->pos.x + 30, f.souris->pos.y + 10);
    EXPECT_TRUE(pareilles(neuve, image()));
}

}  // namespace
