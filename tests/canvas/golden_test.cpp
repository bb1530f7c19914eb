// SPDX-License-Identifier: GPL-3.0-or-later
// Every reference case replayed on the canvas must give the reference
// image (24 colour bits of every pixel) and the same pixel reads.

#include "files/bmp.h"
#include "lecture_bmp.h"
#include "canvas/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path dossier = fs::path(TRAZEL_TEST_DATA) / "gdi";

std::vector<std::string> cas()
{
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier / "cases"))
        if (e.path().extension() == ".txt")
            noms.push_back(e.path().stem().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::vector<std::string> lectures_attendues(const fs::path& chemin)
{
    std::vector<std::string> res;
    std::ifstream f(chemin);
    for (std::string ligne; std::getline(f, ligne);) {
        const auto fleche = ligne.find("->");
        if (fleche != std::string::npos) {
            std::istringstream s(ligne.substr(fleche + 2));
            std::string v;
            s >> v;
            res.push_back(v);
        }
    }
    return res;
}

class Reference : public testing::TestWithParam<std::string> {};

TEST_P(Reference, MemesPixelsQueLaReference)
{
    const std::string nom = GetParam();
    std::ifstream script(dossier / "cases" / (nom + ".txt"));
    ASSERT_TRUE(script) << nom;
    const TResultatScript r = execute_script(script);
    TBitmap attendu;
    ASSERT_TRUE(lit_fichier_bmp((dossier / "golden" / (nom + ".bmp")).string(), attendu));
    ASSERT_EQ(r.image.Width(), attendu.Width());
    ASSERT_EQ(r.image.Height(), attendu.Height());

    const std::int32_t w = attendu.Width(), h = attendu.Height();
    TBitmap diff(w, h);
    long differents = 0;
    std::int32_t gx = w, gy = h, dx = -1, dy = -1, px = -1, py = -1;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t a = r.image.ScanLine(y)[x] & 0xFFFFFF, e = attendu.ScanLine(y)[x] & 0xFFFFFF;
            diff.ScanLine(y)[x] = a == e ? 0xFF000000u | ((e >> 2) & 0x3F3F3F) : 0xFFFF00FFu;
            if (a == e)
                continue;
            if (differents++ == 0)
                px = x, py = y;
            gx = std::min(gx, x), gy = std::min(gy, y), dx = std::max(dx, x), dy = std::max(dy, y);
        }
    if (differents > 0) {
        const fs::path sortie = fs::path(TRAZEL_TEST_OUT) / "golden";
        fs::create_directories(sortie);
        ecrit_bmp(r.image, (sortie / (nom + ".actual.bmp")).string());
        ecrit_bmp(diff, (sortie / (nom + ".diff.bmp")).string());
        char premier[96];
        std::snprintf(premier, sizeof premier, "(%d,%d) expected %06X, got %06X", px, py,
                      attendu.ScanLine(py)[px] & 0xFFFFFF, r.image.ScanLine(py)[px] & 0xFFFFFF);
        ADD_FAILURE() << nom << ": " << differents << " pixel(s) differ within [" << gx << ".." << dx << "] x ["
                      << gy << ".." << dy << "], first " << premier << "; images in " << sortie.string();
    }

    const fs::path lectures = dossier / "golden" / (nom + ".pixels.txt");
    if (fs::exists(lectures))
        EXPECT_EQ(r.lectures, lectures_attendues(lectures));
    else
        EXPECT_TRUE(r.lectures.empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, Reference, testing::ValuesIn(cas()), [](const auto& info) {
    std::string n;
    bool majuscule = true;
    for (char c : info.param) {
        if (c == '-') {
            majuscule = true;
            continue;
        }
        n += majuscule ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        majuscule = false;
    }
    return n;
});

TEST(Reference, TousLesCasSontPresents)
{
    EXPECT_GE(cas().size(), 27u);
}

}  // namespace
