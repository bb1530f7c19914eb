// SPDX-License-Identifier: GPL-3.0-or-later
#include "lecture_bmp.h"

#include "canvas/bitmap.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t lit16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
std::uint32_t lit32(const std::uint8_t* p) { return lit16(p) | (lit16(p + 2) << 16); }

}  // namespace

bool lit_fichier_bmp(const std::string& chemin, TBitmap& image)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return false;
    const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M')
        return false;
    const std::uint32_t debut = lit32(&d[10]), taille_entete = lit32(&d[14]);
    const std::int32_t w = static_cast<std::int32_t>(lit32(&d[18])), hs = static_cast<std::int32_t>(lit32(&d[22]));
    const std::uint32_t bits = lit16(&d[28]), compression = lit32(&d[30]);
    if (taille_entete < 40 || (bits != 24 && bits != 32) || compression != 0 || w <= 0 || hs == 0
        || hs == INT32_MIN)
        return false;
    const std::int64_t h = hs < 0 ? -std::int64_t(hs) : hs;
    const std::size_t octets = bits / 8;
    const std::size_t pas = (static_cast<std::size_t>(w) * octets + 3) & ~std::size_t(3);
    if (static_cast<std::uint64_t>(h) * pas > (1ull << 32) || debut > d.size() || d.size() - debut < pas * h)
        return false;
    TBitmap lu(w, static_cast<std::int32_t>(h));
    for (std::int64_t y = 0; y < h; ++y) {
        const std::int64_t ligne_fichier = hs < 0 ? y : h - 1 - y;
        const std::uint8_t* src = d.data() + debut + ligne_fichier * pas;
        std::uint32_t* dst = lu.ScanLine(static_cast<std::int32_t>(y));
        for (std::int32_t x = 0; x < w; ++x, src += octets)
            dst[x] = 0xFF000000u | (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
    }
    image = std::move(lu);
    return true;
}
