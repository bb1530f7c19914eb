#include "canvas/rop.h"

namespace {

// Truth table of each mode, bit (2*P + D) giving the result: the Win32
// R2_ code minus one, in TPenMode order.
constexpr std::uint8_t table_verite[16] = {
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

std::uint32_t masque(bool b) { return b ? 0xFFFFFFu : 0u; }

}  // namespace

TRop rop_de(TPenMode mode, std::uint32_t valeur)
{
    const unsigned t = table_verite[mode & 15];
    const std::uint32_t p = valeur & 0xFFFFFFu;
    // Bits where P is 1 follow t3 (D=1) and t2 (D=0); bits where P is 0 follow t1 and t0.
    const std::uint32_t t0 = masque(t & 1), t1 = masque(t & 2), t2 = masque(t & 4), t3 = masque(t & 8);
    TRop r;
    r.et = ((p & (t3 ^ t2)) | (~p & (t1 ^ t0))) & 0xFFFFFFu;
    r.ou_x = (((p & t2) | (~p & t0)) & 0xFFFFFFu) | 0xFF000000u;
    return r;
}
