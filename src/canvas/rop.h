// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/types.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A pen mode bound to its pen value. For a fixed pen every binary raster
// operation reduces, bit by bit, to one of 0, 1, D or not D, hence to
// (D & et) ^ ou_x. The top byte of a pixel stays FF.
struct TRop {
    std::uint32_t et = 0;
    std::uint32_t ou_x = 0;

    bool constante() const { return (et & 0xFFFFFFu) == 0; }  // result independent of the pixel
    bool neutre() const { return (et & 0xFFFFFFu) == 0xFFFFFFu && (ou_x & 0xFFFFFFu) == 0; }
    std::uint32_t operator()(std::uint32_t d) const { return (d & et) ^ ou_x; }
};

// Truth table of each mode, bit (2*P + D) giving the result: the Win32
// R2_ code minus one, in TPenMode order.
inline constexpr std::uint8_t table_verite_rop[16] = {
    0x0,  // pmBlack
    0xF,  // pmWhite
    0xA,  // pmNop
    0x5,  // pmNot
    0xC,  // pmCopy
    0x3,  // pmNotCopy
    0xD,  // pmMergePenNot
    0x4,  // pmMaskPenNot
    0xB,  // pmMergeNotPen
    0x2,  // pmMaskNotPen
    0xE,  // pmMerge
    0x1,  // pmNotMerge
    0x8,  // pmMask
    0x7,  // pmNotMask
    0x6,  // pmXor
    0x9,  // pmNotXor
};

// Per mode, bits where P is 1 follow t3 (D=1) and t2 (D=0), bits where P is
// 0 follow t1 and t0: et = P ? t3^t2 : t1^t0, ou_x = P ? t2 : t0, each a
// 24-bit mask kept as (mask for 0) and (mask for 1) ^ (mask for 0).
struct TMasquesRop {
    std::uint32_t et_0, et_p, ou_0, ou_p;
};
inline constexpr auto masques_rop = [] {
    std::array<TMasquesRop, 16> r{};
    for (int m = 0; m < 16; ++m) {
        const unsigned t = table_verite_rop[m];
        auto masque = [](unsigned b) { return b ? 0xFFFFFFu : 0u; };
        const std::uint32_t t0 = masque(t & 1), t1 = masque(t & 2), t2 = masque(t & 4), t3 = masque(t & 8);
        r[m] = {t1 ^ t0, (t3 ^ t2) ^ (t1 ^ t0), t0, t2 ^ t0};
    }
    return r;
}();

// valeur is a pixel 0x??RRGGBB; only its 24 colour bits count.
inline TRop rop_de(TPenMode mode, std::uint32_t valeur)
{
    const TMasquesRop& k = masques_rop[mode & 15];
    TRop r;
    r.et = (valeur & k.et_p) ^ k.et_0;
    r.ou_x = ((valeur & k.ou_p) ^ k.ou_0) | 0xFF000000u;
    return r;
}

// The one place where a raster operation meets the picture: n pixels from run.
inline void applique_rop(std::uint32_t* run, std::size_t n, TRop rop)
{
    if (rop.constante()) {
        const std::uint32_t v = rop.ou_x;
        for (std::size_t i = 0; i < n; ++i)
            run[i] = v;
        return;
    }
    if (rop.neutre())
        return;
    for (std::size_t i = 0; i < n; ++i)
        run[i] = (run[i] & rop.et) ^ rop.ou_x;
}
