// SPDX-License-Identifier: GPL-3.0-or-later
// The picture written as a 24-bit BMP a block of rows at a time (packed with
// SSSE3 where the processor has it), the ring's number read back from a
// header, and a BMP file drawn through the decoder.
#include "files/bmp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "files/acces_fichier.h"
#include "files/decodeur_bmp.h"
#include "files/noms_fichiers.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The file header (14 bytes), then BITMAPINFOHEADER (40).
constexpr std::size_t taille_entetes = 14 + 40;

void pose16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void pose32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// 24-bit rows are padded to a multiple of four bytes.
std::size_t pas_de_ligne(std::int64_t largeur, int bits)
{
    // Rounds the row's bits up to whole 32-bit words: 5 pixels make 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes, the last one padding.
    return static_cast<std::size_t>((largeur * bits + 31) / 32 * 4);
}

// Pixels 0xFFRRGGBB are the bytes B, G, R, FF in memory; four of them pack
// into three little-endian words.
std::uint8_t* vers_24_bits(const std::uint32_t* src, std::int32_t n, std::uint8_t* d)
{
    std::int32_t x = 0;
    for (; x + 4 <= n; x += 4, d += 12) {
        const std::uint32_t p0 = src[x], p1 = src[x + 1], p2 = src[x + 2], p3 = src[x + 3];
        // In memory the words read B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3 R3; the masks and shifts
        // drop each FF byte.
        const std::uint32_t mots[3] = {
            (p0 & 0xFFFFFFu) | p1 << 24,
            ((p1 >> 8) & 0xFFFFu) | p2 << 16,
            ((p2 >> 16) & 0xFFu) | p3 << 8,
        };
        std::memcpy(d, mots, sizeof mots);
    }
    // The last 0 to 3 pixels, byte by byte.
    for (; x < n; ++x, d += 3) {
        const std::uint32_t p = src[x];
        d[0] = static_cast<std::uint8_t>(p);
        d[1] = static_cast<std::uint8_t>(p >> 8);
        d[2] = static_cast<std::uint8_t>(p >> 16);
    }
    return d;
}

#if defined(__x86_64__)
// The packing above is a quarter of a history push; a byte shuffle does
// sixteen pixels in a few instructions.
__attribute__((target("ssse3"))) std::uint8_t* vers_24_bits_ssse3(const std::uint32_t* src, std::int32_t n,
                                                                    std::uint8_t* d)
{
    // Each -1 yields a zero byte, so the 12 packed bytes are followed by four zeros and the halves
    // below can be joined by a plain OR.
    const __m128i bgr = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::int32_t x = 0;
    for (; x + 16 <= n; x += 16, d += 48) {
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), bgr);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 4)), bgr);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 8)), bgr);
        const __m128i e = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 12)), bgr);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        // The middle 16 bytes: the last 8 of b's 12, then the first 8 of c's.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(e, 4)));
    }
    // The 0 to 15 pixels left over; the vector loop stores exactly 48 bytes a turn, so it never
    // runs past the row.
    return vers_24_bits(src + x, n - x, d);
}
#endif

using TConversion = std::uint8_t* (*)(const std::uint32_t*, std::int32_t, std::uint8_t*);

TConversion conversion_24_bits()
{
#if defined(__x86_64__)
    // The processor is asked once, at the first call; running the shuffle on one without SSSE3
    // would be an illegal instruction.
    static const TConversion f = __builtin_cpu_supports("ssse3") ? vers_24_bits_ssse3 : vers_24_bits;
    return f;
#else
    return vers_24_bits;
#endif
}

}

namespace {

// Writes the whole file to a descriptor.
TEcrivain ecrivain_bmp(const TBitmap& image, std::uint32_t reserve = 0)
{
    const std::int32_t largeur = image.Width();
    const std::int32_t hauteur = image.Height();
    const std::size_t pas = pas_de_ligne(largeur, 24);
    const std::size_t taille = taille_entetes + pas * static_cast<std::size_t>(hauteur);

    std::array<std::uint8_t, taille_entetes> e;
    e[0] = 'B';
    e[1] = 'M';
    pose32(e.data() + 2, static_cast<std::uint32_t>(taille));
    pose32(e.data() + 6, reserve);
    pose32(e.data() + 10, taille_entetes);
    pose32(e.data() + 14, 40);                                      // BITMAPINFOHEADER
    pose32(e.data() + 18, static_cast<std::uint32_t>(largeur));
    pose32(e.data() + 22, static_cast<std::uint32_t>(hauteur));     // positive: bottom-up rows
    pose16(e.data() + 26, 1);                                       // planes
    pose16(e.data() + 28, 24);                                      // bits per pixel
    pose32(e.data() + 30, 0);                                       // BI_RGB
    pose32(e.data() + 34, static_cast<std::uint32_t>(pas * static_cast<std::size_t>(hauteur)));
    pose32(e.data() + 38, 3780);                                    // 96 dpi
    pose32(e.data() + 42, 3780);
    pose32(e.data() + 46, 0);
    pose32(e.data() + 50, 0);

    // Rows are packed into a small buffer that stays in cache and written a
    // block at a time: a buffer of the whole file costs its page faults.
    const std::size_t lignes_par_bloc = std::max<std::size_t>(1, (256u << 10) / std::max<std::size_t>(pas, 1));
    return [&image, e, largeur, hauteur, pas, lignes_par_bloc](int fd) {
        if (!ecrit_tout(fd, e.data(), taille_entetes))
            return false;
        // Uninitialised on purpose: every byte is written below, padding included.
        std::unique_ptr<std::uint8_t[]> tampon(new std::uint8_t[pas * std::min<std::size_t>(lignes_par_bloc, static_cast<std::size_t>(hauteur)) + 1]);
        const TConversion convertit = conversion_24_bits();
        for (std::int32_t y0 = 0; y0 < hauteur;) {
            const std::int32_t y1 = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(hauteur), y0 + lignes_par_bloc));
            std::uint8_t* d = tampon.get();
            for (std::int32_t y = y0; y < y1; ++y) {
                std::uint8_t* fin = convertit(image.ScanLine(hauteur - 1 - y), largeur, d);
                d += pas;
                while (fin < d)
                    *fin++ = 0;
            }
            if (!ecrit_tout(fd, tampon.get(), static_cast<std::size_t>(d - tampon.get())))
                return false;
            y0 = y1;
        }
        return true;
    };
}

}  // namespace

void ecrit_bmp(const TBitmap& image, const std::string& chemin, TDurabilite durabilite, std::uint32_t reserve)
{
    if (remplace_fichier(chemin, ecrivain_bmp(image, reserve), durabilite) != TRemplacement::fait)
        erreur_creation(chemin);
}

std::uint32_t reserve_bmp(const std::string& chemin)
{
    TFichierLu f(chemin);
    std::uint8_t e[taille_entetes];
    if (!f.ouvert() || f.taille() < taille_entetes || !f.lit(0, e, taille_entetes))
        return 0;
    auto u32 = [&e](int i) {
        return static_cast<std::uint32_t>(e[i] | e[i + 1] << 8 | e[i + 2] << 16) | std::uint32_t{e[i + 3]} << 24;
    };
    const std::int64_t largeur = static_cast<std::int32_t>(u32(18)), hauteur = static_cast<std::int32_t>(u32(22));
    if (e[0] != 'B' || e[1] != 'M' || u32(2) != f.taille() || u32(10) != taille_entetes || u32(14) != 40
        || largeur <= 0 || hauteur <= 0 || (e[28] | e[29] << 8) != 24 || u32(30) != 0)
        return 0;
    if (taille_entetes + pas_de_ligne(largeur, 24) * static_cast<std::uint64_t>(hauteur) != f.taille())
        return 0;
    return u32(6);
}

std::string ecrit_bmp_numerote(const TBitmap& image, const std::string& chemin, int& numero)
{
    int premier = 0;
    // This name serves only the error message: cree_fichier may settle on a later number than
    // premier, so the name returned is rebuilt from numero.
    const std::string libre = nom_fichier_numerote(chemin, premier);
    numero = cree_fichier([&](int n) { return nom_numerote(chemin, n); }, premier, ecrivain_bmp(image));
    if (numero < 0)
        erreur_creation(libre);
    return nom_numerote(chemin, numero);
}

TLectureBmp lit_bmp(TBitmap& image, const std::string& chemin)
{
    TFichierLu f(chemin);
    switch (f.etat()) {
    case TOuverture::ouvert:
        break;
    case TOuverture::absent:
    case TOuverture::pas_ordinaire:
        // Nothing there, or a folder or device, is an ordinary answer; only a refused open throws.
        return TLectureBmp::pas_de_fichier;
    case TOuverture::refuse:
        erreur_ouverture(chemin);
    }
    // A file that is refused leaves the picture as it was.
    dessine_bmp(f, image);
    return TLectureBmp::lue;
}

