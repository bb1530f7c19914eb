// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's regions against flooding its pixels, on pictures small enough
// to draw as text, where a region's bounding box decides whether a fill to a
// colour new to the picture looks at its neighbours at all.
#include "canvas/regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"

namespace {

// r, w, b: the picture's colours; g and y come with the fills only, w with
// the picture too.
TColor couleur(char c)
{
    switch (c) {
    case 'r': return clRed;
    case 'w': return clWhite;
    case 'b': return RGB(0, 0, 255);
    case 'g': return clGreen;
    case 'y': return RGB(255, 255, 0);
    default: return clBlack;
    }
}

std::vector<std::string> en_texte(const TBitmap& image)
{
    std::vector<std::string> lignes;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        std::string l;
        for (std::int32_t x = 0; x < image.Width(); ++x)
            for (const char c : std::string("rwbgy."))
                if (image.ScanLine(y)[x] == pixel_de_couleur(couleur(c))) {
                    l += c;
                    break;
                }
        lignes.push_back(l);
    }
    return lignes;
}

struct TRemplissage {
    TPoint p;
    char couleur;
};

// A region r absorbs n: r's box must grow by n's where n stands out (each
// side in turn), and a box r had before absorbing a region without one must
// go. Then a region that touches only the part of r that came from n, given
// r's colour, joins r; the last fill shows whether it did.
TEST(Regions, LaBoiteDUneRegionSuitSesFusions)
{
    struct TCas {
        const char* nom;
        std::vector<std::string> dessin;
        std::vector<TRemplissage> remplissages;
    };
    const TCas cas[] = {
        {"a gauche", {"brrw"}, {{{1, 0}, 'g'}, {{3, 0}, 'g'}, {{0, 0}, 'g'}, {{0, 0}, 'y'}}},
        {"a droite", {"wrrb"}, {{{1, 0}, 'g'}, {{0, 0}, 'g'}, {{3, 0}, 'g'}, {{3, 0}, 'y'}}},
        {"en haut", {"b", "r", "r", "w"}, {{{0, 1}, 'g'}, {{0, 3}, 'g'}, {{0, 0}, 'g'}, {{0, 0}, 'y'}}},
        {"en bas", {"w", "r", "r", "b"}, {{{0, 1}, 'g'}, {{0, 0}, 'g'}, {{0, 3}, 'g'}, {{0, 3}, 'y'}}},
        // Red and blue far apart in green; red takes white, joining the
        // white beside blue, then green again.
        {"boite d'avant la fusion", {"rwb"}, {{{0, 0}, 'g'}, {{2, 0}, 'g'}, {{0, 0}, 'w'}, {{0, 0}, 'g'}, {{2, 0}, 'y'}}},
        {"boite d'avant la fusion, sur deux lignes",
         {"r..", "ww.", ".wb"},
         {{{0, 0}, 'g'}, {{2, 2}, 'g'}, {{0, 0}, 'w'}, {{0, 0}, 'g'}, {{2, 2}, 'y'}}},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.nom);
        const std::int32_t W = static_cast<std::int32_t>(k.dessin[0].size());
        const std::int32_t H = static_cast<std::int32_t>(k.dessin.size());
        TBitmap image(W, H);
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x)
                image.ScanLine(y)[x] = pixel_de_couleur(couleur(k.dessin[y][x]));
        TRegions r;
        ASSERT_TRUE(r.etiquette(image, 100));
        TBitmap attendu = image;
        TCanvas c(attendu);
        for (const TRemplissage& f : k.remplissages) {
            SCOPED_TRACE(testing::Message() << "(" << f.p.x << ", " << f.p.y << ") " << f.couleur);
            r.remplit(f.p.x, f.p.y, pixel_de_couleur(couleur(f.couleur)));
            c.Brush.Color = couleur(f.couleur);
            c.FloodFill(f.p.x, f.p.y, c.Pixel(f.p.x, f.p.y), fsSurface);
            r.ecrit(image);
            ASSERT_EQ(en_texte(image), en_texte(attendu));
        }
    }
}

}  // namespace
