// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the BMP decoder's parts share: the headers read into a format, the
// byte readers that check every read against the file, and the conversion
// of a row of any kind to 0xFFRRGGBB pixels.
#include <array>
#include <cstdint>

#include "files/decodeur_bmp.h"
#include "files/source_octets.h"

namespace format_bmp {

using u8 = std::uint8_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;

inline constexpr u32 noir = 0xFF000000u;

inline std::uint16_t lis16(const u8* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

inline u32 lis32(const u8* p)
{
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16
         | static_cast<u32>(p[3]) << 24;
}

[[noreturn]] void incorrecte();

// n bytes at position, within the file: a file shorter than that is not a
// picture (EImageIncorrecte), a read that fails is the disk's (ELectureFlux).
void lis(TSourceOctets& s, u64 position, void* p, std::size_t n);

// One colour channel of a bit-field pixel, brought to 8 bits with rounding.
class TCanal {
public:
    TCanal() = default;
    explicit TCanal(u32 masque);
    u32 huit_bits(u32 pixel) const
    {
        const u32 v = (pixel & masque_) >> decalage_;
        if (bits_ == 8)
            return v;
        if (bits_ < 8)
            return bits_ == 0 ? 0 : table_[v];
        return static_cast<u32>((static_cast<u64>(v) * 255 + maximum_ / 2) / maximum_);
    }

private:
    u32 masque_ = 0;
    int decalage_ = 0;
    int bits_ = 0;
    u32 maximum_ = 0;
    std::array<u8, 128> table_{};
};

enum class TCompression : u8 { aucune, rle8, rle4, champs };

struct TFormat {
    i64 largeur = 0;
    i64 hauteur = 0;
    bool de_haut_en_bas = false;
    int bits = 0;
    TCompression compression = TCompression::aucune;
    u64 debut = 0;      // first byte of the pixels
    u64 fin = 0;        // end of the compressed stream
    u64 pas = 0;        // bytes per uncompressed row, padding included
    u32 masques[3] = {};
    TCanal canaux[3];
    std::array<u32, 256> palette;
};

// Reads and checks the headers and the palette against the file.
TFormat lis_entetes(TSourceOctets& s);

// Bytes after a row that the conversions may read.
inline constexpr std::size_t marge_lecture = 16;

// One row of an uncompressed picture, its first n pixels.
void convertit_ligne(const TFormat& f, const u8* s, u32* d, std::int32_t n);

}  // namespace format_bmp
