#include "stroke/symetrie.h"

#include <cmath>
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
    const bool miroir = r.symetrie == symVitrail || r.losanges;
    copies.reserve(static_cast<std::size_t>(miroir ? 2 * nombre : nombre));

    // Double precision here: extended sine and cosine reduce the growing
    // spiral angles slowly (hundreds of copies per mouse move), and the
    // results differ by far less than the rounding to pixels.
    for (std::int64_t k = 0; k < nombre; ++k) {
        const double sa = std::sin(a.t), ca = std::cos(a.t);
        const double sb = std::sin(b.t), cb = std::cos(b.t);
        TCopie c;
        c.x1 = cx + a.r * sa;
        c.x2 = cx + b.r * sb;
        c.y1 = cy + a.r * ca;
        c.y2 = cy + b.r * cb;
        copies.push_back(c);
        if (miroir) {
            c.x1 = cx - a.r * sa;
            c.x2 = cx - b.r * sb;
            copies.push_back(c);
        }
        a.t += pas;
        b.t += pas;
        a.r *= r.facteur;
        b.r *= r.facteur;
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
