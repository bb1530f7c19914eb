// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/rop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each mode written as its formula on the pen P and the pixel D.
std::uint32_t formule(TPenMode m, std::uint32_t p, std::uint32_t d)
{
    switch (m) {
    case pmBlack: return 0;
    case pmWhite: return ~0u;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return p;
    case pmNotCopy: return ~p;
    case pmMergePenNot: return p | ~d;
    case pmMaskPenNot: return p & ~d;
    case pmMergeNotPen: return ~p | d;
    case pmMaskNotPen: return ~p & d;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d);
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d);
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d);
    }
    return 0;
}

TEST(OperationRaster, LesSeizeModesSurVingtQuatreBits)
{
    const std::vector<std::uint32_t> valeurs = {0xFF000000, 0x00FFFFFF, 0xFF123456, 0x00A5C3E1, 0xFF0F0F0F, 0x7FFF00FF};
    for (int m = 0; m < 16; ++m)
        for (std::uint32_t p : valeurs)
            for (std::uint32_t d : valeurs) {
                const TRop rop = rop_de(static_cast<TPenMode>(m), p);
                const std::uint32_t attendu = (formule(static_cast<TPenMode>(m), p & 0xFFFFFF, d) & 0xFFFFFF) | 0xFF000000;
                EXPECT_EQ(rop(d), attendu) << "mode " << m << " pen " << std::hex << p << " pixel " << d;
                // In a picture the top byte is always FF.
                const std::uint32_t dp = d | 0xFF000000u;
                std::uint32_t run[5] = {dp, dp, dp, dp, dp};
                applique_rop(run + 1, 3, rop);
                EXPECT_EQ(run[0], dp);
                EXPECT_EQ(run[2], attendu);
                EXPECT_EQ(run[4], dp);
            }
}

TEST(OperationRaster, XorNotEtNotXorDeuxFoisRestaurent)
{
    for (TPenMode m : {pmXor, pmNot, pmNotXor}) {
        const TRop rop = rop_de(m, 0x00336699);
        for (std::uint32_t d : {0xFF000000u, 0xFFFFFFFFu, 0xFF8040C0u})
            EXPECT_EQ(rop(rop(d)), d) << int(m);
    }
}

}  // namespace
