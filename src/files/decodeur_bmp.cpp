#include "files/decodeur_bmp.h"

#include "canvas/canvas.h"
#include "files/fil_aide.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;

constexpr u32 noir = 0xFF000000u;

std::uint16_t lis16(const u8* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

u32 lis32(const u8* p)
{
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16
         | static_cast<u32>(p[3]) << 24;
}

[[noreturn]] void incorrecte()
{
    throw EImageIncorrecte();
}

void lis(TSourceOctets& s, u64 position, void* p, std::size_t n)
{
    if (position > s.taille() || n > s.taille() - position)
        incorrecte();
    if (!s.lit(position, p, n))
        throw ELectureFlux();
}

// One colour channel of a bit-field pixel, brought to 8 bits with rounding.
class TCanal {
public:
    TCanal() = default;
    explicit TCanal(u32 masque) : masque_(masque)
    {
        if (masque == 0)
            return;
        decalage_ = std::countr_zero(masque);
        bits_ = std::popcount(masque);
        if ((static_cast<u64>(masque) >> decalage_) != (u64{1} << bits_) - 1)
            incorrecte();  // the bits of a channel must be contiguous
        maximum_ = static_cast<u32>((u64{1} << bits_) - 1);
        if (bits_ < 8)
            for (u32 v = 0; v <= maximum_; ++v)
                table_[v] = static_cast<u8>((v * 255 + maximum_ / 2) / maximum_);
    }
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

enum class TEntete : u8 { os2, os2_v2, windows };

TFormat lis_entetes(TSourceOctets& s)
{
    const u64 taille = s.taille();
    u8 e[14 + 124] = {};
    lis(s, 0, e, 18);
    if (e[0] != 'B' || e[1] != 'M')
        incorrecte();
    const u32 taille_entete = lis32(e + 14);
    TEntete genre;
    if (taille_entete == 12)
        genre = TEntete::os2;
    else if (taille_entete == 40 || taille_entete == 52 || taille_entete == 56 || taille_entete == 108
             || taille_entete == 124)
        genre = TEntete::windows;
    else if (taille_entete >= 16 && taille_entete <= 64 && taille_entete % 4 == 0)
        genre = TEntete::os2_v2;  // fields past the header's size count as 0
    else
        incorrecte();
    lis(s, 18, e + 18, taille_entete - 4);
    const u8* h = e + 14;

    TFormat f;
    int plans;
    u32 compression = 0, taille_image = 0, couleurs = 0;
    if (genre == TEntete::os2) {
        f.largeur = lis16(h + 4);
        f.hauteur = lis16(h + 6);
        plans = lis16(h + 8);
        f.bits = lis16(h + 10);
    } else {
        f.largeur = static_cast<std::int32_t>(lis32(h + 4));
        f.hauteur = static_cast<std::int32_t>(lis32(h + 8));
        plans = lis16(h + 12);
        f.bits = lis16(h + 14);
        compression = lis32(h + 16);
        taille_image = lis32(h + 20);
        couleurs = lis32(h + 32);
    }
    if (plans != 1 || f.largeur <= 0 || f.hauteur == 0 || f.hauteur == INT32_MIN)
        incorrecte();
    f.de_haut_en_bas = f.hauteur < 0;
    f.hauteur = f.hauteur < 0 ? -f.hauteur : f.hauteur;

    // 3 means Huffman coding and 4 RLE24 under OS/2; bit fields (and the
    // same with an alpha mask, 6) only under Windows.
    const bool bits_palette = f.bits == 1 || f.bits == 4 || f.bits == 8;
    switch (compression) {
    case 0:
        if (!bits_palette && f.bits != 24 && (genre != TEntete::windows || (f.bits != 16 && f.bits != 32)))
            incorrecte();
        f.compression = TCompression::aucune;
        break;
    case 1:
        if (f.bits != 8)
            incorrecte();
        f.compression = TCompression::rle8;
        break;
    case 2:
        if (f.bits != 4)
            incorrecte();
        f.compression = TCompression::rle4;
        break;
    case 3:
    case 6:
        if (genre != TEntete::windows || (f.bits != 16 && f.bits != 32))
            incorrecte();
        f.compression = TCompression::champs;
        break;
    default:
        incorrecte();
    }
    const bool rle = f.compression == TCompression::rle8 || f.compression == TCompression::rle4;
    if (rle && f.de_haut_en_bas)
        incorrecte();  // compressed pictures are stored bottom-up only

    u64 fin_entetes = 14 + static_cast<u64>(taille_entete);
    if (f.compression == TCompression::champs) {
        if (taille_entete >= 52) {
            for (int c = 0; c < 3; ++c)
                f.masques[c] = lis32(h + 40 + 4 * c);
        } else {
            // After a 40-byte header: three masks, and an alpha one for 6.
            u8 m[12];
            lis(s, fin_entetes, m, sizeof m);
            for (int c = 0; c < 3; ++c)
                f.masques[c] = lis32(m + 4 * c);
            fin_entetes += compression == 6 ? 16 : 12;
        }
        const u32 tous = f.masques[0] | f.masques[1] | f.masques[2];
        if (tous == 0 || (f.bits == 16 && tous > 0xFFFF) || (f.masques[0] & f.masques[1])
            || (f.masques[0] & f.masques[2]) || (f.masques[1] & f.masques[2]))
            incorrecte();
    } else if (f.bits == 16) {
        f.masques[0] = 0x7C00, f.masques[1] = 0x03E0, f.masques[2] = 0x001F;
    } else if (f.bits == 32) {
        f.masques[0] = 0xFF0000, f.masques[1] = 0xFF00, f.masques[2] = 0xFF;
    }
    for (int c = 0; c < 3; ++c)
        f.canaux[c] = TCanal(f.masques[c]);

    const u32 debut = lis32(e + 10);
    if (debut < fin_entetes || debut >= taille)
        incorrecte();
    f.debut = debut;

    // The palette lies between the headers and the pixels. Entries that the
    // header announces but that do not fit there, and indices past the
    // palette, give black.
    f.palette.fill(noir);
    if (bits_palette) {
        const u32 possibles = 1u << f.bits;
        if (couleurs > possibles)
            incorrecte();
        const std::size_t taille_entree = genre == TEntete::os2 ? 3 : 4;
        const u64 place = (debut - fin_entetes) / taille_entree;
        const std::size_t n = static_cast<std::size_t>(std::min<u64>(couleurs ? couleurs : possibles, place));
        u8 p[256 * 4];
        lis(s, fin_entetes, p, n * taille_entree);
        for (std::size_t i = 0; i < n; ++i) {
            const u8* q = p + i * taille_entree;
            f.palette[i] = noir | static_cast<u32>(q[2]) << 16 | static_cast<u32>(q[1]) << 8 | q[0];
        }
    }

    if (rle) {
        f.fin = taille_image ? f.debut + taille_image : taille;
        if (f.fin > taille)
            incorrecte();
    } else {
        f.pas = (static_cast<u64>(f.largeur) * static_cast<u64>(f.bits) + 31) / 32 * 4;
        if (static_cast<u64>(f.hauteur) > (taille - f.debut) / f.pas)
            incorrecte();
    }
    return f;
}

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

// Bytes after a row that the conversions may read.
constexpr std::size_t marge_lecture = 16;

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

namespace {

// One row of an uncompressed picture, its first n pixels.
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

// The picture's row that the file's row r holds.
std::int32_t ligne_de(const TFormat& f, i64 r)
{
    return static_cast<std::int32_t>(f.de_haut_en_bas ? r : f.hauteur - 1 - r);
}

// File rows [debut, fin) of an uncompressed picture, whole rows, read
// `par_bloc` at a time into `bloc`, into d's rows.
void decode_rangees(TSourceOctets& s, const TFormat& f, TBitmap& d, std::int32_t l, i64 debut, i64 fin, u8* bloc,
                    i64 par_bloc)
{
    for (i64 r = debut; r < fin; r += par_bloc) {
        const i64 n = std::min<i64>(par_bloc, fin - r);
        lis(s, f.debut + static_cast<u64>(r) * f.pas, bloc, static_cast<std::size_t>(f.pas * n));
        // The picture's rows in the order of their addresses: the
        // processor then fetches ahead what the writes will need.
        for (i64 i = 0; i < n; ++i) {
            const i64 k = f.de_haut_en_bas ? i : n - 1 - i;
            convertit_ligne(f, bloc + f.pas * k, d.ScanLine(ligne_de(f, r + k)), l);
        }
    }
}

// From this many drawn pixels on, the helper thread shares the rows.
constexpr i64 seuil_deux_fils = i64{1} << 20;

// The drawn rows of an uncompressed picture, l x h from the top-left
// corner, into d's rows; they are consecutive in the file, the others are
// never read.
void decode_brut(TSourceOctets& s, const TFormat& f, TBitmap& d, std::int32_t l, std::int32_t h)
{
    const u64 utiles = (static_cast<u64>(l) * static_cast<u64>(f.bits) + 7) / 8;
    const i64 premiere = f.de_haut_en_bas ? 0 : f.hauteur - h;  // first drawn row in the file
    const i64 fin = premiere + h;

    if (utiles * 2 >= f.pas) {
        // Most of each row is drawn: whole rows, several at a time, through
        // blocks that stay in the cache and in the program (fresh ones
        // would cost their page faults at every read). Half a megabyte:
        // each read costs microseconds besides its bytes (a full-HD file
        // read by 64 KiB takes twice as long as by 256 KiB), and a block
        // with the picture rows it becomes still fits in a core's own
        // cache of 1 MiB.
        const i64 par_bloc = std::clamp<i64>(static_cast<i64>((u64{1} << 19) / f.pas), 1, h);
        const std::size_t taille_bloc =
            static_cast<std::size_t>(f.pas) * static_cast<std::size_t>(par_bloc) + marge_lecture;
        thread_local std::vector<u8> blocs;
        blocs.resize(std::max(blocs.size(), 2 * taille_bloc));
        // Named here: in a lambda run by the helper, `blocs` is the helper's own.
        u8* const premier_bloc = blocs.data();
        u8* const second_bloc = premier_bloc + taille_bloc;

        // A big picture is shared with the helper thread, block by block:
        // copying the file out of the page cache and widening its pixels
        // cost about the same, and two cores do both at once (a full-HD
        // load from 1.7 to 1.1 times a plain read of the file). Each block
        // is taken by a ticket, this thread's from the file's start, the
        // helper's from its end, so a helper that starts late, or runs on a
        // far core, costs at most the block it holds. The call returns once
        // every block is done, or once one has failed.
        const i64 nb_blocs = (h + par_bloc - 1) / par_bloc;
        std::atomic<i64> tickets{0};
        std::exception_ptr erreur;
        std::atomic<bool> echec{false};
        auto travaille = [&](u8* bloc, bool depuis_la_fin) {
            try {
                for (i64 n = 0; !echec.load(std::memory_order_relaxed)
                                && tickets.fetch_add(1, std::memory_order_relaxed) < nb_blocs;
                     ++n) {
                    const i64 k = depuis_la_fin ? nb_blocs - 1 - n : n;
                    decode_rangees(s, f, d, l, premiere + k * par_bloc, std::min(fin, premiere + (k + 1) * par_bloc),
                                   bloc, par_bloc);
                }
            } catch (...) {
                if (!echec.exchange(true))
                    erreur = std::current_exception();
            }
        };
        if (static_cast<i64>(l) * h >= seuil_deux_fils && nb_blocs > 1) {
            fais_a_deux([&](bool par_l_aide) { travaille(par_l_aide ? second_bloc : premier_bloc, par_l_aide); });
        } else {
            travaille(premier_bloc, false);
        }
        if (erreur)
            std::rethrow_exception(erreur);
    } else {
        // A narrow corner of a wide picture: the start of each row only.
        std::vector<u8> ligne(static_cast<std::size_t>(utiles) + marge_lecture);
        for (i64 r = premiere; r < fin; ++r) {
            lis(s, f.debut + static_cast<u64>(r) * f.pas, ligne.data(), static_cast<std::size_t>(utiles));
            convertit_ligne(f, ligne.data(), d.ScanLine(ligne_de(f, r)), l);
        }
    }
}

// Sequential reading of a compressed stream, a block at a time.
class TFlux {
public:
    TFlux(TSourceOctets& s, u64 debut, u64 fin) : s_(s), position_(debut), fin_(fin) {}

    // The stream running out before its end mark makes the file incorrect.
    u8 octet()
    {
        if (i_ == n_)
            remplit();
        return tampon_[i_++];
    }
    void octets(u8* p, std::size_t n)
    {
        for (std::size_t k = 0; k < n; ++k)
            p[k] = octet();
    }

private:
    void remplit()
    {
        if (position_ >= fin_)
            incorrecte();
        n_ = static_cast<std::size_t>(std::min<u64>(sizeof tampon_, fin_ - position_));
        lis(s_, position_, tampon_, n_);
        position_ += n_;
        i_ = 0;
    }

    TSourceOctets& s_;
    u64 position_, fin_;
    u8 tampon_[64 * 1024];
    std::size_t i_ = 0, n_ = 0;
};

// RLE8 and RLE4. Rows come bottom-up; x only grows within a row and rows
// only go up, so each drawn pixel is written at most once.
void decode_rle(TSourceOctets& s, const TFormat& f, TBitmap& d)
{
    const std::int32_t l = d.Width(), h = d.Height();
    const bool quatre = f.compression == TCompression::rle4;
    auto flux = std::make_unique<TFlux>(s, f.debut, f.fin);
    i64 x = 0, y = 0;  // y counts rows from the bottom of the picture

    // Writes n pixels, index(i) giving the i-th one's palette index.
    auto ecrit = [&](i64 n, auto&& index) {
        if (y >= f.hauteur || x + n > f.largeur)
            incorrecte();  // past the picture
        const i64 ligne = f.hauteur - 1 - y;
        if (ligne < h) {
            u32* p = d.ScanLine(static_cast<std::int32_t>(ligne));
            for (i64 i = x; i < std::min<i64>(x + n, l); ++i)
                p[i] = f.palette[index(i - x)];
        }
        x += n;
    };

    for (;;) {
        const u8 a = flux->octet();
        const u8 b = flux->octet();
        if (a > 0) {
            if (quatre)
                ecrit(a, [&](i64 i) { return (i & 1) ? b & 0xF : b >> 4; });
            else
                ecrit(a, [&](i64) { return b; });
            continue;
        }
        switch (b) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of picture
            return;
        case 2: {  // move right and up
            const u8 dx = flux->octet();
            const u8 dy = flux->octet();
            x += dx;
            y += dy;
            break;
        }
        default: {  // b literal pixels, padded to a 16-bit boundary
            const std::size_t octets = quatre ? (b + 1u) / 2 : b;
            u8 donnees[256];
            flux->octets(donnees, octets + (octets & 1));
            if (quatre)
                ecrit(b, [&](i64 i) { return (i & 1) ? donnees[i >> 1] & 0xF : donnees[i >> 1] >> 4; });
            else
                ecrit(b, [&](i64 i) { return donnees[i]; });
            break;
        }
        }
        // Moves alone never fail; keep them from growing without bound.
        x = std::min<i64>(x, f.largeur + 1);
        y = std::min<i64>(y, f.hauteur + 1);
    }
}

}

bool signature_bmp(const void* octets, std::size_t taille)
{
    const auto* p = static_cast<const u8*>(octets);
    return taille >= 2 && p[0] == 'B' && p[1] == 'M';
}

TBmpDecode decode_bmp(TSourceOctets& source, std::int32_t largeur_max, std::int32_t hauteur_max)
{
    const TFormat f = lis_entetes(source);
    TBmpDecode r;
    r.largeur = static_cast<std::int32_t>(f.largeur);
    r.hauteur = static_cast<std::int32_t>(f.hauteur);
    // Black everywhere first: whatever the file does not define stays black.
    r.pixels.SetSize(static_cast<std::int32_t>(std::min<i64>(f.largeur, std::max(largeur_max, 0))),
                     static_cast<std::int32_t>(std::min<i64>(f.hauteur, std::max(hauteur_max, 0))));
    if (f.compression == TCompression::rle8 || f.compression == TCompression::rle4)
        decode_rle(source, f, r.pixels);
    else if (r.pixels.Width() > 0 && r.pixels.Height() > 0)
        decode_brut(source, f, r.pixels, r.pixels.Width(), r.pixels.Height());
    return r;
}

namespace {

// What a load decodes into before the picture shown takes it: after a swap,
// the pixels that picture had. Kept from one load to the next, a second
// picture's memory: fresh memory would cost its page faults, ten times the
// load of a 4K picture, a fill of its size twice the load, a copy into the
// picture as much, and handing its pages back to the system (MADV_FREE)
// more than the load again.
TBitmap& brouillon()
{
    thread_local TBitmap b;
    return b;
}

}  // namespace

void dessine_bmp(TSourceOctets& source, TBitmap& image)
{
    const TFormat f = lis_entetes(source);
    const auto l = static_cast<std::int32_t>(std::min<i64>(f.largeur, image.Width()));
    const auto h = static_cast<std::int32_t>(std::min<i64>(f.hauteur, image.Height()));
    if (f.compression == TCompression::rle8 || f.compression == TCompression::rle4) {
        // A stream can turn out wrong on its last byte: decoded apart first.
        TBitmap lu(l, h);
        decode_rle(source, f, lu);
        TCanvas(image).Draw(0, 0, lu);
        return;
    }
    if (l <= 0 || h <= 0)
        return;
    // The headers have measured every row against the file: only a read can
    // fail from here on, and it may fail in any block, of either thread.
    TBitmap& lu = brouillon();
    const i64 largeur = image.Width(), hauteur = image.Height();
    if (2 * static_cast<i64>(l) * h >= largeur * hauteur) {
        // Most of the picture: decoded at the picture's size, what the file
        // does not cover copied over, then the pixels change places.
        if (lu.Width() != largeur || lu.Height() != hauteur)
            lu.SetSize(image.Width(), image.Height());
        decode_brut(source, f, lu, l, h);
        for (std::int32_t y = 0; y < image.Height(); ++y) {
            const std::int32_t x0 = y < h ? l : 0;
            std::copy(image.ScanLine(y) + x0, image.ScanLine(y) + largeur, lu.ScanLine(y) + x0);
        }
        std::swap(image, lu);
    } else {
        if (lu.Width() != l || lu.Height() != h)
            lu.SetSize(l, h);
        decode_brut(source, f, lu, l, h);
        TCanvas(image).Draw(0, 0, lu);
    }
}
