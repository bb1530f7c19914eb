// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"

#include "canvas/bitmap.h"
#include "canvas/primitives.h"

#include <algorithm>

namespace {

bool dedans(const TBitmap& bm, std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && x < bm.Width() && y < bm.Height();
}

}  // namespace

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    if (Temoin)
        Temoin->ligne(*this, {x, y});
    const TPointL p{pos_.x, pos_.y}, q{x, y};
    pos_ = {x, y};
    if (Pen.Style == psClear)
        return;
    if (Pen.Color != rop_couleur_ || Pen.Mode != rop_mode_) {
        const TRop r = rop_de(Pen.Mode, pixel_de_couleur(Pen.Color));
        rop_couleur_ = Pen.Color;
        rop_mode_ = Pen.Mode;
        rop_et_ = r.et;
        rop_ou_x_ = r.ou_x;
    }
    TRop rop;
    rop.et = rop_et_;
    rop.ou_x = rop_ou_x_;
    if (Pen.Width <= 1)
        trace_ligne_fine(*bitmap_, rop, p, q);
    else
        trace_ligne_large(*bitmap_, rop, p, q, Pen.Width);
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (Temoin)
        Temoin->ellipse(*this, {x1, y1, x2, y2});
    const bool plume = Pen.Style != psClear;
    trace_ellipse(*bitmap_, rop_de(Pen.Mode, pixel_de_couleur(Pen.Color)), plume, plume ? Pen.Width : 1,
                  rop_de(Pen.Mode, pixel_de_couleur(Brush.Color)), Brush.Style != bsClear, x1, y1, x2, y2);
}

void TCanvas::FillRect(const TRect& r)
{
    if (Temoin)
        Temoin->rectangle(*this, r);
    if (Brush.Style == bsClear)
        return;
    TBitmap& bm = *bitmap_;
    const std::int32_t g = std::max(r.Left, 0), d = std::min(r.Right, bm.Width());
    const std::int32_t h = std::max(r.Top, 0), b = std::min(r.Bottom, bm.Height());
    if (g >= d)
        return;
    const TRop copie = rop_de(pmCopy, pixel_de_couleur(Brush.Color));
    for (std::int32_t y = h; y < b; ++y)
        applique_rop(bm.ScanLine(y) + g, static_cast<std::size_t>(d - g), copie);
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    if (!dedans(*bitmap_, x, y))
        return clNone;
    return couleur_de_pixel(bitmap_->ScanLine(y)[x]);
}

void TCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor couleur)
{
    if (Temoin)
        Temoin->pixel(*this, {x, y}, couleur);
    if (dedans(*bitmap_, x, y))
        bitmap_->ScanLine(y)[x] = pixel_de_couleur(couleur);
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& source)
{
    TBitmap& bm = *bitmap_;
    if (&source == &bm) {
        const TBitmap copie = source;  // overlapping copy within one picture
        Draw(x, y, copie);
        return;
    }
    if (Temoin)
        Temoin->image(*this, {x, y}, source);
    const i64 g = std::max<i64>(x, 0), d = std::min<i64>(i64(x) + source.Width(), bm.Width());
    const i64 h = std::max<i64>(y, 0), b = std::min<i64>(i64(y) + source.Height(), bm.Height());
    for (i64 ly = h; ly < b; ++ly) {
        const std::uint32_t* s = source.ScanLine(static_cast<std::int32_t>(ly - y)) + (g - x);
        std::uint32_t* c = bm.ScanLine(static_cast<std::int32_t>(ly)) + g;
        for (i64 k = 0; k < d - g; ++k)
            c[k] = s[k] | 0xFF000000u;
    }
}
