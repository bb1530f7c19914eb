// SPDX-License-Identifier: GPL-3.0-or-later
// One copy drawn: its clones, shadow ramps, darkening, the random extra line
// or the fill, and the rectangle they changed kept for the repaint.
#include "stroke/trace_copie.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/ombre.h"
#include "stroke/nombre.h"

namespace {

// An integer offset added after rounding, saturated.
std::int32_t plus(std::int32_t a, std::int64_t d) { return sature(a + d); }

// The canvas, and the rectangle that grows by every line drawn on it.
struct TTraceur {
    TCanvas& canvas;
    TRect* zone;

    void ligne(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb)
    {
        canvas.MoveTo(xa, ya);
        canvas.LineTo(xb, yb);
        if (zone) {
            // A round pen reaches half its width beyond the ends; one more
            // pixel covers the rounding of odd widths.
            const std::int64_t marge = std::max<std::int64_t>(canvas.Pen.Width, 1) / 2 + 2;
            etend_zone(*zone, {sature(std::min(xa, xb) - marge), sature(std::min(ya, yb) - marge),
                               sature(std::max(xa, xb) + marge + 1), sature(std::max(ya, yb) + marge + 1)});
        }
    }
};

void rampe(TTraceur& t, const TCopie& c, TColor couleur, std::int32_t dk, const TReglagesCopie& r)
{
    const std::int32_t w = lire_entier(r.largeur_ombre, r.separateur_decimal);
    const std::int32_t xa = arrondi_decale(c.x1, dk), ya = arrondi(c.y1);
    const std::int32_t xb = arrondi_decale(c.x2, dk), yb = arrondi(c.y2);
    for (std::int32_t i = 0; i < w; ++i) {
        t.canvas.Pen.Color = couleur_ombre(couleur, facteur_ombre(i, w, r.ombre_1, r.ombre_2));
        t.canvas.Pen.Width = 2;
        t.ligne(plus(xa, i), plus(ya, i), plus(xb, i), plus(yb, i));
    }
}

void peint(TCanvas& canvas, const TCopie& c, TColor couleur, const TReglagesCopie& r, TRect* zone)
{
    // A fill can reach anywhere.
    if (zone)
        etend_zone(*zone, {0, 0, canvas.Bitmap().Width(), canvas.Bitmap().Height()});
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = r.coul_peinture;
    canvas.Brush.Color = canvas.Pen.Color;
    const std::int32_t px = arrondi(c.x2), py = arrondi(c.y2);
    if (r.peindre == acPeindJusqua) {
        canvas.FloodFill(px, py, r.coul_crayon, fsBorder);
    } else {
        // A pixel already in the replication's colour is left alone.
        const TColor sous = canvas.Pixel(px, py);
        if (sous != couleur)
            canvas.FloodFill(px, py, sous, fsSurface);
    }
}

}  // namespace

// In extended precision the sum of a coordinate and an offset is exact (in
// double it may round onto a half and then to the other pixel).
std::int32_t arrondi_decale(double v, std::int32_t d)
{
    if (d == 0)
        return arrondi(v);
    return arrondi(static_cast<long double>(v) + d);
}

TClones clones(std::int32_t nb_clones, std::int32_t largeur_ecran)
{
    const std::int64_t h0 = (static_cast<std::int64_t>(nb_clones) + 1) / 2;
    // h0 = 0 (a count of 0) would divide by zero; the clones then reduce to
    // k = 0, whose offset is 0 whatever the spacing.
    TClones c;
    c.espacement = h0 == 0 ? 0 : static_cast<std::int32_t>(largeur_ecran / (2 * h0));
    c.h = static_cast<std::int32_t>(nb_clones % 2 != 0 ? h0 - 1 : h0);
    return c;
}

std::vector<std::int32_t> decalages_clones(std::int32_t nb_clones, std::int32_t largeur_ecran)
{
    const TClones c = clones(nb_clones, largeur_ecran);
    std::vector<std::int32_t> d;
    for (std::int32_t k = -c.h; k <= c.h; ++k)
        d.push_back(k * c.espacement);
    return d;
}

void etend_zone(TRect& zone, const TRect& r)
{
    if (r.Left >= r.Right || r.Top >= r.Bottom)
        return;
    if (zone.Left >= zone.Right || zone.Top >= zone.Bottom) {
        zone = r;
        return;
    }
    zone.Left = std::min(zone.Left, r.Left);
    zone.Top = std::min(zone.Top, r.Top);
    zone.Right = std::max(zone.Right, r.Right);
    zone.Bottom = std::max(zone.Bottom, r.Bottom);
}

void trace_copie(TCanvas& canvas, const TCopie& c, TColor& couleur, const TReglagesCopie& r,
                 TAleatoire& alea, TRect* zone)
{
    if (r.peindre == acPeindTantQue || r.peindre == acPeindJusqua) {
        peint(canvas, c, couleur, r, zone);
        return;
    }
    TTraceur t{canvas, zone};

    if (r.crayon && r.epaisseur_aleatoire) {
        const int k = 6 + alea.Random(2);
        couleur = RGB(GetRValue(r.coul_crayon) * k / 10, GetGValue(r.coul_crayon) * k / 10,
                      GetBValue(r.coul_crayon) * k / 10);
    }

    const bool ombre = r.ombre_1 || r.ombre_2;
    if (r.nb_clones == 1) {
        if (ombre) {
            rampe(t, c, couleur, 0, r);
        } else {
            canvas.Pen.Color = couleur;
            t.ligne(arrondi(c.x1), arrondi(c.y1), arrondi(c.x2), arrondi(c.y2));
        }
    } else {
        // Plain clones keep the pen colour of the replication: no darkening.
        const TClones cl = clones(r.nb_clones, r.largeur_ecran);
        for (std::int32_t k = -cl.h; k <= cl.h; ++k) {
            const std::int32_t dk = k * cl.espacement;
            if (ombre)
                rampe(t, c, couleur, dk, r);
            else
                t.ligne(arrondi_decale(c.x1, dk), arrondi(c.y1), arrondi_decale(c.x2, dk), arrondi(c.y2));
        }
    }

    if (r.epaisseur_aleatoire) {
        const std::int32_t b = alea.Random(10), a = alea.Random(10);
        const std::int32_t d = alea.Random(10), cc = alea.Random(10);
        t.ligne(plus(arrondi(c.x1), a - 5), plus(arrondi(c.y1), b - 5), plus(arrondi(c.x2), cc - 5),
              plus(arrondi(c.y2), d - 5));
    }
}
