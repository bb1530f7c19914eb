// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring of a screen-sized picture as the window runs it
// ("peind tant que", a one-point stroke per sample point repeated by the
// symmetry), at full HD and at 4K, three ways side by side: every point
// handed to the stroke engine, which floods the pixels; the floods played on
// the picture's regions from the first point; and the scan's own choice, on
// the pixels until the floods have cost about what labelling would.
//
// The pictures: the busy one is what a user draws, scribbles in four
// quarters, in many colours and a few of the pen's, on black, whose
// background stays one large region that every grid point landing in it
// floods again. The crowded one has so many scribbles that the background
// falls apart into small cells. Then the pictures that are all edges: a comb
// of 1-pixel teeth (one region of half the pixels, a run each, and a
// thousand columns between its teeth), a 1-pixel checkerboard (every pixel a
// region), random noise of every colour, and a 1-pixel grid (one region of
// three pixels in four around a million single pixels).
//
// Every figure comes with its yardstick, taken in the same iteration just
// before it: one plain write of the whole picture ("x_ecriture", the
// colouring's time in such writes). Runs are interleaved by default.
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
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor coul_crayon = clGreen;

struct TTaille {
    std::int32_t largeur, hauteur;
};
constexpr TTaille tailles[] = {{1920, 1080}, {3840, 2160}};

// Scribbles of 30 strokes each, widths 1 to 3 (at full HD), mirrored in four
// quarters: 40 for the busy picture, 300 for the crowded one.
TBitmap image_griffonnee(TTaille t, int gribouillis)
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

enum TImage : std::int64_t { chargee = 0, encombree, peigne, damier, bruit, grille };
const char* const noms_images[] = {"chargee", "encombree", "peigne", "damier", "bruit", "grille"};

// The pictures of edges everywhere, in two colours that are neither the
// pen's nor a grey (noise aside, of every colour).
TBitmap image_de_bords(TTaille t, TImage genre)
{
    TBitmap bm(t.largeur, t.hauteur);
    const std::uint32_t a = pixel_de_couleur(RGB(200, 40, 40)), b = pixel_de_couleur(RGB(40, 40, 200));
    TAleatoire alea(7);
    for (std::int32_t y = 0; y < t.hauteur; ++y) {
        std::uint32_t* p = bm.ScanLine(y);
        for (std::int32_t x = 0; x < t.largeur; ++x) {
            switch (genre) {
            case peigne: p[x] = y == 0 || x % 2 == 0 ? a : b; break;  // the back on the top row
            case damier: p[x] = (x + y) % 2 == 0 ? a : b; break;
            case grille: p[x] = x % 2 == 0 || y % 2 == 0 ? a : b; break;
            default: p[x] = 0xFF000000u | static_cast<std::uint32_t>(alea.Random(0x1000000)); break;
            }
        }
    }
    return bm;
}

const TBitmap& image(std::int64_t taille, std::int64_t genre)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, TBitmap> images;
    auto it = images.find({taille, genre});
    if (it == images.end()) {
        const TTaille t = tailles[taille];
        TBitmap bm = genre == chargee     ? image_griffonnee(t, 40)
                     : genre == encombree ? image_griffonnee(t, 300)
                                          : image_de_bords(t, static_cast<TImage>(genre));
        it = images.emplace(std::pair{taille, genre}, std::move(bm)).first;
    }
    return it->second;
}

enum TChemin : std::int64_t { pixels = 0, regions = 1, adaptatif = 2 };

// The symmetry argument: the radio items, and the rosette with the spiral
// at its start values (20 turns, factor 0.975: 480 copies).
constexpr std::int64_t rosace_spirale = 5;

// One whole colouring of the picture on c.
TBilanColoriage colorie(TCanvas& c, std::int64_t symetrie, TChemin chemin, TCoulType type)
{
    const std::int32_t W = c.Bitmap().Width(), H = c.Bitmap().Height();
    TAleatoire alea(99);
    TReglagesSymetrie s;
    s.symetrie = symetrie == rosace_spirale ? symRosace : static_cast<std::int32_t>(symetrie);
    s.petales = 24;
    if (symetrie == rosace_spirale) {
        s.tours = 20;
        s.facteur = 0.975;
    }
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
    reglages.symetrie = s.symetrie;
    reglages.centre_y = H / 2;
    reglages.coul_crayon = coul_crayon;
    if (chemin == regions)
        reglages.seuil_regions = 0;
    return coloriage(c, reglages, alea, coul_peinture, a);
}

using horloge = std::chrono::steady_clock;

template <class F>
double duree(F&& f)
{
    const auto t = horloge::now();
    f();
    return std::chrono::duration<double>(horloge::now() - t).count();
}

// Arguments: the path (0 pixels, 1 regions, 2 the scan's choice), the size
// (0 full HD, 1 4K), the symmetry (0 "rosace" with 24 petals and 1
// "vitrail", line scans; 2 "miroir vertical", 3 "4 quarts" and 4 "unique",
// grid scans; 5 the rosette with the spiral), the colour type (0 any colour,
// the default; 3 greys, whose fills often meet their own colour), the
// picture (TImage).
void BM_Coloriage(benchmark::State& state)
{
    const TChemin chemin = static_cast<TChemin>(state.range(0));
    const TBitmap& original = image(state.range(1), state.range(4));
    const std::size_t n = static_cast<std::size_t>(original.Width()) * original.Height();
    TBitmap bm = original, etalon(original.Width(), original.Height());
    TCanvas c(bm);
    TBilanColoriage bilan;
    double temps = 0, ecriture = 0;
    std::uint32_t v = 0xFF000000u;
    for (auto _ : state) {
        std::copy_n(original.data(), n, bm.data());
        ecriture += duree([&] {
            std::fill_n(etalon.data(), n, v ^= 0xFFFFFFu);
            benchmark::ClobberMemory();
        });
        const double t = duree([&] {
            bilan = colorie(c, state.range(2), chemin, static_cast<TCoulType>(state.range(3)));
            benchmark::ClobberMemory();
        });
        state.SetIterationTime(t);
        temps += t;
    }
    const double px = static_cast<double>(n);
    state.SetLabel(noms_images[state.range(4)]);
    state.counters["x_ecriture"] = temps / ecriture;
    state.counters["remis"] = bilan.remis;
    state.counters["fusions"] = static_cast<double>(bilan.fusions);
    state.counters["octets/px"] = static_cast<double>(bilan.octets) / px;
    // Where the scan's choice moved to the regions, and what its floods on
    // the pixels painted, in pictures.
    state.counters["bascule"] = bilan.bascule;
    state.counters["peints/px"] = static_cast<double>(bilan.peints) / px;
    if (chemin == regions && !bilan.par_regions)
        state.SkipWithError("the region path was not taken");
}

void reglages_communs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"chemin", "taille", "symetrie", "couleurs", "image"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// The three paths side by side on the pictures a user draws.
BENCHMARK(BM_Coloriage)
    ->Apply(reglages_communs)
    ->ArgsProduct({{pixels, regions, adaptatif}, {0, 1}, {3, 0}, {ctNormale}, {chargee, encombree}})
    ->ArgsProduct({{pixels, regions, adaptatif}, {1}, {3}, {ctGris}, {chargee}});

// The scan's choice at 4K on every picture, in every symmetry, with any
// colour and with greys.
void partout(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{adaptatif}, {1}, {0, 1, 2, 3, 4, rosace_spirale}, {ctNormale, ctGris},
                    {chargee, encombree, peigne, damier, bruit, grille}});
}
BENCHMARK(BM_Coloriage)->Name("BM_ColoriagePartout")->Apply(reglages_communs)->Apply(partout);

// The labelling alone, the region path's fixed cost, beside its yardstick.
void BM_Etiquetage(benchmark::State& state)
{
    const TBitmap& original = image(state.range(0), state.range(1));
    const std::size_t n = static_cast<std::size_t>(original.Width()) * original.Height();
    TBitmap etalon(original.Width(), original.Height());
    TRegions r;
    double temps = 0, ecriture = 0;
    std::uint32_t v = 0xFF000000u;
    for (auto _ : state) {
        ecriture += duree([&] {
            std::fill_n(etalon.data(), n, v ^= 0xFFFFFFu);
            benchmark::ClobberMemory();
        });
        const double t = duree([&] {
            r.etiquette(original, n);
            benchmark::DoNotOptimize(r);
        });
        state.SetIterationTime(t);
        temps += t;
    }
    state.SetLabel(noms_images[state.range(1)]);
    state.counters["x_ecriture"] = temps / ecriture;
    state.counters["runs/px"] = static_cast<double>(r.runs()) / static_cast<double>(n);
    state.counters["octets/px"] = static_cast<double>(r.octets()) / static_cast<double>(n);
}
BENCHMARK(BM_Etiquetage)
    ->ArgNames({"taille", "image"})
    ->ArgsProduct({{0, 1}, {chargee, encombree, peigne, damier, bruit, grille}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// Interleaved unless told otherwise: the machine's load then falls on all
// the figures alike.
int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string entrelace = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.insert(args.begin() + 1, entrelace.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
