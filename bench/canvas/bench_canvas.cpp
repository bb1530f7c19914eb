// Canvas speed on a screen-sized picture. Read every figure as a ratio to
// BM_RemplissageMemoire, the plain fill of the same buffer in the same run.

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

void BM_RemplissageEcranVide(benchmark::State& state)
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    TColor couleurs[2] = {clWhite, clBlack};
    int i = 0;
    for (auto _ : state) {
        c.Brush.Color = couleurs[i];
        c.FloodFill(W / 2, H / 2, couleurs[1 - i], fsSurface);
        i = 1 - i;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RemplissageEcranVide)->Unit(benchmark::kMicrosecond);

// A fill of one white region of that picture, a few hundred pixels (the
// argument is the least size wanted, three times that the most), back and
// forth between two colours.
void BM_RemplissageSurLignes(benchmark::State& state)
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
    int i = 0;
    for (auto _ : state) {
        c.Brush.Color = couleurs[1 - i];
        c.FloodFill(x, y, couleurs[i], fsSurface);
        i = 1 - i;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_RemplissageSurLignes)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Each grid point whose pixel differs from a fresh random colour floods its
// region with that colour; the picture is restored, untimed, before each run.
// The picture is that of BM_RemplissageSurLignes.
void BM_ColoriageAleatoire(benchmark::State& state)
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
                    c.FloodFill(x, y, p, fsSurface);
                    ++remplissages;
                }
            }
        benchmark::ClobberMemory();
    }
    state.counters["fills"] = benchmark::Counter(static_cast<double>(remplissages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColoriageAleatoire)->Unit(benchmark::kMillisecond);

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
