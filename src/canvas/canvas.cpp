#include "canvas/canvas.h"

#include "canvas/bitmap.h"

#include <algorithm>
#include <vector>

void TBitmap::SetSize(std::int32_t largeur, std::int32_t hauteur)
{
    largeur_ = std::max(largeur, 0);
    hauteur_ = std::max(hauteur, 0);
    pixels_.assign(static_cast<std::size_t>(largeur_) * hauteur_, 0xFF000000u);
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= bitmap_->Width() || y >= bitmap_->Height())
        return clNone;
    return couleur_de_pixel(bitmap_->ScanLine(y)[x]);
}

void TCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor couleur)
{
    if (x < 0 || y < 0 || x >= bitmap_->Width() || y >= bitmap_->Height())
        return;
    bitmap_->ScanLine(y)[x] = pixel_de_couleur(couleur);
}

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == bsClear)
        return;
    std::int32_t l = std::max(r.Left, 0), t = std::max(r.Top, 0);
    std::int32_t d = std::min(r.Right, bitmap_->Width()), b = std::min(r.Bottom, bitmap_->Height());
    for (std::int32_t y = t; y < b; ++y)
        for (std::int32_t x = l; x < d; ++x)
            bitmap_->ScanLine(y)[x] = pixel_de_couleur(Brush.Color);
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    // Provisional: thin pixel walk, pmCopy only.
    std::int64_t dx = std::int64_t(x) - pos_.x, dy = std::int64_t(y) - pos_.y;
    std::int64_t n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    for (std::int64_t i = 0; i < n && i < 100000; ++i) {
        std::int64_t px = pos_.x + (dx * i) / n, py = pos_.y + (dy * i) / n;
        SetPixel(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), Pen.Color);
    }
    pos_ = {x, y};
}

void TCanvas::Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void TCanvas::FloodFill(std::int32_t x, std::int32_t y, TColor couleur, TFillStyle style)
{
    TColor depart = Pixel(x, y);
    if (depart == clNone)
        return;
    auto membre = [&](TColor c) { return style == fsSurface ? c == couleur : c != couleur; };
    if (!membre(depart) || (style == fsSurface && couleur == Brush.Color))
        return;
    std::vector<TPoint> pile{{x, y}};
    std::vector<bool> vu(static_cast<std::size_t>(bitmap_->Width()) * bitmap_->Height());
    while (!pile.empty()) {
        TPoint p = pile.back();
        pile.pop_back();
        TColor c = Pixel(p.x, p.y);
        if (c == clNone || !membre(c) || vu[std::size_t(p.y) * bitmap_->Width() + p.x])
            continue;
        vu[std::size_t(p.y) * bitmap_->Width() + p.x] = true;
        SetPixel(p.x, p.y, Brush.Color);
        pile.push_back({p.x + 1, p.y});
        pile.push_back({p.x - 1, p.y});
        pile.push_back({p.x, p.y + 1});
        pile.push_back({p.x, p.y - 1});
    }
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& source)
{
    for (std::int32_t sy = 0; sy < source.Height(); ++sy)
        for (std::int32_t sx = 0; sx < source.Width(); ++sx)
            SetPixel(x + sx, y + sy, couleur_de_pixel(source.ScanLine(sy)[sx]));
}
