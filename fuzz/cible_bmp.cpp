// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP decoder on any bytes: it either refuses them or gives pixels, and
// what it gives for a smaller drawn part is the corner of what it gives for a
// larger one.
#include <cstdint>
#include <cstdlib>

#include "files/decodeur_bmp.h"

namespace {

void verifie(bool condition)
{
    if (!condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    TSourceMemoire source(donnees, taille);
    TBmpDecode grand, petit;
    bool grand_lu = true, petit_lu = true;
    try {
        grand = decode_bmp(source, 300, 200);
    } catch (const EImageIncorrecte&) {
        grand_lu = false;
    }
    try {
        petit = decode_bmp(source, 7, 3);
    } catch (const EImageIncorrecte&) {
        petit_lu = false;
    }
    // Whether a file is readable does not depend on how much of it is drawn.
    verifie(grand_lu == petit_lu);
    if (!grand_lu)
        return 0;
    verifie(grand.largeur > 0 && grand.hauteur > 0);
    verifie(grand.pixels.Width() == std::min(grand.largeur, 300) && grand.pixels.Height() == std::min(grand.hauteur, 200));
    for (std::int32_t y = 0; y < petit.pixels.Height(); ++y)
        for (std::int32_t x = 0; x < petit.pixels.Width(); ++x)
            verifie(petit.pixels.ScanLine(y)[x] == grand.pixels.ScanLine(y)[x]);
    for (std::int32_t y = 0; y < grand.pixels.Height(); ++y)
        for (std::int32_t x = 0; x < grand.pixels.Width(); ++x)
            verifie(grand.pixels.ScanLine(y)[x] >> 24 == 0xFF);
    return 0;
}
