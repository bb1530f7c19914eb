// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring of a busy screen-sized picture as the window runs it
// ("peind tant que", a one-point stroke per sample point repeated by the
// symmetry), at full HD and at 4K, three ways side by side: every point
// handed to the stroke engine, which floods the pixels; the floods played on
// the picture's regions from the first point; and the scan's own choice, on
// the pixels until the floods have cost about what labelling would. The
// busy picture is what a user draws: scribbles in four quarters, in many
// colours and a few of the pen's, on black, whose background stays one large
// region that every grid point landing in it floods again. The crowded
// picture has so many scribbles that the background falls apart into small
// cells: the floods are small there, and the regions many.
//
//   bench_coloriage --benchmark_filter=Coloriage

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/regions.h"
#include "colour/couleur_aleatoire.h"
#include "painting/coloriage.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr TColor coul_crayon = clGreen;

struct TTaille {
    std::int32_t largeur, hauteur;
};
constexpr TTaille tailles[] = {{1920, 1080}, {3840, 2160}};

// Scribbles of 30 strokes each, widths 1 to 3 (at full HD), mirrored in four
// quarters: 40 for the busy picture, 300 for the crowded one.
TBitmap image_chargee(TTaille t, int gribouillis)
{
    TBitmap bm(t.largeur, t.hauteur);
    TCanvas c(bm);
    c.Brush.Color = clBlack;
    c.FillRect({0, 0, t.largeur, t.hauteur});
    TAleatoire alea(2024);
    const double echelle = t.largeur / 1920.0;
    TReglagesSymetrie s;
    s.symetrie = symQuatreQuarts;
    s.centre_x = t.largeur / 2;
    s.centre_y = t.hauteur / 2;
    for (int k = 0; k < gribouillis; ++k) {
        c.Pen.Color = k % 5 == 0 ? coul_crayon : static_cast<TColor>(alea.Random(0x1000000));
        c.Pen.Width = static_cast<std::int32_t>((1 + alea.Random(3)) * echelle);
        TPoint p{alea.Random(t.largeur), alea.Random(t.hauteur)};
        for (int i = 0; i < 30; ++i) {
            const TPoint q{p.x + static_cast<std::int32_t>((alea.Random(61) - 30) * echelle),
                           p.y + static_cast<std::int32_t>((alea.Random(61) - 30) * echelle)};
            for (const TCopie& copie : copies_symetriques(p, q, s)) {
                c.MoveTo(arrondi(copie.x1), arrondi(copie.y1));
                c.LineTo(arrondi(copie.x2), arrondi(copie.y2));
            }
            p = q;
        }
    }
    return bm;
}

enum TImage : std::int64_t { chargee = 0, encombree = 1 };

const TBitmap& image(std::int64_t taille, std::int64_t genre = chargee)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, TBitmap> images;
    auto it = images.find({taille, genre});
    if (it == images.end())
        it = images.emplace(std::pair{taille, genre}, image_chargee(tailles[taille], genre == chargee ? 40 : 300)).first;
    return it->second;
}

enum TChemin : std::int64_t { pixels = 0, regions = 1, adaptatif = 2 };

// One whole colouring of the picture on c.
TBilanColoriage colorie(TCanvas& c, std::int32_t symetrie, TChemin chemin, TCoulType type)
{
    const std::int32_t W = c.Bitmap().Width(), H = c.Bitmap().Height();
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
    a.curseur = [=] { return TPoint{W / 2 + 37, H / 2 + 11}; };
    a.couleur_aleatoire = [&] { return couleur_aleatoire(type, clRed, alea); };
    a.remet_point = [&](TPoint p, TColor couleur) {
        c.Pen.Mode = pmCopy;
        c.Pen.Color = couleur;
        r.coul_peinture = coul_peinture;
        for (const TCopie& copie : copies_symetriques(p, p, s))
            trace_copie(c, copie, couleur, r, alea);
    };
    if (chemin != pixels)
        a.remplissages = [&](TPoint p, TColor couleur) {
            TRemplissages f;
            for (const TCopie& copie : copies_symetriques(p, p, s))
                f.points.push_back({arrondi(copie.x2), arrondi(copie.y2)});
            f.mode = pmCopy;
            f.brosse = couleur;
            return f;
        };
    TReglagesColoriage reglages;
    reglages.symetrie = symetrie;
    reglages.centre_y = H / 2;
    reglages.coul_crayon = coul_crayon;
    if (chemin == regions)
        reglages.seuil_regions = 0;
    return coloriage(c, reglages, alea, coul_peinture, a);
}

// Arguments: the path (0 pixels, 1 regions, 2 the scan's choice), the size
// (0 full HD, 1 4K), the symmetry item (3 "4 quarts", grid scan; 0 "rosace",
// line scan, 24 petals), the colour type (0 any colour, the default; 3 greys, whose fills
// often meet their own colour), the picture (0 busy, 1 crowded).
void BM_Coloriage(benchmark::State& state)
{
    const TChemin chemin = static_cast<TChemin>(state.range(0));
    const TBitmap& original = image(state.range(1), state.range(4));
    TBitmap bm = original;
    TCanvas c(bm);
    TBilanColoriage bilan;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(original.data(), static_cast<std::size_t>(bm.Width()) * bm.Height(), bm.data());
        state.ResumeTiming();
        bilan = colorie(c, static_cast<std::int32_t>(state.range(2)), chemin, static_cast<TCoulType>(state.range(3)));
        benchmark::ClobberMemory();
    }
    const double pixels = static_cast<double>(bm.Width()) * bm.Height();
    state.counters["remis"] = bilan.remis;
    state.counters["fusions"] = static_cast<double>(bilan.fusions);
    state.counters["octets/px"] = static_cast<double>(bilan.octets) / pixels;
    // Where the scan's choice moved to the regions, and what its floods on
    // the pixels painted, in pictures.
    state.counters["bascule"] = bilan.bascule;
    state.counters["peints/px"] = static_cast<double>(bilan.peints) / pixels;
    if (chemin == regions && !bilan.par_regions)
        state.SkipWithError("the region path was not taken");
}
BENCHMARK(BM_Coloriage)
    ->ArgNames({"regions", "taille", "symetrie", "couleurs", "encombree"})
    ->ArgsProduct({{pixels, regions, adaptatif}, {0, 1}, {3, 0}, {ctNormale}, {chargee, encombree}})
    ->ArgsProduct({{pixels, regions, adaptatif}, {1}, {3}, {ctGris}, {chargee}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The labelling alone, the region path's fixed cost.
void BM_Etiquetage(benchmark::State& state)
{
    const TBitmap& original = image(state.range(0), state.range(1));
    TRegions r;
    for (auto _ : state) {
        r.etiquette(original, static_cast<std::size_t>(original.Width()) * original.Height());
        benchmark::DoNotOptimize(r);
    }
    state.counters["runs/px"] = static_cast<double>(r.runs()) / (original.Width() * static_cast<double>(original.Height()));
    state.counters["octets/px"] = static_cast<double>(r.octets()) / (original.Width() * static_cast<double>(original.Height()));
}
BENCHMARK(BM_Etiquetage)->ArgNames({"taille", "encombree"})->ArgsProduct({{0, 1}, {chargee, encombree}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
