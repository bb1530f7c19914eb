// SPDX-License-Identifier: GPL-3.0-or-later
// One history push and one undo of a full-HD picture, each beside its
// yardsticks in the same run: a plain fwrite of the same number of bytes; a
// plain read of the same file from the page cache, and Qt's BMP reader on it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "files/acces_fichier.h"
#include "files/bmp.h"
#include "files/decodeur_bmp.h"

namespace {

constexpr int largeur = 1920;
constexpr int hauteur = 1080;

struct TDossier {
    TDossier()
    {
        char modele[] = "/tmp/trazel-bench-XXXXXX";
        if (::mkdtemp(modele))
            chemin = modele;
    }
    ~TDossier() { std::filesystem::remove_all(chemin); }
    std::string chemin;
};

TDossier& dossier()
{
    static TDossier d;
    return d;
}

// Full HD, and for the reads also 4K (argument 1), whose file no longer
// stays in the processor's caches.
int largeur_de(std::int64_t taille) { return taille ? 3840 : largeur; }
int hauteur_de(std::int64_t taille) { return taille ? 2160 : hauteur; }

TBitmap image_test(std::int64_t taille = 0)
{
    const int largeur = largeur_de(taille), hauteur = hauteur_de(taille);
    TBitmap b(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            b.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>((x * 7) ^ (y * 13)) * 2654435761u >> 8;
    return b;
}

std::size_t taille_fichier(std::int64_t taille = 0)
{
    return 54 + static_cast<std::size_t>((largeur_de(taille) * 3 + 3) / 4 * 4) * hauteur_de(taille);
}

void BM_wb(benchmark::State& state)
{
    const TBitmap image = image_test();
    const std::string chemin = dossier().chemin + "//~100.bmp";
    for (auto _ : state)
        ecrit_bmp(image, chemin, TDurabilite::rapide);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * taille_fichier()));
}
BENCHMARK(BM_wb)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_fwrite(benchmark::State& state)
{
    const std::vector<char> octets(taille_fichier(), 'x');
    const std::string chemin = dossier().chemin + "/brut.bin";
    for (auto _ : state) {
        std::FILE* f = std::fopen(chemin.c_str(), "wb");
        if (!f || std::fwrite(octets.data(), 1, octets.size(), f) != octets.size()) {
            state.SkipWithError("fwrite");
            break;
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * taille_fichier()));
}
BENCHMARK(BM_fwrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

std::string fichier_lu(std::int64_t taille = 0)
{
    const std::string chemin = dossier().chemin + "/lu" + std::to_string(taille) + ".bmp";
    static bool ecrits[2] = {};
    if (!ecrits[taille]) {
        ecrit_bmp(image_test(taille), chemin);
        ecrits[taille] = true;
    }
    return chemin;
}

void BM_lire_bmp(benchmark::State& state)
{
    const std::string chemin = fichier_lu(state.range(0));
    TBitmap image(largeur_de(state.range(0)), hauteur_de(state.range(0)));
    for (auto _ : state) {
        if (lit_bmp(image, chemin) != TLectureBmp::lue) {
            state.SkipWithError("lecture");
            break;
        }
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_lire_bmp)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

// The file's bytes read from the page cache into memory already in use: the
// least any reader pays.
bool lecture_brute(const std::string& chemin, std::vector<char>& octets)
{
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t lus = 0;
    while (fd >= 0 && lus < octets.size()) {
        const ssize_t n = ::read(fd, octets.data() + lus, octets.size() - lus);
        if (n <= 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    if (fd >= 0)
        ::close(fd);
    return lus == octets.size();
}

void BM_lecture_brute(benchmark::State& state)
{
    const std::string chemin = fichier_lu(state.range(0));
    std::vector<char> octets(taille_fichier(state.range(0)));
    for (auto _ : state) {
        if (!lecture_brute(chemin, octets)) {
            state.SkipWithError("read");
            break;
        }
        benchmark::DoNotOptimize(octets.data());
    }
}
BENCHMARK(BM_lecture_brute)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

// The load and its yardstick taken turn about, each after the other, so
// that the ratio holds on a machine whose load changes from one second to
// the next. Neither then finds all of its memory in the processor's cache,
// as each does when repeated alone (BM_lire_bmp, BM_lecture_brute).
using horloge = std::chrono::steady_clock;

template <class F>
double duree(F&& f)
{
    const auto t = horloge::now();
    f();
    return std::chrono::duration<double>(horloge::now() - t).count();
}

void BM_lire_bmp_cote_a_cote(benchmark::State& state)
{
    const std::string chemin = fichier_lu(state.range(0));
    TBitmap image(largeur_de(state.range(0)), hauteur_de(state.range(0)));
    std::vector<char> octets(taille_fichier(state.range(0)));
    double charge = 0, lecture = 0;
    for (auto _ : state) {
        lecture += duree([&] { lecture_brute(chemin, octets); });
        const double c = duree([&] { lit_bmp(image, chemin); });
        state.SetIterationTime(c);
        charge += c;
        benchmark::DoNotOptimize(image.data());
        benchmark::DoNotOptimize(octets.data());
    }
    state.counters["lecture_ms"] = 1e3 * lecture / static_cast<double>(state.iterations());
    state.counters["rapport"] = charge / lecture;
}
BENCHMARK(BM_lire_bmp_cote_a_cote)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

// What the load's safety would cost done plainly: the file decoded into a
// fresh picture (decode_bmp), then copied onto the one shown. The load
// itself decodes into a second picture kept for the next load and takes its
// pixels in place of the shown one's, at no cost beyond the memory.
void BM_decode_a_part_puis_copie_cote_a_cote(benchmark::State& state)
{
    const std::string chemin = fichier_lu(state.range(0));
    TBitmap image(largeur_de(state.range(0)), hauteur_de(state.range(0)));
    std::vector<char> octets(taille_fichier(state.range(0)));
    double charge = 0, lecture = 0;
    for (auto _ : state) {
        lecture += duree([&] { lecture_brute(chemin, octets); });
        const double c = duree([&] {
            TFichierLu f(chemin);
            TCanvas(image).Draw(0, 0, decode_bmp(f, image.Width(), image.Height()).pixels);
        });
        state.SetIterationTime(c);
        charge += c;
        benchmark::DoNotOptimize(image.data());
        benchmark::DoNotOptimize(octets.data());
    }
    state.counters["lecture_ms"] = 1e3 * lecture / static_cast<double>(state.iterations());
    state.counters["rapport"] = charge / lecture;
}
BENCHMARK(BM_decode_a_part_puis_copie_cote_a_cote)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

// The two parts of the load on one thread, each repeated alone: the file
// read by 512 KiB into a block that stays in the cache, as the decoder reads
// it, and the rows converted from such a block into the picture. One thread
// alone pays about both together, the first about as much as the yardstick;
// the decoder shares both with its helper thread where there is a second
// processor.
void BM_parts_du_chargement(benchmark::State& state)
{
    const std::string chemin = fichier_lu(state.range(0));
    const int L = largeur_de(state.range(0)), H = hauteur_de(state.range(0));
    const std::size_t pas = static_cast<std::size_t>(L * 3 + 3) / 4 * 4;
    const std::size_t par_bloc = (std::size_t{1} << 19) / pas;
    std::vector<std::uint8_t> bloc(par_bloc * pas + 16);
    TBitmap image(L, H);
    const TConversion24 conversion = conversions_24_bits().back();
    double blocs = 0, conversions = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k)
            blocs += duree([&] {
                const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
                for (std::size_t r = 0; fd >= 0 && r < static_cast<std::size_t>(H); r += par_bloc)
                    if (::pread(fd, bloc.data(), std::min(par_bloc, H - r) * pas, static_cast<off_t>(54 + r * pas)) <= 0)
                        break;
                if (fd >= 0)
                    ::close(fd);
            });
        for (int k = 0; k < 10; ++k)
            conversions += duree([&] {
                for (int y = 0; y < H; ++y)
                    conversion(bloc.data() + pas * (static_cast<std::size_t>(y) % par_bloc), image.ScanLine(H - 1 - y), L);
            });
        benchmark::DoNotOptimize(image.data());
    }
    const double n = 10.0 * static_cast<double>(state.iterations());
    state.counters["blocs_ms"] = 1e3 * blocs / n;
    state.counters["conversion_ms"] = 1e3 * conversions / n;
}
BENCHMARK(BM_parts_du_chargement)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true);

// A 1.2 GB picture (a sparse file) opened on a full-HD picture: only the
// drawn corner is read.
void BM_lire_bmp_geante(benchmark::State& state)
{
    const std::string chemin = dossier().chemin + "/geante.bmp";
    const std::int32_t cote = 20000;
    const std::uint64_t pas = (cote * 3 + 3) / 4 * 4;
    std::uint8_t e[54] = {'B', 'M'};
    auto pose = [&](int i, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            e[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    pose(10, 54);
    pose(14, 40);
    pose(18, cote);
    pose(22, cote);
    e[26] = 1;
    e[28] = 24;
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f || std::fwrite(e, 1, sizeof e, f) != sizeof e || ::ftruncate(fileno(f), static_cast<off_t>(54 + pas * cote)) != 0) {
        state.SkipWithError("sparse file");
        return;
    }
    std::fclose(f);
    TBitmap image(largeur, hauteur);
    for (auto _ : state) {
        lit_bmp(image, chemin);
        benchmark::DoNotOptimize(image.data());
    }
    std::filesystem::remove(chemin);
}
BENCHMARK(BM_lire_bmp_geante)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_qt_lecture_bmp(benchmark::State& state)
{
    const QString chemin = QString::fromStdString(fichier_lu(state.range(0)));
    for (auto _ : state) {
        QImage q;
        if (!q.load(chemin, "BMP")) {
            state.SkipWithError("QImage::load");
            break;
        }
        benchmark::DoNotOptimize(q.constBits());
    }
}
BENCHMARK(BM_qt_lecture_bmp)->ArgName("4K")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(15)->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
