// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP decoder: the rows of an uncompressed picture (shared with the
// helper thread for big pictures), RLE8 and RLE4, and the drawing onto the
// picture that leaves it as it was when the file is refused. The headers are
// format_bmp.cpp's, the row conversions conversion_bmp.cpp's.
#include "files/decodeur_bmp.h"

#include "canvas/canvas.h"
#include "files/fil_aide.h"
#include "files/format_bmp.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

using namespace format_bmp;

namespace {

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
