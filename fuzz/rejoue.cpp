// SPDX-License-Identifier: GPL-3.0-or-later
// Replays inputs through a fuzz target without libFuzzer: every file named on
// the command line, and every file under a folder named there. Built by the
// usual compiler, it lets the test command replay the seeds and every input
// that ever failed, under the sanitizers too, with no fuzzing toolchain.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> entrees;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file())
                    entrees.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            entrees.push_back(p);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(entrees.begin(), entrees.end());
    // The slowest input is told: a figure to watch, never a test.
    double plus_lente = 0;
    fs::path la_plus_lente;
    for (const auto& e : entrees) {
        std::ifstream f(e, std::ios::binary);
        const std::vector<char> octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        // A copy of exactly the input's size, so that reading past it shows under ASan.
        std::vector<std::uint8_t> copie(octets.begin(), octets.end());
        const auto debut = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(copie.data(), copie.size());
        const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        if (duree > plus_lente) {
            plus_lente = duree;
            la_plus_lente = e;
        }
    }
    std::printf("%zu inputs replayed; slowest %.3f ms: %s\n", entrees.size(), plus_lente * 1e3,
                la_plus_lente.c_str());
    return entrees.empty() ? 1 : 0;
}
