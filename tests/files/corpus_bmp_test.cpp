// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP reader against the generated corpus of odd files, and the cost of
// pictures far larger than what is drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "canvas/bitmap.h"
#include "corpus.h"
#include "files/bmp.h"
#include "files/decodeur_bmp.h"
#include "images_unies.h"

namespace {

constexpr std::uint32_t fond = 0xFF123456u;

// The first differing pixel, for the failure message.
::testing::AssertionResult memes_pixels(const TBitmap& lu, const TBitmap& attendu, int x0 = 0, int y0 = 0)
{
    for (int y = 0; y < lu.Height(); ++y)
        for (int x = 0; x < lu.Width(); ++x)
            if (lu.ScanLine(y)[x] != attendu.ScanLine(y + y0)[x + x0])
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << std::hex
                                                     << lu.ScanLine(y)[x] << " instead of "
                                                     << attendu.ScanLine(y + y0)[x + x0];
    return ::testing::AssertionSuccess();
}

TEST(CorpusBmp, ChaqueFichierDonneSesPixelsOuEstRefuse)
{
    const std::vector<TCasCorpus> corpus = corpus_bmp();
    ASSERT_GT(corpus.size(), 80u) << "the corpus was not generated";
    for (const TCasCorpus& c : corpus) {
        SCOPED_TRACE(c.nom);
        const auto octets = octets_du_fichier(chemin_corpus(c.nom));
        TSourceMemoire source(octets.data(), octets.size());
        if (!c.attendu) {
            EXPECT_THROW(decode_bmp(source, 4096, 4096), EImageIncorrecte);
            continue;
        }
        const TBitmap& attendu = *c.attendu;
        const TBmpDecode lu = decode_bmp(source, 4096, 4096);
        EXPECT_EQ(lu.largeur, attendu.Width());
        EXPECT_EQ(lu.hauteur, attendu.Height());
        ASSERT_EQ(lu.pixels.Width(), attendu.Width());
        ASSERT_EQ(lu.pixels.Height(), attendu.Height());
        EXPECT_TRUE(memes_pixels(lu.pixels, attendu));
    }
}

// Through the file: a larger picture keeps what lies beyond the file's
// pixels, a smaller one takes the top-left corner, and a refused file leaves
// the picture as it was.
TEST(CorpusBmp, DessinEnHautAGaucheDepuisLeFichier)
{
    for (const TCasCorpus& c : corpus_bmp()) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = chemin_corpus(c.nom);
        if (!c.attendu) {
            TBitmap image = uni(6, 5, fond);
            EXPECT_THROW(lit_bmp(image, chemin), EImageIncorrecte);
            EXPECT_TRUE(memes_pixels(image, uni(6, 5, fond)));
            continue;
        }
        const TBitmap& attendu = *c.attendu;
        const int l = attendu.Width(), h = attendu.Height();

        TBitmap grande = uni(l + 3, h + 2, fond);
        ASSERT_EQ(lit_bmp(grande, chemin), TLectureBmp::lue);
        for (int y = 0; y < h + 2; ++y)
            for (int x = 0; x < l + 3; ++x)
                ASSERT_EQ(grande.ScanLine(y)[x], x < l && y < h ? attendu.ScanLine(y)[x] : fond) << x << "," << y;

        TBitmap petite = uni(std::max(1, l - 2), std::max(1, h - 1), fond);
        ASSERT_EQ(lit_bmp(petite, chemin), TLectureBmp::lue);
        EXPECT_TRUE(memes_pixels(petite, attendu));
    }
}

// A picture that exists only as numbers: headers of a 24-bit BMP of any
// size, rows bottom-up or top-down, then pixel bytes that depend on their
// position. It counts what is read, from any thread, and can fail the read
// of one byte.
class TGrandeImage : public TSourceOctets {
public:
    TGrandeImage(std::int32_t largeur, std::int32_t hauteur, bool de_haut_en_bas = false)
        : largeur_(largeur), hauteur_(hauteur), de_haut_en_bas_(de_haut_en_bas)
    {
        pas_ = (static_cast<std::uint64_t>(largeur) * 3 + 3) / 4 * 4;
        const std::uint64_t taille_pixels = pas_ * static_cast<std::uint64_t>(hauteur);
        auto pose = [&](std::size_t i, std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                entetes_[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
        };
        entetes_[0] = 'B', entetes_[1] = 'M';
        pose(10, 54);
        pose(14, 40);
        pose(18, static_cast<std::uint32_t>(largeur));
        pose(22, static_cast<std::uint32_t>(de_haut_en_bas ? -hauteur : hauteur));
        entetes_[26] = 1;
        entetes_[28] = 24;
        taille_ = 54 + taille_pixels;
    }
    std::uint64_t taille() const override { return taille_; }
    bool lit(std::uint64_t position, void* destination, std::size_t n) override
    {
        lus += n;
        for (std::size_t p = plus_grande_lecture; p < n && !plus_grande_lecture.compare_exchange_weak(p, n);)
            ;
        auto* d = static_cast<std::uint8_t*>(destination);
        for (std::size_t i = 0; i < n; ++i)
            d[i] = octet(position + i);
        return position + n <= taille_ && (panne < position || panne >= position + n);
    }
    std::uint8_t octet(std::uint64_t p) const
    {
        return p < 54 ? entetes_[p] : static_cast<std::uint8_t>((p * 2654435761u) >> 13);
    }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const
    {
        const std::uint64_t p = 54 + pas_ * static_cast<std::uint64_t>(de_haut_en_bas_ ? y : hauteur_ - 1 - y)
                              + 3u * static_cast<std::uint64_t>(x);
        return 0xFF000000u | static_cast<std::uint32_t>(octet(p + 2)) << 16 | static_cast<std::uint32_t>(octet(p + 1)) << 8
             | octet(p);
    }

    std::uint64_t position_ligne(std::int32_t y) const
    {
        return 54 + pas_ * static_cast<std::uint64_t>(de_haut_en_bas_ ? y : hauteur_ - 1 - y);
    }

    std::atomic<std::uint64_t> lus{0};
    std::atomic<std::size_t> plus_grande_lecture{0};
    std::uint64_t panne = UINT64_MAX;  // the byte whose read fails

private:
    std::int32_t largeur_, hauteur_;
    bool de_haut_en_bas_;
    std::uint64_t pas_;
    std::uint64_t taille_;
    std::uint8_t entetes_[54] = {};
};

TEST(GrandesImages, SeuleLaPartieDessineeEstLue)
{
    struct Cas {
        const char* nom;
        std::int32_t largeur, hauteur, largeur_max, hauteur_max;
    };
    const Cas cas[] = {
        {"60000 x 60000 sur un ecran", 60000, 60000, 1366, 768},
        {"tres large, coin etroit", 2000000, 5, 7, 5},
        {"tres haute", 3, 50000000, 3, 20},
        {"plus petite que l'ecran", 300, 200, 1366, 768},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TGrandeImage source(c.largeur, c.hauteur);
        const TBmpDecode lu = decode_bmp(source, c.largeur_max, c.hauteur_max);
        const std::int32_t l = std::min(c.largeur, c.largeur_max), h = std::min(c.hauteur, c.hauteur_max);
        ASSERT_EQ(lu.pixels.Width(), l);
        ASSERT_EQ(lu.pixels.Height(), h);
        EXPECT_EQ(lu.largeur, c.largeur);
        for (std::int32_t y = 0; y < h; y += std::max(1, h / 7))
            for (std::int32_t x = 0; x < l; x += std::max(1, l / 7))
                ASSERT_EQ(lu.pixels.ScanLine(y)[x], source.pixel(x, y)) << x << "," << y;
        // Whole rows of the drawn part at most, and nothing of the others.
        const std::uint64_t pas = (static_cast<std::uint64_t>(c.largeur) * 3 + 3) / 4 * 4;
        const std::uint64_t utile = std::min<std::uint64_t>(pas, 2 * 3 * static_cast<std::uint64_t>(l) + 3);
        EXPECT_LE(source.lus, 18 + 40 + utile * static_cast<std::uint64_t>(h));
        EXPECT_LE(source.plus_grande_lecture, std::max<std::uint64_t>(1u << 20, 2 * utile));
    }
}

// Pictures big enough to be shared between two threads, whole and cut,
// their rows in either order: every pixel in its place, whichever thread
// read its block. A read that fails in any block, the first, one of the
// middle or the last, which the helper takes first, fails the whole load.
TEST(GrandesImages, PartageesEntreDeuxFils)
{
    struct Cas {
        std::int32_t largeur, hauteur, largeur_max, hauteur_max;
    };
    for (const bool de_haut_en_bas : {false, true})
        for (const Cas c : {Cas{1920, 1080, 1920, 1080}, Cas{1500, 1001, 1366, 768}, Cas{1025, 1300, 4000, 4000}}) {
            SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur) + " sur " + std::to_string(c.largeur_max)
                         + "x" + std::to_string(c.hauteur_max) + (de_haut_en_bas ? ", de haut en bas" : ""));
            TGrandeImage source(c.largeur, c.hauteur, de_haut_en_bas);
            const TBmpDecode lu = decode_bmp(source, c.largeur_max, c.hauteur_max);
            const std::int32_t l = std::min(c.largeur, c.largeur_max), h = std::min(c.hauteur, c.hauteur_max);
            ASSERT_GE(static_cast<std::int64_t>(l) * h, std::int64_t{1} << 20);
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < l; ++x)
                    ASSERT_EQ(lu.pixels.ScanLine(y)[x], source.pixel(x, y)) << x << "," << y;

            for (const std::int32_t y : {0, h / 2, h - 1}) {
                source.panne = source.position_ligne(y) + 1;
                EXPECT_THROW(decode_bmp(source, c.largeur_max, c.hauteur_max), ELectureFlux) << "row " << y;
            }
        }
}

// A read that fails midway, in the first block, one of the middle or the
// last (which the helper takes first), leaves the picture as it was: the
// whole picture drawn or the top-left part, a smaller file, rows either way.
// The message says so. Once the file reads again, the load draws it whole.
TEST(GrandesImages, LectureRateeLaisseLImageCommeElleEtait)
{
    struct Cas {
        std::int32_t largeur, hauteur, largeur_image, hauteur_image;
    };
    for (const bool de_haut_en_bas : {false, true})
        for (const Cas c : {Cas{1920, 1080, 1920, 1080}, Cas{2000, 1200, 1366, 768}, Cas{1300, 1000, 1920, 1080}}) {
            SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur) + " sur " + std::to_string(c.largeur_image)
                         + "x" + std::to_string(c.hauteur_image) + (de_haut_en_bas ? ", de haut en bas" : ""));
            TGrandeImage source(c.largeur, c.hauteur, de_haut_en_bas);
            const std::int32_t h = std::min(c.hauteur, c.hauteur_image);
            TBitmap image = uni(c.largeur_image, c.hauteur_image, fond);
            for (const std::int32_t y : {0, h / 2, h - 1}) {
                SCOPED_TRACE("row " + std::to_string(y));
                source.panne = source.position_ligne(y) + 1;
                try {
                    dessine_bmp(source, image);
                    ADD_FAILURE() << "no error";
                } catch (const ELectureFlux& e) {
                    EXPECT_STREQ(e.what(), "Erreur de lecture du flux : l'image n'a pas été modifiée");
                }
                ASSERT_TRUE(memes_pixels(image, uni(c.largeur_image, c.hauteur_image, fond)));
            }
            source.panne = ~std::uint64_t{0};
            dessine_bmp(source, image);
            const std::int32_t l = std::min(c.largeur, c.largeur_image);
            for (std::int32_t y = 0; y < c.hauteur_image; y += 7)
                for (std::int32_t x = 0; x < c.largeur_image; x += 5)
                    ASSERT_EQ(image.ScanLine(y)[x], x < l && y < h ? source.pixel(x, y) : fond) << x << "," << y;
        }
}

// The same through a real sparse file of 10.8 GB: the program reads its corner.
TEST(GrandesImages, FichierCreuxDeSoixanteMilleAuCarre)
{
    char modele[] = "/tmp/trazel-creux-XXXXXX";
    const int fd = ::mkstemp(modele);
    ASSERT_GE(fd, 0);
    TGrandeImage modele_entetes(60000, 60000);
    std::uint8_t entetes[54];
    modele_entetes.lit(0, entetes, sizeof entetes);
    const bool ecrit = ::write(fd, entetes, sizeof entetes) == sizeof entetes
                    && ::ftruncate(fd, static_cast<off_t>(modele_entetes.taille())) == 0;
    ::close(fd);
    if (!ecrit) {
        std::remove(modele);
        GTEST_SKIP() << "no sparse file of that size here";
    }
    TBitmap image = uni(1366, 768, fond);
    EXPECT_EQ(lit_bmp(image, modele), TLectureBmp::lue);
    std::remove(modele);
    EXPECT_TRUE(memes_pixels(image, uni(1366, 768, 0xFF000000u)));
}

}
