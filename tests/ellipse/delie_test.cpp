// SPDX-License-Identifier: GPL-3.0-or-later
#include "ellipse/delie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"

namespace {

// The quarter-wave tables as the program fills them at start-up.
struct Tables {
    long double s[nb_points_delie], c[nb_points_delie];
    Tables()
    {
        for (int i = 0; i < nb_points_delie; ++i) {
            const long double x = i * std::numbers::pi_v<long double> / 2 / 181;
            s[i] = std::sin(x);
            c[i] = std::cos(x);
        }
    }
};
const Tables tables;

std::array<TPoint, nb_points_delie> arc(TPoint p1, TPoint p2, TPoint p3)
{
    return points_delie(p1, p2, p3, TTableQuart(tables.s), TTableQuart(tables.c));
}

TRect delie(TCanvas& c, TPoint p1, TPoint p2, TPoint p3, TPenMode mode, TColor couleur, std::int32_t largeur,
            const TOmbreDelie& ombre = {})
{
    return tracer_delie(c, p1, p2, p3, mode, couleur, largeur, ombre, TTableQuart(tables.s), TTableQuart(tables.c));
}

struct Image {
    TBitmap bm{80, 60};
    TCanvas c{bm};
    explicit Image(TColor fond = RGB(20, 40, 60))
    {
        c.Brush.Color = fond;
        c.FillRect({0, 0, 80, 60});
        c.Brush.Color = RGB(200, 0, 100);
    }
    bool egale(const TBitmap& autre) const { return std::equal(bm.data(), bm.data() + 80 * 60, autre.data()); }
};

struct CasArc {
    const char* nom;
    TPoint p1, p2, p3;
};

class PointsDelie : public ::testing::TestWithParam<CasArc> {};

TEST_P(PointsDelie, VaDuPremierAuTroisiemePointSurLEllipse)
{
    const auto [nom, p1, p2, p3] = GetParam();
    const auto pts = arc(p1, p2, p3);
    EXPECT_EQ(pts.front(), p1);
    EXPECT_EQ(pts.back(), p3);
    // Point i is the nearest pixel to centre + (p2 - p3) cos t + (p2 - p1) sin t,
    // t = i pi/362, with centre p1 + p3 - p2.
    for (int i = 0; i < nb_points_delie; ++i) {
        const double t = i * std::numbers::pi / 362;
        const double x = (p1.x + p3.x - p2.x) + (p2.x - p3.x) * std::cos(t) + (p2.x - p1.x) * std::sin(t);
        const double y = (p1.y + p3.y - p2.y) + (p2.y - p3.y) * std::cos(t) + (p2.y - p1.y) * std::sin(t);
        SCOPED_TRACE(i);
        EXPECT_LE(std::abs(pts[i].x - x), 0.5 + 1e-9);
        EXPECT_LE(std::abs(pts[i].y - y), 0.5 + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, PointsDelie,
                         ::testing::Values(CasArc{"QuartDeCercle", {0, 0}, {100, 0}, {100, 100}},
                                           CasArc{"Incline", {10, 50}, {60, 5}, {75, 40}},
                                           CasArc{"HorsDeLImage", {-30, 700}, {400, -20}, {900, 650}},
                                           CasArc{"VersLaGauche", {500, 500}, {500, 400}, {300, 400}},
                                           CasArc{"ControleSurLeDepart", {3, 3}, {3, 3}, {40, 9}}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(PointsDelie, QuartDeCercle)
{
    // Centre (0, 100), radius 100: the rounded points stay within half a
    // pixel's diagonal of the circle.
    for (const TPoint& p : arc({0, 0}, {100, 0}, {100, 100}))
        EXPECT_NEAR(std::hypot(p.x, p.y - 100), 100.0, 0.71) << p.x << "," << p.y;
}

TEST(PointsDelie, ControleSurLeDepartDonneLeSegmentEspaceParLeCosinus)
{
    const TPoint a{10, 20}, b{190, 80};
    const auto pts = arc(a, a, b);
    for (int i = 0; i < nb_points_delie; ++i) {
        SCOPED_TRACE(i);
        // On the segment, at the fraction cos(i pi/362) of the way back from b.
        const long double f = tables.c[i];
        EXPECT_EQ(pts[i].x, std::lrint(b.x + (a.x - b.x) * f));
        EXPECT_EQ(pts[i].y, std::lrint(b.y + (a.y - b.y) * f));
        if (i > 0) {
            EXPECT_GE(pts[i].x, pts[i - 1].x);
            EXPECT_GE(pts[i].y, pts[i - 1].y);
        }
    }
    // Dense where the cosine is flat (at the start), sparse at the end.
    EXPECT_LT(pts[10].x - pts[0].x, 3);
    EXPECT_GT(pts[181].x - pts[171].x, 10);
}

TEST(TracerDelie, ControleEgalALaFinNeTouchePasALaPlume)
{
    Image im;
    const TBitmap avant = im.bm;
    im.c.Pen.Width = 7;
    im.c.Pen.Mode = pmMerge;
    im.c.Pen.Color = RGB(1, 2, 3);
    for (TPenMode mode : {pmXor, pmCopy})
        EXPECT_EQ(delie(im.c, {5, 5}, {40, 30}, {40, 30}, mode, clRed, 3).Right, 0);
    EXPECT_TRUE(im.egale(avant));
    EXPECT_EQ(im.c.Pen.Width, 7);
    EXPECT_EQ(im.c.Pen.Mode, pmMerge);
    EXPECT_EQ(im.c.Pen.Color, RGB(1, 2, 3));
}

TEST(TracerDelie, ApercuEnXorSEffaceEnLeRetracant)
{
    Image im;
    const TBitmap avant = im.bm;
    delie(im.c, {5, 50}, {20, 3}, {70, 20}, pmXor, clGreen, 3);
    EXPECT_FALSE(im.egale(avant));
    EXPECT_EQ(im.c.Pen.Width, 3);
    EXPECT_EQ(im.c.Pen.Mode, pmXor);
    delie(im.c, {5, 50}, {20, 3}, {70, 20}, pmXor, clGreen, 3);
    EXPECT_TRUE(im.egale(avant));
}

// After a click without a move, the erasure runs from the last point to the
// control point and back: dots i and 181 - i coincide, and each pair cancels.
TEST(TracerDelie, AllerRetourVersLeControleNeLaisseRien)
{
    const TPoint cas[][2] = {{{40, 30}, {75, 2}}, {{10, 10}, {13, 55}}, {{60, 45}, {-20, 45}}, {{33, 17}, {34, 18}}};
    for (const auto& [p, controle] : cas) {
        Image im;
        const TBitmap avant = im.bm;
        delie(im.c, p, controle, p, pmXor, RGB(255, 255, 0), 3);
        EXPECT_TRUE(im.egale(avant)) << p.x << "," << p.y << " via " << controle.x << "," << controle.y;
    }
}

TEST(TracerDelie, ArcFinalEnPolyligneDeLEpaisseur)
{
    Image im;
    const TRect zone = delie(im.c, {10, 50}, {10, 10}, {70, 10}, pmCopy, clRed, 5);
    EXPECT_EQ(im.c.Pen.Width, 5);
    EXPECT_EQ(im.c.Pen.Mode, pmCopy);
    EXPECT_EQ(im.c.Pen.Color, clRed);
    for (const TPoint& p : arc({10, 50}, {10, 10}, {70, 10}))
        EXPECT_EQ(im.c.Pixel(p.x, p.y), clRed);
    // Nothing near the corner: the arc cuts it.
    EXPECT_NE(im.c.Pixel(12, 12), clRed);
    // Everything drawn lies inside the reported rectangle.
    for (std::int32_t y = 0; y < 60; ++y)
        for (std::int32_t x = 0; x < 80; ++x)
            if (im.c.Pixel(x, y) == clRed) {
                ASSERT_TRUE(x >= zone.Left && x < zone.Right && y >= zone.Top && y < zone.Bottom) << x << "," << y;
            }
}

TEST(TracerDelie, OmbreEnPointsDeLaLargeurDeLOmbre)
{
    // The six shades of RGB(200, 160, 100) for a width of 6: (1 - k/6)^2 and
    // |sin(3.14 (1 - k/6))| of each channel, rounded (with 90 in place of 100,
    // "ombre 1" would land on exact halves).
    struct Cas {
        const char* nom;
        bool ombre_1;
        TColor teintes[6];
    };
    const Cas cas[] = {
        {"ombre 1", true,
         {RGB(200, 160, 100), RGB(139, 111, 69), RGB(89, 71, 44), RGB(50, 40, 25), RGB(22, 18, 11), RGB(6, 4, 3)}},
        {"ombre 2", false,
         {RGB(0, 0, 0), RGB(100, 80, 50), RGB(173, 139, 87), RGB(200, 160, 100), RGB(173, 139, 87),
          RGB(100, 80, 50)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Image im;
        int lectures = 0;
        TOmbreDelie ombre{c.ombre_1, !c.ombre_1, [&] {
                              ++lectures;
                              return 6;
                          }};
        const TPoint p1{10, 40}, p2{10, 10}, p3{50, 10};
        const TRect zone = delie(im.c, p1, p2, p3, pmCopy, RGB(200, 160, 100), 1, ombre);
        EXPECT_EQ(lectures, 1);
        // Only the shades show, each somewhere; the last one at the far end
        // of the last point's ramp, drawn last.
        const std::set<TColor> teintes(std::begin(c.teintes), std::end(c.teintes));
        std::set<TColor> vues;
        for (std::int32_t y = 0; y < 60; ++y)
            for (std::int32_t x = 0; x < 80; ++x)
                if (im.c.Pixel(x, y) != RGB(20, 40, 60)) {
                    vues.insert(im.c.Pixel(x, y));
                    ASSERT_TRUE(x >= zone.Left && x < zone.Right && y >= zone.Top && y < zone.Bottom) << x << "," << y;
                }
        EXPECT_EQ(vues, teintes);
        EXPECT_EQ(im.c.Pixel(p3.x + 5, p3.y + 5), c.teintes[5]);
        EXPECT_EQ(im.c.Pen.Width, 6);
        EXPECT_EQ(im.c.Pen.Color, c.teintes[5]);
    }
}

TEST(TracerDelie, OmbreSansLargeurOuIlisible)
{
    Image im;
    const TBitmap avant = im.bm;
    TOmbreDelie vide{true, false, [] { return 0; }};
    delie(im.c, {10, 40}, {10, 10}, {50, 10}, pmCopy, clRed, 4, vide);
    EXPECT_TRUE(im.egale(avant));

    // The width is read after the pen is set; a failed read draws nothing.
    TOmbreDelie illisible{false, true, []() -> std::int32_t { throw std::runtime_error("'x' n'est pas une valeur entière correcte"); }};
    EXPECT_THROW(delie(im.c, {10, 40}, {10, 10}, {50, 10}, pmCopy, clRed, 4, illisible), std::runtime_error);
    EXPECT_TRUE(im.egale(avant));
    EXPECT_EQ(im.c.Pen.Width, 4);
    EXPECT_EQ(im.c.Pen.Color, clRed);

    // Previews never read it.
    TOmbreDelie jamais{true, false, []() -> std::int32_t { throw std::logic_error("read"); }};
    EXPECT_NO_THROW(delie(im.c, {10, 40}, {10, 10}, {50, 10}, pmXor, clRed, 3, jamais));
}

TEST(MarqueControle, EllipseEnXorQuiSEffaceEtGardeCouleurEtBrosse)
{
    Image im;
    const TBitmap avant = im.bm;
    im.c.Pen.Color = RGB(0, 200, 0);
    im.c.Pen.Width = 9;
    im.c.Pen.Mode = pmCopy;
    const TRect r = marque_controle(im.c, {30, 30});
    EXPECT_EQ(im.c.Pen.Mode, pmXor);
    EXPECT_EQ(im.c.Pen.Width, 1);
    EXPECT_EQ(im.c.Pen.Color, RGB(0, 200, 0));
    EXPECT_EQ(r.Left, 25);
    EXPECT_EQ(r.Bottom, 35);
    // Only the 10 x 10 box changes.
    int changes = 0;
    for (std::int32_t y = 0; y < 60; ++y)
        for (std::int32_t x = 0; x < 80; ++x)
            if (im.bm.ScanLine(y)[x] != avant.ScanLine(y)[x]) {
                ++changes;
                ASSERT_TRUE(x >= 25 && x < 35 && y >= 25 && y < 35) << x << "," << y;
            }
    EXPECT_GT(changes, 50);
    marque_controle(im.c, {30, 30});
    EXPECT_TRUE(im.egale(avant));
    // Off the picture (the start position) nothing shows.
    marque_controle(im.c, {-50, -50});
    EXPECT_TRUE(im.egale(avant));
}

TEST(MarqueControle, MiroirParLePointPartage)
{
    EXPECT_EQ(miroir({3, 4}, {10, 10}), (TPoint{17, 16}));
    EXPECT_EQ(miroir({-50, -50}, {0, 0}), (TPoint{50, 50}));
    EXPECT_EQ(miroir({5, 5}, {5, 5}), (TPoint{5, 5}));
    // Repeated mirrors of a long chain saturate instead of wrapping.
    EXPECT_EQ(miroir({INT32_MIN, INT32_MAX}, {INT32_MAX, 0}), (TPoint{INT32_MAX, -INT32_MAX}));
}

TEST(TracerLigne, PlumeDansLOrdrePuisLigne)
{
    Image im;
    const TBitmap avant = im.bm;
    tracer_ligne(im.c, {5, 5}, {60, 40}, pmXor, clGreen, 1);
    EXPECT_EQ(im.c.Pen.Width, 1);
    EXPECT_EQ(im.c.Pen.Mode, pmXor);
    EXPECT_EQ(im.c.Pen.Color, clGreen);
    EXPECT_EQ(im.c.Pixel(5, 5), RGB(20, 40, 60) ^ clGreen);
    EXPECT_EQ(im.c.Pixel(60, 40), RGB(20, 40, 60));  // the end is not drawn
    tracer_ligne(im.c, {5, 5}, {60, 40}, pmXor, clGreen, 1);
    EXPECT_TRUE(im.egale(avant));
}

}  // namespace

namespace {

// The preview's dots are drawn without the canvas's line calls: they must be
// the same pixels as a zero-length line of the pen at every point, across
// the picture's edges and for several widths.
TEST(TracerDelie, PointsDApercuCommeDesLignesNulles)
{
    std::mt19937 alea(17);
    std::uniform_int_distribution<std::int32_t> x(-20, 100), y(-20, 80);
    for (int cas = 0; cas < 200; ++cas) {
        const TPoint p1{x(alea), y(alea)}, p2{x(alea), y(alea)}, p3{x(alea), y(alea)};
        const std::int32_t largeur = 2 + cas % 7;
        const TColor couleur = alea() & 0xFFFFFF;
        Image im, ref;
        delie(im.c, p1, p2, p3, pmXor, couleur, largeur);
        ref.c.Pen.Width = largeur;
        ref.c.Pen.Mode = pmXor;
        ref.c.Pen.Color = couleur;
        if (!(p2 == p3))
            for (const TPoint& p : arc(p1, p2, p3)) {
                ref.c.MoveTo(p.x, p.y);
                ref.c.LineTo(p.x, p.y);
            }
        ASSERT_TRUE(im.egale(ref.bm)) << "case " << cas;
        ASSERT_EQ(im.c.PenPos(), ref.c.PenPos());
    }
}

// Arc points worked out apart from the program, at 50 digits, then rounded
// to the nearest: a quarter circle, two coordinates a few millionths from a
// half (-9.4999982 and -186.5000036), and coordinates far outside the
// picture.
TEST(PointsDelie, ArrondiCommeNearbyint)
{
    struct Cas {
        TPoint p1, p2, p3;
        int i;
        TPoint attendu;
    };
    const Cas cas[] = {
        {{0, 0}, {0, 100}, {100, 100}, 0, {0, 0}},
        {{0, 0}, {0, 100}, {100, 100}, 1, {0, 1}},
        {{0, 0}, {0, 100}, {100, 100}, 90, {29, 70}},
        {{0, 0}, {0, 100}, {100, 100}, 180, {99, 100}},
        {{0, 0}, {0, 100}, {100, 100}, 181, {100, 100}},
        {{276, -172}, {138, -120}, {-31, 30}, 167, {-9, 11}},
        {{-190, -216}, {-150, -214}, {-239, 129}, 86, {-187, -123}},
        {{-2000000000, 1999999999}, {2000000000, -2000000000}, {1500000000, 3}, 60, {-76295254, 275092978}},
        {{-2000000000, 1999999999}, {2000000000, -2000000000}, {1500000000, 3}, 120, {1204973508, -462476656}},
        {{2147483647, -2147483648}, {-2147483648, 2147483647}, {2147483647, -2147483648}, 90,
         {368507126, -368507127}},
        {{2147483647, -2147483648}, {-2147483648, 2147483647}, {2147483647, -2147483648}, 181,
         {2147483647, -2147483648}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.i);
        const auto pts = arc(c.p1, c.p2, c.p3);
        EXPECT_EQ(pts[c.i].x, c.attendu.x) << c.p1.x << "," << c.p1.y;
        EXPECT_EQ(pts[c.i].y, c.attendu.y) << c.p1.x << "," << c.p1.y;
    }
}

}  // namespace
