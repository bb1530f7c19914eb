// The random colouring of a busy screen-sized picture through the canvas, as
// the window runs it (a one-point stroke per sample point, repeated by the
// symmetry, filling "peind tant que"), next to the flood fills it makes
// replayed alone on the same picture. The difference is the scan's own cost.

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "painting/coloriage.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t W = 1920, H = 1080;
constexpr TColor coul_crayon = clGreen;

// About 2,000 strokes of random colours and widths on black.
TBitmap image_chargee()
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Brush.Color = clBlack;
    c.FillRect({0, 0, W, H});
    TAleatoire alea(2024);
    for (int k = 0; k < 2000; ++k) {
        c.Pen.Color = k % 5 == 0 ? coul_crayon : static_cast<TColor>(alea.Random(0x1000000));
        c.Pen.Width = 1 + alea.Random(4);
        const std::int32_t x = alea.Random(W), y = alea.Random(H);
        c.MoveTo(x, y);
        c.LineTo(x + alea.Random(300) - 150, y + alea.Random(300) - 150);
    }
    return bm;
}

struct TRemplissage {
    std::int32_t x, y;
    TColor sous, couleur;
};

// One run of the colouring on canvas c; with journal, the fills it makes.
TBilanColoriage colorie(TCanvas& c, std::int32_t symetrie, std::vector<TRemplissage>* journal)
{
    TAleatoire alea(99);
    TReglagesSymetrie s;
    s.symetrie = symetrie;
    s.petales = 24;
    s.centre_x = W / 2;
    s.centre_y = H / 2;
    TReglagesCopie r;
    r.peindre = acPeindTantQue;
    r.coul_crayon = coul_crayon;
    TColor coul_peinture = 0xFFFF00;

    TActionsColoriage a;
    a.curseur = [] { return TPoint{W / 2 + 37, H / 2 + 11}; };
    a.couleur_aleatoire = [&] { return static_cast<TColor>(alea.Random(0x1000000)); };
    a.remet_point = [&](TPoint p, TColor couleur) {
        c.Pen.Mode = pmCopy;
        c.Pen.Color = couleur;
        r.coul_peinture = coul_peinture;
        for (const TCopie& copie : copies_symetriques(p, p, s)) {
            if (journal) {
                const std::int32_t x = arrondi(copie.x2), y = arrondi(copie.y2);
                const TColor sous = c.Pixel(x, y);
                if (sous != couleur && sous != clNone)
                    journal->push_back({x, y, sous, coul_peinture});
            }
            trace_copie(c, copie, couleur, r, alea);
        }
    };
    a.colonne = [](std::int32_t) {};
    a.rangee = [](std::int32_t) {};
    a.arret_demande = [] { return false; };
    TReglagesColoriage reglages;
    reglages.symetrie = symetrie;
    reglages.centre_y = H / 2;
    reglages.coul_crayon = coul_crayon;
    return coloriage(c, reglages, alea, coul_peinture, a);
}

// Argument: the symmetry item, 4 ("unique", grid scan) or 0 ("rosace", line scan).
void BM_ColoriageComplet(benchmark::State& state)
{
    const TBitmap original = image_chargee();
    TBitmap bm = original;
    TCanvas c(bm);
    std::vector<TRemplissage> journal;
    colorie(c, static_cast<std::int32_t>(state.range(0)), &journal);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(original.data(), static_cast<std::size_t>(W) * H, bm.data());
        state.ResumeTiming();
        colorie(c, static_cast<std::int32_t>(state.range(0)), nullptr);
        benchmark::ClobberMemory();
    }
    state.counters["fills"] = static_cast<double>(journal.size());
}
BENCHMARK(BM_ColoriageComplet)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// The same fills, in the same order, from the same picture.
void BM_ColoriageRemplissagesSeuls(benchmark::State& state)
{
    const TBitmap original = image_chargee();
    TBitmap bm = original;
    TCanvas c(bm);
    std::vector<TRemplissage> journal;
    colorie(c, static_cast<std::int32_t>(state.range(0)), &journal);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(original.data(), static_cast<std::size_t>(W) * H, bm.data());
        state.ResumeTiming();
        for (const TRemplissage& f : journal) {
            c.Brush.Color = f.couleur;
            c.FloodFill(f.x, f.y, f.sous, fsSurface);
        }
        benchmark::ClobberMemory();
    }
    state.counters["fills"] = static_cast<double>(journal.size());
}
BENCHMARK(BM_ColoriageRemplissagesSeuls)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
