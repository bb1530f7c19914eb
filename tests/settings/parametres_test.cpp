// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/parametres.h"
#include "dossier_temporaire.h"
#include "../files/utilisateur_ordinaire.h"

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A value may hold any byte: a directory with a CR or a Ctrl-Z in its name,
// a NUL typed somewhere, a line end pasted in. Written and read back,
// each value is the same, in whichever line, and the other lines, the
// user's notes included, stay where they were.
TEST(ParametresLignes, OctetsDeFinDeLigneDansUneValeur)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    using namespace std::string_literals;
    const std::string valeurs[] = {
        "/home/moi/a\rb/",
        "/home/moi/\r/",
        "\r",
        "fin\r",
        "/tmp/\x1a/",
        "\x1a",
        "nul\0au milieu"s,
        "\0r"s,
        "\0"s,
        "\n/debut/",
        "\r\n\r\n",
    };
    Lignes notes;
    for (int n = 1; n <= max_parametre; ++n)
        notes.push_back(n > 7 ? "note " + std::to_string(n) : std::string());
    for (const std::string& v : valeurs) {
        for (const int n : {1, 6, 7}) {
            SCOPED_TRACE(::testing::PrintToString(v) + " en ligne " + std::to_string(n));
            ecrit_octets(fichier, assemble_lignes(notes));
            ASSERT_EQ(ecrire_parametres({{n, v}, {n == 6 ? 7 : 6, "/suivante/"}}, fichier), TEcritureParametre::faite);
            EXPECT_EQ(lire_parametre(fichier, n), v);
            const Lignes lues = lire_parametres(fichier);
            ASSERT_EQ(lues.size(), static_cast<std::size_t>(max_parametre));
            for (int k = 1; k <= max_parametre; ++k)
                EXPECT_EQ(lues[k - 1], k == n ? v : k == (n == 6 ? 7 : 6) ? "/suivante/" : notes[k - 1]) << k;
            // Another value written later keeps this one as it is.
            ASSERT_EQ(ecrire_parametre("10", fichier, n == 1 ? 2 : 1), TEcritureParametre::faite);
            EXPECT_EQ(lire_parametre(fichier, n), v);
            EXPECT_EQ(lire_parametre(fichier, 20), "note 20");
        }
    }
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

TEST(ParametresBornes, LignesLonguesCoupeesEntreDeuxCaracteres)
{
    constexpr std::size_t L = longueur_max_parametre;
    const std::string a_moins_2(L - 2, 'a'), a_moins_1(L - 1, 'a'), a_borne(L, 'a');
    struct Cas {
        const char* nom;
        std::string ligne;
        std::string gardee;
        bool entier;
    };
    const Cas cas[] = {
        {"juste a la limite", a_borne, a_borne, true},
        {"un octet de trop", a_borne + "b", a_borne, false},
        {"tres longue", std::string(100000, 'x'), std::string(L, 'x'), false},
        {"caractere de deux octets a cheval", a_moins_1 + "\xC3\xA9" "b", a_moins_1 + "\xC3\xA9", false},
        {"caractere de trois octets a cheval", a_moins_2 + "\xE2\x82\xAC" "b", a_moins_2 + "\xE2\x82\xAC", false},
        {"caractere de quatre octets a cheval", a_moins_2 + "\xF0\x9F\x8E\xA8" "b", a_moins_2 + "\xF0\x9F\x8E\xA8", false},
        {"code page mono-octet", a_moins_1 + "\xE9\xE9", a_moins_1 + "\xE9", false},
        {"suite d'octets de continuation", a_moins_1 + "\xC3" + std::string(10, '\x80'), a_moins_1 + "\xC3\x80\x80\x80", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TDecoupage d = decoupe_parametres("1\r\n" + c.ligne + "\r\n3\r\n", max_parametre, false);
        ASSERT_EQ(d.lignes.size(), 3u);
        EXPECT_EQ(d.lignes[1], c.gardee);
        EXPECT_EQ(d.lignes[2], "3") << "the next line starts after the cut one";
        EXPECT_EQ(d.entier, c.entier);
    }
}

// Whether the lines kept could all be read whole, when the file goes on past
// what was read.
TEST(ParametresBornes, TexteInterrompuParLaBorne)
{
    struct Cas {
        const char* nom;
        std::string contenu;
        bool entier;
    };
    Lignes vingt_et_une(21, "v");
    const Cas cas[] = {
        {"vingt lignes entieres", assemble_lignes(vingt_et_une), true},
        {"vingtieme ligne sans fin", vingt_lignes({}).substr(0, 38) + "x", false},
        {"arret a Ctrl-Z", "a\r\nb\x1a", true},
        {"cinq lignes seulement", "1\r\n2\r\n3\r\n4\r\n5\r\n", false},
        {"ligne en cours", "1\r\n2\r\nabc", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(decoupe_parametres(c.contenu, max_parametre, true).entier, c.entier);
        EXPECT_TRUE(decoupe_parametres(c.contenu, max_parametre, false).entier) << "the whole file was read";
    }
}

// Whatever lies in place of the file never holds the program and is never
// replaced; a file past the size bound is read in part and saved over never.
TEST(ParametresBornes, FichiersHostiles)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";
    ::alarm(20);  // a blocking open would hang the test: end it instead

    ASSERT_EQ(::mkfifo(fichier.c_str(), 0644), 0);
    EXPECT_EQ(lire_parametre(fichier, 1), "");
    EXPECT_TRUE(lire_parametres(fichier).empty());
    EXPECT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::echouee);
    struct stat st {};
    ASSERT_EQ(::lstat(fichier.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::filesystem::remove(fichier);

    std::filesystem::create_symlink("/dev/zero", fichier);
    EXPECT_TRUE(lire_parametres(fichier).empty());
    EXPECT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::echouee);
    EXPECT_TRUE(std::filesystem::is_symlink(fichier));
    std::filesystem::remove(fichier);

    // A line 1 of 100 MB (a sparse file: NUL bytes): the bound of them is read.
    ecrit_octets(fichier, "");
    std::filesystem::resize_file(fichier, 100u << 20);
    const Lignes lues = lire_parametres(fichier);
    ASSERT_EQ(lues.size(), 1u);
    EXPECT_EQ(lues[0].size(), longueur_max_parametre);
    EXPECT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::echouee);
    EXPECT_EQ(std::filesystem::file_size(fichier), 100u << 20) << "left as it was";
    ::alarm(0);
}

TEST(ParametresBornes, SauvegardeRefuseeQuandUneLigneGardeeSeraitRaccourcie)
{
    DossierTemporaire dossier;
    const std::string fichier = dossier / "trazel.prm";

    Lignes lignes(max_parametre, "v");
    lignes[11] = std::string(longueur_max_parametre + 904, 'L');
    const std::string longue = assemble_lignes(lignes);
    ecrit_octets(fichier, longue);
    EXPECT_EQ(lire_parametre(fichier, 12), std::string(longueur_max_parametre, 'L'));
    EXPECT_EQ(lire_parametre(fichier, 13), "v");
    EXPECT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::echouee);
    EXPECT_EQ(lit_octets(fichier), longue);

    // Twenty short lines, then more than the bound of anything: lines past
    // the 20th are dropped on a save, as always.
    Lignes courtes(max_parametre, "c");
    ecrit_octets(fichier, assemble_lignes(courtes) + std::string(taille_max_parametres * 2, 'z'));
    ASSERT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::faite);
    courtes[0] = "x";
    EXPECT_EQ(lit_octets(fichier), assemble_lignes(courtes));

    // Many long lines: the bound falls inside line 16.
    Lignes pleines(max_parametre, std::string(4000, 'p'));
    const std::string grand = assemble_lignes(pleines);
    ecrit_octets(fichier, grand);
    const Lignes lues = lire_parametres(fichier);
    ASSERT_EQ(lues.size(), 17u);
    EXPECT_EQ(lues[15], pleines[15]);
    EXPECT_EQ(lues[16].size(), taille_max_parametres - 16 * 4002);
    EXPECT_EQ(ecrire_parametre("x", fichier, 1), TEcritureParametre::echouee);
    EXPECT_EQ(lit_octets(fichier), grand);
}

// For an ordinary user: a protected file stays as it was, a link to a
// regular file is written through, a link to anything else is left alone;
// none of it is reported.
TEST(ParametresProteges, FichierProtegeEtLiens)
{
    namespace fs = std::filesystem;
    const std::string ancien = assemble_lignes({"1", "2", "3"});
    struct Cas {
        const char* nom;
        std::function<void(const DossierTemporaire&)> prepare;
        TEcritureParametre attendu;
        std::function<bool(const DossierTemporaire&)> verifie;
    };
    auto fichier = [](const DossierTemporaire& d) { return d / "prog/trazel.prm"; };
    auto cible = [](const DossierTemporaire& d) { return d / "ailleurs/cible.prm"; };
    const Cas cas[] = {
        {"fichier protege",
         [&](const DossierTemporaire& d) {
             ecrit_octets(fichier(d), ancien);
             fs::permissions(fichier(d), fs::perms(0444));
         },
         TEcritureParametre::echouee, [&](const DossierTemporaire& d) { return lit_octets(fichier(d)) == ancien; }},
        {"lien vers un fichier ordinaire",
         [&](const DossierTemporaire& d) {
             ecrit_octets(cible(d), ancien);
             fs::create_symlink("../ailleurs/cible.prm", fichier(d));
         },
         TEcritureParametre::faite,
         [&](const DossierTemporaire& d) {
             return fs::is_symlink(fichier(d)) && lit_octets(cible(d)) == vingt_lignes({"x", "2", "3"})
                 && std::distance(fs::directory_iterator(d / "ailleurs"), {}) == 1;
         }},
        {"lien vers un fichier protege",
         [&](const DossierTemporaire& d) {
             ecrit_octets(cible(d), ancien);
             fs::permissions(cible(d), fs::perms(0444));
             fs::create_symlink(cible(d), fichier(d));
         },
         TEcritureParametre::echouee, [&](const DossierTemporaire& d) { return lit_octets(cible(d)) == ancien; }},
        {"lien vers /dev/null", [&](const DossierTemporaire& d) { fs::create_symlink("/dev/null", fichier(d)); },
         TEcritureParametre::echouee,
         [&](const DossierTemporaire& d) { return fs::read_symlink(fichier(d)) == "/dev/null"; }},
        {"lien vers rien", [&](const DossierTemporaire& d) { fs::create_symlink(cible(d), fichier(d)); },
         TEcritureParametre::echouee,
         [&](const DossierTemporaire& d) { return fs::is_symlink(fichier(d)) && !fs::exists(cible(d)); }},
        {"lien vers un dossier", [&](const DossierTemporaire& d) { fs::create_symlink(d / "ailleurs", fichier(d)); },
         TEcritureParametre::echouee,
         [&](const DossierTemporaire& d) { return fs::is_symlink(fichier(d)) && fs::is_empty(d / "ailleurs"); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire d;
        fs::create_directory(d / "prog");
        fs::create_directory(d / "ailleurs");
        c.prepare(d);
        confie_a_l_utilisateur(d.chemin());
        const std::string r = comme_utilisateur_ordinaire([&] {
            return std::to_string(static_cast<int>(ecrire_parametre("x", fichier(d), 1)));
        });
        EXPECT_EQ(r, std::to_string(static_cast<int>(c.attendu)));
        EXPECT_TRUE(c.verifie(d));
        EXPECT_EQ(std::distance(fs::directory_iterator(d / "prog"), {}), 1) << "nothing left beside it";
    }
}

TEST(ParametresCodage, Windows1252PourUnFichierQuiNEstPasEnUtf8)
{
    struct Cas {
        const char* octets;
        bool utf8;
        const char* lu;  // UTF-8 of the text read as Windows-1252
    };
    const Cas cas[] = {
        {"image.bmp", true, "image.bmp"},
        {"\xC3\xA9t\xC3\xA9", true, "\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9"},
        {"\xE9t\xE9", false, "\xC3\xA9t\xC3\xA9"},
        {"\x80 \x9C\x92", false, "\xE2\x82\xAC \xC5\x93\xE2\x80\x99"},  // euro, oe, right quote
        {"\x81\x8D\x8F\x90\x9D", false, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\x8A\x8C\x8E\x9A\x9E\x9F", false, "\xC5\xA0\xC5\x92\xC5\xBD\xC5\xA1\xC5\xBE\xC5\xB8"},
        {"\xA0\xFF", false, "\xC2\xA0\xC3\xBF"},
        {"\xC0\xAF", false, "\xC3\x80\xC2\xAF"},                   // overlong "/"
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},   // a surrogate
        {"\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // past U+10FFFF
        {"\xE2\x82", false, "\xC3\xA2\xE2\x80\x9A"},               // cut short
        {"\xF0\x9F\x8E\xA8", true, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.octets);
        EXPECT_EQ(est_utf8(c.octets), c.utf8);
        if (c.lu) {
            EXPECT_EQ(windows_1252_vers_utf8(c.octets), c.lu);
        }
    }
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
