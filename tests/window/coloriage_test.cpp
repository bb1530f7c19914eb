// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring of the whole picture through the window: the
// selections it makes and puts back, its progress labels, the stop button,
// and what happens to the input that comes meanwhile.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "fenetre.h"
#include "painting/form1_coloriage.h"

namespace {

constexpr int L = 400, H = 300;
constexpr int symRosace = 0, symUnique = 4;

class Coloriage : public ::testing::Test {
protected:
    Coloriage() : f(L, H)
    {
        f.montre();
        // Black, a white block, and a line of the pen's colour across both.
        TCanvas& c = f->Image1->Canvas();
        c.Brush.Color = clBlack;
        c.FillRect({0, 0, image().Width(), image().Height()});
        c.Brush.Color = clWhite;
        c.FillRect({100, 80, 300, 220});
        c.Pen.Color = f->coul_crayon;
        c.Pen.Width = 1;
        c.Pen.Mode = pmCopy;
        c.MoveTo(200, 0);
        c.LineTo(200, H);
        f->RadioGroup_symetrie->SetItemIndex(symUnique);
        f->Edit3->SetText(QStringLiteral("3"));
    }

    const TBitmap& image() { return f->Image1->Bitmap(); }
    double part(std::uint32_t pixel)
    {
        long n = 0;
        for (int y = 0; y < image().Height(); ++y)
            for (int x = 0; x < image().Width(); ++x)
                n += image().ScanLine(y)[x] == pixel;
        return static_cast<double>(n) / (image().Width() * image().Height());
    }

    // Input that arrives while the colouring runs: queued before it starts,
    // taken up only where the colouring lets events through.
    static void poste_clic(QWidget* w)
    {
        const QPointF p(w->width() / 2.0, w->height() / 2.0);
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
    }
    static void poste_touche(QWidget* w, Qt::Key k, const QString& texte)
    {
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, texte));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, texte));
    }
    void poste_tic() { QCoreApplication::postEvent(f->Timer1.qt(), new QTimerEvent(f->Timer1.qt()->timerId())); }

    // Runs a function at every paint of a widget.
    class Espion : public QObject {
    public:
        Espion(QWidget* w, std::function<void()> f) : w_(w), f_(std::move(f)) { w_->installEventFilter(this); }
        ~Espion() override { w_->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                f_();
            return false;
        }

    private:
        QWidget* w_;
        std::function<void()> f_;
    };

    FenetreDeTest f;
};

// The progress labels painted and the window's events taken after every
// point, for the tests that watch each of them.
struct ApresChaquePoint {
    ApresChaquePoint() { cadence_coloriage_ns = 0; }
    ~ApresChaquePoint() { cadence_coloriage_ns = -1; }
    ApresChaquePoint(const ApresChaquePoint&) = delete;
    ApresChaquePoint& operator=(const ApresChaquePoint&) = delete;
};

struct EtatDeDepart {
    const char* nom;
    int type_trace, couleur_peinture;
    bool remplit;
    int apres_peindre, apres_couleur, apres_type;
};

// The selections made for the scan set off the panel's cascades: the start
// state decides whether the points are filled or drawn, and what is left
// selected afterwards.
TEST_F(Coloriage, TroisEtatsDeDepart)
{
    const EtatDeDepart cas[] = {
        {"crayon", 0, 0, true, 0, 0, 0},
        {"autre type de trace", 1, 0, false, 0, 0, 0},
        {"peinture choisie", 1, 1, true, 1, 1, 0},
    };
    const TBitmap depart = image();
    for (const EtatDeDepart& c : cas) {
        SCOPED_TRACE(c.nom);
        f->Image1->Canvas().Draw(0, 0, depart);
        f->RadioGroup_couleur_peinture->SetItemIndex(c.couleur_peinture);
        f->RadioGroup_type_trace->SetItemIndex(c.type_trace);
        ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
        ASSERT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), c.couleur_peinture);
        const int pousses = num_histo;
        const TColor crayon = f->coul_crayon;
        const double noir = part(0xFF000000u);

        f->Panel6->Click();

        if (c.remplit)
            EXPECT_LT(part(0xFF000000u), 0.001) << "the black background is filled";
        else
            EXPECT_GT(part(0xFF000000u), noir - 0.01) << "the points are drawn as dots";
        EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), c.apres_peindre);
        EXPECT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), c.apres_couleur);
        EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), c.apres_type);
        EXPECT_EQ(num_histo, (pousses + 1) % 10);
        EXPECT_EQ(f->Label_x->Caption(), "100 %");
        EXPECT_EQ(f->Label_y->Caption(), "100 %");
        EXPECT_EQ(f.ecran->Cursor(), crArrow);
        EXPECT_EQ(f->coul_crayon, crayon);
        EXPECT_TRUE(f->Image1->updatesEnabled());
    }
}

TEST_F(Coloriage, LesTraitsDeLaCouleurDuCrayonRestent)
{
    const TBitmap avant = image();
    f->coloriage_aleatoire();
    for (int y = 0; y < H; ++y)
        ASSERT_EQ(image().ScanLine(y)[200], avant.ScanLine(y)[200]) << y;
}

// The line scan: its one row lies at the centre, raised by the cursor's y
// modulo 25, its points are the cursor's x modulo 25 and every 25 pixels
// after it, the paint swatch shows each point's new colour as the point is
// filled, and the last column can end below 100 %.
TEST_F(Coloriage, BalayageEnLigne)
{
    // No two neighbouring pixels alike, so a fill changes its own pixel only;
    // one petal, so a point has no other copy.
    TBitmap& b = f->Image1->Bitmap();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            b.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(7 * x + 1000 * y);
    const TBitmap avant = b;
    f->Edit1->SetText(QStringLiteral("1"));
    f->RadioGroup_symetrie->SetItemIndex(symRosace);
    f.souris->pos = {30, 57};  // x from 5, last 380: 405 of 410
    const int rangee = f->centre_y - 7;
    const ApresChaquePoint chaque_point;
    // After each point, as its column percentage is painted: the swatch. The
    // label is brought into this small window, where it paints.
    f->Label_x->move(0, 0);
    std::vector<TColor> nuancier;
    Espion espion(f->Label_x, [&] {
        if (f->Label_x->Caption() != "---")
            nuancier.push_back(f->Panel_peinture->Color());
    });
    f->coloriage_aleatoire();
    EXPECT_EQ(f->Label_y->Caption(), "100 %");
    EXPECT_EQ(f->Label_x->Caption(), "99 %");
    ASSERT_EQ(nuancier.size(), 16u);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const bool point = y == rangee && x % 25 == 5;
            if (point) {
                EXPECT_EQ(f->Image1->Canvas().Pixel(x, y), nuancier[x / 25]) << x;
            } else {
                ASSERT_EQ(b.ScanLine(y)[x], avant.ScanLine(y)[x]) << x << ", " << y;
            }
        }
}

// During the grid scan only the stop button is heard: a click on another
// button, a key and a timer tick that come meanwhile are lost, before and
// after the scan.
TEST_F(Coloriage, StopPendantLeBalayageEnGrille)
{
    int tics = 0;
    QObject::connect(f->Timer1.qt(), &QTimer::timeout, [&] { ++tics; });
    const QString piege = f->Edit2->Text();
    const int pousses = num_histo;
    poste_clic(f->Panel3);  // "Centre"
    poste_touche(f->Edit2, Qt::Key_A, QStringLiteral("a"));
    poste_tic();
    poste_clic(f->Panel_stop);
    f->Panel6->Click();

    EXPECT_TRUE(stop_demande);
    EXPECT_EQ(f->Label_y->Caption(), "---") << "stopped in the first row";
    EXPECT_NE(f->Label_x->Caption(), "---");
    EXPECT_FALSE(f->choix_centre);
    EXPECT_EQ(f->Edit2->Text(), piege);
    EXPECT_EQ(tics, 0);
    EXPECT_EQ(num_histo, (pousses + 1) % 10) << "the closing steps still run";
    EXPECT_EQ(f.ecran->Cursor(), crArrow);

    // Everything is heard again.
    poste_tic();
    poste_clic(f->Panel3);
    QCoreApplication::processEvents();
    EXPECT_EQ(tics, 1);
    EXPECT_TRUE(f->choix_centre);
}

// The progress labels are painted at most once per screen frame, the
// first point's values at once, the last ones at the end: a scan of a few
// milliseconds paints each of them about twice, not after every point.
TEST_F(Coloriage, EtiquettesPeintesAuPlusUneFoisParImage)
{
    for (const int symetrie : {symUnique, symRosace}) {
        SCOPED_TRACE(symetrie);
        f->RadioGroup_symetrie->SetItemIndex(symetrie);
        f->Label_x->move(0, 0);
        f->Label_y->move(40, 0);
        std::vector<QString> x, y;
        Espion espion_x(f->Label_x, [&] { x.push_back(f->Label_x->Caption()); });
        Espion espion_y(f->Label_y, [&] { y.push_back(f->Label_y->Caption()); });
        QElapsedTimer horloge;
        horloge.start();
        f->coloriage_aleatoire();
        const qint64 images = horloge.nsecsElapsed() / (1'000'000'000 / 60) + 1;
        ASSERT_FALSE(x.empty());
        ASSERT_FALSE(y.empty());
        EXPECT_EQ(x.back(), f->Label_x->Caption());
        EXPECT_EQ(y.back(), f->Label_y->Caption());
        EXPECT_EQ(f->Label_y->Caption(), "100 %");
        // "---" first, then a paint per frame at most and the last values.
        EXPECT_LE(static_cast<qint64>(x.size()), images + 2);
        EXPECT_LE(static_cast<qint64>(y.size()), images + 2);
        EXPECT_GT(bilan_dernier_coloriage.points, images + 2) << "more points than frames";
    }
}

// A press on the picture during the scan is dropped; its release after the
// scan is dropped too, so no stroke ends then. The next press is a stroke.
TEST_F(Coloriage, RelachementApresLeBalayageSansEffet)
{
    const QPoint p(50, 50);
    QCoreApplication::postEvent(f->Image1, new QMouseEvent(QEvent::MouseButtonPress, QPointF(p), f->Image1->mapToGlobal(QPointF(p)),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    f->coloriage_aleatoire();
    const int pousses = num_histo;
    QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, p);
    EXPECT_EQ(num_histo, pousses);
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, p);
    EXPECT_EQ(num_histo, (pousses + 1) % 10);
}

// The line scan takes up no event: the keys typed meanwhile are dropped, the
// clicks run once the colouring has returned, each as an event of its own:
// a box they open never sees those keys, and "K" does not run inside the
// colouring.
TEST_F(Coloriage, BalayageEnLigneClicsApresToucheJetees)
{
    f->RadioGroup_symetrie->SetItemIndex(symRosace);
    const QString piege = f->Edit2->Text();
    const int pousses = num_histo;
    poste_clic(f->Panel3);
    poste_touche(f->Edit2, Qt::Key_A, QStringLiteral("a"));
    poste_clic(f->Panel6);
    poste_clic(f->Panel_stop);
    poste_clic(f->Panel_quit);
    poste_touche(f->Edit2, Qt::Key_Return, QStringLiteral("\r"));
    f->coloriage_aleatoire();
    EXPECT_FALSE(f->choix_centre);
    EXPECT_TRUE(f.messages->questions.isEmpty());
    EXPECT_EQ(num_histo, (pousses + 1) % 10);

    // The second colouring holds back the clicks queued after it in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->choix_centre);
    EXPECT_EQ(f.messages->questions, QStringList{QStringLiteral("Quitter ?")});
    EXPECT_EQ(num_histo, (pousses + 2) % 10) << "the second colouring, after the first";
    EXPECT_EQ(f->Edit2->Text(), piege);
    EXPECT_TRUE(stop_demande) << "the stop click comes after the scan, for nothing";
    EXPECT_EQ(f->Label_y->Caption(), "100 %");
}

// An arrow of a number field held down when the colouring starts steps its
// field no more: not during the grid scan, nor after it once its release was
// lost in the scan.
TEST_F(Coloriage, FlecheTenueAuDepartNeRepetePlus)
{
    QToolButton* haut = f->UpDown2->findChildren<QToolButton*>().value(0);
    ASSERT_NE(haut, nullptr);
    ASSERT_EQ(haut->arrowType(), Qt::UpArrow);
    haut->setAutoRepeatDelay(0);
    haut->setAutoRepeatInterval(0);
    QTest::mousePress(haut, Qt::LeftButton);
    ASSERT_TRUE(haut->isDown());
    QCoreApplication::postEvent(haut, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(2, 2), haut->mapToGlobal(QPointF(2, 2)),
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    f->coloriage_aleatoire();
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("3"));
    EXPECT_FALSE(haut->isDown());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("3"));
}

// A resize of the window from the grid scan's own event pump, once the
// floods have moved to the picture's regions, to a larger and a smaller
// size: the tool panel follows the window at once, the stop button with it;
// the colouring goes on to its end over the picture it began on, which the
// history gets whole; the new picture of the new size comes once the
// colouring has returned.
TEST_F(Coloriage, RedimensionnementPendantLeBalayage)
{
    const ApresChaquePoint chaque_point;
    for (const QSize taille : {QSize(520, 390), QSize(260, 190)}) {
        SCOPED_TRACE(taille.width());
        f->resize(L, H);
        QCoreApplication::processEvents();
        // Black: every point floods the whole picture, from the third on the regions.
        f->nouvelle_image();
        ASSERT_EQ(image().Width(), L);
        const int pousses = num_histo;
        int pompes = 0, panneau = -1, largeur = -1;
        bool sur_les_regions = false;
        QTimer pompe;
        pompe.setInterval(0);
        QObject::connect(&pompe, &QTimer::timeout, [&] {
            ++pompes;
            if (pompes == 4) {
                sur_les_regions = bilan_dernier_coloriage.par_regions;
                f->resize(taille);
            } else if (pompes == 6) {
                panneau = f->Panel1->Top();
                largeur = image().Width();
            }
        });
        pompe.start();
        f->coloriage_aleatoire();
        pompe.stop();

        ASSERT_GT(pompes, 6) << "the scan's pump ran the timer";
        EXPECT_TRUE(sur_les_regions);
        EXPECT_EQ(panneau, taille.height() - f->Panel1->Height());
        EXPECT_EQ(largeur, L) << "the picture stays during the scan";
        EXPECT_FALSE(bilan_dernier_coloriage.arrete);
        EXPECT_EQ(f->Label_y->Caption(), "100 %");
        ASSERT_EQ(image().Width(), L);
        ASSERT_EQ(image().Height(), H);
        EXPECT_LT(part(0xFF000000u), 0.001) << "coloured";
        EXPECT_EQ(num_histo, (pousses + 1) % 10);
        QFile pousse(fic_histo);
        ASSERT_TRUE(pousse.open(QIODevice::ReadOnly));
        const QByteArray entete = pousse.read(26);
        ASSERT_EQ(entete.size(), 26);
        EXPECT_EQ(qFromLittleEndian<qint32>(entete.constData() + 18), L);
        EXPECT_EQ(qFromLittleEndian<qint32>(entete.constData() + 22), H);

        QCoreApplication::processEvents();
        ASSERT_EQ(image().Width(), taille.width());
        ASSERT_EQ(image().Height(), taille.height());
        EXPECT_EQ(part(0xFF000000u), 1.0) << "the new picture, blank";
        EXPECT_EQ(num_histo, (pousses + 1) % 10) << "a new picture is not pushed";
    }
}

// A thickness that cannot be read ends the scan at its first point; the
// selections, the cursor, the history push and the input come back all the
// same, and the error goes to the error box once.
TEST_F(Coloriage, ErreurDeChampPendantLeBalayage)
{
    for (const int symetrie : {symUnique, symRosace}) {
        SCOPED_TRACE(symetrie);
        f->RadioGroup_symetrie->SetItemIndex(symetrie);
        f->Edit3->SetText(QStringLiteral("x"));
        const int pousses = num_histo;
        f.messages->erreurs.clear();
        QTest::mouseClick(f->Panel6, Qt::LeftButton);  // through the guard, as a user's click
        ASSERT_EQ(f.messages->erreurs.size(), 1);
        EXPECT_TRUE(f.messages->erreurs.front().contains("n'est pas une valeur enti"));
        EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
        EXPECT_EQ(f->RadioGroup_couleur_peinture->ItemIndex(), 0);
        EXPECT_EQ(f.ecran->Cursor(), crArrow);
        EXPECT_EQ(num_histo, (pousses + 1) % 10);
        EXPECT_TRUE(f->Image1->updatesEnabled());
        f->choix_centre = false;
        poste_clic(f->Panel3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->choix_centre) << "input is back";
    }
}

}  // namespace
