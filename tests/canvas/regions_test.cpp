// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's regions against flooding its pixels, on pictures small enough
// to draw as text, where a region's bounding box decides whether a fill to a
// colour new to the picture looks at its neighbours at all.
#include "canvas/regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// The pictures that are all edges, and one of lines and blocks, in a few
// colours: every fill, in any of the ways a fill finds the neighbours it
// joins (the limits moved so that small pictures take each one), leaves
// the picture and every value as flooding the pixels does.
enum TGenre { peigne, damier, bruit, grille, grille_bruitee, traits };

TBitmap image_de(TGenre genre, std::mt19937& alea, std::int32_t W, std::int32_t H, const std::vector<TColor>& couleurs)
{
    TBitmap image(W, H);
    auto au_hasard = [&] { return pixel_de_couleur(couleurs[alea() % couleurs.size()]); };
    const std::uint32_t a = pixel_de_couleur(couleurs[0]), b = pixel_de_couleur(couleurs[1]);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            std::uint32_t& p = image.ScanLine(y)[x];
            switch (genre) {
            case peigne: p = y == 0 || x % 2 == 0 ? a : b; break;
            case damier: p = (x + y) % 2 == 0 ? a : b; break;
            case bruit: p = au_hasard(); break;
            case grille: p = x % 2 == 0 || y % 2 == 0 ? a : b; break;
            case grille_bruitee: p = x % 2 == 0 || y % 2 == 0 ? a : au_hasard(); break;
            case traits: p = a; break;
            }
        }
    if (genre == traits) {
        TCanvas c(image);
        for (int i = 0; i < 30; ++i) {
            c.Pen.Color = couleurs[alea() % couleurs.size()];
            c.Pen.Width = 1 + static_cast<std::int32_t>(alea() % 3);
            c.MoveTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
            c.LineTo(static_cast<std::int32_t>(alea() % W), static_cast<std::int32_t>(alea() % H));
        }
    }
    return image;
}

TEST(Regions, CommeLesRemplissagesDePixels)
{
    const TRegions::TLimites limites[] = {{}, {1, 0}, {0, 1000000}, {1000000, 0}, {1, 1000000}};
    // Three of the picture's colours, and two that only the fills bring.
    const std::vector<TColor> couleurs = {clRed, clWhite, RGB(0, 0, 255), clGreen, RGB(255, 255, 0)};
    std::mt19937 alea(31);
    for (const TGenre genre : {peigne, damier, bruit, grille, grille_bruitee, traits}) {
        for (const TRegions::TLimites l : limites) {
            for (int cas = 0; cas < 10; ++cas) {
                SCOPED_TRACE(testing::Message() << "picture " << genre << ", limits " << l.voisins_par_couleur << " "
                                                << l.remplies_avant_liste << ", case " << cas);
                const std::int32_t W = 8 + static_cast<std::int32_t>(alea() % 90), H = 6 + static_cast<std::int32_t>(alea() % 60);
                TBitmap image = image_de(genre, alea, W, H, {couleurs.begin(), couleurs.begin() + 3});
                TRegions r(l);
                ASSERT_TRUE(r.etiquette(image));
                TBitmap attendu = image;
                TCanvas c(attendu);
                for (int k = 0; k < 300; ++k) {
                    const std::int32_t x = static_cast<std::int32_t>(alea() % W), y = static_cast<std::int32_t>(alea() % H);
                    const TColor v = couleurs[alea() % couleurs.size()];
                    ASSERT_EQ(r.valeur(x, y), attendu.ScanLine(y)[x]) << "before fill " << k;
                    if (c.Pixel(x, y) == v)
                        continue;
                    r.remplit(x, y, pixel_de_couleur(v));
                    c.Brush.Color = v;
                    c.FloodFill(x, y, c.Pixel(x, y), fsSurface);
                    if (alea() % 16 == 0) {
                        r.ecrit(image);
                        ASSERT_TRUE(std::equal(image.data(), image.data() + W * H, attendu.data())) << "after fill " << k;
                    }
                }
                r.ecrit(image);
                ASSERT_TRUE(std::equal(image.data(), image.data() + W * H, attendu.data()));
            }
        }
    }
}

}  // namespace
