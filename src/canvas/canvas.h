// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/types.h"

class TBitmap;

struct TPen {
    TColor Color = clBlack;
    std::int32_t Width = 1;  // 0 and 1 draw the same thin line
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
};

// What a flood fill painted: its pixels, and its runs (the stretches of a
// row painted at once, each the whole of the region's in that row).
struct TBilanRemplissage {
    std::int64_t pixels = 0;
    std::int64_t runs = 0;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TCanvas;

// Told of each drawing call of a canvas before it draws, with the canvas as
// it is then (its pen, its brush, the pen's position): a replay written out
// as the calls it made.
class TTemoinCanvas {
public:
    virtual ~TTemoinCanvas() = default;
    virtual void ligne(const TCanvas& c, TPoint vers) = 0;
    virtual void ellipse(const TCanvas& c, const TRect& boite) = 0;
    virtual void rectangle(const TCanvas& c, const TRect& r) = 0;
    virtual void remplissage(const TCanvas& c, TPoint p, TColor couleur, TFillStyle style) = 0;
    virtual void pixel(const TCanvas& c, TPoint p, TColor couleur) = 0;
    virtual void image(const TCanvas& c, TPoint coin, const TBitmap& source) = 0;
};

// Drawing surface of one bitmap, following the raster rules of the Windows
// GDI (thin lines without their last pixel, round wide pens, 16 raster
// operations on the 24 colour bits, 4-connected flood fill). Every primitive
// is clipped to the bitmap before per-pixel work: any 32-bit coordinate and
// any pen width are safe and cost about the picture's area at most. Two
// extremes trade a pixel or so of exactness for that bound: dots of pens
// wider than 4,194,304 follow the disc's equation, and an ellipse whose box
// and pen are both huge joins sampled points of its outline. A clear pen
// (psClear) draws nothing.
class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(&bitmap) {}

    TPen Pen;
    TBrush Brush;

    TBitmap& Bitmap() const { return *bitmap_; }
    // None by default; the canvas does not own it.
    TTemoinCanvas* Temoin = nullptr;
    TPoint PenPos() const { return pos_; }

    void MoveTo(std::int32_t x, std::int32_t y) { pos_ = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y);
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void FillRect(const TRect& r);
    // Gives the number of pixels painted.
    std::int64_t FloodFill(std::int32_t x, std::int32_t y, TColor couleur, TFillStyle style)
    {
        return FloodFillCompte(x, y, couleur, style).pixels;
    }
    // The same, giving the pixels and the runs painted: what a fill costs.
    TBilanRemplissage FloodFillCompte(std::int32_t x, std::int32_t y, TColor couleur, TFillStyle style);

    // Outside the bitmap a read gives clNone and a write does nothing.
    TColor Pixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, TColor couleur);

    // Copies source unscaled with its top-left corner at (x, y), clipped.
    void Draw(std::int32_t x, std::int32_t y, const TBitmap& source);

private:
    TBitmap* bitmap_;
    TPoint pos_{};
    // The pen's raster operation (AND and XOR masks), kept for the colour
    // and mode it was made from: a stroke draws hundreds of lines with one pen.
    TColor rop_couleur_ = clBlack;
    TPenMode rop_mode_ = pmCopy;
    std::uint32_t rop_et_ = 0, rop_ou_x_ = 0xFF000000u;
};
