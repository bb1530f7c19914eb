// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture's pixels into the planes of a video frame, BT.709 with the
// video range (luma 16 to 235, chroma 16 to 240), the colours every player
// assumes for HD and that the streams are tagged with.

#include <cstdint>

class TBitmap;

struct TPlansYuv {
    std::uint8_t* plan[3] = {};  // Y, Cb, Cr
    std::int32_t pas[3] = {};    // bytes from one row to the next
};

struct TYuv {
    std::uint8_t y, u, v;
};

TYuv yuv_de_pixel(std::uint32_t pixel);

// Converts the columns x0 .. x1 - 1 of the picture row `ligne`. Facteur 1: a
// sample of each plane per pixel (4:4:4). Facteur 2: each pixel a 2 × 2 block
// of luma and one sample of each chroma plane (4:2:0 of twice the size).
void convertit_ligne(const TBitmap& image, std::int32_t ligne, std::int32_t x0, std::int32_t x1, std::int32_t facteur,
                     const TPlansYuv& plans);
