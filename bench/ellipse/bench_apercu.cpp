// SPDX-License-Identifier: GPL-3.0-or-later
// The elliptic stroke's preview on a screen-sized picture: every mouse move
// erases the last arc and draws the next, 182 xor dots of width 3 each.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "ellipse/delie.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t W = 1920, H = 1080;

struct Tables {
    long double s[nb_points_delie], c[nb_points_delie];
    Tables()
    {
        for (int i = 0; i < nb_points_delie; ++i) {
            const long double x = i * std::numbers::pi_v<long double> / 2 / 181;
            s[i] = std::sin(x);
            c[i] = std::cos(x);
        }
    }
};

// One move: the preview ending at the previous mouse position goes, the one
// ending at the new position comes, as the move handler does for n >= 3.
void BM_MouvementApercuDelie(benchmark::State& state)
{
    const Tables t;
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Brush.Color = RGB(10, 20, 30);
    c.FillRect({0, 0, W, H});
    const TPoint depart{700, 600}, controle{900, 300};
    const TOmbreDelie sans_ombre;
    TPoint souris{1200, 500};
    tracer_delie(c, depart, controle, souris, pmXor, clGreen, 3, sans_ombre, TTableQuart(t.s), TTableQuart(t.c));
    int i = 0;
    for (auto _ : state) {
        const TPoint suivante{1200 + (i % 50), 500 + (i % 37)};
        tracer_delie(c, depart, controle, souris, pmXor, clGreen, 3, sans_ombre, TTableQuart(t.s), TTableQuart(t.c));
        tracer_delie(c, depart, controle, suivante, pmXor, clGreen, 3, sans_ombre, TTableQuart(t.s), TTableQuart(t.c));
        souris = suivante;
        ++i;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MouvementApercuDelie)->Unit(benchmark::kMicrosecond);

// A final arc of width 10, and the same with a 12-dot "ombre 1" ramp.
void BM_ArcFinal(benchmark::State& state)
{
    const Tables t;
    TBitmap bm(W, H);
    TCanvas c(bm);
    TOmbreDelie ombre;
    ombre.ombre_1 = state.range(0) != 0;
    ombre.largeur_ombre = [] { return 12; };
    for (auto _ : state) {
        tracer_delie(c, {700, 600}, {900, 300}, {1200, 500}, pmCopy, RGB(200, 150, 100), 10, ombre, TTableQuart(t.s),
                     TTableQuart(t.c));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ArcFinal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
