// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_reference.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>

namespace {

using reference::Pixels;

Pixels trace_xor(std::int32_t W, std::int32_t H, std::int32_t largeur, std::int64_t x0, std::int64_t y0,
                 std::int64_t x1, std::int64_t y1)
{
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Pen.Width = largeur;
    c.Pen.Mode = pmXor;
    c.Pen.Color = clWhite;
    c.MoveTo(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0));
    c.LineTo(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
    EXPECT_EQ(c.PenPos(), (TPoint{static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)}));
    return reference::allumes(bm);
}

// Dot of a wide pen, as a zero-length line draws it.
Pixels pastille(std::int32_t W, std::int32_t H, std::int32_t largeur, std::int64_t x, std::int64_t y)
{
    return trace_xor(W, H, largeur, x, y, x, y);
}

Pixels ligne_large_attendue(std::int32_t W, std::int32_t H, std::int32_t w, std::int64_t x0, std::int64_t y0,
                            std::int64_t x1, std::int64_t y1)
{
    Pixels r = reference::corps(x0, y0, x1, y1, w, W, H);
    for (auto p : pastille(W, H, w, x0, y0))
        r.insert(p);
    for (auto p : pastille(W, H, w, x1, y1))
        r.insert(p);
    return r;
}

struct TLigne {
    std::int64_t x0, y0, x1, y1;
};

// Lines that cross a 64 x 64 picture from far away, in every direction.
const std::vector<TLigne> lignes_extremes = {
    {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
    {INT32_MIN, 20, INT32_MAX, 40},
    {30, INT32_MAX, 31, INT32_MIN},
    {-2000000000, -1000000000, 2000000000, 1000000037},
    {2147483000, 63, -2147483000, 0},
    {-5000, 10, 5000, 50},
    {10, -5000, 50, 5000},
    {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN + 64},
};

TEST(LigneFine, CommeLaRegleDirecte)
{
    std::mt19937 alea(12345);
    std::uniform_int_distribution<int> coord(-40, 104);
    for (int k = 0; k < 1500; ++k) {
        const int largeur = k % 2;  // widths 0 and 1 draw alike
        const std::int64_t x0 = coord(alea), y0 = coord(alea), x1 = coord(alea), y1 = coord(alea);
        ASSERT_EQ(trace_xor(64, 48, largeur, x0, y0, x1, y1), reference::ligne_fine(x0, y0, x1, y1, 64, 48))
            << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

// Every direction up to 64 steps, from the middle of the picture (both ends
// inside, short and long lines) and from near a corner (ends outside), with
// a constant and a pixel-dependent raster operation.
TEST(LigneFine, CourtesDansToutesLesDirections)
{
    constexpr std::int32_t W = 130, H = 129;
    TBitmap bm(W, H);
    TCanvas c(bm);
    c.Pen.Color = clWhite;
    for (auto [x0, y0] : {std::pair{64, 64}, std::pair{2, 126}})
        for (int dy = -64; dy <= 64; ++dy)
            for (int dx = -64; dx <= 64; ++dx) {
                c.Pen.Mode = (dx + dy) % 2 ? pmXor : pmCopy;
                c.MoveTo(x0, y0);
                c.LineTo(x0 + dx, y0 + dy);
                // Read back and clear only the line's box.
                Pixels allumes;
                for (int y = std::max(std::min(y0, y0 + dy), 0); y <= std::min(std::max(y0, y0 + dy), H - 1); ++y)
                    for (int x = std::max(std::min(x0, x0 + dx), 0); x <= std::min(std::max(x0, x0 + dx), W - 1); ++x)
                        if (std::exchange(bm.ScanLine(y)[x], 0xFF000000u) != 0xFF000000u)
                            allumes.insert({x, y});
                ASSERT_EQ(allumes, reference::ligne_fine(x0, y0, x0 + dx, y0 + dy, W, H))
                    << x0 << "," << y0 << " -> " << x0 + dx << "," << y0 + dy;
            }
    EXPECT_EQ(reference::allumes(bm), Pixels{});
}

// The pen's colour and mode changed between lines of one canvas each take effect.
TEST(LigneFine, PlumeChangeeEntreDeuxLignes)
{
    TBitmap bm(8, 4);
    TCanvas c(bm);
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 8, 4});
    auto trace = [&](std::int32_t y) {
        c.MoveTo(0, y);
        c.LineTo(8, y);
        return c.Pixel(3, y);
    };
    EXPECT_EQ(trace(0), clBlack);  // the default pen
    c.Pen.Color = clRed;
    EXPECT_EQ(trace(0), clRed);
    c.Pen.Mode = pmXor;
    EXPECT_EQ(trace(0), clBlack);
    c.Pen.Color = clWhite;
    EXPECT_EQ(trace(0), clWhite);
    c.Pen.Mode = pmCopy;
    c.Pen.Color = clGreen;
    EXPECT_EQ(trace(1), clGreen);
}

TEST(LigneFine, CoordonneesExtremes)
{
    for (const TLigne& l : lignes_extremes) {
        const Pixels attendu = reference::ligne_fine(l.x0, l.y0, l.x1, l.y1, 64, 64);
        EXPECT_EQ(trace_xor(64, 64, 1, l.x0, l.y0, l.x1, l.y1), attendu) << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1;
        EXPECT_EQ(trace_xor(64, 64, 1, l.x1, l.y1, l.x0, l.y0), reference::ligne_fine(l.x1, l.y1, l.x0, l.y0, 64, 64));
    }
}

TEST(LigneLarge, PastillesRondes)
{
    // Row lengths top to bottom; the box's left-top corner is the centre minus w div 2.
    const std::vector<std::vector<int>> rangees = {
        {2, 2}, {1, 3, 1}, {2, 4, 4, 2}, {3, 5, 5, 5, 3}, {2, 4, 6, 6, 4, 2}, {3, 5, 7, 7, 7, 5, 3},
        {4, 6, 8, 8, 8, 8, 6, 4}, {3, 7, 7, 9, 9, 9, 7, 7, 3}, {4, 6, 8, 10, 10, 10, 10, 8, 6, 4}};
    for (int w = 2; w <= 10; ++w) {
        const Pixels p = pastille(32, 32, w, 16, 16);
        std::vector<int> longueurs;
        std::int64_t gauche = 99, haut = 99;
        for (std::int64_t y = 0; y < 32; ++y) {
            int n = 0;
            for (std::int64_t x = 0; x < 32; ++x)
                if (p.count({x, y})) {
                    ++n;
                    gauche = std::min(gauche, x);
                    haut = std::min(haut, y);
                }
            if (n)
                longueurs.push_back(n);
        }
        EXPECT_EQ(longueurs, rangees[w - 2]) << "width " << w;
        EXPECT_EQ(haut, 16 - w / 2) << "width " << w;
        EXPECT_EQ(gauche, 16 - w / 2) << "width " << w;
    }
    EXPECT_TRUE(pastille(32, 32, 1, 16, 16).empty());
    EXPECT_TRUE(pastille(32, 32, 0, 16, 16).empty());
}

TEST(LigneLarge, CommeLaRegleDirecteChaquePixelUneFois)
{
    std::mt19937 alea(777);
    std::uniform_int_distribution<int> coord(-30, 90), largeur(2, 13);
    for (int k = 0; k < 1200; ++k) {
        const int w = largeur(alea);
        std::int64_t x0 = coord(alea), y0 = coord(alea), x1 = coord(alea), y1 = coord(alea);
        if (k % 7 == 0)
            y1 = y0;  // horizontal
        if (k % 11 == 0)
            x1 = x0;  // vertical
        ASSERT_EQ(trace_xor(60, 60, w, x0, y0, x1, y1), ligne_large_attendue(60, 60, w, x0, y0, x1, y1))
            << "width " << w << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(LigneLarge, CoordonneesEtLargeursExtremes)
{
    for (std::int32_t w : {3, 8, 1001}) {
        for (const TLigne& l : lignes_extremes) {
            EXPECT_EQ(trace_xor(64, 64, w, l.x0, l.y0, l.x1, l.y1), ligne_large_attendue(64, 64, w, l.x0, l.y0, l.x1, l.y1))
                << "width " << w << ": " << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1;
        }
    }
    // A million pixels wide or more: every line through the picture covers it, once.
    Pixels tout;
    for (std::int64_t y = 0; y < 64; ++y)
        for (std::int64_t x = 0; x < 64; ++x)
            tout.insert({x, y});
    for (std::int32_t w : {1000000, INT32_MAX})
        for (const TLigne& l : lignes_extremes)
            EXPECT_EQ(trace_xor(64, 64, w, l.x0, l.y0, l.x1, l.y1), tout) << "width " << w;
    EXPECT_EQ(pastille(64, 64, 1000000, 300000, -300000), tout);
    EXPECT_TRUE(pastille(64, 64, 1000000, INT32_MAX, INT32_MIN).empty());
    EXPECT_TRUE(trace_xor(64, 64, 1000000, INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX / 2 - 600000).empty());
}

// A line drawn on a small picture lights exactly the pixels that the same
// line lights in that window of a larger picture.
TEST(Decoupage, CommeDansUneImagePlusGrande)
{
    std::mt19937 alea(99);
    std::uniform_int_distribution<int> coord(-150, 220), largeur(0, 30);
    for (int k = 0; k < 400; ++k) {
        const int w = largeur(alea);
        const int x0 = coord(alea), y0 = coord(alea), x1 = coord(alea), y1 = coord(alea);
        const Pixels petit = trace_xor(64, 48, w, x0, y0, x1, y1);
        const Pixels grand = trace_xor(640, 480, w, x0 + 300, y0 + 200, x1 + 300, y1 + 200);
        Pixels fenetre;
        for (auto [x, y] : grand)
            if (x >= 300 && x < 364 && y >= 200 && y < 248)
                fenetre.insert({x - 300, y - 200});
        ASSERT_EQ(petit, fenetre) << "width " << w << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(LigneFine, ChaineDessineChaqueJointUneFois)
{
    TBitmap bm(20, 20);
    TCanvas c(bm);
    c.Pen.Mode = pmXor;
    c.Pen.Color = clWhite;
    c.MoveTo(2, 2);
    c.LineTo(10, 2);
    c.LineTo(10, 10);
    c.LineTo(2, 2);
    // 8 + 8 + 8 pixels, none twice; the chain's last point is not drawn twice either.
    EXPECT_EQ(reference::allumes(bm).size(), 24u);
    EXPECT_EQ(c.Pixel(10, 2), clWhite);
    EXPECT_EQ(c.Pixel(2, 2), clWhite);
}

}  // namespace
