// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas/bitmap.h"
#include "video/conversion_yuv.h"

namespace {

// The standard's inverse in doubles, as a player computes it.
int canal_inverse(const TYuv& c, int canal)
{
    constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;
    const double l = (c.y - 16) / 219.0, pb = (c.u - 128) / 224.0, pr = (c.v - 128) / 224.0;
    const double r = l + 2 * (1 - kr) * pr, b = l + 2 * (1 - kb) * pb, g = (l - kr * r - kb * b) / kg;
    const double v[3] = {r, g, b};
    return static_cast<int>(std::clamp(std::lround(v[canal] * 255), 0L, 255L));
}

struct TCasCouleur {
    const char* nom;
    std::uint32_t pixel;
    TYuv attendu;
};

// BT.709 with the video range, rounded from the exact values.
class CouleursConnues : public testing::TestWithParam<TCasCouleur> {};

TEST_P(CouleursConnues, ValeursDeLaNorme)
{
    const TYuv c = yuv_de_pixel(GetParam().pixel);
    EXPECT_EQ(c.y, GetParam().attendu.y);
    EXPECT_EQ(c.u, GetParam().attendu.u);
    EXPECT_EQ(c.v, GetParam().attendu.v);
}

INSTANTIATE_TEST_SUITE_P(ConversionYuv, CouleursConnues,
                         testing::Values(TCasCouleur{"Blanc", 0xFFFFFFFF, {235, 128, 128}},
                                         TCasCouleur{"Noir", 0xFF000000, {16, 128, 128}},
                                         TCasCouleur{"Gris", 0xFF808080, {126, 128, 128}},
                                         TCasCouleur{"Rouge", 0xFFFF0000, {63, 102, 240}},
                                         TCasCouleur{"Vert", 0xFF00FF00, {173, 42, 26}},
                                         TCasCouleur{"Bleu", 0xFF0000FF, {32, 240, 118}}),
                         [](const auto& i) { return std::string(i.param.nom); });

// Whatever the colour, the player's inverse gives it back within 2 levels a
// channel: the rounding of three 8-bit samples, the video range's 219 and 224
// steps for 256 levels.
TEST(ConversionYuv, AllerRetourADeuxNiveauxPres)
{
    int pire = 0;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                const std::uint32_t p = 0xFF000000u | r << 16 | g << 8 | b;
                const TYuv c = yuv_de_pixel(p);
                pire = std::max({pire, std::abs(canal_inverse(c, 0) - r), std::abs(canal_inverse(c, 1) - g),
                                 std::abs(canal_inverse(c, 2) - b)});
            }
    EXPECT_LE(pire, 2);
}

struct TPlans {
    std::vector<std::uint8_t> y, u, v;
    TPlansYuv vues;
    TPlans(std::int32_t largeur_y, std::int32_t hauteur_y, std::int32_t largeur_c, std::int32_t hauteur_c)
        : y(static_cast<std::size_t>(largeur_y) * hauteur_y, 0), u(static_cast<std::size_t>(largeur_c) * hauteur_c, 0),
          v(u.size(), 0)
    {
        vues.plan[0] = y.data();
        vues.plan[1] = u.data();
        vues.plan[2] = v.data();
        vues.pas[0] = largeur_y;
        vues.pas[1] = vues.pas[2] = largeur_c;
    }
};

TBitmap degrade(std::int32_t largeur, std::int32_t hauteur)
{
    TBitmap image(largeur, hauteur);
    for (std::int32_t y = 0; y < hauteur; ++y)
        for (std::int32_t x = 0; x < largeur; ++x)
            image.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 37 % 256) << 16 |
                                   static_cast<std::uint32_t>(y * 53 % 256) << 8 |
                                   static_cast<std::uint32_t>((x + y) * 71 % 256);
    return image;
}

// Each pixel a 2 × 2 block of luma and one sample of each chroma plane: the
// chroma planes of the doubled frame are the picture's own.
TEST(ConversionYuv, DoubleParBlocsEntiers)
{
    const TBitmap image = degrade(5, 3);
    TPlans p(10, 6, 5, 3);
    for (std::int32_t y = 0; y < 3; ++y)
        convertit_ligne(image, y, 0, 5, 2, p.vues);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 5; ++x) {
            SCOPED_TRACE(testing::Message() << "x=" << x << " y=" << y);
            const TYuv c = yuv_de_pixel(image.ScanLine(y)[x]);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    EXPECT_EQ(p.y[static_cast<std::size_t>(2 * y + dy) * 10 + 2 * x + dx], c.y);
            EXPECT_EQ(p.u[static_cast<std::size_t>(y) * 5 + x], c.u);
            EXPECT_EQ(p.v[static_cast<std::size_t>(y) * 5 + x], c.v);
        }
}

// Only the pixels asked for are written, at their own place in each plane,
// in both layouts.
TEST(ConversionYuv, PixelsDemandesSeulement)
{
    const TBitmap image = degrade(6, 4);
    TPlans p(6, 4, 6, 4);
    convertit_ligne(image, 1, 2, 5, 1, p.vues);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const bool ecrite = y == 1 && x >= 2 && x < 5;
            const TYuv c = yuv_de_pixel(image.ScanLine(y)[x]);
            const std::size_t i = static_cast<std::size_t>(y) * 6 + x;
            EXPECT_EQ(p.y[i], ecrite ? c.y : 0);
            EXPECT_EQ(p.u[i], ecrite ? c.u : 0);
            EXPECT_EQ(p.v[i], ecrite ? c.v : 0);
        }
    TPlans d(12, 8, 6, 4);
    convertit_ligne(image, 2, 1, 3, 2, d.vues);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 12; ++x) {
            const bool ecrite = y / 2 == 2 && x / 2 >= 1 && x / 2 < 3;
            EXPECT_EQ(d.y[static_cast<std::size_t>(y) * 12 + x], ecrite ? yuv_de_pixel(image.ScanLine(2)[x / 2]).y : 0)
                << x << "," << y;
        }
}

}  // namespace
