// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures the user opens: BMP through our decoder, the other formats through
// Qt's readers within a cap; and Qt's opinion on the plain BMP layouts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "canvas/bitmap.h"
#include "corpus.h"
#include "files/decodeur_bmp.h"
#include "files/images_qt.h"
#include "files/lecture_image.h"
#include "images_unies.h"
#include "utilisateur_ordinaire.h"

namespace {

constexpr std::uint32_t fond = 0xFF123456u;

// The picture as Qt reads it, alpha dropped.
TBitmap vers_bitmap(QImage q)
{
    q = q.convertToFormat(QImage::Format_RGB32);
    TBitmap b(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
        for (int x = 0; x < q.width(); ++x)
            b.ScanLine(y)[x] = s[x] | 0xFF000000u;
    }
    return b;
}

QImage degrade(int l, int h)
{
    QImage q(l, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            q.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
    return q;
}

class LectureImage : public ::testing::Test {
protected:
    std::string chemin(const char* nom) const { return (dossier_.path() + "/" + nom).toStdString(); }
    QTemporaryDir dossier_;
};

}

// Where Qt's reader knows the layout well, it agrees with the table.
TEST(CorpusBmpQt, QtDonneLesMemesPixelsSurLesFormatsSimples)
{
    int compares = 0;
    for (const TCasCorpus& c : corpus_bmp()) {
        if (!c.comme_qt)
            continue;
        SCOPED_TRACE(c.nom);
        QImage q;
        ASSERT_TRUE(q.load(QString::fromStdString(chemin_corpus(c.nom)), "BMP"));
        EXPECT_TRUE(egales(vers_bitmap(q), *c.attendu));
        ++compares;
    }
    EXPECT_GT(compares, 15);
}

TEST_F(LectureImage, PngEntierEtRogne)
{
    const QImage source = degrade(40, 30);
    ASSERT_TRUE(source.save(QString::fromStdString(chemin("a.png")), "PNG"));

    const int limite = QImageReader::allocationLimit();
    TBitmap grande = uni(50, 35, fond);
    lit_image(grande, chemin("a.png"));
    const TBitmap attendu = vers_bitmap(source);
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(grande.ScanLine(y)[x], x < 40 && y < 30 ? attendu.ScanLine(y)[x] : fond) << x << "," << y;

    TBitmap petite = uni(9, 4, fond);
    lit_image(petite, chemin("a.png"));
    EXPECT_TRUE(egales(petite, vers_bitmap(source.copy(0, 0, 9, 4))));
    EXPECT_EQ(QImageReader::allocationLimit(), limite) << "Qt's limit holds for every picture the program reads";
}

// JPEG decodes the drawn part alone; its pixels are those of the whole.
TEST_F(LectureImage, JpegDecodeSeulementLaPartieDessinee)
{
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG reader";
    ASSERT_TRUE(degrade(300, 200).save(QString::fromStdString(chemin("b.jpg")), "JPEG", 90));
    QImage entiere(QString::fromStdString(chemin("b.jpg")));
    ASSERT_FALSE(entiere.isNull());

    TBitmap coin = uni(64, 48, fond);
    lit_image(coin, chemin("b.jpg"));
    EXPECT_TRUE(egales(coin, vers_bitmap(entiere.copy(0, 0, 64, 48))));
}

// The content decides, not the name: a BMP named .png goes through our
// decoder, damaged or not.
TEST_F(LectureImage, LeContenuDecideDuFormat)
{
    const TCasCorpus* valide = nullptr;
    const auto corpus = corpus_bmp();
    for (const auto& c : corpus)
        if (c.nom == "rle8-sauts.bmp")
            valide = &c;
    ASSERT_NE(valide, nullptr);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(chemin_corpus("rle8-sauts.bmp")),
                            QString::fromStdString(chemin("sauts.png"))));
    TBitmap image = uni(8, 4, fond);
    lit_image(image, chemin("sauts.png"));
    EXPECT_TRUE(egales(image, *valide->attendu)) << "skipped pixels black, as our decoder leaves them";

    ASSERT_TRUE(QFile::copy(QString::fromStdString(chemin_corpus("exemple-4x2-une-ligne.bmp")),
                            QString::fromStdString(chemin("abime.png"))));
    TBitmap intacte = uni(4, 2, fond);
    EXPECT_THROW(lit_image(intacte, chemin("abime.png")), EImageIncorrecte);
    EXPECT_TRUE(egales(intacte, uni(4, 2, fond)));
}

namespace {

std::uint32_t crc_png(const unsigned char* p, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void pose_be32(QByteArray& o, int i, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        o[i + k] = static_cast<char>(v >> (24 - 8 * k));
}

}

// A PNG whose header claims 40000 x 40000 is past a cap of 1 GiB: refused
// as too large before anything is allocated, the picture unchanged. So are
// what is not a picture and what is not a regular file.
TEST_F(LectureImage, RefusesSansToucherALImage)
{
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(degrade(4, 4).save(&tampon, "PNG"));
    pose_be32(png, 16, 40000);  // IHDR width and height, then its CRC
    pose_be32(png, 20, 40000);
    pose_be32(png, 29, crc_png(reinterpret_cast<const unsigned char*>(png.constData()) + 12, 17));
    QFile geante(QString::fromStdString(chemin("geante.png")));
    ASSERT_TRUE(geante.open(QIODevice::WriteOnly));
    geante.write(png);
    geante.close();

    QFile texte(QString::fromStdString(chemin("texte.png")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image\n");
    texte.close();
    ASSERT_EQ(::mkfifo(chemin("fifo.png").c_str(), 0644), 0);
    ::alarm(20);

    TBitmap image = uni(16, 16, fond);
    try {
        lit_image(image, chemin("geante.png"), std::uint64_t{1} << 30);
        ADD_FAILURE() << "no error";
    } catch (const EImageTropGrande& e) {
        EXPECT_STREQ(e.what(), "Image trop grande pour la mémoire disponible : 40000 x 40000 pixels");
    }
    EXPECT_THROW(lit_image(image, chemin("texte.png")), EImageIncorrecte);
    try {
        lit_image(image, chemin("fifo.png"));
        ADD_FAILURE() << "a FIFO was read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier \"" + chemin("fifo.png") + "\"");
    }
    EXPECT_THROW(lit_image(image, chemin("absent.png")), std::runtime_error);
    ::alarm(0);
    EXPECT_TRUE(egales(image, uni(16, 16, fond)));
}

// A PNG that Qt decodes whole, larger than any screen (108 million pixels):
// its top-left part is drawn when the machine has the memory for it.
TEST_F(LectureImage, GrandPngOuvertEnHautAGauche)
{
    {
        QImage grand(12000, 9000, QImage::Format_Grayscale8);
        grand.fill(0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                grand.scanLine(y)[x] = static_cast<uchar>(x * 3 + y);
        ASSERT_TRUE(grand.save(QString::fromStdString(chemin("grand.png")), "PNG"));
    }
    TBitmap image = uni(64, 48, fond);
    lit_image(image, chemin("grand.png"));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t g = static_cast<std::uint32_t>(x * 3 + y);
            ASSERT_EQ(image.ScanLine(y)[x], 0xFF000000u | g << 16 | g << 8 | g) << x << "," << y;
        }
}

// The cap is three quarters of what the machine says it has available.
TEST(PlafondDecodage, TroisQuartsDeLaMemoireDisponible)
{
    struct TCas {
        const char* texte;
        std::optional<std::uint64_t> plafond;
    };
    const TCas cas[] = {
        {"MemTotal:       24677000 kB\nMemFree:        23300000 kB\nMemAvailable:   23950000 kB\n",
         std::uint64_t{23950000} * 1024 / 4 * 3},
        {"MemAvailable: 4 kB\n", std::uint64_t{3072}},
        {"MemTotal: 1000 kB\nMemFree: 10 kB\n", std::nullopt},
        {"MemAvailable: beaucoup\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(plafond_selon_meminfo(c.texte), c.plafond);
    }
    EXPECT_GT(plafond_decodage(), 0u);
}

// The PNG writer replaces files as the BMP writer does, for an ordinary user.
TEST_F(LectureImage, EcriturePngRespecteLesFichiersProteges)
{
    namespace fs = std::filesystem;
    const fs::path d = dossier_.path().toStdString();
    fs::permissions(d, fs::perms(0755));
    std::ofstream(d / "protege.png") << "ancien";
    fs::permissions(d / "protege.png", fs::perms(0444));
    std::ofstream(d / "cible.png") << "ancien";
    fs::create_symlink("cible.png", d / "lien.png");
    fs::create_symlink("/dev/null", d / "nul.png");
    confie_a_l_utilisateur(d.string());

    const std::string r = comme_utilisateur_ordinaire([&] {
        std::string issues;
        for (const char* nom : {"protege.png", "lien.png", "nul.png", "neuf.png"}) {
            try {
                ecrit_png(TBitmap(3, 2), QString::fromStdString((d / nom).string()));
                issues += std::string(nom) + " ecrit;";
            } catch (const std::runtime_error&) {
                issues += std::string(nom) + " refuse;";
            }
        }
        return issues;
    });
    EXPECT_EQ(r, "protege.png refuse;lien.png ecrit;nul.png refuse;neuf.png ecrit;");
    EXPECT_EQ(octets_du_fichier((d / "protege.png").string()), std::vector<std::uint8_t>({'a', 'n', 'c', 'i', 'e', 'n'}));
    EXPECT_TRUE(fs::is_symlink(d / "lien.png"));
    EXPECT_EQ(QImage(QString::fromStdString((d / "cible.png").string())).size(), QSize(3, 2));
    EXPECT_EQ(fs::read_symlink(d / "nul.png"), "/dev/null");
    EXPECT_EQ(std::distance(fs::directory_iterator(d), {}), 5) << "nothing left beside them";
}
