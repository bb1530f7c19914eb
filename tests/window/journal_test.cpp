// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of the picture's making, written through the window as a user
// draws: drawn again from the file, it gives the picture on the screen byte
// for byte after every kind of stroke, fill, colouring and picture put in
// place; and a window that was not quit with a confirmation leaves a journal
// from which the next one takes its picture back.
// The checked inline forms of the C library would clash with the
// definitions below.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "journal/fichier_journal.h"
#include "journal/rejeu.h"
#include "widgets/chemins.h"

// The journal's writes fail on demand: pwrite is defined here, before the C
// library's, and hands each call on unless it writes the armed file.
namespace {

std::atomic<ino_t> inode_plein{0};

using TPwrite = ssize_t (*)(int, const void*, size_t, off_t);

ssize_t ecrit(const char* nom, int fd, const void* octets, size_t n, off_t position)
{
    static const auto reel_pwrite = reinterpret_cast<TPwrite>(::dlsym(RTLD_NEXT, "pwrite"));
    static const auto reel_pwrite64 = reinterpret_cast<TPwrite>(::dlsym(RTLD_NEXT, "pwrite64"));
    struct stat st {};
    if (inode_plein.load() != 0 && ::fstat(fd, &st) == 0 && st.st_ino == inode_plein.load()) {
        errno = ENOSPC;
        return -1;
    }
    return (std::strcmp(nom, "pwrite") == 0 ? reel_pwrite : reel_pwrite64)(fd, octets, n, position);
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* octets, size_t n, off_t position)
{
    return ecrit("pwrite", fd, octets, n, position);
}

extern "C" ssize_t pwrite64(int fd, const void* octets, size_t n, off_t position)
{
    return ecrit("pwrite64", fd, octets, n, position);
}

namespace {

constexpr int L = 420, H = 320;

TShiftState tenu(TMouseButton b) { return {.Left = b == mbLeft, .Right = b == mbRight, .Middle = b == mbMiddle}; }

struct Pilote {
    FenetreDeTest& f;
    void touche(int cle, const QString& texte = {}, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m, texte);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    void bouge(int x, int y, TShiftState s = {}) { f->Image1->OnMouseMove(f->Image1, s, x, y); }
    void clic(int x, int y, TMouseButton b = mbLeft)
    {
        bouge(x, y);
        f->Image1->OnMouseDown(f->Image1, b, tenu(b), x, y);
        f->Image1->OnMouseUp(f->Image1, b, {}, x, y);
    }
    void tire(std::initializer_list<TPoint> points)
    {
        const TPoint* p = points.begin();
        bouge(p->x, p->y);
        f->Image1->OnMouseDown(f->Image1, mbLeft, tenu(mbLeft), p->x, p->y);
        for (++p; p != points.end(); ++p)
            bouge(p->x, p->y, tenu(mbLeft));
        f->Image1->OnMouseUp(f->Image1, mbLeft, {}, (p - 1)->x, (p - 1)->y);
    }
};

std::string lit(const QString& chemin)
{
    std::ifstream in(octets_du_chemin(chemin), std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

QString chemin_journal() { return rep_programme + QStringLiteral("trazel.jnl"); }

// The picture the journal on disk ends on.
std::optional<TFinJournal> fin_ecrite(TForm1& f)
{
    if (f.journal)
        f.journal->attend();
    const std::string octets = lit(chemin_journal());
    return fin_du_journal(octets, indexe_journal(octets), std::int64_t{1} << 40);
}

testing::AssertionResult comme_l_ecran(TForm1& f)
{
    const std::optional<TFinJournal> fin = fin_ecrite(f);
    if (!fin)
        return testing::AssertionFailure() << "no picture in the journal";
    const TForm1::TSansApercus sans(f);
    const TBitmap& ecran = f.Image1->Bitmap();
    if (fin->image.Width() != ecran.Width() || fin->image.Height() != ecran.Height())
        return testing::AssertionFailure() << "another size";
    int n = 0, x0 = -1, y0 = -1;
    for (int y = 0; y < ecran.Height(); ++y)
        for (int x = 0; x < ecran.Width(); ++x)
            if (fin->image.ScanLine(y)[x] != ecran.ScanLine(y)[x] && n++ == 0) {
                x0 = x;
                y0 = y;
            }
    if (n)
        return testing::AssertionFailure() << n << " pixels differ, the first at (" << x0 << ", " << y0 << ")";
    return testing::AssertionSuccess();
}

class Journal : public ::testing::Test {
protected:
    Journal() : f(L, H), p{f}
    {
        generateur().semer(7);
        f.montre();
        f->Edit1->SetText(QStringLiteral("7"));
        f->Edit3->SetText(QStringLiteral("4"));
        f->RadioGroup_symetrie->SetItemIndex(0);
    }
    FenetreDeTest f;
    Pilote p;
};

TEST_F(Journal, RejoueLImageApresChaqueGeste)
{
    ASSERT_TRUE(f->journal);
    struct Geste {
        const char* nom;
        std::function<void(FenetreDeTest&, Pilote&)> fait;
    };
    const QString ouverte = f.dossier.path() + QStringLiteral("/ouverte.bmp");
    {
        TBitmap b(150, 90);
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                b.ScanLine(y)[x] = pixel_de_couleur(RGB(x, y * 2, 200));
        ecrit_bmp(b, octets_du_chemin(ouverte));
    }
    const Geste gestes[] = {
        {"depart", [](FenetreDeTest&, Pilote&) {}},
        {"crayon, epaisseur aleatoire",
         [](FenetreDeTest& f, Pilote& p) {
             f->CheckBox_epaisseur->SetChecked(true);
             f->RadioGroup_type_trace->SetItemIndex(0);
             p.tire({{200, 100}, {230, 120}, {250, 150}, {240, 190}});
         }},
        {"vitrail, ombre, clones",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_symetrie->SetItemIndex(1);
             f->CheckBox_ombre_1->SetChecked(true);
             f->Edit7->SetText(QStringLiteral("6"));
             f->Edit6->SetText(QStringLiteral("3"));
             p.tire({{150, 80}, {170, 90}, {180, 130}});
             f->Edit6->SetText(QStringLiteral("1"));
             f->CheckBox_ombre_1->SetChecked(false);
         }},
        {"lignes, avec la bande",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_type_trace->SetItemIndex(1);
             p.clic(100, 100);
             p.bouge(140, 120);
             p.bouge(160, 60);
             p.clic(170, 70);
         }},
        {"losanges en spirale",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_symetrie->SetItemIndex(0);
             f->RadioGroup_type_trace->SetItemIndex(4);
             f->CheckBox_spirale->SetChecked(true);
             f->Edit4->SetText(QStringLiteral("3"));
             p.clic(300, 200);
             p.bouge(320, 230);
             p.clic(330, 240);
             f->CheckBox_spirale->SetChecked(false);
         }},
        {"eventail en miroir, xor",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_symetrie->SetItemIndex(2);
             f->RadioGroup_type_trace->SetItemIndex(2);
             f->ComboBox1->SetItemIndex(14);
             f->ComboBox1Click(nullptr);
             p.tire({{120, 200}, {160, 230}, {190, 210}});
         }},
        {"points en 4 quarts",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_symetrie->SetItemIndex(3);
             f->RadioGroup_type_trace->SetItemIndex(3);
             p.tire({{60, 60}, {64, 66}, {70, 70}});
         }},
        {"F4, arc-en-ciel et fondu",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_symetrie->SetItemIndex(0);
             f->RadioGroup_type_trace->SetItemIndex(0);
             p.touche(Qt::Key_F4);
             p.tire({{250, 250}, {270, 260}});
             p.touche(Qt::Key_F4);
             p.tire({{280, 250}, {300, 270}});
             p.touche(Qt::Key_F4);
         }},
        {"les seize modes",
         [](FenetreDeTest& f, Pilote& p) {
             for (int m = 0; m < 16; ++m) {
                 f->ComboBox1->SetItemIndex(m);
                 f->ComboBox1Click(nullptr);
                 p.tire({{40 + 20 * m, 280}, {50 + 20 * m, 300}});
             }
         }},
        {"remplissages",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_peindre_dessiner->SetItemIndex(1);
             p.clic(10, 10);
             f->RadioGroup_peindre_dessiner->SetItemIndex(2);
             p.clic(205, 160);
             f->RadioGroup_peindre_dessiner->SetItemIndex(0);
         }},
        {"K", [](FenetreDeTest&, Pilote& p) { p.touche(Qt::Key_K, QStringLiteral("k")); }},
        {"delie elliptique ombre",
         [](FenetreDeTest& f, Pilote& p) {
             f->RadioGroup_type_trace->SetItemIndex(5);
             f->CheckBox_ombre_2->SetChecked(true);
             for (TPoint q : {TPoint{50, 250}, TPoint{80, 120}, TPoint{200, 100}, TPoint{330, 250}})
                 p.clic(q.x, q.y);
             p.bouge(300, 300);
             f->Image1->OnMouseDown(f->Image1, mbRight, tenu(mbRight), 300, 300);
             f->Image1->OnMouseUp(f->Image1, mbRight, {}, 300, 300);
             f->CheckBox_ombre_2->SetChecked(false);
             f->RadioGroup_type_trace->SetItemIndex(0);
         }},
        {"F8 et F9",
         [](FenetreDeTest&, Pilote& p) {
             p.touche(Qt::Key_F8);
             p.touche(Qt::Key_F8);
             p.touche(Qt::Key_F9);
         }},
        {"ouvrir",
         [&ouverte](FenetreDeTest& f, Pilote&) {
             f.doubles.ouvrir_image->reponses.push_back(ouverte);
             f->Panel5Click(nullptr);
         }},
        {"E puis un trait",
         [](FenetreDeTest&, Pilote& p) {
             p.touche(Qt::Key_E, QStringLiteral("e"));
             p.tire({{100, 100}, {130, 140}});
         }},
    };
    for (const Geste& g : gestes) {
        SCOPED_TRACE(g.nom);
        g.fait(f, p);
        ASSERT_TRUE(comme_l_ecran(*f));
    }
}

// A window on a program folder of the test's choosing: the next run.
struct Relance {
    explicit Relance(const QString& dossier) : doubles(L, H, dossier)
    {
        souris = doubles.souris;
        messages = doubles.messages;
        fenetre = std::make_unique<TForm1>(std::move(doubles.bords));
        fenetre->Timer1.SetEnabled(false);
        fenetre->Timer2.SetEnabled(false);
        fenetre->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    TBordsTest doubles;
    TSourisTest* souris;
    TBoitesMessageTest* messages;
    std::unique_ptr<TForm1> fenetre;
};

bool pareilles(const TBitmap& a, const TBitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height()
        && std::memcmp(a.data(), b.data(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

// A run that ends without a confirmed quit (killed: here the window goes
// without one) leaves the journal; the next one takes its picture back, says
// so, and goes on writing it. A confirmed quit removes it, and the next run
// starts on a new picture.
TEST_F(Journal, ImageRepriseApresUnArretBrutal)
{
    f->CheckBox_epaisseur->SetChecked(true);
    p.tire({{200, 100}, {230, 120}, {250, 150}});
    p.tire({{100, 200}, {150, 220}});
    p.bouge(300, 30, tenu(mbLeft));  // a move without a release: the journal has it within a second
    const TBitmap dessinee = f->Image1->Bitmap();
    f->journal->attend();
    f->Timer_journalTimer(nullptr);
    const QString dossier = f.dossier.path() + QLatin1Char('/');
    f.fenetre.reset();

    {
        Relance r(dossier);
        EXPECT_TRUE(pareilles(dessinee, r.fenetre->Image1->Bitmap()));
        EXPECT_EQ(r.fenetre->Image1->TexteAnnonce(), QStringLiteral("Image reprise là où le dessin s'était arrêté"));
        EXPECT_TRUE(r.messages->messages.isEmpty());
        r.fenetre->RadioGroup_type_trace->SetItemIndex(0);
        r.fenetre->FormMouseDown(r.fenetre->Image1, mbLeft, tenu(mbLeft), 50, 50);
        r.fenetre->FormMouseMove(r.fenetre->Image1, tenu(mbLeft), 80, 90);
        r.fenetre->FormMouseUp(r.fenetre->Image1, mbLeft, {}, 80, 90);
        const TBitmap suite = r.fenetre->Image1->Bitmap();
        {
            const std::optional<TFinJournal> fin = fin_ecrite(*r.fenetre);
            ASSERT_TRUE(fin);
            EXPECT_TRUE(pareilles(suite, fin->image)) << "the journal goes on";
        }
        r.messages->reponses.push_back(true);
        r.fenetre->demande_quitter();
        EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("trazel.jnl")));
    }
    Relance r(dossier);
    TBitmap noire(L, H);
    for (int y = 0; y < H; ++y)
        std::fill_n(noire.ScanLine(y), L, 0xFF000000u);
    EXPECT_TRUE(pareilles(noire, r.fenetre->Image1->Bitmap()));
}

// Two runs in one folder: the journal is the first one's; the second draws
// without one and says so, and takes nothing of the first one's picture.
TEST_F(Journal, UnSeulJournalParDossier)
{
    p.tire({{200, 100}, {230, 120}});
    Relance deuxieme(f.dossier.path() + QLatin1Char('/'));
    EXPECT_FALSE(deuxieme.fenetre->journal);
    ASSERT_EQ(deuxieme.messages->messages.size(), 1);
    EXPECT_TRUE(deuxieme.messages->messages[0].startsWith(QStringLiteral("Un autre Trazel dessine dans ")));
    EXPECT_TRUE(deuxieme.fenetre->Image1->TexteAnnonce().isEmpty());
    p.tire({{100, 100}, {130, 120}});
    EXPECT_TRUE(comme_l_ecran(*f));
}

// F6 plays the making and leaves everything as it was: the picture, the
// panel, the history ring, the random generator. A key or a click stops it
// and does nothing else (the key E would make a new picture; the click would
// draw, and its release push the picture and draw a new pen colour).
TEST_F(Journal, F6RejoueEtLaisseToutCommeAvant)
{
    struct Cas {
        const char* nom;
        std::function<void(FenetreDeTest&)> arret;
    };
    const Cas cas[] = {
        {"jusqu'au bout", [](FenetreDeTest&) {}},
        {"une touche",
         [](FenetreDeTest& f) {
             QCoreApplication::postEvent(f->windowHandle(),
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e")));
         }},
        {"un clic",
         [](FenetreDeTest& f) {
             const QPointF p(150, 150);
             QCoreApplication::postEvent(f->Image1, new QMouseEvent(QEvent::MouseButtonPress, p, f->Image1->mapToGlobal(p),
                                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
         }},
    };
    f->RadioGroup_type_trace->SetItemIndex(0);
    for (int i = 0; i < 3; ++i) {
        p.tire({{100 + 40 * i, 100}, {130 + 40 * i, 140}, {150 + 40 * i, 120}});
        QTest::qWait(120);
    }
    f->Panel8->SetVisible(true);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TBitmap avant = f->Image1->Bitmap();
        const std::uint32_t graine = generateur().graine();
        const int histo = num_histo;
        const TColor crayon = f->coul_crayon;
        c.arret(f);
        p.touche(Qt::Key_F6);
        // A click's release comes after the replay.
        if (std::string_view(c.nom) == "un clic") {
            const QPointF q(150, 150);
            QCoreApplication::postEvent(f->Image1, new QMouseEvent(QEvent::MouseButtonRelease, q, f->Image1->mapToGlobal(q),
                                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pareilles(avant, f->Image1->Bitmap()));
        EXPECT_EQ(generateur().graine(), graine);
        EXPECT_EQ(num_histo, histo);
        EXPECT_EQ(f->coul_crayon, crayon);
        EXPECT_TRUE(f->Panel1->Visible());
        EXPECT_TRUE(f->Panel8->Visible());
        EXPECT_FALSE(f->trace_en_cours);
    }
}

// A disk that fills up: the failed write is told once, in a box, whatever
// the strokes that follow; drawing goes on, and once the disk takes writes
// again the journal is whole from a key frame.
TEST_F(Journal, EcritureRateeDiteUneFois)
{
    struct stat st {};
    ASSERT_EQ(::stat(octets_du_chemin(chemin_journal()).c_str(), &st), 0);
    inode_plein = st.st_ino;
    for (int i = 0; i < 4; ++i) {
        p.tire({{100 + 30 * i, 100}, {130 + 30 * i, 140}});
        f->journal->attend();
    }
    p.tire({{50, 250}, {90, 270}});
    inode_plein = 0;
    ASSERT_EQ(f.messages->messages.size(), 1);
    EXPECT_EQ(f.messages->messages[0],
              QStringLiteral("Le journal de l'image n'a pas pu être écrit (disque plein) : le dessin continue, "
                             "l'image sera reprise dans le journal dès qu'il le pourra."));
    EXPECT_TRUE(f.messages->erreurs.isEmpty()) << "the history is kept";
    f->journal->attend();
    p.tire({{300, 100}, {330, 160}});
    EXPECT_TRUE(comme_l_ecran(*f));
    EXPECT_EQ(f.messages->messages.size(), 1);
}

}  // namespace
