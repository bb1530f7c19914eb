// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP headers read into a format: every variant's, every size checked
// against the file before it is used, and the palette.
#include "files/format_bmp.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace format_bmp {

void incorrecte()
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

TCanal::TCanal(u32 masque) : masque_(masque)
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

namespace {

enum class TEntete : u8 { os2, os2_v2, windows };

}  // namespace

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

}  // namespace format_bmp
