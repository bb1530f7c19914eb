// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks laid over the picture when it is shown, never drawn into it: plain
// pixel work on the display's copy of a few small rectangles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/types.h"

// A ring in couleur around p, outlined in white inside and black outside, so
// that it shows on any picture; the pixel p itself is left as it is.
struct TMarqueImage {
    TPoint p;
    TColor couleur = clBlack;
    friend bool operator==(const TMarqueImage&, const TMarqueImage&) = default;
};

// A mark covers the pixels within rayon_marque of its point, the centre's
// cross those within rayon_centre.
inline constexpr int rayon_marque = 6;
inline constexpr int rayon_centre = 7;

TRect boite_marque(TPoint p);
TRect boite_centre(TPoint p);

// Rectangles that cover boxes within (0, 0, largeur, hauteur), made of whole
// cells of a grid of cote x cote pixels: sorted by top then left, all of a
// row as high as each other, no two of a row touching. That is the form a
// region is built from directly, and a few hundred scattered boxes give a
// few hundred rectangles at most, however they overlap.
class TGrilleZones {
public:
    static constexpr int cote = 8;
    std::vector<TRect> couvre(const std::vector<TRect>& boites, int largeur, int hauteur);

private:
    int colonnes_ = 0, lignes_ = 0;
    std::vector<std::uint8_t> cases_;
    // The cells a row's boxes reach, first to last (none when empty).
    struct TEtendue {
        int debut = 0, fin = 0;
    };
    std::vector<TEtendue> etendues_;
    std::vector<int> rangees_;
};

// 32-bit pixels 0xFFRRGGBB: `largeur` x `hauteur` pixels, rows `pas` pixels
// apart, the first pixel being the picture's point `origine`.
struct TTuile {
    std::uint32_t* pixels = nullptr;
    int largeur = 0;
    int hauteur = 0;
    std::ptrdiff_t pas = 0;
    TPoint origine;
};

// Draws a mark, or the centre's cross, onto the part of the tile it covers.
void pose_marque(const TTuile& t, const TMarqueImage& m);
void pose_centre(const TTuile& t, TPoint centre);
