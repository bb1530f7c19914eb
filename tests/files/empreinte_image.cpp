// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for each picture file named on the command line (or found in a
// folder named there), a fingerprint of the pixels its reading draws, or the
// error. Run twice with different fillings of fresh memory (MALLOC_PERTURB_,
// or ASan's malloc_fill_byte), it must print the same: a pixel the file does
// not define would differ.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "files/bmp.h"
#ifdef TRAZEL_AVEC_QT
#include "files/lecture_image.h"
#endif

namespace fs = std::filesystem;

namespace {

std::string empreinte(const std::string& chemin)
{
    TBitmap image(40, 30);
    std::fill(image.data(), image.data() + 40 * 30, 0xFF123456u);
    try {
#ifdef TRAZEL_AVEC_QT
        lit_image(image, chemin);
#else
        lit_bmp(image, chemin);
#endif
    } catch (const std::exception& e) {
        return std::string("erreur ") + e.what();
    }
    std::uint64_t h = 14695981039346656037u;  // FNV-1a over the pixels
    for (std::size_t i = 0; i < 40 * 30; ++i) {
        h ^= image.data()[i];
        h *= 1099511628211u;
    }
    char texte[32];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(h));
    return texte;
}

}

int main(int argc, char** argv)
{
    std::vector<fs::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file() && e.path().filename() != "attendus.txt")
                    fichiers.push_back(e.path());
        } else {
            fichiers.push_back(argv[i]);
        }
    }
    std::sort(fichiers.begin(), fichiers.end());
    for (const auto& f : fichiers)
        std::printf("%s: %s\n", f.filename().c_str(), empreinte(f.string()).c_str());
    return fichiers.empty() ? 1 : 0;
}
