// SPDX-License-Identifier: GPL-3.0-or-later
// The time-lapse of a full-HD picture: 30 seconds, 900 frames of a picture
// growing stroke by stroke (six-fold rosettes of random pens, now and then a
// flood fill), then the last one held 3 seconds (90 frames). The argument is
// the encoder threads: 1 is the measure, 8 what the program may use. The
// counter octets is the size of the file written.

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "video/video.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr std::int32_t W = 1920, H = 1080;
constexpr std::int64_t traits = 900, tenues = 90;

// One stroke: a polyline of a random pen, copied six times round the centre.
void trace_rosace(TCanvas& c, TAleatoire& alea)
{
    c.Pen.Color = RGB(alea.Random(256), alea.Random(256), alea.Random(256));
    c.Pen.Width = 1 + alea.Random(3) * alea.Random(3);
    double x = alea.Random(H / 2), y = alea.Random(H / 2);
    double pts[12][2];
    for (auto& p : pts) {
        p[0] = x;
        p[1] = y;
        x += alea.Random(41) - 20;
        y += alea.Random(41) - 20;
    }
    for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159265358979 / 3, ca = std::cos(a), sa = std::sin(a);
        for (int i = 0; i < 12; ++i) {
            const auto px = static_cast<std::int32_t>(W / 2 + pts[i][0] * ca - pts[i][1] * sa);
            const auto py = static_cast<std::int32_t>(H / 2 + pts[i][0] * sa + pts[i][1] * ca);
            if (i == 0)
                c.MoveTo(px, py);
            else
                c.LineTo(px, py);
        }
    }
}

void BM_TimeLapse(benchmark::State& state, TFormatVideo format)
{
    std::int64_t octets = 0;
    for (auto _ : state) {
        TBitmap depart(W, H);
        TCanvas(depart).FillRect({0, 0, W, H});
        TAleatoire alea(12345);
        std::int64_t donnees = 0;
        const TSourceImages source = [&](TBitmap& image) {
            if (donnees == 0)
                image = depart;
            else if (donnees <= traits) {
                TCanvas c(image);
                if (donnees % 100 == 0) {
                    c.Brush.Color = RGB(alea.Random(256), alea.Random(256), alea.Random(256));
                    c.FloodFill(alea.Random(W), alea.Random(H), c.Pixel(W / 2, H / 2), fsSurface);
                }
                trace_rosace(c, alea);
            }
            return donnees++ < traits + tenues;
        };
        const int fd = ::open("/tmp", O_TMPFILE | O_RDWR, 0600);
        if (fd < 0) {
            state.SkipWithError("no temporary file");
            return;
        }
        std::string message;
        const TFinVideo fin = ecrit_video(fd, format, W, H, source, traits + tenues,
                                          [](std::int64_t, std::int64_t) { return true; }, &message,
                                          {static_cast<std::int32_t>(state.range(0))});
        struct stat s {};
        ::fstat(fd, &s);
        octets = s.st_size;
        ::close(fd);
        if (fin != TFinVideo::faite) {
            state.SkipWithError(message.c_str());
            return;
        }
    }
    state.counters["octets"] = static_cast<double>(octets);
}

BENCHMARK_CAPTURE(BM_TimeLapse, mp4, TFormatVideo::mp4)
    ->ArgName("fils")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_TimeLapse, webm, TFormatVideo::webm)
    ->ArgName("fils")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
