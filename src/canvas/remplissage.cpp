// FloodFill: 4-connected seed fill by spans (Heckbert's algorithm), no
// recursion. Comparisons use the 24 colour bits.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/rop.h"

#include <vector>

namespace {

constexpr std::uint32_t couleur24 = 0xFFFFFFu;

struct TSegment {
    std::int32_t y, g, d, dy;
};

// Membership and painting of a region. Painting a span must make its
// pixels non-members, so that no pixel is painted twice.
template <class P>
void remplit(TBitmap& bm, std::int32_t x0, std::int32_t y0, P& pol)
{
    const std::int32_t W = bm.Width(), H = bm.Height();
    thread_local std::vector<TSegment> pile;
    pile.clear();
    auto empile = [&](std::int32_t y, std::int32_t g, std::int32_t d, std::int32_t dy) {
        if (y + dy >= 0 && y + dy < H)
            pile.push_back({y, g, d, dy});
    };
    empile(y0, x0, x0, 1);
    empile(y0 + 1, x0, x0, -1);
    while (!pile.empty()) {
        const TSegment s = pile.back();
        pile.pop_back();
        const std::int32_t y = s.y + s.dy, x1 = s.g, x2 = s.d, dy = s.dy;
        // The span x1..x2 of row y - dy is painted; look at row y beside it.
        std::uint32_t* ligne = bm.ScanLine(y);
        std::int32_t x = x1;
        while (x >= 0 && pol.membre(ligne, x, y))
            --x;
        std::int32_t l;
        if (x >= x1)
            goto saute;
        l = x + 1;
        if (l < x1)
            empile(y, l, x1 - 1, -dy);
        x = x1 + 1;
        do {
            while (x < W && pol.membre(ligne, x, y))
                ++x;
            pol.peint(ligne, y, l, x);
            empile(y, l, x - 1, dy);
            if (x > x2 + 1)
                empile(y, x2 + 1, x - 1, -dy);
        saute:
            for (++x; x <= x2 && !pol.membre(ligne, x, y); ++x) {
            }
            l = x;
        } while (x <= x2);
    }
}

// Every painted pixel leaves the region by itself.
struct TSurPlace {
    std::uint32_t cible;
    bool surface;
    TRop rop;
    bool membre(const std::uint32_t* ligne, std::int32_t x, std::int32_t) const
    {
        return ((ligne[x] & couleur24) == cible) == surface;
    }
    void peint(std::uint32_t* ligne, std::int32_t, std::int32_t g, std::int32_t d) const
    {
        applique_rop(ligne + g, static_cast<std::size_t>(d - g), rop);
    }
};

// Painted pixels may still match: a mask remembers them.
struct TAvecMasque {
    std::uint32_t cible;
    bool surface;
    TRop rop;
    std::int32_t largeur;
    std::vector<std::uint8_t>& vu;
    bool membre(const std::uint32_t* ligne, std::int32_t x, std::int32_t y) const
    {
        return !vu[static_cast<std::size_t>(y) * largeur + x] && ((ligne[x] & couleur24) == cible) == surface;
    }
    void peint(std::uint32_t* ligne, std::int32_t y, std::int32_t g, std::int32_t d) const
    {
        applique_rop(ligne + g, static_cast<std::size_t>(d - g), rop);
        std::uint8_t* m = vu.data() + static_cast<std::size_t>(y) * largeur;
        for (std::int32_t x = g; x < d; ++x)
            m[x] = 1;
    }
};

}  // namespace

void TCanvas::FloodFill(std::int32_t x, std::int32_t y, TColor couleur, TFillStyle style)
{
    TBitmap& bm = *bitmap_;
    if (x < 0 || y < 0 || x >= bm.Width() || y >= bm.Height() || couleur > 0xFFFFFFu)
        return;
    if (Brush.Style == bsClear)
        return;
    const std::uint32_t cible = pixel_de_couleur(couleur) & couleur24;
    const bool surface = style == fsSurface;
    if (((bm.ScanLine(y)[x] & couleur24) == cible) != surface)
        return;
    const TRop rop = rop_de(Pen.Mode, pixel_de_couleur(Brush.Color));
    if (surface) {
        // Every pixel of the region holds the same value, so it gets the same result.
        const std::uint32_t resultat = rop(cible) & couleur24;
        if (resultat == cible)
            return;
        TSurPlace pol{cible, true, rop};
        remplit(bm, x, y, pol);
        return;
    }
    if (rop.constante() && (rop.ou_x & couleur24) == cible) {
        TSurPlace pol{cible, false, rop};
        remplit(bm, x, y, pol);
        return;
    }
    thread_local std::vector<std::uint8_t> vu;
    vu.assign(static_cast<std::size_t>(bm.Width()) * bm.Height(), 0);
    TAvecMasque pol{cible, false, rop, bm.Width(), vu};
    remplit(bm, x, y, pol);
}
