// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/surimpression.h"

#include "canvas/arrondi.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int cote_marque = 2 * rayon_marque + 1;
constexpr int cote_centre = 2 * rayon_centre + 1;

// The pixels a mark covers, row by row, with their coverage (0 to 255) by
// the ring or by one of its two outlines, from 4 x 4 samples per pixel: the
// ring runs between radii 2.5 and 4.5, a white outline one pixel wide inside
// it and a black one outside, so that one of the three stands out from any
// picture. No pixel meets both outlines.
struct TPointMotif {
    std::int8_t x;  // 0 .. cote_marque - 1
    std::uint8_t anneau, contour;
    std::uint32_t couleur_contour;
};
using TMotif = std::array<std::vector<TPointMotif>, cote_marque>;

const TMotif& motif()
{
    static const TMotif m = [] {
        TMotif rangees;
        for (int y = 0; y < cote_marque; ++y)
            for (int x = 0; x < cote_marque; ++x) {
                int anneau = 0, clair = 0, sombre = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const double dx = x - rayon_marque + (sx - 1.5) / 4;
                        const double dy = y - rayon_marque + (sy - 1.5) / 4;
                        const double d = std::sqrt(dx * dx + dy * dy);
                        if (d >= 2.5 && d < 4.5)
                            ++anneau;
                        else if (d >= 1.5 && d < 2.5)
                            ++clair;
                        else if (d >= 4.5 && d < 5.5)
                            ++sombre;
                    }
                if (anneau + clair + sombre == 0)
                    continue;
                auto alpha = [](int n) { return static_cast<std::uint8_t>((n * 255 + 8) / 16); };
                rangees[y].push_back({static_cast<std::int8_t>(x), alpha(anneau), alpha(clair + sombre),
                                      clair ? 0xFFFFFFFFu : 0xFF000000u});
            }
        return rangees;
    }();
    return m;
}

// The background under what covers it: a pixel meets at most two of the
// mark's layers (the ring and one outline), whose coverages add up to 255 at
// most.
std::uint32_t melange(std::uint32_t fond, std::uint32_t a, int alpha_a, std::uint32_t b, int alpha_b)
{
    const int reste = 255 - alpha_a - alpha_b;
    auto canal = [&](int decalage) {
        const int v = static_cast<int>((fond >> decalage) & 0xFF) * reste + static_cast<int>((a >> decalage) & 0xFF) * alpha_a
                      + static_cast<int>((b >> decalage) & 0xFF) * alpha_b;
        return static_cast<std::uint32_t>((v + 127) / 255) << decalage;
    };
    return 0xFF000000u | canal(16) | canal(8) | canal(0);
}

// The part of the box of side `cote` centred on c that lies in the tile, in
// the box's own coordinates.
struct TPart {
    int x0, y0, x1, y1;  // x1, y1 excluded
    bool vide() const { return x0 >= x1 || y0 >= y1; }
};

TPart part(const TTuile& t, TPoint c, int rayon)
{
    const std::int64_t gauche = std::int64_t{c.x} - rayon - t.origine.x;
    const std::int64_t haut = std::int64_t{c.y} - rayon - t.origine.y;
    const int cote = 2 * rayon + 1;
    TPart p;
    p.x0 = static_cast<int>(std::clamp<std::int64_t>(-gauche, 0, cote));
    p.y0 = static_cast<int>(std::clamp<std::int64_t>(-haut, 0, cote));
    p.x1 = static_cast<int>(std::clamp<std::int64_t>(t.largeur - gauche, 0, cote));
    p.y1 = static_cast<int>(std::clamp<std::int64_t>(t.hauteur - haut, 0, cote));
    return p;
}

std::uint32_t* pixel(const TTuile& t, TPoint c, int rayon, int x, int y)
{
    const std::int64_t tx = std::int64_t{c.x} - rayon - t.origine.x + x;
    const std::int64_t ty = std::int64_t{c.y} - rayon - t.origine.y + y;
    return t.pixels + ty * t.pas + tx;
}

TRect boite(TPoint p, int rayon)
{
    return {sature(std::int64_t{p.x} - rayon), sature(std::int64_t{p.y} - rayon), sature(std::int64_t{p.x} + rayon + 1),
            sature(std::int64_t{p.y} + rayon + 1)};
}

}  // namespace

TRect boite_marque(TPoint p) { return boite(p, rayon_marque); }
TRect boite_centre(TPoint p) { return boite(p, rayon_centre); }

std::vector<TRect> TGrilleZones::couvre(const std::vector<TRect>& boites, int largeur, int hauteur)
{
    std::vector<TRect> zones;
    if (largeur <= 0 || hauteur <= 0)
        return zones;
    const int colonnes = (largeur + cote - 1) / cote, lignes = (hauteur + cote - 1) / cote;
    if (colonnes_ != colonnes || lignes_ != lignes) {
        colonnes_ = colonnes;
        lignes_ = lignes;
        cases_.assign(static_cast<std::size_t>(colonnes) * lignes, 0);
        etendues_.assign(static_cast<std::size_t>(lignes), TEtendue{});
    }
    // Only the cells between the first and last that boxes reach in a row
    // are read and cleared again.
    rangees_.clear();
    for (const TRect& b : boites) {
        const int x0 = std::max(b.Left, 0), y0 = std::max(b.Top, 0);
        const int x1 = std::min(b.Right, largeur), y1 = std::min(b.Bottom, hauteur);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const int c0 = x0 / cote, c1 = (x1 - 1) / cote + 1;
        for (int ly = y0 / cote; ly <= (y1 - 1) / cote; ++ly) {
            TEtendue& e = etendues_[ly];
            if (e.debut >= e.fin) {
                rangees_.push_back(ly);
                e = {c0, c1};
            } else {
                e = {std::min(e.debut, c0), std::max(e.fin, c1)};
            }
            std::uint8_t* rangee = &cases_[static_cast<std::size_t>(ly) * colonnes];
            std::fill(rangee + c0, rangee + c1, std::uint8_t{1});
        }
    }
    std::sort(rangees_.begin(), rangees_.end());
    for (int ly : rangees_) {
        const TEtendue e = etendues_[ly];
        etendues_[ly] = {};
        std::uint8_t* rangee = &cases_[static_cast<std::size_t>(ly) * colonnes];
        const int haut = ly * cote, bas = std::min(haut + cote, hauteur);
        for (int cx = e.debut; cx < e.fin;) {
            if (!rangee[cx]) {
                ++cx;
                continue;
            }
            const int debut = cx;
            while (cx < e.fin && rangee[cx])
                rangee[cx++] = 0;
            zones.push_back({debut * cote, haut, std::min(cx * cote, largeur), bas});
        }
    }
    return zones;
}

void pose_marque(const TTuile& t, const TMarqueImage& m)
{
    const TPart p = part(t, m.p, rayon_marque);
    if (p.vide())
        return;
    const std::uint32_t anneau = pixel_de_couleur(m.couleur);
    const TMotif& mo = motif();
    for (int y = p.y0; y < p.y1; ++y) {
        std::uint32_t* ligne = pixel(t, m.p, rayon_marque, 0, y);
        for (const TPointMotif& q : mo[y]) {
            if (q.x < p.x0 || q.x >= p.x1)
                continue;
            std::uint32_t& px = ligne[q.x];
            if (q.anneau == 255)
                px = anneau;
            else if (q.contour == 255)
                px = q.couleur_contour;
            else
                px = melange(px, anneau, q.anneau, q.couleur_contour, q.contour);
        }
    }
}

void pose_centre(const TTuile& t, TPoint centre)
{
    const TPart p = part(t, centre, rayon_centre);
    if (p.vide())
        return;
    // A white cross one pixel wide, arms of rayon_centre - 1, outlined in black.
    auto bras = [](int x, int y) {
        const int dx = x - rayon_centre, dy = y - rayon_centre;
        return (dx == 0 && std::abs(dy) < rayon_centre) || (dy == 0 && std::abs(dx) < rayon_centre);
    };
    for (int y = p.y0; y < p.y1; ++y) {
        std::uint32_t* ligne = pixel(t, centre, rayon_centre, 0, y);
        for (int x = p.x0; x < p.x1; ++x) {
            if (bras(x, y)) {
                ligne[x] = 0xFFFFFFFFu;
                continue;
            }
            bool bord = false;
            for (int vy = -1; vy <= 1 && !bord; ++vy)
                for (int vx = -1; vx <= 1 && !bord; ++vx)
                    bord = bras(x + vx, y + vy);
            if (bord)
                ligne[x] = 0xFF000000u;
        }
    }
}
