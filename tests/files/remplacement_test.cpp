// SPDX-License-Identifier: GPL-3.0-or-later
// What a file written over an existing name does to what lies there, for an
// ordinary user and in both ways of writing: protected files and whatever is
// not a regular file stay, links to a regular file are written through and
// nothing beside their target is touched, a writable file in a folder the
// user may not write is rewritten in place, also on a nearly full disk;
// owner, group, access control lists, extended attributes and hard links are
// kept; leftovers of killed writes go, and only those. And new files that
// take the first free name of a series, even when another program races for
// it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>

#include "canvas/bitmap.h"
#include "files/acces_fichier.h"
#include "files/anneau_histo.h"
#include "files/bmp.h"
#include "utilisateur_ordinaire.h"

namespace fs = std::filesystem;

namespace {

const std::string ancien = "ancien contenu";
const std::string nouveau = "nouveau contenu, plus long que l'ancien";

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

ino_t inode(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

const char* texte(TRemplacement r)
{
    switch (r) {
    case TRemplacement::fait:
        return "fait";
    case TRemplacement::protege:
        return "protege";
    case TRemplacement::pas_ordinaire:
        return "pas_ordinaire";
    case TRemplacement::echec:
        return "echec";
    }
    return "?";
}

const char* texte(TDurabilite d)
{
    return d == TDurabilite::rapide ? "rapide" : "sur disque";
}

class Remplacement : public ::testing::Test {
public:
    void SetUp() override
    {
        char modele[] = "/tmp/trazel-remplacement-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
        fs::permissions(racine_, fs::perms(0755));
        vide();
    }
    void TearDown() override
    {
        for (const fs::path& d : {prog(), ailleurs()})
            if (fs::exists(d))
                fs::permissions(d, fs::perms(0755));
        fs::remove_all(racine_);
    }

    void vide()
    {
        for (const fs::path& d : {prog(), ailleurs()}) {
            if (fs::exists(d))
                fs::permissions(d, fs::perms(0755));
            fs::remove_all(d);
            fs::create_directory(d);
        }
    }

    fs::path prog() const { return racine_ / "prog"; }
    fs::path ailleurs() const { return racine_ / "ailleurs"; }
    fs::path nom() const { return prog() / "image.bmp"; }
    fs::path cible() const { return ailleurs() / "cible.bmp"; }

    // Runs as an ordinary user, in folders handed over to that user first;
    // `juste_avant` runs once they are.
    std::string comme_utilisateur(const std::function<std::string()>& action,
                                  const std::function<void()>& juste_avant = {}, const std::vector<gid_t>& groupes = {})
    {
        confie_a_l_utilisateur(racine_);
        if (juste_avant)
            juste_avant();
        ::alarm(20);  // a blocking open would hang the test: end it instead
        const std::string r = comme_utilisateur_ordinaire(action, groupes);
        ::alarm(0);
        return r;
    }

    // Writes `nouveau` under the name, as an ordinary user.
    std::string remplace(const fs::path& p, TDurabilite d, const std::function<void()>& juste_avant = {},
                         const std::vector<gid_t>& groupes = {})
    {
        return comme_utilisateur(
            [&] {
                return std::string(texte(remplace_fichier(
                    p.string(), [](int fd) { return ecrit_tout(fd, nouveau.data(), nouveau.size()); }, d)));
            },
            juste_avant, groupes);
    }

    fs::path racine_;
};

// One table for every kind of thing the name may lead to, run in both ways.
TEST_F(Remplacement, SelonCeQueLeNomDesigne)
{
    using T = Remplacement;
    const std::string long_nom(255 - 4, 'n');  // 255 bytes with ".bmp"
    struct Cas {
        const char* nom;
        std::function<void(T&)> prepare;
        const char* attendu;
        std::function<void(T&)> verifie;
        std::function<fs::path(const T&)> chemin = [](const T& t) { return t.nom(); };
        bool en_place = false;  // the same file, emptied and written
        // Once the folders are the user's, just before the write.
        std::function<void(T&)> juste_avant = {};
        bool root_seulement = false;  // another user's files, which only root can make
    };
    // The target of a link with files of the user's beside it, named as a
    // quick write's side files would be.
    const auto cible_et_leurres = [](T& t, fs::perms droits) {
        ecrit(t.cible(), ancien, droits);
        ecrit(t.ailleurs() / "cible.bmp.tmp", "le sien");
        ecrit(t.ailleurs() / "cible.bmp.old", "le sien aussi");
    };
    const auto ecrit_a_travers = [](T& t) {
        EXPECT_TRUE(fs::is_symlink(t.nom())) << "the link is kept";
        EXPECT_EQ(lit(t.cible()), nouveau);
        EXPECT_EQ(fs::status(t.cible()).permissions(), fs::perms(0604));
        EXPECT_EQ(lit(t.ailleurs() / "cible.bmp.tmp"), "le sien");
        EXPECT_EQ(lit(t.ailleurs() / "cible.bmp.old"), "le sien aussi");
        EXPECT_EQ(entrees(t.ailleurs()), 3u) << "replaced in its own folder, nothing left there";
    };
    const Cas cas[] = {
        {"absent", [](T&) {}, "fait", [](T& t) { EXPECT_EQ(lit(t.nom()), nouveau); }},
        {"fichier ordinaire, droits gardes", [](T& t) { ecrit(t.nom(), ancien, fs::perms(0640)); }, "fait",
         [](T& t) {
             EXPECT_EQ(lit(t.nom()), nouveau);
             EXPECT_EQ(fs::status(t.nom()).permissions(), fs::perms(0640));
         }},
        {"fichier protege", [](T& t) { ecrit(t.nom(), ancien, fs::perms(0444)); }, "protege",
         [](T& t) {
             EXPECT_EQ(lit(t.nom()), ancien);
             EXPECT_EQ(fs::status(t.nom()).permissions(), fs::perms(0444));
         }},
        {"nom de 255 octets", [&](T& t) { ecrit(t.prog() / (long_nom + ".bmp"), ancien); }, "fait",
         [&](T& t) { EXPECT_EQ(lit(t.prog() / (long_nom + ".bmp")), nouveau); },
         [&](const T& t) { return t.prog() / (long_nom + ".bmp"); }},
        {"nom de 255 octets absent", [](T&) {}, "fait",
         [&](T& t) { EXPECT_EQ(lit(t.prog() / (long_nom + ".bmp")), nouveau); },
         [&](const T& t) { return t.prog() / (long_nom + ".bmp"); }},
        {"lien absolu vers un fichier ordinaire",
         [&](T& t) {
             cible_et_leurres(t, fs::perms(0604));
             fs::create_symlink(t.cible(), t.nom());
         },
         "fait", ecrit_a_travers},
        {"liens relatifs en chaine",
         [&](T& t) {
             cible_et_leurres(t, fs::perms(0604));
             fs::create_symlink("lien2", t.nom());
             fs::create_symlink("../ailleurs/cible.bmp", t.prog() / "lien2");
         },
         "fait", ecrit_a_travers},
        {"lien vers un fichier protege",
         [&](T& t) {
             cible_et_leurres(t, fs::perms(0444));
             fs::create_symlink(t.cible(), t.nom());
         },
         "protege",
         [](T& t) {
             EXPECT_TRUE(fs::is_symlink(t.nom()));
             EXPECT_EQ(lit(t.cible()), ancien);
             EXPECT_EQ(entrees(t.ailleurs()), 3u);
         }},
        {"fichier inscriptible dans un dossier en lecture seule",
         [](T& t) {
             ecrit(t.nom(), ancien + ancien + ancien + ancien, fs::perms(0600));  // longer: emptied first
             ecrit(t.prog() / "voisin", "le sien");
             fs::permissions(t.prog(), fs::perms(0555));
         },
         "fait",
         [](T& t) {
             EXPECT_EQ(lit(t.nom()), nouveau);
             EXPECT_EQ(fs::status(t.nom()).permissions(), fs::perms(0600));
         },
         [](const T& t) { return t.nom(); }, true},
        {"lien vers un fichier inscriptible d'un dossier en lecture seule",
         [&](T& t) {
             cible_et_leurres(t, fs::perms(0604));
             fs::permissions(t.ailleurs(), fs::perms(0555));
             fs::create_symlink(t.cible(), t.nom());
         },
         "fait", ecrit_a_travers, [](const T& t) { return t.nom(); }, true},
        {"fichier inscriptible d'un autre dans un dossier collant",
         [](T& t) {
             ecrit(t.nom(), ancien + ancien, fs::perms(0666));
             fs::permissions(t.prog(), fs::perms(01777));
         },
         "fait", [](T& t) { EXPECT_EQ(lit(t.nom()), nouveau); }, [](const T& t) { return t.nom(); }, true,
         [](T& t) {
             ASSERT_EQ(::lchown(t.prog().c_str(), 0, 0), 0);
             ASSERT_EQ(::lchown(t.nom().c_str(), 0, 0), 0);
         },
         true},
        // A drop box: the folder cannot be opened to be flushed.
        {"dossier en ecriture seule", [](T& t) { ecrit(t.nom(), ancien, fs::perms(0640)); }, "fait",
         [](T& t) {
             fs::permissions(t.prog(), fs::perms(0755));
             EXPECT_EQ(lit(t.nom()), nouveau);
             EXPECT_EQ(fs::status(t.nom()).permissions(), fs::perms(0640));
         },
         [](const T& t) { return t.nom(); }, false, [](T& t) { fs::permissions(t.prog(), fs::perms(0333)); }},
        {"fichier absent d'un dossier en lecture seule", [](T& t) { fs::permissions(t.prog(), fs::perms(0555)); },
         "echec", [](T& t) { EXPECT_FALSE(fs::exists(t.nom())); }},
        {"lien vers /dev/null", [](T& t) { fs::create_symlink("/dev/null", t.nom()); }, "pas_ordinaire",
         [](T& t) {
             EXPECT_EQ(fs::read_symlink(t.nom()), "/dev/null");
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"lien vers une FIFO",
         [](T& t) {
             ASSERT_EQ(::mkfifo((t.ailleurs() / "fifo").c_str(), 0666), 0);
             fs::create_symlink(t.ailleurs() / "fifo", t.nom());
         },
         "pas_ordinaire", [](T& t) { EXPECT_TRUE(fs::is_fifo(t.ailleurs() / "fifo")); }},
        {"lien vers un dossier", [](T& t) { fs::create_symlink(t.ailleurs(), t.nom()); }, "pas_ordinaire",
         [](T& t) { EXPECT_TRUE(fs::is_empty(t.ailleurs())); }},
        {"lien vers rien", [](T& t) { fs::create_symlink(t.cible(), t.nom()); }, "pas_ordinaire",
         [](T& t) { EXPECT_TRUE(fs::is_empty(t.ailleurs())); }},
        {"lien vers une socket",
         [](T& t) {
             socket_en(t.ailleurs() / "s");
             fs::create_symlink(t.ailleurs() / "s", t.nom());
         },
         "pas_ordinaire", [](T& t) { EXPECT_TRUE(fs::is_socket(t.ailleurs() / "s")); }},
        {"FIFO", [](T& t) { ASSERT_EQ(::mkfifo(t.nom().c_str(), 0666), 0); }, "pas_ordinaire",
         [](T& t) { EXPECT_TRUE(fs::is_fifo(t.nom())); }},
        {"socket", [](T& t) { socket_en(t.nom()); }, "pas_ordinaire",
         [](T& t) { EXPECT_TRUE(fs::is_socket(t.nom())); }},
        {"dossier", [](T& t) { fs::create_directory(t.nom()); }, "pas_ordinaire",
         [](T& t) { EXPECT_TRUE(fs::is_directory(t.nom()) && fs::is_empty(t.nom())); }},
    };
    for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + ", " + texte(d));
            if (c.root_seulement && ::geteuid() != 0)
                continue;
            vide();
            c.prepare(*this);
            const fs::path chemin = c.chemin(*this);
            const bool cree = !fs::exists(fs::symlink_status(chemin)) && std::string(c.attendu) == "fait";
            const std::size_t avant = entrees(prog());
            const ino_t ancien_inode = inode(chemin);
            EXPECT_EQ(remplace(chemin, d, c.juste_avant ? [&] { c.juste_avant(*this); } : std::function<void()>()),
                      c.attendu);
            c.verifie(*this);
            EXPECT_EQ(entrees(prog()), avant + cree) << "nothing left beside it";
            if (c.en_place) {
                EXPECT_EQ(inode(chemin), ancien_inode);
            }
        }
    }
}

// The new content of a file others may read is its user's alone while it is
// written, and takes the old file's permissions once whole.
TEST_F(Remplacement, NouveauContenuPriveTantQuIlSEcrit)
{
    for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
        SCOPED_TRACE(texte(d));
        ecrit(nom(), ancien, fs::perms(0644));
        mode_t pendant = 0;
        EXPECT_EQ(remplace_fichier(
                      nom().string(),
                      [&](int fd) {
                          struct stat st {};
                          pendant = ::fstat(fd, &st) == 0 ? st.st_mode & 07777 : 07777;
                          return ecrit_tout(fd, nouveau.data(), nouveau.size());
                      },
                      d),
                  TRemplacement::fait);
        EXPECT_EQ(pendant & 077, 0u) << std::oct << pendant;
        EXPECT_EQ(fs::status(nom()).permissions(), fs::perms(0644));
        EXPECT_EQ(lit(nom()), nouveau);
    }
}

// A picture the user saves takes no fixed side name: files of the user's
// named like the quick way's side files stay as they were. That is the
// default way of writing a picture.
TEST_F(Remplacement, FichiersVoisinsDeLUtilisateurIntacts)
{
    const fs::path tmp = prog() / "image.bmp.tmp", old = prog() / "image.bmp.old";
    ecrit(nom(), ancien);
    ecrit(tmp, "le sien");
    ecrit(old, "le sien aussi");
    ecrit_bmp(TBitmap(3, 2), nom().string());
    EXPECT_EQ(lit(nom()).substr(0, 2), "BM");
    EXPECT_EQ(lit(tmp), "le sien");
    EXPECT_EQ(lit(old), "le sien aussi");
    EXPECT_EQ(entrees(prog()), 3u) << "nothing left beside them";
}

// A new file takes the first name of the series that nothing bears when the
// file is named, also when another program takes one meanwhile; what that
// program wrote stays.
TEST_F(Remplacement, NouveauFichierAuPremierNomLibreAuMomentDeLeNommer)
{
    const auto nom_n = [this](int n) { return (prog() / ("artiste(" + std::to_string(n) + ").bmp")).string(); };
    ecrit(nom_n(1), "le premier");
    fs::create_symlink("ailleurs/absent", nom_n(3));  // a dangling link takes its name too
    const int n = cree_fichier(nom_n, 2, [&](int fd) {
        ecrit(nom_n(2), "l'autre programme");  // taken while this one writes
        return ecrit_tout(fd, nouveau.data(), nouveau.size());
    });
    EXPECT_EQ(n, 4);
    EXPECT_EQ(lit(nom_n(1)), "le premier");
    EXPECT_EQ(lit(nom_n(2)), "l'autre programme");
    EXPECT_TRUE(fs::is_symlink(nom_n(3)));
    EXPECT_FALSE(fs::exists(ailleurs() / "absent"));
    EXPECT_EQ(lit(nom_n(4)), nouveau);
    EXPECT_EQ(entrees(prog()), 4u) << "nothing left beside them";

    // Nothing named when the content cannot be written, nor in a folder the
    // user may not write.
    EXPECT_EQ(cree_fichier(nom_n, 5, [](int) { return false; }), -1);
    fs::permissions(prog(), fs::perms(0555));
    EXPECT_EQ(comme_utilisateur([&] {
                  return std::to_string(cree_fichier(
                      nom_n, 5, [](int fd) { return ecrit_tout(fd, nouveau.data(), nouveau.size()); }));
              }),
              "-1");
    EXPECT_EQ(entrees(prog()), 4u);
}

// Several programs quick-saving at the same instant each take a number of
// their own, and each numbered file holds the picture of the program that
// reported that number.
TEST_F(Remplacement, SauvegardesNumeroteesSimultanees)
{
    constexpr int programmes = 6;
    const std::string chemin = (prog() / "artiste.bmp").string();
    int depart[2], retours[2];
    ASSERT_EQ(::pipe(depart), 0);
    ASSERT_EQ(::pipe(retours), 0);
    std::vector<pid_t> enfants;
    for (int k = 0; k < programmes; ++k) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(depart[1]);
            TBitmap image(400, 300);
            std::fill(image.data(), image.data() + 400 * 300, 0xFF000000u | static_cast<std::uint32_t>(k + 1));
            char c;
            (void)!::read(depart[0], &c, 1);  // all start together
            int numero = 0;
            try {
                ecrit_bmp_numerote(image, chemin, numero);
            } catch (...) {
                numero = -1;
            }
            const int message[2] = {k + 1, numero};
            (void)!::write(retours[1], message, sizeof message);
            ::_exit(0);
        }
        enfants.push_back(pid);
    }
    ::close(depart[0]);
    ::close(retours[1]);
    ::close(depart[1]);  // the start signal: every read returns
    std::set<int> numeros;
    int message[2];
    while (::read(retours[0], message, sizeof message) == sizeof message) {
        const auto [couleur, numero] = message;
        SCOPED_TRACE(numero);
        numeros.insert(numero);
        TBitmap relue(400, 300);
        ASSERT_EQ(lit_bmp(relue, (prog() / ("artiste(" + std::to_string(numero) + ").bmp")).string()),
                  TLectureBmp::lue);
        EXPECT_EQ(relue.ScanLine(150)[200], 0xFF000000u | static_cast<std::uint32_t>(couleur))
            << "overwritten by another program";
    }
    ::close(retours[0]);
    for (pid_t pid : enfants)
        ::waitpid(pid, nullptr, 0);
    std::set<int> attendus;
    for (int n = 1; n <= programmes; ++n)
        attendus.insert(n);
    EXPECT_EQ(numeros, attendus);
    EXPECT_EQ(entrees(prog()), static_cast<std::size_t>(programmes));
}

// Runs `action` in a child process with mount points of its own, where it
// may mount what it needs; they vanish with it. "sans montage" when the
// system does not allow it.
std::string avec_montages_a_soi(const std::function<std::string()>& action)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        const std::string r = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                                  ? action()
                                  : std::string("sans montage");
        (void)!::write(tube[1], r.data(), r.size());
        ::_exit(0);
    }
    ::close(tube[1]);
    std::string r;
    char tampon[256];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        r.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    ::waitpid(pid, nullptr, 0);
    return r;
}

TBitmap image_unie(int cote, std::uint32_t couleur)
{
    TBitmap b(cote, cote);
    std::fill(b.data(), b.data() + static_cast<std::size_t>(cote) * cote, 0xFF000000u | couleur);
    return b;
}

// A picture the user may write, in a folder the user may not, saved over on
// a small disk: with less room than the bigger new picture needs beyond the
// old one, the save fails and the old picture stays whole; with enough room
// for the difference, though not for a second whole copy, it is saved.
TEST_F(Remplacement, DisquePresquePleinEnPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    constexpr long page = 4096;
    const TBitmap petite = image_unie(64, 0x112233), grande = image_unie(128, 0x445566);  // 4 and 13 pages
    ecrit_bmp(petite, (ailleurs() / "petite.bmp").string());
    ecrit_bmp(grande, (ailleurs() / "grande.bmp").string());
    const std::string octets_petite = lit(ailleurs() / "petite.bmp"), octets_grande = lit(ailleurs() / "grande.bmp");
    const fs::path disque = racine_ / "disque";
    fs::create_directory(disque);
    struct Cas {
        long pages_libres;
        const char* attendu;
    };
    const Cas cas[] = {{4, "erreur, ancienne entiere"}, {10, "fait, nouvelle entiere"}};
    const std::string r = avec_montages_a_soi([&]() -> std::string {
        if (::mount("tmpfs", disque.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
            return "sans montage";
        std::string resultats;
        for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
            for (const Cas& c : cas) {
                for (const auto& e : fs::directory_iterator(disque))
                    fs::remove_all(e.path());
                const fs::path images = disque / "images", dessin = images / "dessin.bmp";
                fs::create_directory(images);
                ecrit(dessin, octets_petite, fs::perms(0644));
                (void)!::chown(dessin.c_str(), uid_nobody, uid_nobody);
                // Everything else of the disk taken, but for the free pages asked.
                const int plein = ::open((disque / "plein").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                const std::string bloc(page, 'p');
                while (::write(plein, bloc.data(), bloc.size()) == page) {
                }
                const off_t fin = ::lseek(plein, 0, SEEK_END);
                if (::ftruncate(plein, fin - fin % page - c.pages_libres * page) != 0)
                    return "truncate failed";
                ::close(plein);
                struct statvfs v {};
                ::statvfs(disque.c_str(), &v);
                if (static_cast<long>(v.f_bavail) != c.pages_libres)
                    return "free pages: " + std::to_string(v.f_bavail);
                std::string rr = comme_utilisateur_ordinaire([&] {
                    try {
                        ecrit_bmp(grande, dessin.string(), d);
                        return std::string("fait");
                    } catch (const std::runtime_error&) {
                        return std::string("erreur");
                    }
                });
                const std::string apres = lit(dessin);
                rr += apres == octets_petite   ? ", ancienne entiere"
                      : apres == octets_grande ? ", nouvelle entiere"
                                               : ", abimee (" + std::to_string(apres.size()) + " octets)";
                if (entrees(images) != 1)
                    rr += ", des restes";
                resultats += std::string(texte(d)) + " " + std::to_string(c.pages_libres) + ": " + rr + "\n";
            }
        }
        return resultats;
    });
    if (r == "sans montage")
        GTEST_SKIP() << "no small file system could be mounted here";
    std::string attendu;
    for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque})
        for (const Cas& c : cas)
            attendu += std::string(texte(d)) + " " + std::to_string(c.pages_libres) + ": " + c.attendu + "\n";
    EXPECT_EQ(r, attendu);
}

// An access control list as the file system stores it: the owner, one other
// user and the group may read and write, the rest nothing.
std::string liste_de_droits()
{
    struct Entree {
        std::uint16_t etiquette, droits;
        std::uint32_t id;
    };
    const Entree entrees[] = {
        {0x01, 6, 0xFFFFFFFFu}, {0x02, 6, uid_autre}, {0x04, 6, 0xFFFFFFFFu}, {0x10, 6, 0xFFFFFFFFu}, {0x20, 0, 0xFFFFFFFFu},
    };
    std::string r(4, '\0');
    r[0] = 2;  // version
    for (const Entree& e : entrees) {
        char octets[8];
        std::memcpy(octets, &e.etiquette, 2);
        std::memcpy(octets + 2, &e.droits, 2);
        std::memcpy(octets + 4, &e.id, 4);
        r.append(octets, sizeof octets);
    }
    return r;
}

std::string attribut(const fs::path& p, const char* nom)
{
    std::string v(256, '\0');
    const ssize_t n = ::lgetxattr(p.c_str(), nom, v.data(), v.size());
    return n < 0 ? std::string("absent") : v.substr(0, static_cast<std::size_t>(n));
}

// What the file had stays with it, in both ways of writing: another user's
// file keeps its owner, a group the user is in or not is kept, so are its
// access control list and extended attributes, and every other name of the
// file sees the new content. A folder's default list does not land on a
// file that had none.
TEST_F(Remplacement, CeQueLeFichierAvaitGarde)
{
    using T = Remplacement;
    const std::string acl = liste_de_droits();
    const auto proprietaire = [](const fs::path& p) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
    };
    const auto droits = [](const fs::path& p) { return static_cast<int>(fs::status(p).permissions()); };
    struct Cas {
        const char* nom;
        std::function<bool(T&)> prepare;  // false: the file system cannot hold it
        std::function<void(T&)> verifie;
        bool root_seulement = false;
        std::function<void(T&)> juste_avant = {};
        std::vector<gid_t> groupes = {};
    };
    const std::string nobody = std::to_string(uid_nobody), autre = std::to_string(uid_autre);
    const Cas cas[] = {
        {"fichier d'un autre utilisateur", [](T& t) { ecrit(t.nom(), ancien, fs::perms(0666)); return true; },
         [&](T& t) {
             EXPECT_EQ(proprietaire(t.nom()), autre + ":" + autre);
             EXPECT_EQ(droits(t.nom()), 0666);
         },
         true, [](T& t) { ASSERT_EQ(::lchown(t.nom().c_str(), uid_autre, uid_autre), 0); }},
        {"groupe dont l'utilisateur est membre", [](T& t) { ecrit(t.nom(), ancien, fs::perms(0640)); return true; },
         [&](T& t) {
             EXPECT_EQ(proprietaire(t.nom()), nobody + ":" + autre);
             EXPECT_EQ(droits(t.nom()), 0640);
         },
         true, [](T& t) { ASSERT_EQ(::lchown(t.nom().c_str(), uid_nobody, uid_autre), 0); }, {uid_autre}},
        {"groupe dont l'utilisateur n'est pas membre",
         [](T& t) { ecrit(t.nom(), ancien, fs::perms(0640)); return true; },
         [&](T& t) {
             EXPECT_EQ(proprietaire(t.nom()), nobody + ":" + autre);
             EXPECT_EQ(droits(t.nom()), 0640);
         },
         true, [](T& t) { ASSERT_EQ(::lchown(t.nom().c_str(), uid_nobody, uid_autre), 0); }},
        {"liste de droits et attributs etendus",
         [&](T& t) {
             ecrit(t.nom(), ancien, fs::perms(0640));
             return ::setxattr(t.nom().c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0
                 && ::setxattr(t.nom().c_str(), "user.trazel.note", "la sienne", 9, 0) == 0;
         },
         [&](T& t) {
             EXPECT_EQ(attribut(t.nom(), "system.posix_acl_access"), acl);
             EXPECT_EQ(attribut(t.nom(), "user.trazel.note"), "la sienne");
             EXPECT_EQ(droits(t.nom()), 0660);
         }},
        {"liens durs",
         [](T& t) {
             ecrit(t.nom(), ancien, fs::perms(0644));
             fs::create_hard_link(t.nom(), t.ailleurs() / "autre nom.bmp");
             return true;
         },
         [](T& t) {
             EXPECT_EQ(lit(t.ailleurs() / "autre nom.bmp"), nouveau);
             EXPECT_EQ(inode(t.ailleurs() / "autre nom.bmp"), inode(t.nom()));
             EXPECT_EQ(fs::hard_link_count(t.nom()), 2u);
         }},
        {"liste par defaut du dossier, fichier sans liste",
         [&](T& t) {
             ecrit(t.nom(), ancien, fs::perms(0644));
             return ::setxattr(t.prog().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) == 0;
         },
         [&](T& t) {
             EXPECT_EQ(attribut(t.nom(), "system.posix_acl_access"), "absent");
             EXPECT_EQ(droits(t.nom()), 0644);
         }},
    };
    for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + ", " + texte(d));
            if (c.root_seulement && ::geteuid() != 0) {
                std::cout << "[ SKIPPED  ] " << c.nom << ": another user's files need root\n";
                continue;
            }
            vide();
            if (!c.prepare(*this)) {
                std::cout << "[ SKIPPED  ] " << c.nom << ": the file system here holds no such attributes\n";
                continue;
            }
            EXPECT_EQ(remplace(nom(), d, c.juste_avant ? [&] { c.juste_avant(*this); } : std::function<void()>(),
                               c.groupes),
                      "fait");
            EXPECT_EQ(lit(nom()), nouveau);
            c.verifie(*this);
            EXPECT_EQ(entrees(prog()), 1u) << "nothing left beside it";
        }
    }
}

// Side files of careful writes killed before their rename go when a file is
// saved in their folder, when a numbered file is made there and at the
// program's start: only regular files of this user's, named as the program
// names them, whose program is dead. Anything else stays as it was.
TEST_F(Remplacement, RestesDesProgrammesMortsRetires)
{
    const pid_t mort = ::fork();
    if (mort == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(mort, nullptr, 0), mort);
    const std::string m = std::to_string(mort);
    const auto reste = [&](const std::string& suite) { return ".trazel-" + m + suite; };
    using T = Remplacement;
    struct Cas {
        const char* nom;
        std::function<void(T&)> ecrit;
    };
    const Cas cas[] = {
        {"sauvegarde dans le dossier", [](T& t) { ecrit_bmp(TBitmap(2, 2), t.nom().string()); }},
        {"nouveau fichier numerote",
         [](T& t) {
             int n = 0;
             ecrit_bmp_numerote(TBitmap(2, 2), (t.prog() / "artiste.bmp").string(), n);
         }},
        {"demarrage", [](T& t) { nettoie_rep_programme(t.prog().string() + "/"); }},
    };
    const std::vector<std::string> retires = {reste("-0.tmp"), reste("-17.tmp")};
    std::vector<std::string> gardes = {
        ".trazel-1-0.tmp",  // a living program's
        reste("-0.tmp.bak"), reste(".tmp"), "trazel-" + m + "-0.tmp", ".trazel-x-0.tmp", ".trazel--0.tmp",
        ".trazel-0" + m + "-0.tmp", ".trazel-" + m + "-+1.tmp",
        reste("-1.tmp"),  // a folder
        reste("-2.tmp"),  // a link
        reste("-3.tmp"),  // a FIFO
    };
    if (::geteuid() == 0)
        gardes.push_back(reste("-4.tmp"));  // another user's
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vide();
        for (const std::string& n : retires)
            ecrit(prog() / n, "reste");
        for (const std::string& n : gardes)
            ecrit(prog() / n, "le sien");
        for (const char* n : {"-1.tmp", "-2.tmp", "-3.tmp"})
            fs::remove(prog() / reste(n));
        fs::create_directory(prog() / reste("-1.tmp"));
        ecrit(prog() / reste("-1.tmp") / "dedans", "le sien");
        ecrit(cible(), "la cible");
        fs::create_symlink(cible(), prog() / reste("-2.tmp"));
        ASSERT_EQ(::mkfifo((prog() / reste("-3.tmp")).c_str(), 0644), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::lchown((prog() / reste("-4.tmp")).c_str(), uid_autre, uid_autre), 0);
        }
        ::alarm(20);  // an open of the FIFO would hang the test: end it instead
        c.ecrit(*this);
        ::alarm(0);
        for (const std::string& n : retires)
            EXPECT_FALSE(fs::exists(fs::symlink_status(prog() / n))) << n;
        for (const std::string& n : gardes)
            EXPECT_TRUE(fs::exists(fs::symlink_status(prog() / n))) << n;
        EXPECT_EQ(lit(prog() / reste("-1.tmp") / "dedans"), "le sien");
        EXPECT_EQ(lit(cible()), "la cible");
    }
}

}  // namespace
