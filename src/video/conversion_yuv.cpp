// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion to BT.709 in 16.16 fixed point, one picture row at a time.
#include "video/conversion_yuv.h"

#include <cstring>

#include "canvas/bitmap.h"

namespace {

// Coefficients in 16.16 fixed point, from Kr = 0.2126 and Kb = 0.0722.
constexpr std::int32_t fixe(double x) { return x >= 0 ? static_cast<std::int32_t>(x * 65536 + 0.5) : -fixe(-x); }
constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;
constexpr double echelle_y = 219.0 / 255, echelle_c = 224.0 / 255;
constexpr std::int32_t yr = fixe(kr * echelle_y), yb = fixe(kb * echelle_y);
// Rounded so that white gives exactly 235 and a grey exactly 128 in chroma.
constexpr std::int32_t yg = fixe(echelle_y) - yr - yb;
constexpr std::int32_t ur = fixe(-kr / (2 * (1 - kb)) * echelle_c), ub = fixe(0.5 * echelle_c), ug = -ur - ub;
constexpr std::int32_t vr = fixe(0.5 * echelle_c), vb = fixe(-kb / (2 * (1 - kr)) * echelle_c), vg = -vr - vb;
static_assert(kg > 0);

constexpr std::int32_t arrondi = 1 << 15;
constexpr std::int32_t base_y = (16 << 16) + arrondi, base_c = (128 << 16) + arrondi;

inline std::uint8_t luma(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return static_cast<std::uint8_t>((yr * r + yg * g + yb * b + base_y) >> 16);
}
inline std::uint8_t cb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return static_cast<std::uint8_t>((ur * r + ug * g + ub * b + base_c) >> 16);
}
inline std::uint8_t cr(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return static_cast<std::uint8_t>((vr * r + vg * g + vb * b + base_c) >> 16);
}

}  // namespace

TYuv yuv_de_pixel(std::uint32_t p)
{
    const std::int32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return {luma(r, g, b), cb(r, g, b), cr(r, g, b)};
}

void convertit_ligne(const TBitmap& image, std::int32_t ligne, std::int32_t x0, std::int32_t x1, std::int32_t facteur,
                     const TPlansYuv& plans)
{
    const std::uint32_t* src = image.ScanLine(ligne);
    std::uint8_t* y = plans.plan[0] + static_cast<std::ptrdiff_t>(ligne) * facteur * plans.pas[0];
    std::uint8_t* u = plans.plan[1] + static_cast<std::ptrdiff_t>(ligne) * plans.pas[1];
    std::uint8_t* v = plans.plan[2] + static_cast<std::ptrdiff_t>(ligne) * plans.pas[2];
    if (facteur == 1) {
        for (std::int32_t x = x0; x < x1; ++x) {
            const std::int32_t r = (src[x] >> 16) & 0xFF, g = (src[x] >> 8) & 0xFF, b = src[x] & 0xFF;
            y[x] = luma(r, g, b);
            u[x] = cb(r, g, b);
            v[x] = cr(r, g, b);
        }
        return;
    }
    for (std::int32_t x = x0; x < x1; ++x) {
        const std::int32_t r = (src[x] >> 16) & 0xFF, g = (src[x] >> 8) & 0xFF, b = src[x] & 0xFF;
        const std::uint8_t l = luma(r, g, b);
        y[2 * x] = l;
        y[2 * x + 1] = l;
        u[x] = cb(r, g, b);
        v[x] = cr(r, g, b);
    }
    std::memcpy(y + plans.pas[0] + 2 * x0, y + 2 * x0, static_cast<std::size_t>(x1 - x0) * 2);
}
