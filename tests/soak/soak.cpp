// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the window on Qt's offscreen platform, to show that memory
// stays flat: thousands of strokes with random settings, random colourings,
// history pushes with undo and redo. Prints resident memory and heap in use;
// exits with 1 when they grow past the margins between the first thousand
// strokes and the end.
//
//     trazel_soak [strokes=10000] [seed=1]
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/form1.h"
#include "support/doublures.h"
#include "widgets/image.h"
#include "../window/environnement.h"

namespace {

constexpr int largeur = 1920, hauteur = 1080;
// Growth allowed between stroke 1,000 and the end: the picture alone is
// 8 MiB, so anything that leaked per stroke would pass these in a few hundred
// strokes.
constexpr long marge_rss_kio = 8 * 1024;
constexpr long marge_tas_kio = 1024;

long champ_status(const char* nom)
{
    std::ifstream f("/proc/self/status");
    std::string ligne;
    const std::string cle = std::string(nom) + ":";
    while (std::getline(f, ligne))
        if (ligne.rfind(cle, 0) == 0)
            return std::strtol(ligne.c_str() + cle.size(), nullptr, 10);
    return -1;
}

long tas_kio()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

struct TMesure {
    long rss, tas;
};

TMesure mesure(const char* quand)
{
    const TMesure m{champ_status("VmRSS"), tas_kio()};
    std::printf("%-28s VmRSS %8ld KiB   heap in use %8ld KiB\n", quand, m.rss, m.tas);
    std::fflush(stdout);
    return m;
}

class TSoak {
public:
    TSoak(TForm1& f, std::uint32_t graine) : f_(f), hasard_(graine) {}

    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard_); }
    bool pile(int pour_cent) { return entre(1, 100) <= pour_cent; }

    // Every setting a user can change on the panel, at random.
    void reglages()
    {
        const int type = pile(30) ? 0 : entre(0, 5);
        f_.RadioGroup_type_trace->SetItemIndex(type);
        f_.RadioGroup_symetrie->SetItemIndex(entre(0, 4));
        f_.ComboBox1->Choisit(entre(0, 15));
        f_.RadioGroup_coul_type->SetItemIndex(entre(0, 3));
        f_.RadioGroup_couleur_crayon->SetItemIndex(entre(0, 1));
        f_.RadioGroup_couleur_peinture->SetItemIndex(entre(0, 1));
        f_.RadioGroup_peindre_dessiner->SetItemIndex(pile(10) ? entre(1, 2) : 0);
        f_.Edit3->SetText(QString::number(pile(70) ? entre(1, 12) : entre(1, 100)));
        f_.CheckBox_epaisseur->SetChecked(pile(20));
        const int ombre = entre(0, 4);
        f_.CheckBox_ombre_1->SetChecked(ombre == 1);
        f_.CheckBox_ombre_2->SetChecked(ombre == 2);
        f_.Edit7->SetText(QString::number(entre(1, 20)));
        f_.Edit6->SetText(QString::number(pile(70) ? 1 : entre(0, 6)));
        f_.Edit1->SetText(QString::number(entre(1, 24)));
        f_.CheckBox_spirale->SetChecked(pile(10));
        f_.Edit4->SetText(QString::number(entre(1, 4)));
        f_.Edit5->SetText(QString::number(entre(900, 1000)));
    }

    void souris(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, QPoint p)
    {
        QMouseEvent e(type, p, f_.Image1->mapToGlobal(p), bouton, tenus, Qt::NoModifier);
        QApplication::sendEvent(f_.Image1, &e);
    }
    void presse(Qt::MouseButton b, QPoint p) { souris(QEvent::MouseButtonPress, b, b, p); }
    void relache(Qt::MouseButton b, QPoint p) { souris(QEvent::MouseButtonRelease, b, Qt::NoButton, p); }
    void bouge(Qt::MouseButtons tenus, QPoint p) { souris(QEvent::MouseMove, Qt::NoButton, tenus, p); }

    QPoint voisin(QPoint p)
    {
        return {std::clamp(p.x() + entre(-60, 60), 0, largeur - 1), std::clamp(p.y() + entre(-60, 60), 0, hauteur - 1)};
    }

    // One stroke of the current trace type, as a hand would make it.
    void trait()
    {
        QPoint p(entre(0, largeur - 1), entre(0, hauteur - 1));
        const int type = f_.RadioGroup_type_trace->ItemIndex();
        if (type == 1 || type == 4) {  // rubber-band line: two clicks
            presse(Qt::LeftButton, p);
            relache(Qt::LeftButton, p);
            for (int k = entre(2, 6); k > 0; --k)
                bouge(Qt::NoButton, p = voisin(p));
            presse(Qt::LeftButton, p);
            relache(Qt::LeftButton, p);
        } else if (type == 5) {  // elliptic chain, ended by the right button
            for (int n = entre(1, 6); n > 0; --n) {
                bouge(Qt::NoButton, p);
                presse(Qt::LeftButton, p);
                relache(Qt::LeftButton, p);
                for (int k = entre(1, 3); k > 0; --k)
                    bouge(Qt::NoButton, p = voisin(p));
            }
            presse(Qt::RightButton, p);
            relache(Qt::RightButton, p);
        } else {
            const Qt::MouseButton b = pile(5) ? Qt::RightButton : Qt::LeftButton;
            presse(b, p);
            for (int k = entre(2, 8); k > 0; --k)
                bouge(b, p = voisin(p));
            relache(b, p);
        }
    }

    void historique()
    {
        f_.wb();
        f_.affiche_fic_precedent();
        f_.affiche_fic_precedent();
        f_.affiche_fic_suivant();
    }

private:
    TForm1& f_;
    std::mt19937 hasard_;
};

}  // namespace

int main(int argc, char** argv)
{
    const int nb_traits = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto graine = static_cast<std::uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison(QDir::tempPath() + QStringLiteral("/trazel-soak-XXXXXX"));
    if (!maison.isValid())
        return 2;
    installe_maison(maison);

    QApplication application(argc, argv);
    installe_polices();

    TBordsTest doubles(largeur, hauteur, maison.path() + QLatin1Char('/'));
    TBoitesMessageTest* boites = doubles.messages;
    TForm1 fenetre(std::move(doubles.bords));
    fenetre.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    TSoak soak(fenetre, graine);
    int colouriages = 0, poussees = 0;
    const TMesure depart = mesure("start");
    TMesure apres_mille = depart;
    for (int i = 1; i <= nb_traits; ++i) {
        soak.reglages();
        soak.trait();
        if (i % 100 == 0 && colouriages < 100) {
            fenetre.coloriage_aleatoire();
            ++colouriages;
        }
        if (i % 20 == 0 && poussees < 500) {
            soak.historique();
            ++poussees;
        }
        QCoreApplication::processEvents();
        if (i == 1000)
            apres_mille = mesure("after 1,000 strokes");
        if (i % 1000 == 0 && i != 1000)
            mesure(("after " + std::to_string(i / 1000) + ",000 strokes").c_str());
    }
    const TMesure fin = mesure("end");
    // What the strokes left, to show they drew.
    const TBitmap& image = fenetre.Image1->Bitmap();
    long long peints = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            peints += image.ScanLine(y)[x] != image.ScanLine(0)[0];
    std::printf("picture %dx%d, %lld pixels differ from its corner\n", image.Width(), image.Height(), peints);
    std::printf("VmHWM %ld KiB; %d random colourings, %d history pushes with undo and redo; %lld error boxes\n",
                champ_status("VmHWM"), colouriages, poussees, static_cast<long long>(boites->erreurs.size()));
    for (const QString& e : boites->erreurs.mid(0, 5))
        std::printf("  error box: %s\n", qPrintable(e));

    const long d_rss = fin.rss - apres_mille.rss, d_tas = fin.tas - apres_mille.tas;
    std::printf("growth after stroke 1,000: VmRSS %+ld KiB (margin %ld), heap %+ld KiB (margin %ld)\n", d_rss,
                marge_rss_kio, d_tas, marge_tas_kio);
    return (nb_traits >= 1000 && (d_rss > marge_rss_kio || d_tas > marge_tas_kio)) ? 1 : 0;
}
