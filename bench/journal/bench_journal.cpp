// SPDX-License-Identifier: GPL-3.0-or-later
// What the journal costs a mouse move of the 480-copy spiral through the
// window, at 1920x1080 and 3840x2160, written (Avec) or not (Sans); run with
// --benchmark_enable_random_interleaving=true so that both share the
// machine's moments. Taille reports what an hour of that drawing leaves in
// the journal: moves at 60 a second, a block a second, a key frame each time
// the drawing since the last one took five seconds, as the window does;
// it draws a few minutes and counts the hour from them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <memory>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "journal/fichier_journal.h"
#include "support/doublures.h"

namespace {

constexpr TShiftState gauche{.Left = true};

struct TFenetre {
    QTemporaryDir dossier;
    std::unique_ptr<TForm1> f;
};

std::map<std::int32_t, TFenetre>& fenetres()
{
    static std::map<std::int32_t, TFenetre> f;
    return f;
}

TFenetre& fenetre(std::int32_t l, std::int32_t h)
{
    TFenetre& o = fenetres()[l];
    if (!o.f) {
        TBordsTest doubles(l, h, o.dossier.path() + QLatin1Char('/'));
        o.f = std::make_unique<TForm1>(std::move(doubles.bords));
        o.f->Timer1.SetEnabled(false);
        o.f->Timer2.SetEnabled(false);
        o.f->Timer_journal.SetEnabled(false);
        o.f->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        TForm1& f = *o.f;
        f.RadioGroup_symetrie->SetItemIndex(0);
        f.RadioGroup_type_trace->SetItemIndex(0);
        f.Edit1->SetText(QStringLiteral("24"));
        f.Edit3->SetText(QStringLiteral("10"));
        f.CheckBox_spirale->SetChecked(true);
        f.Edit4->SetText(QStringLiteral("20"));
        f.Edit5->SetText(QStringLiteral("975"));
        f.centre_x = l / 2;
        f.centre_y = h / 2;
    }
    return o;
}

// The windows go while the application still exists.
void fermer_fenetres()
{
    for (auto& [l, o] : fenetres())
        o.f.reset();
}

void Mouvement(benchmark::State& state, std::int32_t l, std::int32_t h, bool journal)
{
    TForm1& f = *fenetre(l, h).f;
    const int suspendu = journal ? 0 : 1;
    f.journal_suspendu = suspendu;
    const TPoint p1{l / 2 + l / 10, h / 2 + h / 7}, p2{p1.x + 6, p1.y + 4};
    f.FormMouseDown(f.Image1, mbLeft, gauche, p1.x, p1.y);
    bool aller = true;
    int n = 0;
    for (auto _ : state) {
        const TPoint p = aller ? p2 : p1;
        f.FormMouseMove(f.Image1, gauche, p.x, p.y);
        aller = !aller;
        // A block a second at 60 moves a second.
        if (journal && ++n % 60 == 0)
            f.pousse_journal(false);
    }
    f.trace_en_cours = false;
    f.journal_suspendu = 0;
}

// Minutes of spiral strokes through the window: the journal's bytes, and the
// hour's worth at that pace.
void Taille(benchmark::State& state)
{
    constexpr std::int32_t l = 1920, h = 1080;
    constexpr int minutes = 3, par_seconde = 60;
    for (auto _ : state) {
        TFenetre& o = fenetre(l, h);
        TForm1& f = *o.f;
        f.Panel_new_fond_noirClick(nullptr);
        f.journal->attend();
        const std::string chemin = f.journal->chemin();
        TAleatoire alea(3);
        std::int64_t mouvements = 0;
        // Strokes of two seconds, each from a point of the picture, with the
        // thickness drawn at random half of the time.
        while (mouvements < std::int64_t{minutes} * 60 * par_seconde) {
            f.CheckBox_epaisseur->SetChecked(alea.Random(2) == 1);
            TPoint p{alea.Random(l), alea.Random(h)};
            f.FormMouseDown(f.Image1, mbLeft, gauche, p.x, p.y);
            for (int i = 0; i < 2 * par_seconde; ++i, ++mouvements) {
                p = {p.x + alea.Random(21) - 10, p.y + alea.Random(21) - 10};
                f.FormMouseMove(f.Image1, gauche, p.x, p.y);
                if (i % par_seconde == par_seconde - 1)
                    f.pousse_journal(true);
            }
            f.FormMouseUp(f.Image1, mbLeft, {}, p.x, p.y);
        }
        f.journal->attend();
        const double octets = static_cast<double>(std::filesystem::file_size(chemin));
        state.counters["octets"] = octets;
        state.counters["Mo_par_heure"] = octets * 60 / minutes / (1 << 20);
        const std::string tout = f.octets_du_journal();
        const TJournalLu j = indexe_journal(tout);
        int images = 0;
        for (const TBloc& b : j.blocs)
            images += b.genre == TGenreBloc::image;
        state.counters["images"] = images;
    }
}

}  // namespace

BENCHMARK_CAPTURE(Mouvement, spirale480_1080p_avec, 1920, 1080, true)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK_CAPTURE(Mouvement, spirale480_1080p_sans, 1920, 1080, false)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK_CAPTURE(Mouvement, spirale480_2160p_avec, 3840, 2160, true)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK_CAPTURE(Mouvement, spirale480_2160p_sans, 3840, 2160, false)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(Taille)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fermer_fenetres();
    return 0;
}
