#include "canvas/bmp_brut.h"

#include "canvas/bitmap.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

void pose16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void pose32(std::uint8_t* p, std::uint32_t v)
{
    pose16(p, v);
    pose16(p + 2, v >> 16);
}
std::uint32_t lit16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
std::uint32_t lit32(const std::uint8_t* p) { return lit16(p) | (lit16(p + 2) << 16); }

}  // namespace

bool ecrit_bmp24(const std::string& chemin, const TBitmap& image)
{
    const std::uint32_t w = static_cast<std::uint32_t>(image.Width()), h = static_cast<std::uint32_t>(image.Height());
    const std::size_t pas = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> donnees(54 + pas * h, 0);
    std::uint8_t* e = donnees.data();
    e[0] = 'B';
    e[1] = 'M';
    pose32(e + 2, static_cast<std::uint32_t>(donnees.size()));
    pose32(e + 10, 54);
    pose32(e + 14, 40);  // BITMAPINFOHEADER
    pose32(e + 18, w);
    pose32(e + 22, h);   // positive: bottom-up
    pose16(e + 26, 1);   // planes
    pose16(e + 28, 24);  // bits per pixel
    pose32(e + 34, static_cast<std::uint32_t>(pas * h));
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint32_t* src = image.ScanLine(static_cast<std::int32_t>(y));
        std::uint8_t* dst = e + 54 + (h - 1 - y) * pas;
        for (std::uint32_t x = 0; x < w; ++x) {
            dst[3 * x] = static_cast<std::uint8_t>(src[x]);
            dst[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
            dst[3 * x + 2] = static_cast<std::uint8_t>(src[x] >> 16);
        }
    }
    std::ofstream f(chemin, std::ios::binary);
    f.write(reinterpret_cast<const char*>(donnees.data()), static_cast<std::streamsize>(donnees.size()));
    return static_cast<bool>(f.flush());
}

bool lit_bmp(const std::string& chemin, TBitmap& image)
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
