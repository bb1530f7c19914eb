// SPDX-License-Identifier: GPL-3.0-or-later
// The marks laid over the picture: where a mark and the centre's cross
// reach, the rectangles that cover scattered boxes, and what a mark does to
// the pixels of a tile.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/surimpression.h"

namespace {

bool dans(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

TEST(Surimpression, BoitesDesMarques)
{
    const TRect m = boite_marque({10, 20});
    EXPECT_EQ(m.Left, 10 - rayon_marque);
    EXPECT_EQ(m.Top, 20 - rayon_marque);
    EXPECT_EQ(m.Right, 10 + rayon_marque + 1);
    EXPECT_EQ(m.Bottom, 20 + rayon_marque + 1);
    const TRect c = boite_centre({0, 0});
    EXPECT_EQ(c.Right - c.Left, 2 * rayon_centre + 1);
}

// Whatever the boxes, the rectangles cover every pixel of them inside the
// picture, whole cells only, sorted by top then left, a row's rectangles of
// one height and never touching.
TEST(Surimpression, GrilleCouvreLesBoites)
{
    const std::vector<std::vector<TRect>> cas = {
        {},
        {{3, 3, 9, 9}},
        {{0, 0, 4, 4}, {2, 2, 30, 6}, {50, 40, 52, 70}},
        {{-20, -20, 5, 5}, {95, 55, 200, 200}},  // beyond the picture's edges
        {{10, 10, 11, 11}, {18, 10, 19, 11}, {27, 10, 28, 11}},
    };
    constexpr int L = 100, H = 60;
    TGrilleZones g;
    for (const std::vector<TRect>& boites : cas) {
        SCOPED_TRACE(boites.size());
        const std::vector<TRect> r = g.couvre(boites, L, H);
        for (const TRect& b : boites)
            for (int y = std::max(b.Top, 0); y < std::min(b.Bottom, H); ++y)
                for (int x = std::max(b.Left, 0); x < std::min(b.Right, L); ++x) {
                    bool couvert = false;
                    for (const TRect& z : r)
                        couvert = couvert || dans(z, x, y);
                    ASSERT_TRUE(couvert) << x << ", " << y;
                }
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].Left % TGrilleZones::cote, 0);
            EXPECT_EQ(r[i].Top % TGrilleZones::cote, 0);
            EXPECT_LE(r[i].Right, L);
            EXPECT_LE(r[i].Bottom, H);
            if (i > 0 && r[i].Top == r[i - 1].Top) {
                EXPECT_EQ(r[i].Bottom, r[i - 1].Bottom);
                EXPECT_GT(r[i].Left, r[i - 1].Right) << "two of a row never touch";
            } else if (i > 0) {
                EXPECT_GE(r[i].Top, r[i - 1].Bottom);
            }
        }
    }
}

// A mark leaves its own pixel and everything beyond its box alone, and
// shows on black as on white.
TEST(Surimpression, MarqueSurUneTuile)
{
    for (const std::uint32_t fond : {0xFF000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(fond);
        constexpr int T = 20;
        std::vector<std::uint32_t> pixels(T * T, fond);
        const TTuile tuile{pixels.data(), T, T, T, {100, 200}};
        const TPoint p{110, 210};
        pose_marque(tuile, {p, RGB(255, 0, 0)});
        const TRect b = boite_marque(p);
        int changes = 0;
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                const bool change = pixels[y * T + x] != fond;
                changes += change;
                if (change) {
                    EXPECT_TRUE(dans(b, x + 100, y + 200)) << x << ", " << y;
                }
            }
        EXPECT_GT(changes, 20);
        EXPECT_EQ(pixels[10 * T + 10], fond) << "the marked pixel itself shows";
    }
}

}  // namespace
