#include "settings/parametres.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Lignes = std::vector<std::string>;

std::string vingt_lignes(Lignes debut)
{
    debut.resize(max_parametre);
    return assemble_lignes(debut);
}

TEST(ParametresLignes, DecoupageDuContenu)
{
    struct Cas {
        const char* nom;
        std::string contenu;
        Lignes attendues;
    };
    const Cas cas[] = {
        {"CR LF", "10\r\n0\r\n", {"10", "0"}},
        {"CR seul", "10\r0", {"10", "0"}},
        {"derniere ligne sans fin", "a\r\nb", {"a", "b"}},
        {"LF seul reste dans la ligne", "10\n0\r\n3", {"10\n0", "3"}},
        {"LF apres le LF de fin", "a\r\n\nb", {"a", "\nb"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"lignes vides", "\r\n\r\n", {"", ""}},
        {"Ctrl-Z termine le fichier", "a\r\nb\x1a" "c\r\nd\r\n", {"a", "b"}},
        {"Ctrl-Z en tete de ligne", "a\r\n\x1a" "b\r\n", {"a"}},
        {"fichier vide", "", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(decoupe_lignes(c.contenu, max_parametre), c.attendues);
    }
    EXPECT_EQ(decoupe_lignes("a\rb\rc\rd", 2), (Lignes{"a", "b"}));
}

TEST(ParametresLignes, LectureDUneLigne)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    EXPECT_EQ(lire_parametre(fichier, 1), "");
    EXPECT_EQ(lire_parametre_defaut(fichier, 1, "10"), "10");

    ecrit_octets(fichier, "12\r\n\r\n3\x1a" "4\r\n");
    EXPECT_EQ(lire_parametre(fichier, 1), "12");
    EXPECT_EQ(lire_parametre(fichier, 2), "");
    EXPECT_EQ(lire_parametre(fichier, 3), "3");
    EXPECT_EQ(lire_parametre(fichier, 4), "") << "after Ctrl-Z nothing is read";
    EXPECT_EQ(lire_parametre(fichier, 0), "");
    EXPECT_EQ(lire_parametre_defaut(fichier, 1, "10"), "12");
    EXPECT_EQ(lire_parametre_defaut(fichier, 2, "0"), "0");
    EXPECT_EQ(lire_parametre_defaut(fichier, 5, "4227327"), "4227327");
}

TEST(ParametresLignes, EcritureDansUnNouveauFichier)
{
    DossierTemporaire dossier;
    // The program's own path ends with '/', so the name holds a doubled one.
    const std::string fichier = dossier.chemin() + "/" + "/trazel.prm";
    EXPECT_EQ(ecrire_parametre("image.bmp", fichier, 7), TEcritureParametre::faite);
    EXPECT_EQ(lit_octets(dossier / "trazel.prm"), vingt_lignes({"", "", "", "", "", "", "image.bmp"}));

    // Seven writes in turn, as a save does, keep each other's lines.
    const Lignes valeurs = {"10", "-1", "4", "true", "4227327", "/home/moi/", "image.bmp"};
    for (int n = 1; n <= 7; ++n)
        ASSERT_EQ(ecrire_parametre(valeurs[n - 1], fichier, n), TEcritureParametre::faite);
    EXPECT_EQ(lit_octets(fichier), vingt_lignes(valeurs));
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(lire_parametre(fichier, n), valeurs[n - 1]);
}

TEST(ParametresLignes, EcritureGardeLesLignesHuitAVingt)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    Lignes anciennes;
    for (int i = 1; i <= 23; ++i)
        anciennes.push_back("ligne " + std::to_string(i));
    // Lone LFs and a file without a final line end are read the same way on rewrite.
    anciennes[9] = "a\nb";
    std::string octets = assemble_lignes(anciennes);
    octets.resize(octets.size() - 2);
    ecrit_octets(fichier, octets);

    ASSERT_EQ(ecrire_parametre("5", fichier, 1), TEcritureParametre::faite);
    Lignes attendues(anciennes.begin(), anciennes.begin() + max_parametre);
    attendues[0] = "5";
    EXPECT_EQ(lit_octets(fichier), assemble_lignes(attendues)) << "lines past the 20th are dropped";

    // A short file is completed with empty lines.
    ecrit_octets(fichier, "1\r\n2\r\n3");
    ASSERT_EQ(ecrire_parametre("x", fichier, 5), TEcritureParametre::faite);
    EXPECT_EQ(lit_octets(fichier), vingt_lignes({"1", "2", "3", "", "x"}));

    // Ctrl-Z ends what is kept.
    ecrit_octets(fichier, "1\r\n2\x1a" "3\r\n4\r\n");
    ASSERT_EQ(ecrire_parametre("x", fichier, 3), TEcritureParametre::faite);
    EXPECT_EQ(lit_octets(fichier), vingt_lignes({"1", "2", "x"}));
}

TEST(ParametresLignes, EcritureRefuseeLaisseLeFichier)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    const std::string octets = "1\r\n2\r\n";
    ecrit_octets(fichier, octets);
    EXPECT_EQ(ecrire_parametre("x", fichier, max_parametre + 1), TEcritureParametre::ligne_hors_limite);
    EXPECT_EQ(lit_octets(fichier), octets);
    EXPECT_EQ(message_max_parametre(), " max_parametre = 20\n augmenter ce nombre dans le source...");

    ASSERT_EQ(ecrire_parametre("x", fichier, max_parametre), TEcritureParametre::faite);
    EXPECT_EQ(lire_parametre(fichier, max_parametre), "x");
}

TEST(ParametresLignes, EchecsDuSystemeDeFichiers)
{
    DossierTemporaire dossier;
    // No directory to write into: nothing is created.
    const std::string sans_dossier = dossier / "absent/trazel.prm";
    EXPECT_EQ(ecrire_parametre("x", sans_dossier, 1), TEcritureParametre::echouee);
    EXPECT_FALSE(std::filesystem::exists(dossier / "absent"));

    // A file that cannot be read is neither read nor replaced.
    const std::string illisible = dossier / "trazel.prm";
    std::filesystem::create_directory(illisible);
    EXPECT_EQ(lire_parametre(illisible, 1), "");
    EXPECT_EQ(ecrire_parametre("x", illisible, 1), TEcritureParametre::echouee);
    EXPECT_TRUE(std::filesystem::is_directory(illisible));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin()), {}), 1)
        << "no temporary file is left behind";
}

TEST(ParametresLignes, RemplacementGardeLesDroitsSansResidu)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    ecrit_octets(fichier, "1\r\n");
    ::chmod(fichier.c_str(), 0640);
    for (int n = 1; n <= 7; ++n)
        ASSERT_EQ(ecrire_parametre("v", fichier, n), TEcritureParametre::faite);
    struct stat st {};
    ASSERT_EQ(::stat(fichier.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin()), {}), 1);
}

TEST(ParametresLignes, TexteEtBooleen)
{
    EXPECT_EQ(bool_vers_texte(true), "true");
    EXPECT_EQ(bool_vers_texte(false), "false");
    EXPECT_TRUE(texte_vers_bool("true"));
    for (const char* texte : {"True", "TRUE", "false", "0", "1", "", " true", "true "})
        EXPECT_FALSE(texte_vers_bool(texte)) << '"' << texte << '"';
}

} // namespace
