// SPDX-License-Identifier: GPL-3.0-or-later
// One pointer move with the constellation on, at the spiral's start values
// (24 petals, 20 turns, factor 0.975: 480 marks), on a 1920x1080 and a
// 3840x2160 picture: the marks worked out from the panel, then the event
// loop run once, which repaints the rectangles of the marks that went and
// came. Marques times the marks alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>

#include "app/form1.h"
#include "support/doublures.h"

namespace {

struct TCas {
    int largeur, hauteur;
    TCouleursCopies couleurs;
};

// Counts the picture's paints, to show that every move repaints.
class Compteur : public QObject {
public:
    int peintures = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++peintures;
        return false;
    }
};

// One window per screen size, closed by main() while the application exists.
std::map<std::pair<int, int>, std::unique_ptr<TForm1>>& fenetres()
{
    static std::map<std::pair<int, int>, std::unique_ptr<TForm1>> f;
    return f;
}

TForm1& fenetre(const TCas& c)
{
    static QTemporaryDir dossier;
    std::unique_ptr<TForm1>& f = fenetres()[{c.largeur, c.hauteur}];
    if (!f) {
        TBordsTest doubles(c.largeur, c.hauteur, dossier.path() + QLatin1Char('/'));
        f = std::make_unique<TForm1>(std::move(doubles.bords));
        f->Timer1.SetEnabled(false);
        f->Timer2.SetEnabled(false);
        f->show();
        QCoreApplication::processEvents();
    }
    f->RadioGroup_symetrie->SetItemIndex(0);
    f->RadioGroup_type_trace->SetItemIndex(0);
    f->RadioGroup_peindre_dessiner->SetItemIndex(0);
    f->Edit1->SetText(QStringLiteral("24"));
    f->CheckBox_spirale->SetChecked(true);
    f->Edit4->SetText(QStringLiteral("20"));
    f->Edit5->SetText(QStringLiteral("975"));
    f->Edit6->SetText(QStringLiteral("1"));
    f->couleurs_copies = c.couleurs;
    f->constellation = true;
    return *f;
}

void Mouvement(benchmark::State& state, TCas c)
{
    TForm1& f = fenetre(c);
    Compteur compteur;
    f.Image1->installEventFilter(&compteur);
    const int x = c.largeur / 2 + c.largeur / 8, y = c.hauteur / 2 + c.hauteur / 8;
    bool aller = true;
    std::size_t marques = 0;
    for (auto _ : state) {
        f.Image1->OnMouseMove(f.Image1, {}, aller ? x : x + 6, aller ? y : y + 4);
        QCoreApplication::processEvents();
        aller = !aller;
        marques = f.Image1->Marques().size();
    }
    f.Image1->removeEventFilter(&compteur);
    state.counters["marques"] = static_cast<double>(marques);
    state.counters["peintures_par_mouvement"] =
        static_cast<double>(compteur.peintures) / static_cast<double>(state.iterations());
    state.counters["image_largeur"] = f.Image1->width();
}

void Marques(benchmark::State& state, TCas c)
{
    TForm1& f = fenetre(c);
    const TPoint p{c.largeur / 2 + c.largeur / 8, c.hauteur / 2 + c.hauteur / 8};
    for (auto _ : state)
        benchmark::DoNotOptimize(f.marques_au_pointeur(p));
}

}  // namespace

#define CAS(nom, l, h, couleurs)                                                                          \
    BENCHMARK_CAPTURE(Mouvement, nom, TCas{l, h, couleurs})->Unit(benchmark::kMicrosecond)->Repetitions(9) \
        ->ReportAggregatesOnly(true);                                                                     \
    BENCHMARK_CAPTURE(Marques, nom, TCas{l, h, couleurs})->Unit(benchmark::kMicrosecond)->Repetitions(9)   \
        ->ReportAggregatesOnly(true);

CAS(spirale480_1920x1080, 1920, 1080, ccUnies)
CAS(spirale480_3840x2160, 3840, 2160, ccUnies)
CAS(spirale480_arc_en_ciel_1920x1080, 1920, 1080, ccArcEnCiel)
CAS(spirale480_arc_en_ciel_3840x2160, 3840, 2160, ccArcEnCiel)

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fenetres().clear();
    return 0;
}
