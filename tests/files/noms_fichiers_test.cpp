// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/noms_fichiers.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder holding the named entries: plain files, except names
// ending in "/" (directories), "@" (a dangling link) and "|" (a FIFO).
class Dossier : public ::testing::Test {
protected:
    void SetUp() override
    {
        char modele[] = "/tmp/trazel-noms-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
    }
    void TearDown() override { fs::remove_all(racine_); }

    void remplit(const std::vector<std::string>& entrees)
    {
        for (std::string e : entrees) {
            const char genre = e.back();
            if (genre == '/') {
                fs::create_directory(racine_ / e.substr(0, e.size() - 1));
            } else if (genre == '@') {
                fs::create_symlink(racine_ / "nulle-part", racine_ / e.substr(0, e.size() - 1));
            } else if (genre == '|') {
                ASSERT_EQ(::mkfifo((racine_ / e.substr(0, e.size() - 1)).c_str(), 0600), 0);
            } else {
                std::ofstream(racine_ / e) << "x";
            }
        }
    }
    // As the window passes it: the folder with its trailing separator.
    std::string repertoire() const { return racine_.string() + "/"; }
    std::string chemin(const std::string& nom) const { return (racine_ / nom).string(); }

    fs::path racine_;
};

struct CasUnique {
    const char* nom_du_cas;
    std::vector<std::string> presents;
    const char* nom;
    const char* propose;
};

class NomFichierUnique : public Dossier, public ::testing::WithParamInterface<CasUnique> {};

TEST_P(NomFichierUnique, PremierNomAbsent)
{
    const CasUnique& c = GetParam();
    remplit(c.presents);
    EXPECT_EQ(cherche_nom_libre(repertoire(), c.nom), c.propose);
}

INSTANTIATE_TEST_SUITE_P(
    Dossiers, NomFichierUnique,
    ::testing::Values(
        CasUnique{"Absent", {}, "image.bmp", "image.bmp"},
        CasUnique{"DeuxPris", {"image.bmp", "image_1.bmp"}, "image.bmp", "image_2.bmp"},
        CasUnique{"Trou", {"image.bmp", "image_2.bmp"}, "image.bmp", "image_1.bmp"},
        CasUnique{"SansExtension", {"artiste.bmp"}, "artiste", "artiste"},
        CasUnique{"SansExtensionPris", {"artiste"}, "artiste", "artiste_1"},
        CasUnique{"DernierPoint", {"image.bmp(1).bmp"}, "image.bmp(1).bmp", "image.bmp(1)_1.bmp"},
        CasUnique{"RepertoireDuMemeNom", {"image.bmp/", "image_1.bmp/"}, "image.bmp", "image_2.bmp"},
        CasUnique{"LienSansCible", {"image.bmp@"}, "image.bmp", "image_1.bmp"},
        CasUnique{"Tube", {"image.bmp|"}, "image.bmp", "image_1.bmp"},
        CasUnique{"PointSeul", {}, ".", "_1."},
        CasUnique{"Vide", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.nom_du_cas); });

TEST_F(Dossier, RepertoireDisparuProposeLeNomLuiMeme)
{
    EXPECT_EQ(cherche_nom_libre(chemin("absent/"), "image.bmp"), "image.bmp");
}

struct CasNumerote {
    const char* nom_du_cas;
    std::vector<std::string> presents;
    const char* nom;
    const char* attendu;
    int numero;
};

class NomFichierNumerote : public Dossier, public ::testing::WithParamInterface<CasNumerote> {};

TEST_P(NomFichierNumerote, PremierNumeroLibre)
{
    const CasNumerote& c = GetParam();
    remplit(c.presents);
    int numero = -1;
    // Built as the quick save builds it, with the doubled separator.
    EXPECT_EQ(nom_fichier_numerote(repertoire() + "/" + c.nom, numero), repertoire() + "/" + c.attendu);
    EXPECT_EQ(numero, c.numero);
}

INSTANTIATE_TEST_SUITE_P(
    Dossiers, NomFichierNumerote,
    ::testing::Values(
        CasNumerote{"Vide", {}, "artiste.bmp", "artiste(1).bmp", 1},
        CasNumerote{"DeuxPris", {"artiste(1).bmp", "artiste(2).bmp"}, "artiste.bmp", "artiste(3).bmp", 3},
        CasNumerote{"Trou", {"artiste(1).bmp", "artiste(3).bmp"}, "artiste.bmp", "artiste(2).bmp", 2},
        CasNumerote{"NomParDefaut", {"image.bmp(1).bmp"}, "image.bmp.bmp", "image.bmp(2).bmp", 2},
        CasNumerote{"AutreExtensionNeComptePas", {"artiste(1).png", "artiste(1)"}, "artiste.bmp", "artiste(1).bmp", 1},
        CasNumerote{"RepertoireDuMemeNom", {"artiste(1).bmp/"}, "artiste.bmp", "artiste(2).bmp", 2},
        CasNumerote{"LienEtTube", {"artiste(1).bmp@", "artiste(2).bmp|"}, "artiste.bmp", "artiste(3).bmp", 3},
        CasNumerote{"SansExtension", {"x(1)"}, "x", "x(2)", 2}),
    [](const auto& info) { return std::string(info.param.nom_du_cas); });

// A dot in a folder's name is not the extension.
TEST_F(Dossier, PointDansUnRepertoire)
{
    fs::create_directory(racine_ / "a.b");
    int numero = 0;
    EXPECT_EQ(nom_fichier_numerote(chemin("a.b/sans"), numero), chemin("a.b/sans(1)"));
}

TEST(NomGenerique, SeparateursEtPointsRemplaces)
{
    struct TCas {
        std::string nom, sur;
    };
    for (const TCas& c : {TCas{"artiste", "artiste"}, TCas{"image.bmp", "image.bmp"}, TCas{"../x", ".._x"},
                          TCas{"/etc/passwd", "_etc_passwd"}, TCas{"a/b/", "a_b_"}, TCas{".", "_"},
                          TCas{"..", "__"}, TCas{"...", "..."}, TCas{".cache", ".cache"},
                          TCas{std::string("a\0b", 3), "a_b"}, TCas{"été à", "été à"}, TCas{"", ""}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(nom_generique_sur(c.nom), c.sur);
    }
}

// Whatever the generic name, the numbered quick-save path stays in its folder.
TEST_F(Dossier, NomGeneriqueResteDansLeDossier)
{
    for (const char* nom : {"..", ".", "../../x", "/tmp/y", ""}) {
        SCOPED_TRACE(nom);
        int numero = 0;
        const std::string p = nom_fichier_numerote(repertoire() + "/" + nom_generique_sur(nom) + ".bmp", numero);
        const fs::path normal = fs::path(p).lexically_normal();
        EXPECT_EQ(normal.parent_path(), racine_);
        EXPECT_NE(normal.filename(), "..");
    }
}

}  // namespace
