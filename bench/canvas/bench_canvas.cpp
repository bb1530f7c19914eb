// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas speed on a screen-sized picture. Read every figure as a ratio to
// BM_RemplissageMemoire, the plain fill of the same buffer in the same run;
// the flood fills also against ...Reference, a textbook span fill.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t W = 1920, H = 1080;

struct TSegment {
    std::int32_t x0, y0, x1, y1;
};

std::vector<TSegment> segments_aleatoires(std::size_t n, unsigned graine)
{
    std::mt19937 alea(graine);
    std::uniform_int_distribution<std::int32_t> x(0, W - 1), y(0, H - 1);
    std::vector<TSegment> s(n);
    for (TSegment& t : s)
        t = {x(alea), y(alea), x(alea), y(alea)};
    return s;
}

TBitmap image_de_lignes()
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, W, H});
    for (const TSegment& s : segments_aleatoires(2000, 7)) {
        c.MoveTo(s.x0, s.y0);
        c.LineTo(s.x1, s.y1);
    }
    return bm;
}

// The textbook span fill, as a reference column for the fills below: one
// stack of spans (a row, its painted parent's extent and the direction it
// came from); each pop scans left and right along its row, paints, and
// pushes the rows beyond, plus the parent's row where the run overhangs it.
// Surface fills in pmCopy only.
void remplissage_reference(TBitmap& bm, std::int32_t x0, std::int32_t y0, TColor couleur, TColor brosse)
{
    const std::int32_t W = bm.Width(), H = bm.Height();
    const std::uint32_t m = 0xFFFFFF, cible = pixel_de_couleur(couleur) & m, valeur = pixel_de_couleur(brosse);
    if (x0 < 0 || y0 < 0 || x0 >= W || y0 >= H || (bm.ScanLine(y0)[x0] & m) != cible || (valeur & m) == cible)
        return;
    struct TSpan {
        std::int32_t x1, x2, y, dy;
    };
    static thread_local std::vector<TSpan> pile;
    pile.clear();
    pile.push_back({x0, x0, y0, 1});
    pile.push_back({x0, x0, y0 - 1, -1});
    while (!pile.empty()) {
        TSpan s = pile.back();
        pile.pop_back();
        if (s.y < 0 || s.y >= H)
            continue;
        std::uint32_t* ligne = bm.ScanLine(s.y);
        auto dedans = [&](std::int32_t x) { return x >= 0 && x < W && (ligne[x] & m) == cible; };
        std::int32_t x = s.x1, x1 = s.x1;
        if (dedans(x)) {
            while (dedans(x - 1))
                ligne[--x] = valeur;
            if (x < s.x1)
                pile.push_back({x, s.x1 - 1, s.y - s.dy, -s.dy});
        }
        while (x1 <= s.x2) {
            while (dedans(x1))
                ligne[x1++] = valeur;
            if (x1 > x)
                pile.push_back({x, x1 - 1, s.y + s.dy, s.dy});
            if (x1 - 1 > s.x2)
                pile.push_back({s.x2 + 1, x1 - 1, s.y - s.dy, -s.dy});
            ++x1;
            while (x1 < s.x2 && !dedans(x1))
                ++x1;
            x = x1;
        }
    }
}

void BM_RemplissageMemoire(benchmark::State& state)
{
    TBitmap bm(W, H);
    std::uint32_t v = 0xFF000000u;
    for (auto _ : state) {
        std::fill_n(bm.data(), static_cast<std::size_t>(W) * H, v ^= 0xFFFFFFu);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RemplissageMemoire)->Unit(benchmark::kMicrosecond);

// The canvas's surface fill, or the reference, with the canvas's brush.
void remplit(TCanvas& c, bool reference, std::int32_t x, std::int32_t y, TColor couleur)
{
    if (reference)
        remplissage_reference(c.Bitmap(), x, y, couleur, c.Brush.Color);
    else
        c.FloodFill(x, y, couleur, fsSurface);
}

void remplissage_ecran_vide(benchmark::State& state, bool reference)
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    TColor couleurs[2] = {clWhite, clBlack};
    int i = 0;
    for (auto _ : state) {
        c.Brush.Color = couleurs[i];
        remplit(c, reference, W / 2, H / 2, couleurs[1 - i]);
        i = 1 - i;
        benchmark::ClobberMemory();
    }
}
void BM_RemplissageEcranVide(benchmark::State& state) { remplissage_ecran_vide(state, false); }
void BM_RemplissageEcranVideReference(benchmark::State& state) { remplissage_ecran_vide(state, true); }
BENCHMARK(BM_RemplissageEcranVide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemplissageEcranVideReference)->Unit(benchmark::kMicrosecond);

// A fill of one white region of that picture, a few hundred pixels (the
// argument is the least size wanted, three times that the most), back and
// forth between two colours.
void remplissage_sur_lignes(benchmark::State& state, bool reference)
{
    TBitmap bm = image_de_lignes();
    TCanvas c(bm);
    const TColor couleurs[2] = {clWhite, RGB(200, 100, 50)};
    auto taille = [&](std::int32_t x, std::int32_t y) {
        TBitmap copie = bm;
        TCanvas cc(copie);
        cc.Brush.Color = couleurs[1];
        cc.FloodFill(x, y, clWhite, fsSurface);
        long n = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(W) * H; ++i)
            n += copie.data()[i] != bm.data()[i];
        return n;
    };
    std::int32_t x = W / 2, y = H / 2;
    long pixels = 0;
    for (std::int32_t k = 0; k < W * H; k += 7919) {
        x = k % W, y = k / W;
        if (c.Pixel(x, y) == clWhite && (pixels = taille(x, y)) >= state.range(0) && pixels <= 3 * state.range(0))
            break;
    }
    {
        // Both fills must paint the same pixels.
        TBitmap a = bm, b = bm;
        TCanvas ca(a), cb(b);
        ca.Brush.Color = cb.Brush.Color = couleurs[1];
        remplit(ca, false, x, y, couleurs[0]);
        remplit(cb, true, x, y, couleurs[0]);
        if (!std::equal(a.data(), a.data() + static_cast<std::size_t>(W) * H, b.data()))
            state.SkipWithError("the reference fill differs from the canvas's");
    }
    int i = 0;
    for (auto _ : state) {
        c.Brush.Color = couleurs[1 - i];
        remplit(c, reference, x, y, couleurs[i]);
        i = 1 - i;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
void BM_RemplissageSurLignes(benchmark::State& state) { remplissage_sur_lignes(state, false); }
void BM_RemplissageSurLignesReference(benchmark::State& state) { remplissage_sur_lignes(state, true); }
BENCHMARK(BM_RemplissageSurLignes)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemplissageSurLignesReference)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Each grid point whose pixel differs from a fresh random colour floods its
// region with that colour; the picture is restored, untimed, before each run.
// The picture is that of BM_RemplissageSurLignes.
void coloriage_aleatoire(benchmark::State& state, bool reference)
{
    const TBitmap original = image_de_lignes();
    TBitmap bm = original;
    TCanvas c(bm);
    std::mt19937 alea(11);
    long remplissages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(original.data(), static_cast<std::size_t>(W) * H, bm.data());
        state.ResumeTiming();
        for (std::int32_t y = 37; y <= H + 10; y += 120)
            for (std::int32_t x = 53; x <= W + 10; x += 120) {
                const TColor nouvelle = alea() & 0xFFFFFF;
                const TColor p = c.Pixel(x, y);
                // As the program's grid scan: never from a pixel of the pen colour (the lines).
                if (p != nouvelle && p != clBlack && p != clNone) {
                    c.Brush.Color = nouvelle;
                    remplit(c, reference, x, y, p);
                    ++remplissages;
                }
            }
        benchmark::ClobberMemory();
    }
    state.counters["fills"] = benchmark::Counter(static_cast<double>(remplissages), benchmark::Counter::kAvgIterations);
}
void BM_ColoriageAleatoire(benchmark::State& state) { coloriage_aleatoire(state, false); }
void BM_ColoriageAleatoireReference(benchmark::State& state) { coloriage_aleatoire(state, true); }
BENCHMARK(BM_ColoriageAleatoire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColoriageAleatoireReference)->Unit(benchmark::kMillisecond);

void lignes(benchmark::State& state, std::int32_t largeur, TPenMode mode)
{
    const std::vector<TSegment> segs = segments_aleatoires(10000, 3);
    double pixels = 0;
    for (const TSegment& s : segs) {
        const double n = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
        if (largeur <= 1)
            pixels += n;
        else  // body and round ends, near enough
            pixels += std::hypot(s.x1 - s.x0, s.y1 - s.y0) * largeur + 3.14159 * largeur * largeur / 4;
    }
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Pen.Width = largeur;
    c.Pen.Mode = mode;
    c.Pen.Color = RGB(200, 120, 40);
    for (auto _ : state) {
        for (const TSegment& s : segs) {
            c.MoveTo(s.x0, s.y0);
            c.LineTo(s.x1, s.y1);
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns_par_pixel"] =
        benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_LignesFines(benchmark::State& state) { lignes(state, 1, static_cast<TPenMode>(state.range(0))); }
BENCHMARK(BM_LignesFines)->Arg(pmCopy)->Arg(pmXor)->Unit(benchmark::kMillisecond);
void BM_LignesLarges(benchmark::State& state) { lignes(state, static_cast<std::int32_t>(state.range(0)), pmCopy); }
BENCHMARK(BM_LignesLarges)->Arg(5)->Arg(12)->Unit(benchmark::kMillisecond);

// One mouse move of a rosette: 480 rotated copies of a 20-pixel segment.
void BM_MouvementSpirale(benchmark::State& state)
{
    std::vector<TSegment> segs;
    for (int k = 0; k < 480; ++k) {
        const double a = k * 2 * 3.14159265358979 / 480, r = 100 + k;
        const double x = W / 2 + r * std::cos(a), y = H / 2 + r * std::sin(a);
        segs.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                        static_cast<std::int32_t>(x + 20 * std::cos(a + 1)), static_cast<std::int32_t>(y + 20 * std::sin(a + 1))});
    }
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Pen.Width = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        for (const TSegment& s : segs) {
            c.MoveTo(s.x0, s.y0);
            c.LineTo(s.x1, s.y1);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MouvementSpirale)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The "points" trace: a thin-pen ellipse in a 4 x 4 box, per call.
void BM_PointsEllipse(benchmark::State& state)
{
    std::mt19937 alea(5);
    std::vector<std::pair<std::int32_t, std::int32_t>> centres(100000);
    for (auto& p : centres)
        p = {static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H)};
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Brush.Color = RGB(10, 200, 30);
    for (auto _ : state) {
        for (auto [x, y] : centres)
            c.Ellipse(x - 2, y - 2, x + 2, y + 2);
        benchmark::ClobberMemory();
    }
    state.counters["ns_par_ellipse"] = benchmark::Counter(
        static_cast<double>(centres.size()) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PointsEllipse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
