// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/bitmap.h"
#include "files/bmp.h"
#include "lecture_bmp.h"
#include "canvas/canvas.h"
#include "canvas/script.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

TEST(Toile, ValeursDeDepart)
{
    TBitmap bm(4, 3);
    TCanvas c(bm);
    EXPECT_EQ(c.Pen.Color, clBlack);
    EXPECT_EQ(c.Pen.Width, 1);
    EXPECT_EQ(c.Pen.Mode, pmCopy);
    EXPECT_EQ(c.Brush.Color, clWhite);
    EXPECT_EQ(c.Brush.Style, bsSolid);
    EXPECT_EQ(c.PenPos(), (TPoint{0, 0}));
    EXPECT_EQ(&c.Bitmap(), &bm);
}

TEST(Toile, TailleEtPixels)
{
    TBitmap bm;
    bm.SetSize(-3, 5);
    EXPECT_EQ(bm.Width(), 0);
    bm.SetSize(5, 4);
    TCanvas c(bm);
    c.SetPixel(4, 3, RGB(1, 2, 3));
    EXPECT_EQ(c.Pixel(4, 3), RGB(1, 2, 3));
    EXPECT_EQ(bm.ScanLine(3)[4], 0xFF010203u);  // displayed as 0xFFRRGGBB
    for (auto [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 4}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(c.Pixel(x, y), clNone);
        c.SetPixel(x, y, clWhite);  // ignored
    }
    for (std::int32_t i = 0; i < 20; ++i)
        EXPECT_NE(bm.data()[i], 0xFFFFFFFFu);
}

TEST(Toile, ImageVideAccepteTout)
{
    TBitmap bm;
    TCanvas c(bm);
    for (std::int32_t w : {1, 7}) {
        c.Pen.Width = w;
        c.MoveTo(-5, -5);
        c.LineTo(5, 5);
        c.Ellipse(-5, -5, 5, 5);
    }
    c.FillRect({-5, -5, 5, 5});
    c.FloodFill(0, 0, clBlack, fsBorder);
    c.Draw(0, 0, TBitmap(3, 3));
    EXPECT_EQ(c.Pixel(0, 0), clNone);
}

TEST(Toile, RemplissageDeRectangleIgnoreLeModeEtSeDecoupe)
{
    TBitmap bm(8, 6);
    TCanvas c(bm);
    c.Pen.Mode = pmXor;
    c.Brush.Color = RGB(9, 8, 7);
    c.FillRect({INT32_MIN, 2, INT32_MAX, 4});
    c.FillRect({INT32_MIN, 2, INT32_MAX, 4});
    c.FillRect({5, 5, 3, 6});  // inverted: nothing
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(c.Pixel(x, y), y == 2 || y == 3 ? RGB(9, 8, 7) : clBlack) << x << "," << y;
}

TEST(Toile, DessinDUneImageDecoupe)
{
    TBitmap source(3, 2), bm(5, 4);
    TCanvas s(source), c(bm);
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 3; ++x)
            s.SetPixel(x, y, RGB(x + 1, y + 1, 7));
    c.Draw(3, -1, source);
    EXPECT_EQ(c.Pixel(3, 0), RGB(1, 2, 7));
    EXPECT_EQ(c.Pixel(4, 0), RGB(2, 2, 7));
    EXPECT_EQ(c.Pixel(3, 1), clBlack);
    c.Draw(INT32_MAX, INT32_MAX, source);
    c.Draw(INT32_MIN, INT32_MIN, source);
    c.Draw(1, 1, bm);  // from itself: a copy shifted by one
    EXPECT_EQ(c.Pixel(4, 1), RGB(1, 2, 7));
    EXPECT_EQ(c.Pixel(3, 0), RGB(1, 2, 7));
}

TEST(Script, LignesMalFormees)
{
    const std::pair<const char*, int> cas[] = {
        {"pen 1 pmCopy 000000\n", 1},           // before size
        {"size 4 4\nlineto 1\n", 2},            // missing argument
        {"size 4 4\n\n# note\npen 1 pmFoo 000000\n", 4},
        {"size 4 4\nbrush solid 12345G\n", 2},
        {"size 4 4\nmoveto 3000000000 0\n", 2},  // beyond 32 bits
        {"size 4 4\nfloodfill 1 1 000000 both\n", 2},
        {"size 4 4\nsize 4 4\n", 2},
        {"size 100000 100000\n", 1},
        {"size 4 4\ncircle 1 1 2 2\n", 2},
    };
    for (auto [texte, ligne] : cas) {
        std::istringstream s(texte);
        try {
            execute_script(s);
            ADD_FAILURE() << "accepted: " << texte;
        } catch (const TErreurScript& e) {
            EXPECT_EQ(e.ligne(), ligne) << texte;
        }
    }
}

TEST(Script, LecturesEtCommentaires)
{
    std::istringstream s("size 3 2   # small\nclear 102030\npen 0 pmXor FFFFFF\nmoveto 0 0\nlineto 3 0\n"
                         "pixel 0 0\npixel 2 1\npixel 3 0\npixel -1 -1\n");
    const TResultatScript r = execute_script(s);
    EXPECT_EQ(r.lectures, (std::vector<std::string>{"EFDFCF", "102030", "none", "none"}));
}

TEST(FichierBmp, AllerRetourSurDesLargeursImpaires)
{
    const std::filesystem::path dossier = std::filesystem::path(TRAZEL_TEST_OUT) / "bmp";
    std::filesystem::create_directories(dossier);
    for (auto [w, h] : {std::pair{1, 1}, {3, 3}, {7, 1}, {47, 33}}) {
        TBitmap bm(w, h);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                bm.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 5 << 16 | y * 7 << 8 | (x + y));
        char nom[32];
        std::snprintf(nom, sizeof nom, "t%dx%d.bmp", w, h);
        const std::string chemin = (dossier / nom).string();
        ASSERT_NO_THROW(ecrit_bmp(bm, chemin));
        TBitmap lu;
        ASSERT_TRUE(lit_fichier_bmp(chemin, lu));
        ASSERT_EQ(lu.Width(), w);
        ASSERT_EQ(lu.Height(), h);
        EXPECT_TRUE(std::equal(bm.data(), bm.data() + w * h, lu.data())) << w << "x" << h;
    }
    TBitmap inchange(2, 2);
    EXPECT_FALSE(lit_fichier_bmp((dossier / "absent.bmp").string(), inchange));
    EXPECT_EQ(inchange.Width(), 2);
}

}  // namespace
