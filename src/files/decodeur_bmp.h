// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The strict BMP decoder and the errors a picture file gives the user.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/message.h"
#include "files/source_octets.h"

// A file that is not a readable picture: truncated, lying about its sizes, or
// of a kind this decoder does not know.
class EImageIncorrecte : public EMessage {
public:
    EImageIncorrecte() : EMessage({"fichiers", TEXTE_FR("fichiers", "Image bitmap incorrecte"), {}}) {}
};

// The file could not be read although its sizes said it could (an I/O
// error, a file cut meanwhile). The readers leave the picture as it was, and
// the message tells the user so.
class ELectureFlux : public EMessage {
public:
    ELectureFlux()
        : EMessage({"fichiers", TEXTE_FR("fichiers", "Erreur de lecture du flux : l'image n'a pas été modifiée"), {}})
    {
    }
};

struct TBmpDecode {
    // The part of the picture that is drawn, at most largeur_max x hauteur_max
    // from the top-left corner; pixels 0xFFRRGGBB.
    TBitmap pixels;
    // The picture's whole size, as the file gives it.
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
};

// Decodes a BMP file of any variant: 1, 4, 8, 16, 24 and 32 bits, RLE4 and
// RLE8, bit fields, the OS/2 headers and the later Windows ones, rows in
// either order. Only the top-left largeur_max x hauteur_max part is decoded,
// into memory of that size set to black first, so neither the file nor its
// header's claims decide how much memory is used; rows outside that part are
// not read at all when the file is uncompressed. Every size is checked against
// the file before it is used: a truncated file or one that lies throws
// EImageIncorrecte. Pixels an RLE stream skips (delta, end of line, early end
// of the picture) stay black. Palette indices past the palette are black.
TBmpDecode decode_bmp(TSourceOctets& source, std::int32_t largeur_max, std::int32_t hauteur_max);

// Draws a BMP file unscaled onto `image`, top-left corner at (0, 0), clipped
// to the picture, as decode_bmp decodes it. The file is decoded apart first,
// so that a file that is refused (EImageIncorrecte) or a read that fails
// midway (ELectureFlux) leaves the picture as it was. A file that covers
// most of the picture is decoded into a picture of its size, which then
// takes the place of `image`'s pixels: their memory changes, not the object.
void dessine_bmp(TSourceOctets& source, TBitmap& image);

// The conversions of 24-bit rows this processor runs, the one in use last,
// for the tests: n pixels B, G, R, followed by 16 readable bytes, to
// 0xFFRRGGBB.
using TConversion24 = void (*)(const std::uint8_t*, std::uint32_t*, std::int32_t);
std::vector<TConversion24> conversions_24_bits();

// True when the bytes begin as a BMP file does.
bool signature_bmp(const void* octets, std::size_t taille);
