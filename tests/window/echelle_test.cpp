// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's scale: the picture in the screen's device pixels, the window
// and its panels laid out in logical pixels. The tests run at the scale the
// process has: 1 with the rest of the suite, and 1.5 and 2 again under
// QT_SCALE_FACTOR (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "fenetre.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"
#include "canvas/surimpression.h"

namespace {

constexpr int L = 400, H = 300;  // the window, in logical pixels
constexpr int hauteur_panneau = 132;
constexpr TColor jaune = RGB(250, 220, 10);

double echelle_demandee()
{
    const QByteArray v = qgetenv("QT_SCALE_FACTOR");
    return v.isEmpty() ? 1.0 : v.toDouble();
}

enum class TParcours { image, fenetre };

class Echelle : public ::testing::Test {
protected:
    Echelle() : f(L, H)
    {
        f.montre();
        e = {f->devicePixelRatio()};
    }

    // A mouse event at device pixel p of the picture. To the picture itself,
    // in logical pixels as a fraction; or to the window, as the platform
    // gives it there, which Qt hands on to the picture rounded to whole
    // logical pixels.
    void souris(TParcours par, QEvent::Type type, TPoint p, Qt::MouseButton bouton, Qt::MouseButtons tenus)
    {
        const QPointF dans_image(p.x / e.facteur, p.y / e.facteur);
        QObject* cible = f->Image1;
        QPointF pos = dans_image;
        if (par == TParcours::fenetre) {
            cible = f->windowHandle();
            pos += QPointF(f->Image1->mapTo(f.fenetre.get(), QPoint(0, 0)));
        }
        QMouseEvent ev(type, pos, pos, pos, bouton, tenus, Qt::NoModifier);
        ev.setTimestamp(++temps);
        QApplication::sendEvent(cible, &ev);
    }
    void presse(TParcours par, TPoint p) { souris(par, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void bouge(TParcours par, TPoint p, Qt::MouseButtons tenus)
    {
        souris(par, QEvent::MouseMove, p, Qt::NoButton, tenus);
    }
    void relache(TParcours par, TPoint p) { souris(par, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

    TBitmap& image() { return f->Image1->Bitmap(); }
    void noircit()
    {
        TCanvas& c = f->Image1->Canvas();
        c.Brush.Color = clBlack;
        c.FillRect({0, 0, image().Width(), image().Height()});
    }
    TColor pixel(TPoint p) { return couleur_de_pixel(image().ScanLine(p.y)[p.x]); }

    // The window as the offscreen platform holds it: its device pixels, as
    // many of them across and down as the window has logical pixels.
    QImage ecran()
    {
        QCoreApplication::processEvents();
        return f->screen()->grabWindow(f->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    FenetreDeTest f;
    TEchelle e;
    quint64 temps = 1000;
};

// Runs again at 1.5 and 2 are worth something only if Qt took the scale.
TEST_F(Echelle, CelleDuBureau)
{
    EXPECT_DOUBLE_EQ(e.facteur, echelle_demandee());
    EXPECT_DOUBLE_EQ(f->Image1->echelle().facteur, e.facteur);
    EXPECT_DOUBLE_EQ(f.ecran->Echelle().facteur, e.facteur);
}

// The picture takes every device pixel of the screen, as the files made from
// it do; the window and the panel keep their logical sizes, each of their
// pixels being e.facteur device pixels across.
TEST_F(Echelle, ImageAuxPixelsDeLEcranPanneauALEchelle)
{
    const int largeur = e.pixel(L), hauteur = e.pixel(H);
    EXPECT_EQ(image().Width(), largeur);
    EXPECT_EQ(image().Height(), hauteur);
    EXPECT_EQ(f->Screen->Width(), largeur);
    EXPECT_EQ(f->Screen->Height(), hauteur);
    EXPECT_EQ(f->Image1->Width(), largeur);
    EXPECT_EQ(f->centre_x, largeur / 2);
    EXPECT_EQ(f->centre_y, hauteur / 2);
    ASSERT_FALSE(f.souris->deplacements.empty());
    EXPECT_EQ(f.souris->deplacements.back().x, largeur / 2);
    EXPECT_EQ(f.souris->deplacements.back().y, hauteur / 2);
    if (f->journal) {
        EXPECT_EQ(f->journal->entete().largeur, largeur);
        EXPECT_EQ(f->journal->entete().hauteur, hauteur);
    }

    EXPECT_EQ(f->geometry(), QRect(0, 0, L, H));
    EXPECT_EQ(f->Panel1->geometry(), QRect(0, H - hauteur_panneau, L, hauteur_panneau));
    EXPECT_EQ(f->ScrollBox1->geometry(), QRect(0, 0, L, H - hauteur_panneau));
    EXPECT_EQ(f->Panel1->grab().size(), QSize(e.pixel(L), e.pixel(hauteur_panneau)));
    EXPECT_EQ(f->Panel8->grab().size(), (QSizeF(f->Panel8->size()) * e.facteur).toSize());

    // A stroke's history file has the picture's size.
    f->RadioGroup_symetrie->SetItemIndex(symUnique);
    presse(TParcours::image, {101, 77});
    relache(TParcours::image, {101, 77});
    QFile histo(f.dossier.path() + QStringLiteral("/~100.bmp"));
    ASSERT_TRUE(histo.open(QIODevice::ReadOnly));
    const QByteArray entete = histo.read(26);
    ASSERT_EQ(entete.size(), 26);
    std::int32_t l = 0, h = 0;
    std::memcpy(&l, entete.constData() + 18, 4);
    std::memcpy(&h, entete.constData() + 22, 4);
    EXPECT_EQ(l, largeur);
    EXPECT_EQ(std::abs(h), hauteur);
}

// The auto-hide slides the panel one logical pixel a tick down to the
// window's bottom, and stops there; out of sight, the panel gives the typed
// characters back to the commands.
TEST_F(Echelle, LePanneauGlisseJusquAuBasDeLaFenetre)
{
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    presse(TParcours::image, {101, 77});
    relache(TParcours::image, {101, 77});
    ASSERT_TRUE(f->masquage_arme);
    f->Timer1Timer(f->Timer1.qt());
    int tics = 0;
    while (f->masquage_en_cours && tics < 10 * H) {
        f->Timer2Timer(f->Timer2.qt());
        ++tics;
    }
    EXPECT_EQ(tics, hauteur_panneau + 1);
    EXPECT_EQ(f->Panel1->Top(), H);
    EXPECT_EQ(f->ScrollBox1->geometry(), QRect(0, 0, L, H));

    f->ComboBox1->SetItemIndex(0);
    char16_t c = u'3';
    f->FormKeyPress(f.fenetre.get(), c);
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 2);
}

// What a press, a movement or a release does lands on the device pixel under
// the pointer, which whole logical pixels could not name at 1.5 or 2: the
// points are odd and not multiples of 3. Through the window, Qt rounds what
// it hands to the picture; the picture reads the window's own position.
TEST_F(Echelle, LePixelSousLePointeur)
{
    const TPoint p{101, 77}, q{108, 77};
    for (const TParcours par : {TParcours::image, TParcours::fenetre}) {
        SCOPED_TRACE(par == TParcours::image ? "image" : "fenetre");

        // A 1-pixel line from p to q, its last pixel left out.
        f->RadioGroup_symetrie->SetItemIndex(symUnique);
        f->RadioGroup_type_trace->SetItemIndex(0);
        f->RadioGroup_peindre_dessiner->SetItemIndex(acDessiner);
        f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie"
        f->coul_crayon = jaune;
        f->Edit3->SetText(QStringLiteral("1"));
        noircit();
        TBitmap attendu = image();
        {
            TCanvas c(attendu);
            c.Pen = {jaune, 1, pmCopy, psSolid};
            c.MoveTo(p.x, p.y);
            c.LineTo(q.x, q.y);
        }
        presse(par, p);
        bouge(par, q, Qt::LeftButton);
        relache(par, q);
        int differences = 0;
        std::ostringstream premier;
        for (int y = 0; y < attendu.Height(); ++y)
            for (int x = 0; x < attendu.Width(); ++x)
                if (attendu.ScanLine(y)[x] != image().ScanLine(y)[x] && differences++ == 0)
                    premier << "first at (" << x << ", " << y << ")";
        EXPECT_EQ(differences, 0) << premier.str();

        // A fill from p: a white pixel alone in black takes the paint, and
        // only it.
        noircit();
        image().ScanLine(p.y)[p.x] = 0xFFFFFFFFu;
        f->RadioGroup_peindre_dessiner->SetItemIndex(acPeindTantQue);
        f->RadioGroup_couleur_peinture->SetItemIndex(1);  // "choisie"
        f->coul_peinture = jaune;
        presse(par, p);
        relache(par, p);
        EXPECT_EQ(pixel(p), jaune);
        for (const TPoint v : {TPoint{p.x - 1, p.y}, TPoint{p.x + 1, p.y}, TPoint{p.x, p.y - 1}, TPoint{p.x, p.y + 1}})
            EXPECT_EQ(pixel(v), clBlack) << v.x << ", " << v.y;
        f->RadioGroup_peindre_dessiner->SetItemIndex(acDessiner);

        // The centre's choice.
        f->choix_centre = true;
        presse(par, q);
        relache(par, q);
        EXPECT_EQ(f->centre_x, q.x);
        EXPECT_EQ(f->centre_y, q.y);

        // The elliptic chain's points: a click, then a double click's second
        // press, which Qt hands the picture as the double click.
        f->RadioGroup_type_trace->SetItemIndex(5);
        f->nb_points_ellipse = 0;
        presse(par, p);
        relache(par, p);
        souris(par, QEvent::MouseButtonDblClick, q, Qt::LeftButton, Qt::LeftButton);
        relache(par, q);
        EXPECT_EQ(f->nb_points_ellipse, 2);
        EXPECT_EQ(f->ellipse_x[1], p.x);
        EXPECT_EQ(f->ellipse_y[1], p.y);
        EXPECT_EQ(f->ellipse_x[2], q.x);
        EXPECT_EQ(f->ellipse_y[2], q.y);
        f->RadioGroup_type_trace->SetItemIndex(0);
        f->nb_points_ellipse = 0;

        // F3's marks follow the pointer's pixel.
        f->bascule_constellation();
        bouge(par, p, Qt::NoButton);
        ASSERT_TRUE(f->survol.has_value());
        EXPECT_EQ(f->survol->x, p.x);
        EXPECT_EQ(f->survol->y, p.y);
        ASSERT_FALSE(f->Image1->Marques().empty());
        EXPECT_EQ(f->Image1->Marques().front().p.x, p.x);
        EXPECT_EQ(f->Image1->Marques().front().p.y, p.y);
        f->bascule_constellation();
    }
}

// The screen shows the bitmap pixel for pixel, after a whole repaint and
// after the repaint of one pixel alone; F3's marks are laid in the
// picture's pixels.
TEST_F(Echelle, LEcranMontreLImagePixelPourPixel)
{
    for (int y = 0; y < image().Height(); ++y)
        for (int x = 0; x < image().Width(); ++x)
            image().ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16
                                     | static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF);
    f->Image1->Invalidate();
    auto compare = [&](const QImage& vu, int bas) {
        int differences = 0;
        std::ostringstream premier;
        for (int y = 0; y < std::min(vu.height(), bas); ++y)
            for (int x = 0; x < std::min(vu.width(), image().Width()); ++x)
                if ((vu.pixel(x, y) & 0xFFFFFFu) != (image().ScanLine(y)[x] & 0xFFFFFFu) && differences++ == 0)
                    premier << "first at (" << x << ", " << y << ")";
        EXPECT_EQ(differences, 0) << premier.str();
    };
    // Above the tool panel, clear of its top row.
    const int bas = e.pixel(H - hauteur_panneau) - 1;
    compare(ecran(), bas);

    const TPoint p{101, 77};
    image().ScanLine(p.y)[p.x] = 0xFF123456u;
    f->Image1->Invalidate(TRect{p.x, p.y, p.x + 1, p.y + 1});
    const QImage vu = ecran();
    ASSERT_GT(vu.width(), p.x);
    ASSERT_GT(vu.height(), p.y);
    EXPECT_EQ(vu.pixel(p.x, p.y) & 0xFFFFFFu, 0x123456u);
    compare(vu, bas);

    f->RadioGroup_symetrie->SetItemIndex(symUnique);
    f->bascule_constellation();
    f->Image1->Annonce(QString());
    bouge(TParcours::fenetre, p, Qt::NoButton);
    ASSERT_EQ(f->Image1->Marques().size(), 1u);
    TBitmap attendu = image();
    const TTuile t{attendu.ScanLine(0), attendu.Width(), attendu.Height(), attendu.Width(), {0, 0}};
    pose_marque(t, f->Image1->Marques().front());
    pose_centre(t, {f->centre_x, f->centre_y});
    const QImage marque = ecran();
    const TRect b = boite_marque(p);
    int differences = 0;
    for (int y = b.Top; y < b.Bottom; ++y)
        for (int x = b.Left; x < b.Right; ++x)
            differences += (marque.pixel(x, y) & 0xFFFFFFu) != (attendu.ScanLine(y)[x] & 0xFFFFFFu);
    EXPECT_EQ(differences, 0);
    EXPECT_NE(marque.pixel(p.x + 3, p.y) & 0xFFFFFFu, vu.pixel(p.x + 3, p.y) & 0xFFFFFFu);
}

// The conversions at desktop scales: a device pixel comes back from Qt's
// quotient, and rectangles go to logical pixels and back without losing one.
TEST(EchelleCalcul, AllerEtRetour)
{
    for (const double facteur : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(facteur);
        const TEchelle e{facteur};
        for (int i = -40; i < 400; ++i) {
            ASSERT_EQ(e.pixel(i / facteur), i);
            // Qt's own mapping of a whole logical position to the pointer's
            // pixel, and back to the nearest logical position.
            const int d = e.pixel_du_pointeur(e.logique(i));
            ASSERT_LE(std::abs(d - i), static_cast<int>(std::ceil(facteur / 2)));
            ASSERT_EQ(e.logique(e.pixel_du_pointeur(i)), i);
        }
        for (int a = 0; a < 60; ++a)
            for (int b = a + 1; b < a + 25; ++b) {
                const TRect r{a, 2 * a, b, 2 * b};
                const TRect touche = e.pixels(e.couvre(r));
                ASSERT_TRUE(touche.Left <= r.Left && touche.Top <= r.Top && touche.Right >= r.Right
                            && touche.Bottom >= r.Bottom) << a << ", " << b;
                // The cover's outer logical pixels reach into r.
                const TRect c = e.couvre(r);
                ASSERT_GT((c.Left + 1) * facteur, r.Left);
                ASSERT_LT((c.Right - 1) * facteur, r.Right);
                const TRect d = e.dedans(r);
                ASSERT_TRUE(d.Left * facteur >= r.Left - 1e-9 && d.Right * facteur <= r.Right + 1e-9);
                ASSERT_TRUE(d.Right - d.Left >= c.Right - c.Left - 2);
            }
    }
}

// Qt puts the pointer at whole logical positions: the device pixel asked
// for, or at 1.5 and 2 one beside it, and CursorPos tells where it went.
TEST(EchelleBords, PointeurEnPixelsDeLEcran)
{
    TBords bords = bords_qt();
    const TEchelle e{QGuiApplication::primaryScreen()->devicePixelRatio()};
    EXPECT_EQ(bords.ecran->Width(), e.pixel(bords.ecran->LargeurLogique()));
    EXPECT_EQ(bords.ecran->Height(), e.pixel(bords.ecran->HauteurLogique()));
    const int ecart = e.facteur == 1 ? 0 : 1;
    for (const TPoint d : {TPoint{0, 0}, TPoint{120, 60}, TPoint{101, 77}, TPoint{383, 217}}) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y);
        bords.souris->SetCursorPos(d.x, d.y);
        EXPECT_EQ(QCursor::pos(), QPoint(e.logique(d.x), e.logique(d.y)));
        const TPoint lu = bords.souris->CursorPos();
        EXPECT_LE(std::abs(lu.x - d.x), ecart);
        EXPECT_LE(std::abs(lu.y - d.y), ecart);
        if (e.facteur == 2 && d.x % 2 == 0 && d.y % 2 == 0) {
            EXPECT_EQ(lu.x, d.x);
            EXPECT_EQ(lu.y, d.y);
        }
    }
}

}  // namespace
