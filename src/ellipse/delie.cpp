// SPDX-License-Identifier: GPL-3.0-or-later
// The elliptic arcs worked out and drawn onto the canvas; each call gives the
// rectangle it may have changed, so that the window repaints only that.
#include "ellipse/delie.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>
#include <numbers>

#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/geometrie.h"
#include "canvas/ombre.h"
#include "canvas/rop.h"

namespace {

// One coordinate of point i. The integer differences are exact in 64 bits
// and in the 64-bit mantissa; only the products and sums round.
std::int32_t coordonnee(std::int64_t a, std::int64_t b, std::int64_t c, long double cs, long double sn)
{
    long double v = static_cast<long double>(b - c) * cs;
    v = v + static_cast<long double>(a - b + c);
    v = v + static_cast<long double>(b - a) * sn;
    return arrondi(v);
}

// The box of the points grown by what a round pen of width w reaches.
TRect boite(const TPoint* p, std::size_t n, std::int64_t w, std::int64_t en_plus = 0)
{
    if (n == 0)
        return {};
    std::int64_t g = p[0].x, h = p[0].y, d = p[0].x, b = p[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        g = std::min<std::int64_t>(g, p[i].x);
        d = std::max<std::int64_t>(d, p[i].x);
        h = std::min<std::int64_t>(h, p[i].y);
        b = std::max<std::int64_t>(b, p[i].y);
    }
    const std::int64_t marge = std::max<std::int64_t>(w, 1) / 2 + 2;
    return {sature(g - marge), sature(h - marge), sature(d + en_plus + marge + 1), sature(b + en_plus + marge + 1)};
}

// The dots of a preview, each exactly the canvas's zero-length line of a
// wide pen: the rows of its round dot, clipped, under the pen's raster
// operation. Drawn here without a line's set-up for each point, which was
// most of the cost of a mouse move. The pen ends at the last point, as the
// lines would leave it.
void points_larges(TCanvas& canvas, const std::array<TPoint, nb_points_delie>& points)
{
    TBitmap& bm = canvas.Bitmap();
    const i64 W = bm.Width(), H = bm.Height();
    const i64 w = canvas.Pen.Width;
    const TRop rop = rop_de(canvas.Pen.Mode, pixel_de_couleur(canvas.Pen.Color));
    for (const TPoint& p : points)
        runs_ligne_large({p.x, p.y}, {p.x, p.y}, w, 0, H, [&](i64 y, i64 g, i64 d) {
            const i64 a = std::max<i64>(g, 0), b = std::min<i64>(d, W);
            if (a < b)
                applique_rop(bm.ScanLine(static_cast<std::int32_t>(y)) + a, static_cast<std::size_t>(b - a), rop);
        });
    canvas.MoveTo(points.back().x, points.back().y);
}

}  // namespace

void remplit_tables_quart(long double (&table_sin)[nb_points_delie], long double (&table_cos)[nb_points_delie])
{
    for (int i = 0; i < nb_points_delie; ++i) {
        const long double x = i * std::numbers::pi_v<long double> / 2 / 181;
        table_sin[i] = std::sin(x);
        table_cos[i] = std::cos(x);
    }
}

std::array<TPoint, nb_points_delie> points_delie(TPoint p1, TPoint p2, TPoint p3, TTableQuart table_sin,
                                                  TTableQuart table_cos)
{
    std::array<TPoint, nb_points_delie> points;
    for (int i = 0; i < nb_points_delie; ++i) {
        points[i].x = coordonnee(p1.x, p2.x, p3.x, table_cos[i], table_sin[i]);
        points[i].y = coordonnee(p1.y, p2.y, p3.y, table_cos[i], table_sin[i]);
    }
    return points;
}

TRect tracer_delie(TCanvas& canvas, TPoint p1, TPoint p2, TPoint p3, TPenMode mode, TColor couleur,
                   std::int32_t largeur, const TOmbreDelie& ombre, TTableQuart table_sin, TTableQuart table_cos)
{
    if (p2 == p3)
        return {};
    canvas.Pen.Width = largeur;
    canvas.Pen.Mode = mode;
    canvas.Pen.Color = couleur;
    const auto points = points_delie(p1, p2, p3, table_sin, table_cos);

    if (mode == pmXor) {
        if (largeur >= 2 && canvas.Pen.Style != psClear) {
            points_larges(canvas, points);
        } else {
            for (const TPoint& p : points) {
                canvas.MoveTo(p.x, p.y);
                canvas.LineTo(p.x, p.y);
            }
        }
        return boite(points.data(), points.size(), largeur);
    }
    if (!ombre.ombre_1 && !ombre.ombre_2) {
        canvas.Pen.Color = couleur;
        canvas.MoveTo(points[0].x, points[0].y);
        for (int i = 1; i < nb_points_delie; ++i)
            canvas.LineTo(points[i].x, points[i].y);
        return boite(points.data(), points.size(), largeur);
    }

    // The ramp: later dots cover earlier ones, so the step order matters.
    const std::int32_t w = ombre.largeur_ombre ? ombre.largeur_ombre() : 0;
    if (w <= 0)
        return {};
    // The w shades are the same for every point: worked out once (for any
    // sensible width).
    auto teinte_de = [&](std::int32_t k) {
        return couleur_ombre(couleur, facteur_ombre(k, w, ombre.ombre_1, ombre.ombre_2));
    };
    std::vector<TColor> teintes(static_cast<std::size_t>(std::min<std::int32_t>(w, 4096)));
    for (std::size_t k = 0; k < teintes.size(); ++k)
        teintes[k] = teinte_de(static_cast<std::int32_t>(k));
    for (const TPoint& p : points)
        for (std::int32_t k = 0; k < w; ++k) {
            canvas.Pen.Color = static_cast<std::size_t>(k) < teintes.size() ? teintes[k] : teinte_de(k);
            canvas.Pen.Width = w;
            const std::int32_t x = sature(std::int64_t{p.x} + k), y = sature(std::int64_t{p.y} + k);
            canvas.MoveTo(x, y);
            canvas.LineTo(x, y);
        }
    return boite(points.data(), points.size(), w, w - 1);
}

TRect tracer_ligne(TCanvas& canvas, TPoint a, TPoint b, TPenMode mode, TColor couleur, std::int32_t largeur)
{
    canvas.Pen.Width = largeur;
    canvas.Pen.Mode = mode;
    canvas.Pen.Color = couleur;
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
    const TPoint bouts[2] = {a, b};
    return boite(bouts, 2, largeur);
}

TRect marque_controle(TCanvas& canvas, TPoint c)
{
    canvas.Pen.Mode = pmXor;
    canvas.Pen.Width = 1;
    const std::int32_t g = sature(std::int64_t{c.x} - 5), h = sature(std::int64_t{c.y} - 5);
    const std::int32_t d = sature(std::int64_t{c.x} + 5), b = sature(std::int64_t{c.y} + 5);
    canvas.Ellipse(g, h, d, b);
    return {g, h, d, b};
}

TPoint miroir(TPoint p, TPoint centre)
{
    return {sature(2 * std::int64_t{centre.x} - p.x), sature(2 * std::int64_t{centre.y} - p.y)};
}
