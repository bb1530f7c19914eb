// What a picture written over an existing name does to what lies there, for
// an ordinary user: protected files and whatever is not a regular file stay,
// links to a regular file are written through.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "canvas/bitmap.h"
#include "files/bmp.h"
#include "utilisateur_ordinaire.h"

namespace fs = std::filesystem;

namespace {

const std::string ancien = "ancien contenu";

void ecrit(const fs::path& p, const std::string& octets, fs::perms droits = fs::perms(0644))
{
    std::ofstream(p, std::ios::binary) << octets;
    fs::permissions(p, droits);
}

std::string lit(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void socket_en(const fs::path& p)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(s);
}

std::size_t entrees(const fs::path& dossier)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
}

bool est_bmp_neuf(const fs::path& p)
{
    const std::string o = lit(p);
    return o.size() == 54 + 12 * 2 && o.compare(0, 2, "BM") == 0;
}

class Remplacement : public ::testing::Test {
public:
    void SetUp() override
    {
        char modele[] = "/tmp/trazel-remplacement-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
        fs::permissions(racine_, fs::perms(0755));
        fs::create_directory(prog());
        fs::create_directory(ailleurs());
    }
    void TearDown() override { fs::remove_all(racine_); }

    fs::path prog() const { return racine_ / "prog"; }
    fs::path ailleurs() const { return racine_ / "ailleurs"; }
    fs::path nom() const { return prog() / "image.bmp"; }

    // Writes a 3 x 2 picture under the name as an ordinary user: "fait", or
    // the error's text.
    std::string sauve()
    {
        confie_a_l_utilisateur(racine_);
        ::alarm(20);  // a blocking open would hang the test: end it instead
        const std::string r = comme_utilisateur_ordinaire([&] {
            try {
                ecrit_bmp(TBitmap(3, 2), nom().string());
                return std::string("fait");
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
        });
        ::alarm(0);
        return r;
    }
    std::string refus() const { return "Impossible de créer le fichier \"" + nom().string() + "\""; }

    fs::path racine_;
};

}

TEST_F(Remplacement, FichierOrdinaire)
{
    EXPECT_EQ(sauve(), "fait");
    EXPECT_TRUE(est_bmp_neuf(nom()));

    // An existing file keeps its permissions.
    ecrit(nom(), ancien, fs::perms(0640));
    EXPECT_EQ(sauve(), "fait");
    EXPECT_TRUE(est_bmp_neuf(nom()));
    EXPECT_EQ(fs::status(nom()).permissions(), fs::perms(0640));
    EXPECT_EQ(entrees(prog()), 1u) << "nothing left beside it";
}

// A picture the user saves takes no fixed side name: files of the user's
// named like the program's temporary ones stay as they were.
TEST_F(Remplacement, FichiersVoisinsDeLUtilisateurIntacts)
{
    const fs::path tmp = prog() / "image.bmp.tmp", old = prog() / "image.bmp.old";
    ecrit(nom(), ancien);
    ecrit(tmp, "le sien");
    ecrit(old, "le sien aussi");
    ecrit_bmp(TBitmap(3, 2), nom().string(), TDurabilite::sur_disque);
    EXPECT_TRUE(est_bmp_neuf(nom()));
    EXPECT_EQ(lit(tmp), "le sien");
    EXPECT_EQ(lit(old), "le sien aussi");
    EXPECT_EQ(entrees(prog()), 3u) << "nothing left beside them";
}

// Read-only for its user in a folder the user may write: the platform's
// permissions hold, the file is not replaced.
TEST_F(Remplacement, FichierProtege)
{
    ecrit(nom(), ancien, fs::perms(0444));
    EXPECT_EQ(sauve(), refus());
    EXPECT_EQ(lit(nom()), ancien);
    EXPECT_EQ(fs::status(nom()).permissions(), fs::perms(0444));
    EXPECT_EQ(entrees(prog()), 1u);
}

TEST_F(Remplacement, LienVersUnFichierOrdinaireEcritATravers)
{
    struct Cas {
        const char* nom;
        std::function<void(const Remplacement&)> prepare;
    };
    const Cas cas[] = {
        {"lien absolu", [](const Remplacement& t) { fs::create_symlink(t.ailleurs() / "cible.bmp", t.nom()); }},
        {"liens relatifs en chaine",
         [](const Remplacement& t) {
             fs::create_symlink("lien2", t.nom());
             fs::create_symlink("../ailleurs/cible.bmp", t.prog() / "lien2");
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(prog());
        fs::remove_all(ailleurs());
        fs::create_directory(prog());
        fs::create_directory(ailleurs());
        ecrit(ailleurs() / "cible.bmp", ancien, fs::perms(0604));
        c.prepare(*this);
        const std::size_t liens = entrees(prog());

        EXPECT_EQ(sauve(), "fait");
        EXPECT_TRUE(fs::is_symlink(nom())) << "the link is kept";
        EXPECT_TRUE(est_bmp_neuf(ailleurs() / "cible.bmp"));
        EXPECT_EQ(fs::status(ailleurs() / "cible.bmp").permissions(), fs::perms(0604));
        EXPECT_EQ(entrees(ailleurs()), 1u) << "replaced in its own folder, nothing left there";
        EXPECT_EQ(entrees(prog()), liens);
    }
}

// Whatever is not a regular file, or a link to one that may be written,
// stays as it was and the picture is reported as not written.
TEST_F(Remplacement, AutresChosesLaisseesEnPlace)
{
    struct Cas {
        const char* nom;
        std::function<void(const Remplacement&)> prepare;
        std::function<bool(const Remplacement&)> intact;
    };
    const Cas cas[] = {
        {"lien vers un fichier protege",
         [](const Remplacement& t) {
             ecrit(t.ailleurs() / "cible.bmp", ancien, fs::perms(0444));
             fs::create_symlink(t.ailleurs() / "cible.bmp", t.nom());
         },
         [](const Remplacement& t) { return fs::is_symlink(t.nom()) && lit(t.ailleurs() / "cible.bmp") == ancien; }},
        {"lien vers /dev/null", [](const Remplacement& t) { fs::create_symlink("/dev/null", t.nom()); },
         [](const Remplacement& t) { return fs::read_symlink(t.nom()) == "/dev/null" && fs::is_character_file("/dev/null"); }},
        {"lien vers une FIFO",
         [](const Remplacement& t) {
             ASSERT_EQ(::mkfifo((t.ailleurs() / "fifo").c_str(), 0666), 0);
             fs::create_symlink(t.ailleurs() / "fifo", t.nom());
         },
         [](const Remplacement& t) { return fs::is_symlink(t.nom()) && fs::is_fifo(t.ailleurs() / "fifo"); }},
        {"lien vers un dossier", [](const Remplacement& t) { fs::create_symlink(t.ailleurs(), t.nom()); },
         [](const Remplacement& t) { return fs::is_symlink(t.nom()) && fs::is_empty(t.ailleurs()); }},
        {"lien vers rien", [](const Remplacement& t) { fs::create_symlink(t.ailleurs() / "absent.bmp", t.nom()); },
         [](const Remplacement& t) { return fs::is_symlink(t.nom()) && fs::is_empty(t.ailleurs()); }},
        {"lien vers une socket",
         [](const Remplacement& t) {
             socket_en(t.ailleurs() / "s");
             fs::create_symlink(t.ailleurs() / "s", t.nom());
         },
         [](const Remplacement& t) { return fs::is_symlink(t.nom()) && fs::is_socket(t.ailleurs() / "s"); }},
        {"FIFO", [](const Remplacement& t) { ASSERT_EQ(::mkfifo(t.nom().c_str(), 0666), 0); },
         [](const Remplacement& t) { return fs::is_fifo(t.nom()); }},
        {"socket", [](const Remplacement& t) { socket_en(t.nom()); },
         [](const Remplacement& t) { return fs::is_socket(t.nom()); }},
        {"dossier", [](const Remplacement& t) { fs::create_directory(t.nom()); },
         [](const Remplacement& t) { return fs::is_directory(t.nom()) && fs::is_empty(t.nom()); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(prog());
        fs::remove_all(ailleurs());
        fs::create_directory(prog());
        fs::create_directory(ailleurs());
        c.prepare(*this);
        EXPECT_EQ(sauve(), refus());
        EXPECT_TRUE(c.intact(*this));
        EXPECT_EQ(entrees(prog()), 1u) << "nothing left beside it";
    }
}
