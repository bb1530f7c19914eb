// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/rop.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Flood fill written plainly: a breadth-first search of the region, then
// one raster operation per pixel. Gives the pixels painted and their runs:
// the region, or none where a surface fill would leave its colour as it is.
TBilanRemplissage remplissage_ref(TBitmap& bm, std::int32_t x0, std::int32_t y0, TColor couleur, TFillStyle style, TPenMode mode,
                     TColor brosse)
{
    const std::int32_t W = bm.Width(), H = bm.Height();
    if (x0 < 0 || y0 < 0 || x0 >= W || y0 >= H || couleur == clNone)
        return {};
    const std::uint32_t c = pixel_de_couleur(couleur) & 0xFFFFFF;
    auto membre = [&](std::int32_t x, std::int32_t y) {
        return ((bm.ScanLine(y)[x] & 0xFFFFFF) == c) == (style == fsSurface);
    };
    if (!membre(x0, y0))
        return {};
    std::vector<char> dans(static_cast<std::size_t>(W) * H, 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> file{{x0, y0}};
    dans[static_cast<std::size_t>(y0) * W + x0] = 1;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const auto [x, y] = file[i];
        const std::pair<std::int32_t, std::int32_t> voisins[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (auto [nx, ny] : voisins)
            if (nx >= 0 && ny >= 0 && nx < W && ny < H && !dans[static_cast<std::size_t>(ny) * W + nx] && membre(nx, ny)) {
                dans[static_cast<std::size_t>(ny) * W + nx] = 1;
                file.push_back({nx, ny});
            }
    }
    const TRop rop = rop_de(mode, pixel_de_couleur(brosse));
    if (style == fsSurface && ((rop(c) ^ c) & 0xFFFFFF) == 0)
        return {};
    TBilanRemplissage b;
    for (auto [x, y] : file) {
        bm.ScanLine(y)[x] = rop(bm.ScanLine(y)[x]);
        ++b.pixels;
        b.runs += x == 0 || !dans[static_cast<std::size_t>(y) * W + x - 1];
    }
    return b;
}

// A picture of few colours in blobs and lines, so that regions have holes,
// diagonal contacts and long borders.
TBitmap image_aleatoire(std::mt19937& alea, std::int32_t W, std::int32_t H)
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    const TColor palette[3] = {clBlack, clWhite, RGB(10, 200, 30)};
    c.Brush.Color = palette[alea() % 3];
    c.FillRect({0, 0, W, H});
    for (int k = 0; k < 25; ++k) {
        c.Pen.Color = palette[alea() % 3];
        c.Pen.Width = alea() % 4;
        c.Brush.Color = palette[alea() % 3];
        c.MoveTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
        if (k % 3 == 0) {
            const std::int32_t x = static_cast<std::int32_t>(alea() % W), y = static_cast<std::int32_t>(alea() % H);
            c.Ellipse(x, y, x + static_cast<std::int32_t>(alea() % 20), y + static_cast<std::int32_t>(alea() % 20));
        } else {
            c.LineTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
        }
    }
    return bm;
}

TEST(Remplissage, CommeUneRecherchePixelParPixel)
{
    std::mt19937 alea(2024);
    const TColor palette[4] = {clBlack, clWhite, RGB(10, 200, 30), RGB(200, 10, 30)};
    for (int k = 0; k < 600; ++k) {
        TBitmap bm = image_aleatoire(alea, 41, 33);
        TBitmap ref = bm;
        const std::int32_t x = static_cast<std::int32_t>(alea() % 45) - 2, y = static_cast<std::int32_t>(alea() % 37) - 2;
        const TFillStyle style = k % 2 ? fsSurface : fsBorder;
        const TPenMode mode = static_cast<TPenMode>(alea() % 16);
        const TColor brosse = palette[alea() % 4];
        // Mostly the colour under the point, as the program asks.
        const TColor couleur = (k % 5 && x >= 0 && y >= 0 && x < 41 && y < 33) ? couleur_de_pixel(bm.ScanLine(y)[x])
                                                                               : palette[alea() % 4];
        TCanvas c(bm);
        c.Pen.Mode = mode;
        c.Brush.Color = brosse;
        const TBilanRemplissage peints = c.FloodFillCompte(x, y, couleur, style);
        const TBilanRemplissage attendu = remplissage_ref(ref, x, y, couleur, style, mode, brosse);
        ASSERT_EQ(peints.pixels, attendu.pixels) << "case " << k;
        ASSERT_EQ(peints.runs, attendu.runs) << "case " << k;
        ASSERT_TRUE(std::equal(bm.data(), bm.data() + 41 * 33, ref.data()))
            << "case " << k << ": fill at " << x << "," << y << " style " << int(style) << " mode " << int(mode);
    }
}

// Fills one after the other on a larger picture of thin lines, as the random
// colouring makes them: wide runs, regions that wrap around lines, stretches
// already painted, runs that reach the picture's edges.
TEST(Remplissage, SuiteDeRemplissagesSurTraitsFins)
{
    std::mt19937 alea(77);
    constexpr std::int32_t W = 243, H = 161;
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, W, H});
    for (int k = 0; k < 70; ++k) {
        c.Pen.Color = k % 4 ? clBlack : RGB(10, 200, 30);
        c.MoveTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
        c.LineTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
    }
    TBitmap ref = bm;
    for (int k = 0; k < 400; ++k) {
        const std::int32_t x = static_cast<std::int32_t>(alea() % W), y = static_cast<std::int32_t>(alea() % H);
        const TFillStyle style = k % 7 ? fsSurface : fsBorder;
        const TPenMode mode = k % 5 ? pmCopy : static_cast<TPenMode>(alea() % 16);
        const TColor brosse = static_cast<TColor>(alea() % 4 == 0 ? clWhite : (alea() & 0xFFFFFF));
        const TColor couleur = style == fsBorder ? clBlack : couleur_de_pixel(bm.ScanLine(y)[x]);
        c.Pen.Mode = mode;
        c.Brush.Color = brosse;
        const TBilanRemplissage peints = c.FloodFillCompte(x, y, couleur, style);
        const TBilanRemplissage attendu = remplissage_ref(ref, x, y, couleur, style, mode, brosse);
        ASSERT_EQ(peints.pixels, attendu.pixels) << "fill " << k;
        ASSERT_EQ(peints.runs, attendu.runs) << "fill " << k;
        ASSERT_TRUE(std::equal(bm.data(), bm.data() + W * H, ref.data()))
            << "fill " << k << " at " << x << "," << y << " style " << int(style) << " mode " << int(mode);
    }
}

TEST(Remplissage, CasParticuliers)
{
    TBitmap bm(16, 16);
    TCanvas c(bm);
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 16, 16});
    const TBitmap blanc = bm;
    auto inchange = [&] { return std::equal(bm.data(), bm.data() + 256, blanc.data()); };
    c.FloodFill(-1, 3, clWhite, fsSurface);       // outside
    c.FloodFill(3, 16, clWhite, fsSurface);
    c.FloodFill(3, 3, clBlack, fsSurface);        // start pixel of another colour
    c.FloodFill(3, 3, clWhite, fsBorder);         // start pixel on the border colour
    c.FloodFill(3, 3, clNone, fsSurface);         // no colour matches
    c.FloodFill(3, 3, clWhite, fsSurface);        // the brush's own colour in pmCopy
    c.Pen.Mode = pmNop;
    c.Brush.Color = clRed;
    c.FloodFill(3, 3, clWhite, fsSurface);
    c.Pen.Mode = pmCopy;
    c.Brush.Style = bsClear;
    c.FloodFill(3, 3, clWhite, fsSurface);
    EXPECT_TRUE(inchange());

    // A border colour found nowhere: the whole picture, each pixel once even in pmXor.
    c.Brush.Style = bsSolid;
    c.Brush.Color = RGB(1, 2, 3);
    c.Pen.Mode = pmXor;
    c.FloodFill(5, 5, clRed, fsBorder);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(c.Pixel(x, y), RGB(254, 253, 252));
}

TEST(Remplissage, GrandeImageSansRecursion)
{
    // A maze of one-pixel corridors: deep for a recursive fill.
    TBitmap bm(1001, 1001);
    TCanvas c(bm);
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 1001, 1001});
    for (std::int32_t x = 1; x < 1000; x += 2) {
        c.MoveTo(x, x % 4 == 1 ? 0 : 1);
        c.LineTo(x, x % 4 == 1 ? 1000 : 1001);
    }
    c.Brush.Color = clRed;
    c.FloodFill(0, 0, clWhite, fsSurface);
    std::size_t rouges = 0;
    for (std::int32_t y = 0; y < 1001; ++y)
        for (std::int32_t x = 0; x < 1001; ++x)
            rouges += c.Pixel(x, y) == clRed;
    EXPECT_EQ(rouges, 1001u * 1001u - 500u * 1000u);
}

}  // namespace
