// SPDX-License-Identifier: GPL-3.0-or-later
// The copies of a segment: the rotation series in double, with the extended
// precision value where the rounding of a half depends on it.
#include "stroke/symetrie.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>

#include "canvas/aleatoire.h"

namespace {

// Polar form about the centre, the angle measured from the downward
// direction towards the right: sin t = dx / r, cos t = dy / r. Worked out in
// extended precision, kept as doubles.
struct TPolaire {
    double r = 0;
    double t = 0;
};

TPolaire polaire(double dx, double dy)
{
    using ld = long double;
    constexpr ld pi = std::numbers::pi_v<long double>;
    TPolaire p;
    p.r = static_cast<double>(std::sqrt(ld(dx) * dx + ld(dy) * dy));
    if (dx == 0 && dy == 0)
        p.t = 0;
    else if (std::fabs(dy) > std::fabs(dx))
        p.t = static_cast<double>(std::atan(ld(dx) / dy) + (dy < 0 ? pi : 0));
    else if (dx > 0)
        p.t = static_cast<double>(pi / 2 - std::atan(ld(dy) / dx));
    else
        p.t = static_cast<double>(-pi / 2 - std::atan(ld(dy) / dx));
    return p;
}

// Sine and cosine of an angle in double precision: the fast path.
struct TSinCos {
    explicit TSinCos(double t) : sin(std::sin(t)), cos(std::cos(t)) {}
    double sin, cos;
};

enum TFonction : std::uint8_t { sinus, cosinus };

// centre + signe * r * f(t), where f is the sine or the cosine and vite its
// double-precision value. The copies are worked out with every right-hand
// side in extended precision and every stored value a double; the double
// computation gives the same pixel except where the result lies next to a
// half, whose rounding the last bits decide: there the value is worked out
// the extended way. The fast result is within a few units in the last place
// of |centre| + r of that value; the margin allows far more.
double coordonnee(std::int32_t centre, double r, double vite, double t, TFonction f, int signe)
{
    const double v = centre + signe * (r * vite);
    const double marge = (std::fabs(static_cast<double>(centre)) + std::fabs(r)) * 0x1p-46;
    // Distance of v to the nearest half: v - 1/2 against its nearest integer,
    // by the rounding of an addition (no library call).
    const double u = v - 0.5;
    if (std::fabs(u) < 0x1p50 && std::fabs(u - ((u + 0x1.8p52) - 0x1.8p52)) > marge)
        return v;
    // Also NaN, infinities and huge values.
    const long double s = f == sinus ? std::sin(static_cast<long double>(t)) : std::cos(static_cast<long double>(t));
    const long double produit = static_cast<long double>(r) * s;
    return static_cast<double>(signe > 0 ? centre + produit : centre - produit);
}

// Reflections are exact integers, whatever the coordinates.
double reflet(std::int32_t centre, std::int32_t v)
{
    return static_cast<double>(2 * static_cast<std::int64_t>(centre) - v);
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const TCopie& c)
{
    return os << "(" << c.x1 << ", " << c.y1 << ")->(" << c.x2 << ", " << c.y2 << ")";
}

bool symetrie_tournante(std::int32_t symetrie)
{
    return symetrie != symMiroirVertical && symetrie != symQuatreQuarts && symetrie != symUnique;
}

bool copies_en_miroir(const TReglagesSymetrie& r)
{
    return symetrie_tournante(r.symetrie) && (r.symetrie == symVitrail || r.losanges);
}

TRangCopie rang_copie(std::size_t i, std::size_t nombre, const TReglagesSymetrie& r)
{
    if (copies_en_miroir(r))
        return {static_cast<std::int64_t>(i / 2), static_cast<std::int64_t>(nombre / 2)};
    return {static_cast<std::int64_t>(i), static_cast<std::int64_t>(nombre)};
}

std::vector<TCopie> copies_symetriques(TPoint p1, TPoint p2, const TReglagesSymetrie& r)
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const std::int32_t cx = r.centre_x, cy = r.centre_y;
    std::vector<TCopie> copies;

    switch (r.symetrie) {
    case symUnique:
        copies.push_back({x1, y1, x2, y2});
        return copies;
    case symMiroirVertical:
        copies.push_back({x1, y1, x2, y2});
        copies.push_back({reflet(cx, p1.x), y1, reflet(cx, p2.x), y2});
        return copies;
    case symQuatreQuarts:
        copies.push_back({x1, y1, x2, y2});
        copies.push_back({reflet(cx, p1.x), y1, reflet(cx, p2.x), y2});
        copies.push_back({reflet(cx, p1.x), reflet(cy, p1.y), reflet(cx, p2.x), reflet(cy, p2.y)});
        copies.push_back({x1, reflet(cy, p1.y), x2, reflet(cy, p2.y)});
        return copies;
    default:
        break;
    }

    TPolaire a = polaire(x1 - cx, y1 - cy);
    TPolaire b = polaire(x2 - cx, y2 - cy);
    const double pas = static_cast<double>(2 * std::numbers::pi_v<long double> / r.petales);
    const std::int64_t nombre = static_cast<std::int64_t>(r.petales) * r.tours;
    if (nombre <= 0)
        return copies;
    const bool miroir = copies_en_miroir(r);
    copies.reserve(static_cast<std::size_t>(miroir ? 2 * nombre : nombre));

    for (std::int64_t k = 0; k < nombre; ++k) {
        const TSinCos sa(a.t), sb(b.t);
        TCopie c;
        c.x1 = coordonnee(cx, a.r, sa.sin, a.t, sinus, 1);
        c.x2 = coordonnee(cx, b.r, sb.sin, b.t, sinus, 1);
        c.y1 = coordonnee(cy, a.r, sa.cos, a.t, cosinus, 1);
        c.y2 = coordonnee(cy, b.r, sb.cos, b.t, cosinus, 1);
        copies.push_back(c);
        if (miroir) {
            c.x1 = coordonnee(cx, a.r, sa.sin, a.t, sinus, -1);
            c.x2 = coordonnee(cx, b.r, sb.sin, b.t, sinus, -1);
            copies.push_back(c);
        }
        // Carried forward as the copies always were: extended sum and
        // product, kept as doubles.
        a.t = static_cast<double>(static_cast<long double>(a.t) + pas);
        b.t = static_cast<double>(static_cast<long double>(b.t) + pas);
        a.r = static_cast<double>(static_cast<long double>(a.r) * r.facteur);
        b.r = static_cast<double>(static_cast<long double>(b.r) * r.facteur);
    }
    return copies;
}

std::int32_t largeur_aleatoire(std::int32_t w, std::int32_t courante, TAleatoire& alea)
{
    std::int64_t somme = static_cast<std::int64_t>(w) + courante;
    if (somme > std::numeric_limits<std::int32_t>::max())
        somme = std::numeric_limits<std::int32_t>::max();
    return alea.Random(static_cast<std::int32_t>(somme));
}
