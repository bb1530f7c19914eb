// SPDX-License-Identifier: GPL-3.0-or-later
// The chain's preview and marker drawn twice from their records leave the
// bitmap as it was, whatever the canvas's pen and brush hold in between.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "canvas/bitmap.h"
#include "ellipse/apercu_delie.h"

namespace {

constexpr int L = 40, H = 40;

struct Tables {
    long double sin[nb_points_delie], cos[nb_points_delie];
    Tables()
    {
        for (int i = 0; i < nb_points_delie; ++i) {
            const long double x = i * std::numbers::pi_v<long double> / 2 / 181;
            sin[i] = std::sin(x);
            cos[i] = std::cos(x);
        }
    }
};

TBitmap fond()
{
    TBitmap b(L, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            b.ScanLine(y)[x] = pixel_de_couleur(RGB(x * 6, y * 6, 90));
    return b;
}

bool pareilles(const TBitmap& a, const TBitmap& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(std::uint32_t) * L * H) == 0;
}

TEST(ApercuDelie, DessineDeuxFoisNeLaisseRien)
{
    static const Tables t;
    const TApercuDelie cas[] = {
        {true, {3, 30}, {}, {35, 4}, RGB(250, 10, 10), 1},
        {false, {3, 30}, {8, 5}, {35, 8}, RGB(10, 250, 90), 3},
        {false, {20, 20}, {30, 10}, {20, 20}, RGB(10, 25, 250), 3},  // there and back: the pairs cancel
    };
    for (const TApercuDelie& a : cas) {
        TBitmap b = fond();
        const TBitmap avant = b;
        TCanvas c(b);
        dessine(c, a, TTableQuart(t.sin), TTableQuart(t.cos));
        if (!(a.p1 == a.p3)) {
            EXPECT_FALSE(pareilles(avant, b));
        }
        c.Pen.Width = 9;
        c.Pen.Color = clWhite;
        dessine(c, a, TTableQuart(t.sin), TTableQuart(t.cos));
        EXPECT_TRUE(pareilles(avant, b));
    }
}

TEST(ApercuDelie, MarqueurAvecSaCouleurEtSaBrosse)
{
    TBitmap b = fond();
    const TBitmap avant = b;
    TCanvas c(b);
    c.Pen.Color = RGB(200, 200, 0);
    c.Brush.Color = RGB(0, 90, 200);
    const TMarqueur m = marqueur_en(c, {20, 18});
    dessine(c, m);
    EXPECT_FALSE(pareilles(avant, b));
    // Another pen colour and brush since: the marker keeps its own, and the
    // canvas's come back.
    c.Pen.Color = RGB(1, 2, 3);
    c.Brush = {RGB(4, 5, 6), bsSolid};
    dessine(c, m);
    EXPECT_TRUE(pareilles(avant, b));
    EXPECT_EQ(c.Pen.Color, RGB(1, 2, 3));
    EXPECT_EQ(c.Brush.Color, RGB(4, 5, 6));
    EXPECT_EQ(c.Pen.Mode, pmXor);
    EXPECT_EQ(c.Pen.Width, 1);
}

}  // namespace
