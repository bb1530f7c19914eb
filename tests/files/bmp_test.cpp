// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "canvas/bitmap.h"
#include "files/bmp.h"
#include "files/decodeur_bmp.h"
#include "images_unies.h"

namespace fs = std::filesystem;

namespace {

using TOctets = std::vector<std::uint8_t>;

class Bmp : public ::testing::Test {
protected:
    void SetUp() override
    {
        char modele[] = "/tmp/trazel-bmp-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
    }
    void TearDown() override { fs::remove_all(dossier_); }

    std::string chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    TOctets lis(const std::string& nom) const
    {
        std::ifstream f(chemin(nom), std::ios::binary);
        return TOctets(std::istreambuf_iterator<char>(f), {});
    }
    void ecris(const std::string& nom, const TOctets& octets) const
    {
        std::ofstream f(chemin(nom), std::ios::binary);
        f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    }

    fs::path dossier_;
};

// Neighbouring pixels all differ, in every channel.
TBitmap degrade(int l, int h)
{
    TBitmap b(l, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            b.ScanLine(y)[x] = 0xFF000000u | ((x * 37 + y * 5) & 0xFF) << 16 | ((x * 3 + y * 71) & 0xFF) << 8
                             | ((x * 11 + y * 13 + 1) & 0xFF);
    return b;
}

std::uint32_t u32(const TOctets& o, std::size_t i)
{
    return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | static_cast<std::uint32_t>(o[i + 3]) << 24;
}

// File and info headers (54 bytes) for an uncompressed picture.
TOctets entetes(std::int32_t l, std::int32_t h, int bits, std::uint32_t compression = 0, std::uint32_t taille_info = 40)
{
    TOctets o(54, 0);
    auto pose = [&](std::size_t i, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            o[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    o[0] = 'B', o[1] = 'M';
    pose(10, 54, 4);                               // pixel data offset
    pose(14, taille_info, 4);                      // info header size
    pose(18, static_cast<std::uint32_t>(l), 4);
    pose(22, static_cast<std::uint32_t>(h), 4);    // negative: top-down rows
    pose(26, 1, 2);                                // planes
    pose(28, static_cast<std::uint32_t>(bits), 2);
    pose(30, compression, 4);
    return o;
}

}

TEST_F(Bmp, AllerRetourTaillesImpaires)
{
    const std::pair<int, int> tailles[] = {{1, 1}, {3, 3}, {7, 1}, {47, 33}, {2, 5}, {4, 2}, {5, 1}};
    for (auto [l, h] : tailles) {
        SCOPED_TRACE(std::to_string(l) + "x" + std::to_string(h));
        const TBitmap image = degrade(l, h);
        ecrit_bmp(image, chemin("a.bmp"));

        const TOctets o = lis("a.bmp");
        const std::size_t pas = (static_cast<std::size_t>(l) * 3 + 3) / 4 * 4;
        ASSERT_EQ(o.size(), 54 + pas * h);
        EXPECT_EQ(u32(o, 2), o.size());
        EXPECT_EQ(u32(o, 10), 54u);
        EXPECT_EQ(static_cast<std::int32_t>(u32(o, 22)), h);  // bottom-up
        EXPECT_EQ(o[28], 24);
        for (int y = 0; y < h; ++y)
            for (std::size_t i = static_cast<std::size_t>(l) * 3; i < pas; ++i)
                EXPECT_EQ(o[54 + pas * y + i], 0) << "padding of row " << y;

        TBitmap relue = uni(l, h, 0xFF123456u);
        ASSERT_EQ(lit_bmp(relue, chemin("a.bmp")), TLectureBmp::lue);
        EXPECT_TRUE(egales(relue, image));
    }
}

// A picture of several blocks of rows (a megabyte each, the last one
// short), drawn whole and into a picture that takes only its top-left part,
// whose rows begin midway through a block.
TEST_F(Bmp, GrandeImageLueParBlocs)
{
    const TBitmap image = degrade(1001, 700);
    ecrit_bmp(image, chemin("g.bmp"), TDurabilite::rapide);
    for (const auto& [l, h] : {std::pair{1001, 700}, std::pair{999, 450}, std::pair{1200, 701}}) {
        SCOPED_TRACE(std::to_string(l) + "x" + std::to_string(h));
        TBitmap relue = uni(l, h, 0xFF123456u);
        ASSERT_EQ(lit_bmp(relue, chemin("g.bmp")), TLectureBmp::lue);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
                ASSERT_EQ(relue.ScanLine(y)[x], x < 1001 && y < 700 ? image.ScanLine(y)[x] : 0xFF123456u) << x << "," << y;
    }
}

// A round trip cannot see a channel swap or a row flip made both ways.
TEST_F(Bmp, OctetsEcrits)
{
    TBitmap image(2, 2);
    image.ScanLine(0)[0] = 0xFFFF0000u;  // red, top left
    image.ScanLine(0)[1] = 0xFF00FF00u;  // green
    image.ScanLine(1)[0] = 0xFF0000FFu;  // blue, bottom left
    image.ScanLine(1)[1] = 0xFF102030u;
    ecrit_bmp(image, chemin("b.bmp"));
    const TOctets o = lis("b.bmp");
    const TOctets pixels(o.begin() + 54, o.end());
    const TOctets attendus = {
        0xFF, 0x00, 0x00, 0x30, 0x20, 0x10, 0, 0,  // bottom row first, B G R
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0,
    };
    EXPECT_EQ(pixels, attendus);
}

TEST_F(Bmp, LectureRogneeEnHautAGauche)
{
    const TBitmap source = degrade(5, 4);
    ecrit_bmp(source, chemin("c.bmp"));

    TBitmap etroite = uni(3, 6, 0xFF0000FFu);
    ASSERT_EQ(lit_bmp(etroite, chemin("c.bmp")), TLectureBmp::lue);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(etroite.ScanLine(y)[x], y < 4 ? source.ScanLine(y)[x] : 0xFF0000FFu) << x << "," << y;
}

TEST_F(Bmp, TrenteDeuxBitsDeHautEnBas)
{
    TOctets o = entetes(2, -2, 32);
    const TOctets pixels = {
        0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x99,  // top row, B G R X
        0x07, 0x08, 0x09, 0x00, 0x0A, 0x0B, 0x0C, 0x00,
    };
    o.insert(o.end(), pixels.begin(), pixels.end());
    ecris("d.bmp", o);
    TBitmap image = uni(2, 2, 0);
    ASSERT_EQ(lit_bmp(image, chemin("d.bmp")), TLectureBmp::lue);
    EXPECT_EQ(image.ScanLine(0)[0], 0xFF030201u);
    EXPECT_EQ(image.ScanLine(0)[1], 0xFF060504u);
    EXPECT_EQ(image.ScanLine(1)[0], 0xFF090807u);
    EXPECT_EQ(image.ScanLine(1)[1], 0xFF0C0B0Au);
}

// A damaged file is refused and the picture stays as it was.
TEST_F(Bmp, FichierAbimeLaisseLImageIntacte)
{
    ecrit_bmp(degrade(3, 3), chemin("modele.bmp"));
    const TOctets bon = lis("modele.bmp");
    struct TCas {
        const char* nom;
        TOctets octets;
    };
    TOctets tronque(bon.begin(), bon.end() - 1);
    TOctets magique = bon;
    magique[0] = 'X';
    TOctets negatif = entetes(-3, 3, 24);
    negatif.resize(200, 0);
    TOctets decale = bon;
    decale[10] = 0xF0;  // pixel data past the end
    const TCas cas[] = {
        {"tronque", tronque},
        {"magique", magique},
        {"largeur negative", negatif},
        {"donnees hors du fichier", decale},
        {"entete seule", TOctets(bon.begin(), bon.begin() + 30)},
        {"vide", {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecris("e.bmp", c.octets);
        TBitmap image = uni(3, 3, 0xFF445566u);
        try {
            lit_bmp(image, chemin("e.bmp"));
            ADD_FAILURE() << "no error";
        } catch (const EImageIncorrecte& e) {
            EXPECT_STREQ(e.what(), "Image bitmap incorrecte");
        }
        EXPECT_TRUE(egales(image, uni(3, 3, 0xFF445566u)));
    }
}

// The history slots, written the quick way.
TEST_F(Bmp, RemplaceLeFichierSansResteProvisoire)
{
    ecrit_bmp(uni(4, 4, 0xFF000000u), chemin("~100.bmp"), TDurabilite::rapide);
    const TBitmap seconde = degrade(9, 2);
    ecrit_bmp(seconde, chemin("~100.bmp"), TDurabilite::rapide);
    TBitmap relue = uni(9, 2, 0);
    ASSERT_EQ(lit_bmp(relue, chemin("~100.bmp")), TLectureBmp::lue);
    EXPECT_TRUE(egales(relue, seconde));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 1);
}

// What a program stopped between the two renames leaves does not stay, and
// a folder that has the slot's name is never moved.
TEST_F(Bmp, RestesDUnArretEtDossierAuNomDuFichier)
{
    ecrit_bmp(uni(2, 2, 0xFF000000u), chemin("~100.bmp.old"));
    ecrit_bmp(degrade(5, 3), chemin("~100.bmp"), TDurabilite::rapide);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 1);

    fs::create_directory(chemin("~102.bmp"));
    EXPECT_THROW(ecrit_bmp(degrade(5, 3), chemin("~102.bmp"), TDurabilite::rapide), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(chemin("~102.bmp")));
    EXPECT_FALSE(fs::exists(chemin("~102.bmp.old")));
}

// A write that cannot be done reports the file and leaves the previous
// picture of the slot whole.
TEST_F(Bmp, EcritureImpossible)
{
    ecrit_bmp(degrade(3, 2), chemin("~101.bmp"), TDurabilite::rapide);
    const TOctets avant = lis("~101.bmp");
    fs::create_directory(chemin("~101.bmp.tmp"));  // blocks the temporary file
    try {
        ecrit_bmp(uni(3, 2, 0xFFFFFFFFu), chemin("~101.bmp"), TDurabilite::rapide);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier \"" + chemin("~101.bmp") + "\"");
    }
    EXPECT_EQ(lis("~101.bmp"), avant);

    EXPECT_THROW(ecrit_bmp(degrade(2, 2), chemin("absent/~102.bmp")), std::runtime_error);
}

// No file, or something that is not one, draws nothing and never blocks.
TEST_F(Bmp, PasDeFichierOrdinaire)
{
    ::alarm(20);
    ASSERT_EQ(::mkfifo(chemin("fifo.bmp").c_str(), 0644), 0);
    fs::create_directory(chemin("dossier.bmp"));
    fs::create_symlink("/dev/zero", chemin("zero.bmp"));
    for (const char* nom : {"absent.bmp", "absent/a.bmp", "fifo.bmp", "dossier.bmp", "zero.bmp"}) {
        SCOPED_TRACE(nom);
        TBitmap image = uni(2, 2, 0xFF445566u);
        EXPECT_EQ(lit_bmp(image, chemin(nom)), TLectureBmp::pas_de_fichier);
        EXPECT_TRUE(egales(image, uni(2, 2, 0xFF445566u)));
    }
    ::alarm(0);
}
