// SPDX-License-Identifier: GPL-3.0-or-later
// The journal file's header and blocks: records and key frames deflated, each
// block checked against its CRC-32 when the file is indexed.
#include "journal/fichier_journal.h"

#include <zlib.h>

#include <cstring>

#include "canvas/bitmap.h"

namespace {

constexpr char magie[4] = {'T', 'R', 'Z', 'J'};
// Kind (1 byte), length (4) and CRC-32 (4).
constexpr std::size_t entete_bloc = 9;
// A block of records is written at least once a second: far below this.
constexpr std::uint64_t enregistrements_max = std::uint64_t{64} << 20;
// The largest picture the program makes (a 16K screen).
constexpr std::int64_t pixels_max = std::int64_t{16384} * 16384;
// A key frame's time (8 bytes) and reason (1), before its pixels.
constexpr std::size_t entete_image = 9;

void ecrit_u32(std::string& o, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint32_t lit_u32(std::string_view o, std::size_t p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t{static_cast<std::uint8_t>(o[p + i])} << (8 * i);
    return v;
}

std::uint32_t crc(std::string_view o)
{
    uLong c = crc32(0L, Z_NULL, 0);
    // zlib's lengths are 32-bit: the bytes go in slices well within them.
    while (!o.empty()) {
        const std::size_t n = std::min<std::size_t>(o.size(), 1u << 30);
        c = crc32(c, reinterpret_cast<const Bytef*>(o.data()), static_cast<uInt>(n));
        o.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(c);
}

// Deflates in one go; the speed matters more than the last percent.
std::string deflate_tout(std::string_view brut)
{
    uLongf n = compressBound(static_cast<uLong>(brut.size()));
    std::string o(n, '\0');
    if (compress2(reinterpret_cast<Bytef*>(o.data()), &n, reinterpret_cast<const Bytef*>(brut.data()),
                  static_cast<uLong>(brut.size()), Z_BEST_SPEED)
        != Z_OK)
        throw std::bad_alloc();
    o.resize(n);
    return o;
}

// Inflates exactly `attendu` bytes, or up to `maximum` when attendu is 0.
bool inflate_borne(std::string_view comprime, std::string& sortie, std::uint64_t attendu, std::uint64_t maximum)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    sortie.clear();
    if (attendu)
        sortie.resize(attendu);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprime.data()));
    z.avail_in = static_cast<uInt>(comprime.size());
    int r = Z_OK;
    std::size_t fait = 0;
    while (r == Z_OK) {
        if (!attendu && sortie.size() - fait < 65536) {
            if (sortie.size() >= maximum)
                break;
            sortie.resize(std::min<std::uint64_t>(maximum, sortie.size() + 1 + sortie.size() / 2 + 65536));
        }
        if (fait == sortie.size())
            break;
        z.next_out = reinterpret_cast<Bytef*>(sortie.data() + fait);
        const std::size_t libre = std::min<std::size_t>(sortie.size() - fait, 1u << 30);
        z.avail_out = static_cast<uInt>(libre);
        r = inflate(&z, Z_NO_FLUSH);
        fait += libre - z.avail_out;
    }
    const bool fin = r == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!fin || (attendu && fait != attendu))
        return false;
    sortie.resize(fait);
    return true;
}

std::string bloc(TGenreBloc genre, std::string_view charge)
{
    std::string o;
    o.reserve(entete_bloc + charge.size());
    o.push_back(static_cast<char>(genre));
    ecrit_u32(o, static_cast<std::uint32_t>(charge.size()));
    ecrit_u32(o, crc(charge));
    o.append(charge);
    return o;
}

}  // namespace

std::string code_entete(const TEnteteJournal& e)
{
    std::string o(magie, 4);
    o.push_back(static_cast<char>(version_journal & 0xFF));
    o.push_back(static_cast<char>(version_journal >> 8));
    o.push_back(0);
    o.push_back(0);
    ecrit_u32(o, static_cast<std::uint32_t>(e.largeur));
    ecrit_u32(o, static_cast<std::uint32_t>(e.hauteur));
    return o;
}

std::string code_bloc_enregistrements(std::string_view enregistrements)
{
    return bloc(TGenreBloc::enregistrements, deflate_tout(enregistrements));
}

std::string code_bloc_image(const TBitmap& image, std::int64_t temps_ms, TRaisonImage raison)
{
    const std::int32_t w = image.Width(), h = image.Height();
    std::string brut(static_cast<std::size_t>(w) * h * 3, '\0');
    char* o = brut.data();
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* ligne = image.ScanLine(y);
        std::uint32_t avant = 0;
        for (std::int32_t x = 0; x < w; ++x) {
            // Each channel less the same channel of the pixel on its left:
            // flat colours become runs of zeros.
            const std::uint32_t p = ligne[x];
            *o++ = static_cast<char>(((p >> 16) - (avant >> 16)) & 0xFF);
            *o++ = static_cast<char>(((p >> 8) - (avant >> 8)) & 0xFF);
            *o++ = static_cast<char>((p - avant) & 0xFF);
            avant = p;
        }
    }
    std::string charge;
    for (int i = 0; i < 8; ++i)
        charge.push_back(static_cast<char>(static_cast<std::uint64_t>(temps_ms) >> (8 * i)));
    charge.push_back(static_cast<char>(raison));
    charge.append(deflate_tout(brut));
    return bloc(TGenreBloc::image, charge);
}

TJournalLu indexe_journal(std::string_view octets)
{
    TJournalLu j;
    if (octets.size() < taille_entete_journal)
        return j;
    if (std::memcmp(octets.data(), magie, 4) != 0) {
        j.etat = TEtatJournal::etranger;
        return j;
    }
    const std::uint16_t version =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(octets[4]) | (static_cast<std::uint8_t>(octets[5]) << 8));
    if (version != version_journal) {
        j.etat = TEtatJournal::autre_version;
        return j;
    }
    const std::uint32_t w = lit_u32(octets, 8), h = lit_u32(octets, 12);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || std::int64_t{w} * h > pixels_max) {
        j.etat = TEtatJournal::etranger;
        return j;
    }
    j.entete = {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    std::uint64_t p = taille_entete_journal;
    j.fin = p;
    while (octets.size() - p >= entete_bloc) {
        const auto genre = static_cast<std::uint8_t>(octets[p]);
        const std::uint32_t n = lit_u32(octets, p + 1);
        // The two kinds of TGenreBloc.
        if ((genre != 1 && genre != 2) || n > octets.size() - p - entete_bloc)
            break;
        const std::string_view charge = octets.substr(p + entete_bloc, n);
        if (crc(charge) != lit_u32(octets, p + 5))
            break;
        TBloc b;
        b.genre = static_cast<TGenreBloc>(genre);
        b.debut = p;
        b.taille = entete_bloc + n;
        if (b.genre == TGenreBloc::image) {
            if (n < entete_image)
                break;
            std::uint64_t t = 0;
            for (int i = 0; i < 8; ++i)
                t |= std::uint64_t{static_cast<std::uint8_t>(charge[i])} << (8 * i);
            const auto raison = static_cast<std::uint8_t>(charge[8]);
            // The reasons of TRaisonImage, 1 to 5.
            if (static_cast<std::int64_t>(t) < 0 || raison < 1 || raison > 5)
                break;
            b.temps_ms = static_cast<std::int64_t>(t);
            b.raison = static_cast<TRaisonImage>(raison);
        }
        j.blocs.push_back(b);
        p += b.taille;
        j.fin = p;
    }
    j.etat = j.blocs.empty() ? TEtatJournal::vide : TEtatJournal::lu;
    return j;
}

bool lit_enregistrements(std::string_view octets, const TBloc& b, std::vector<TEnregistrement>& sortie)
{
    if (b.genre != TGenreBloc::enregistrements)
        return false;
    std::string brut;
    if (!inflate_borne(octets.substr(b.debut + entete_bloc, b.taille - entete_bloc), brut, 0, enregistrements_max))
        return false;
    return decode(brut, sortie);
}

bool lit_image(std::string_view octets, const TBloc& b, const TEnteteJournal& entete, TBitmap& image)
{
    if (b.genre != TGenreBloc::image)
        return false;
    const std::int32_t w = entete.largeur, h = entete.hauteur;
    std::string brut;
    const std::string_view charge = octets.substr(b.debut + entete_bloc + entete_image, b.taille - entete_bloc - entete_image);
    // Deflate gives at most 1032 bytes a byte: a payload too small for the
    // picture it claims is refused before anything is made for it.
    const std::uint64_t attendu = static_cast<std::uint64_t>(w) * h * 3;
    if (charge.size() * std::uint64_t{1032} + 64 < attendu || !inflate_borne(charge, brut, attendu, 0))
        return false;
    image.SetSize(w, h);
    const char* o = brut.data();
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint32_t* ligne = image.ScanLine(y);
        std::uint32_t avant = 0;
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t r = ((avant >> 16) + static_cast<std::uint8_t>(*o++)) & 0xFF;
            const std::uint32_t g = ((avant >> 8) + static_cast<std::uint8_t>(*o++)) & 0xFF;
            const std::uint32_t bl = (avant + static_cast<std::uint8_t>(*o++)) & 0xFF;
            avant = 0xFF000000u | (r << 16) | (g << 8) | bl;
            ligne[x] = avant;
        }
    }
    return true;
}
