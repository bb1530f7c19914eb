#pragma once

#include "canvas/types.h"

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

// valeur is a pixel 0x??RRGGBB; only its 24 colour bits count.
TRop rop_de(TPenMode mode, std::uint32_t valeur);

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
