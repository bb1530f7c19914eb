// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the pixels of a BMP file to 0xFFRRGGBB: palettes, bit fields, and
// 24-bit rows by the widest shuffles the processor has, chosen at run time.
#include "files/format_bmp.h"

#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

using namespace format_bmp;

namespace {

// 24-bit rows to 0xFFRRGGBB, four pixels (twelve bytes B, G, R...) at a
// time by one byte shuffle, written as plain vector code: the compiler
// emits the processor's shuffles where it has them (SSSE3), several times
// faster than byte by byte. Each shuffle loads sixteen bytes, so the
// row must be followed by 4 readable bytes.
using v16 = u8 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void quatre_pixels(const u8* s, u32* d)
{
    const v16 opaque = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    v16 v;
    std::memcpy(&v, s, sizeof v);
#if defined(__clang__)
    const v16 p = __builtin_shufflevector(v, opaque, 0, 1, 2, 19, 3, 4, 5, 19, 6, 7, 8, 19, 9, 10, 11, 19);
#else
    const v16 p = __builtin_shuffle(v, opaque, v16{0, 1, 2, 19, 3, 4, 5, 19, 6, 7, 8, 19, 9, 10, 11, 19});
#endif
    std::memcpy(d, &p, sizeof p);
}

[[gnu::always_inline]] inline void ligne_24_melange(const u8* __restrict s, u32* __restrict d, std::int32_t n)
{
    std::int32_t x = 0;
    for (; x + 16 <= n; x += 16, s += 48)
        for (int k = 0; k < 4; ++k)
            quatre_pixels(s + 12 * k, d + x + 4 * k);
    for (; x + 4 <= n; x += 4, s += 12)
        quatre_pixels(s, d + x);
    for (; x < n; ++x, s += 3)
        d[x] = noir | static_cast<u32>(s[2]) << 16 | static_cast<u32>(s[1]) << 8 | s[0];
}

#if defined(__x86_64__)
// Eight pixels a step: their 24 bytes spread over both halves of a 256-bit
// register, then one shuffle within each half. Half the stores of four at a
// time: a 4K picture converts in a fifth less time. Each load reads 8 bytes
// past its 24.
__attribute__((target("avx2"))) void ligne_24_avx2(const u8* __restrict s, u32* __restrict d, std::int32_t n)
{
    const __m256i moities = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
    const __m256i bgr = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,
                                         0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(noir));
    std::int32_t x = 0;
    for (; x + 16 <= n; x += 16, s += 48) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                            _mm256_or_si256(_mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(a, moities), bgr), opaque));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 8),
                            _mm256_or_si256(_mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(b, moities), bgr), opaque));
    }
    ligne_24_melange(s, d + x, n - x);
}
__attribute__((target("ssse3"))) void ligne_24_ssse3(const u8* __restrict s, u32* __restrict d, std::int32_t n)
{
    ligne_24_melange(s, d, n);
}
#endif

// Four pixels from three little-endian words.
void ligne_24_mots(const u8* __restrict s, u32* __restrict d, std::int32_t n)
{
    std::int32_t x = 0;
    for (; x + 4 <= n; x += 4, s += 12) {
        u32 m[3];
        std::memcpy(m, s, sizeof m);
        d[x] = noir | m[0];
        d[x + 1] = noir | m[0] >> 24 | m[1] << 8;
        d[x + 2] = noir | m[1] >> 16 | m[2] << 16;
        d[x + 3] = noir | m[2] >> 8;
    }
    for (; x < n; ++x, s += 3)
        d[x] = noir | static_cast<u32>(s[2]) << 16 | static_cast<u32>(s[1]) << 8 | s[0];
}

// Without byte shuffles (plain x86-64) the shuffle compiles to a byte loop:
// the word-wise loop is faster there.
TConversion24 ligne_24()
{
#if defined(__x86_64__)
    static const TConversion24 f = __builtin_cpu_supports("avx2")    ? ligne_24_avx2
                              : __builtin_cpu_supports("ssse3") ? ligne_24_ssse3
                                                                : ligne_24_mots;
    return f;
#else
    return ligne_24_mots;
#endif
}

}  // namespace

std::vector<TConversion24> conversions_24_bits()
{
    std::vector<TConversion24> v{ligne_24_mots};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        v.push_back(ligne_24_ssse3);
    if (__builtin_cpu_supports("avx2"))
        v.push_back(ligne_24_avx2);
#endif
    return v;
}

namespace format_bmp {

void convertit_ligne(const TFormat& f, const u8* s, u32* d, std::int32_t n)
{
    switch (f.bits) {
    case 1:
        for (std::int32_t x = 0; x < n; ++x)
            d[x] = f.palette[(s[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        for (std::int32_t x = 0; x < n; ++x)
            d[x] = f.palette[(s[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
    case 8:
        for (std::int32_t x = 0; x < n; ++x)
            d[x] = f.palette[s[x]];
        break;
    case 24:
        ligne_24()(s, d, n);
        break;
    case 16:
        for (std::int32_t x = 0; x < n; ++x) {
            const u32 v = lis16(s + 2 * x);
            d[x] = noir | f.canaux[0].huit_bits(v) << 16 | f.canaux[1].huit_bits(v) << 8 | f.canaux[2].huit_bits(v);
        }
        break;
    case 32:
        if (f.masques[0] == 0xFF0000 && f.masques[1] == 0xFF00 && f.masques[2] == 0xFF) {
            for (std::int32_t x = 0; x < n; ++x)
                d[x] = noir | (lis32(s + 4 * x) & 0xFFFFFFu);
        } else {
            for (std::int32_t x = 0; x < n; ++x) {
                const u32 v = lis32(s + 4 * x);
                d[x] = noir | f.canaux[0].huit_bits(v) << 16 | f.canaux[1].huit_bits(v) << 8
                     | f.canaux[2].huit_bits(v);
            }
        }
        break;
    }
}

}  // namespace format_bmp
