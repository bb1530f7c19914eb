// SPDX-License-Identifier: GPL-3.0-or-later
// What a write does when the system refuses one of its calls: no failure is
// ever reported as a success, a failure before the rename leaves the old
// file whole, and nothing is left beside it; in place, a disk too full for
// the new content leaves the old one. What a program killed before any of
// its calls leaves, once the next start has cleaned up: the old file or the
// new one, whole, and nothing beside. And in what order a careful write
// flushes: the file before its rename, the folder after it.
//
// The calls are this executable's own: defined here, they stand before the C
// library's for the code under test, and hand each call on to it unless a
// fault is armed.

// The checked inline forms of the C library would clash with the
// definitions below.
#undef _FORTIFY_SOURCE

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/bitmap.h"
#include "files/acces_fichier.h"
#include "files/anneau_histo.h"
#include "files/bmp.h"
#include "utilisateur_ordinaire.h"

namespace fs = std::filesystem;

namespace {

// The call a fault strikes: the first one of that kind after it is armed.
enum class TAppel : std::uint8_t {
    aucun,
    ecriture,           // write
    ecriture_courte,    // write takes half the bytes asked (not a fault)
    ecriture_coupee,    // write interrupted by a signal before any byte (not a fault)
    fsync_fichier,
    fsync_dossier,
    fermeture,          // close of a file (the descriptor is closed all the same)
    renommage,          // rename
    lien,               // linkat
    troncature,         // ftruncate
    reservation,        // fallocate: no room left
    ecriture_a_la_position,  // pwrite: no room left
    attribut,           // fsetxattr: refused, as for an attribute only another user may set
};

TAppel panne = TAppel::aucun;
bool frappee = false;
bool sans_fichiers_sans_nom = false;  // open refuses O_TMPFILE, as some file systems do
bool sans_reservation = false;        // fallocate refused, as some file systems do
bool sans_echange = false;            // renameat2 refuses RENAME_EXCHANGE, as some file systems do
bool observe = false;
std::vector<std::string> journal;  // the flushes and namings, in order, while observed

// In a child process: killed just before its call number `mort_au_pas` of
// those that write, flush or name (1 for the first).
int mort_au_pas = 0;
int pas = 0;
// Called in place of a rename, before it: the program seen while it waits there.
std::function<void()> avant_renommage;

void pas_suivant()
{
    if (mort_au_pas > 0 && ++pas == mort_au_pas)
        ::raise(SIGKILL);
}

bool frappe(TAppel appel, int erreur)
{
    if (panne != appel)
        return false;
    panne = TAppel::aucun;
    frappee = true;
    errno = erreur;
    return true;
}

void note(const char* appel)
{
    if (observe)
        journal.emplace_back(appel);
}

bool est_dossier(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

template <class F>
F reel(const char* nom)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* octets, size_t n)
{
    static const auto appel = reel<ssize_t (*)(int, const void*, size_t)>("write");
    pas_suivant();
    if (frappe(TAppel::ecriture, ENOSPC) || frappe(TAppel::ecriture_coupee, EINTR))
        return -1;
    if (n > 1 && frappe(TAppel::ecriture_courte, 0))
        return appel(fd, octets, n / 2);
    return appel(fd, octets, n);
}

int fsync(int fd)
{
    static const auto appel = reel<int (*)(int)>("fsync");
    const bool dossier = est_dossier(fd);
    pas_suivant();
    note(dossier ? "fsync dossier" : "fsync fichier");
    if (frappe(dossier ? TAppel::fsync_dossier : TAppel::fsync_fichier, EIO))
        return -1;
    return appel(fd);
}

int close(int fd)
{
    static const auto appel = reel<int (*)(int)>("close");
    const bool fichier = !est_dossier(fd);
    const int r = appel(fd);
    return fichier && frappe(TAppel::fermeture, EIO) ? -1 : r;
}

ssize_t pwrite(int fd, const void* octets, size_t n, off_t position)
{
    static const auto appel = reel<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    pas_suivant();
    return frappe(TAppel::ecriture_a_la_position, ENOSPC) ? -1 : appel(fd, octets, n, position);
}

ssize_t pwrite64(int fd, const void* octets, size_t n, off_t position)
{
    return pwrite(fd, octets, n, position);
}

int fallocate(int fd, int mode, off_t position, off_t n)
{
    static const auto appel = reel<int (*)(int, int, off_t, off_t)>("fallocate");
    pas_suivant();
    if (sans_reservation) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return frappe(TAppel::reservation, ENOSPC) ? -1 : appel(fd, mode, position, n);
}

int fallocate64(int fd, int mode, off_t position, off_t n)
{
    return fallocate(fd, mode, position, n);
}

int fsetxattr(int fd, const char* nom, const void* valeur, size_t n, int drapeaux) noexcept
{
    static const auto appel = reel<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    return frappe(TAppel::attribut, EPERM) ? -1 : appel(fd, nom, valeur, n, drapeaux);
}

int rename(const char* ancien, const char* nouveau) noexcept
{
    static const auto appel = reel<int (*)(const char*, const char*)>("rename");
    if (avant_renommage)
        avant_renommage();
    pas_suivant();
    note("rename");
    return frappe(TAppel::renommage, EIO) ? -1 : appel(ancien, nouveau);
}

int renameat2(int dossier1, const char* ancien, int dossier2, const char* nouveau, unsigned drapeaux) noexcept
{
    static const auto appel = reel<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (avant_renommage)
        avant_renommage();
    pas_suivant();
    note("renameat2");
    if (sans_echange && (drapeaux & RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    return frappe(TAppel::renommage, EIO) ? -1 : appel(dossier1, ancien, dossier2, nouveau, drapeaux);
}

int linkat(int dossier1, const char* nom1, int dossier2, const char* nom2, int drapeaux) noexcept
{
    static const auto appel = reel<int (*)(int, const char*, int, const char*, int)>("linkat");
    pas_suivant();
    note("linkat");
    return frappe(TAppel::lien, EIO) ? -1 : appel(dossier1, nom1, dossier2, nom2, drapeaux);
}

int unlink(const char* nom) noexcept
{
    static const auto appel = reel<int (*)(const char*)>("unlink");
    pas_suivant();
    return appel(nom);
}

int ftruncate(int fd, off_t taille) noexcept
{
    static const auto appel = reel<int (*)(int, off_t)>("ftruncate");
    pas_suivant();
    return frappe(TAppel::troncature, EIO) ? -1 : appel(fd, taille);
}

int open(const char* chemin, int drapeaux, ...)
{
    static const auto appel = reel<int (*)(const char*, int, ...)>("open");
    const bool sans_nom = (drapeaux & O_TMPFILE) == O_TMPFILE;
    mode_t mode = 0;
    if ((drapeaux & O_CREAT) || sans_nom) {
        va_list a;
        va_start(a, drapeaux);
        mode = static_cast<mode_t>(va_arg(a, int));
        va_end(a);
    }
    if (sans_nom && sans_fichiers_sans_nom) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if ((drapeaux & O_CREAT) || sans_nom)
        pas_suivant();
    return appel(chemin, drapeaux, mode);
}

}  // extern "C"

namespace {

const std::string ancien = "ancien contenu";

std::string lit(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::size_t entrees(const fs::path& dossier)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
}

const char* texte(TDurabilite d)
{
    return d == TDurabilite::rapide ? "rapide" : "sur disque";
}

class Durabilite : public ::testing::Test {
public:
    void SetUp() override
    {
        char modele[] = "/tmp/trazel-durabilite-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        fs::permissions(dossier_, fs::perms(0755));
    }
    void TearDown() override
    {
        panne = TAppel::aucun;
        sans_fichiers_sans_nom = false;
        sans_reservation = false;
        sans_echange = false;
        avant_renommage = {};
        observe = false;
        fs::permissions(dossier_, fs::perms(0755));
        fs::remove_all(dossier_);
    }

    fs::path nom() const { return dossier_ / "image.bmp"; }

    void vide(const std::string& avant = ancien)
    {
        fs::permissions(dossier_, fs::perms(0755));
        for (const auto& e : fs::directory_iterator(dossier_))
            fs::remove_all(e.path());
        std::ofstream(nom(), std::ios::binary) << avant;
    }

    // The picture written over the old file, with the fault armed; "fait",
    // or "erreur" when ecrit_bmp reported a failure. As an ordinary user in
    // a folder it may not write, to reach the rewrite in place.
    std::string ecrit(TAppel appel, TDurabilite d, bool en_place)
    {
        if (en_place) {
            confie_a_l_utilisateur(dossier_.string());
            fs::permissions(dossier_, fs::perms(0555));
        }
        const auto action = [&] {
            panne = appel;
            frappee = false;
            std::string r = "fait";
            try {
                ecrit_bmp(image_, nom().string(), d);
            } catch (const std::runtime_error&) {
                r = "erreur";
            }
            panne = TAppel::aucun;
            return r + (appel != TAppel::aucun && !frappee ? ", sans panne" : "");
        };
        return en_place ? comme_utilisateur_ordinaire(action) : action();
    }

    fs::path dossier_;
    TBitmap image_{5, 3};
};

// Every call of a write that can fail, in both ways of writing, with and
// without unnamed files, and in place. A fault before the rename leaves the
// old file; one after it (the folder's flush) leaves the new file, but is
// reported all the same. The quick way flushes nothing: a flush's fault
// never strikes it. In place, the new content is made aside and its room
// reserved first: a fault there, or a disk without room for it, leaves the
// old file whole; the file is shortened last, when the old one was longer.
TEST_F(Durabilite, PanneDUnAppelSignalee)
{
    const std::string long_ancien(4000, 'a');  // longer than the new picture
    struct Cas {
        const char* nom;
        TAppel appel;
        const char* rapide;  // "erreur": ecrit_bmp reported the failure
        const char* sur_disque;
        bool en_place = false;
        bool apres_renommage = false;  // the new file is there
        bool ancien_garde = false;     // in place: the old file whole all the same
        bool sans_fallocate = false;
        const std::string* avant = &ancien;
    };
    const Cas cas[] = {
        {"sans panne", TAppel::aucun, "fait", "fait"},
        {"ecriture refusee", TAppel::ecriture, "erreur", "erreur"},
        {"ecriture courte", TAppel::ecriture_courte, "fait", "fait"},
        {"ecriture interrompue", TAppel::ecriture_coupee, "fait", "fait"},
        {"fichier non vide sur le disque", TAppel::fsync_fichier, "fait, sans panne", "erreur"},
        {"fermeture refusee", TAppel::fermeture, "erreur", "erreur"},
        {"renommage refuse", TAppel::renommage, "erreur", "erreur"},
        {"dossier non vide sur le disque", TAppel::fsync_dossier, "fait, sans panne", "erreur", false, true},
        {"en place, ecriture refusee", TAppel::ecriture, "erreur", "erreur", true, false, true},
        {"en place, ecriture courte", TAppel::ecriture_courte, "fait", "fait", true},
        {"en place, disque plein", TAppel::reservation, "erreur", "erreur", true, false, true},
        {"en place sans fallocate", TAppel::aucun, "fait", "fait", true, false, false, true},
        {"en place sans fallocate, disque plein", TAppel::ecriture_a_la_position, "erreur", "erreur", true, false,
         true, true},
        {"en place, plus court, troncature refusee", TAppel::troncature, "erreur", "erreur", true, false, false,
         false, &long_ancien},
        {"en place, fichier non vide sur le disque", TAppel::fsync_fichier, "erreur", "erreur", true},
        {"en place, fermeture refusee", TAppel::fermeture, "erreur", "erreur", true},
    };
    for (const bool sans_nom : {false, true}) {
        for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
            for (const Cas& c : cas) {
                if (sans_nom && c.en_place)
                    continue;
                SCOPED_TRACE(std::string(c.nom) + ", " + texte(d) + (sans_nom ? ", sans fichiers sans nom" : ""));
                vide(*c.avant);
                sans_fichiers_sans_nom = sans_nom;
                sans_reservation = c.sans_fallocate;
                const std::string attendu = d == TDurabilite::rapide ? c.rapide : c.sur_disque;
                EXPECT_EQ(ecrit(c.appel, d, c.en_place), attendu);
                sans_fichiers_sans_nom = false;
                sans_reservation = false;
                fs::permissions(dossier_, fs::perms(0755));
                if (attendu == "erreur" && ((!c.en_place && !c.apres_renommage) || c.ancien_garde)) {
                    EXPECT_EQ(lit(nom()), *c.avant) << "the old file whole";
                } else if (attendu != "erreur" || c.apres_renommage) {
                    EXPECT_EQ(lit(nom()).substr(0, 2), "BM");
                }
                EXPECT_EQ(entrees(dossier_), 1u) << "nothing left beside it";
            }
        }
    }
}

// A new numbered file: a fault anywhere gives no number; a name taken before
// the fault holds the whole file, and nothing else is left.
TEST_F(Durabilite, PanneDUnNouveauFichierSignalee)
{
    struct Cas {
        const char* nom;
        TAppel appel, appel_sans_nom;  // with and without unnamed files
        int numero;
        bool nomme, nomme_sans_nom;    // the name taken before the fault
    };
    const Cas cas[] = {
        {"sans panne", TAppel::aucun, TAppel::aucun, 1, true, true},
        {"ecriture refusee", TAppel::ecriture, TAppel::ecriture, -1, false, false},
        {"fichier non vide sur le disque", TAppel::fsync_fichier, TAppel::fsync_fichier, -1, false, false},
        {"fermeture refusee", TAppel::fermeture, TAppel::fermeture, -1, true, false},
        {"nom refuse", TAppel::lien, TAppel::renommage, -1, false, false},
        {"dossier non vide sur le disque", TAppel::fsync_dossier, TAppel::fsync_dossier, -1, true, true},
    };
    const auto nom_n = [this](int n) { return (dossier_ / ("artiste(" + std::to_string(n) + ").bmp")).string(); };
    for (const bool sans_nom : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (sans_nom ? ", sans fichiers sans nom" : ""));
            vide();
            fs::remove(nom());
            const TAppel appel = sans_nom ? c.appel_sans_nom : c.appel;
            const bool nomme = sans_nom ? c.nomme_sans_nom : c.nomme;
            sans_fichiers_sans_nom = sans_nom;
            panne = appel;
            frappee = false;
            const int n = cree_fichier(nom_n, 1, [](int fd) { return ecrit_tout(fd, ancien.data(), ancien.size()); });
            panne = TAppel::aucun;
            sans_fichiers_sans_nom = false;
            EXPECT_EQ(n, c.numero);
            EXPECT_EQ(frappee, appel != TAppel::aucun);
            EXPECT_EQ(fs::exists(nom_n(1)), nomme);
            if (nomme) {
                EXPECT_EQ(lit(nom_n(1)), ancien);
            }
            EXPECT_EQ(entrees(dossier_), nomme ? 1u : 0u) << "nothing left beside it";
        }
    }
}

// A careful write flushes the new file before it takes the name, then the
// folder that holds the name; the quick way flushes nothing.
TEST_F(Durabilite, OrdreDesVidagesSurLeDisque)
{
    struct Cas {
        const char* nom;
        std::function<void(Durabilite&)> ecrit;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {"remplacement sur disque",
         [](Durabilite& t) { ecrit_bmp(t.image_, t.nom().string(), TDurabilite::sur_disque); },
         {"linkat", "fsync fichier", "rename", "fsync dossier"}},
        {"remplacement rapide", [](Durabilite& t) { ecrit_bmp(t.image_, t.nom().string(), TDurabilite::rapide); },
         {"linkat", "renameat2"}},
        {"nouveau fichier numerote",
         [](Durabilite& t) {
             int numero = 0;
             ecrit_bmp_numerote(t.image_, (t.dossier_ / "artiste.bmp").string(), numero);
         },
         {"fsync fichier", "linkat", "fsync dossier"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vide();
        journal.clear();
        observe = true;
        c.ecrit(*this);
        observe = false;
        EXPECT_EQ(journal, c.attendu);
    }
}

// An extended attribute of the old file that the new one cannot be given:
// the file is rewritten in place instead, from the whole new content, and
// keeps the attribute.
TEST_F(Durabilite, AttributIntransmissibleEcritEnPlace)
{
    for (const bool sans_nom : {false, true}) {
        for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
            SCOPED_TRACE(std::string(texte(d)) + (sans_nom ? ", sans fichiers sans nom" : ""));
            vide();
            if (::setxattr(nom().c_str(), "user.trazel.note", "la sienne", 9, 0) != 0)
                GTEST_SKIP() << "the file system here holds no extended attributes";
            struct stat avant {};
            ASSERT_EQ(::stat(nom().c_str(), &avant), 0);
            sans_fichiers_sans_nom = sans_nom;
            EXPECT_EQ(ecrit(TAppel::attribut, d, false), "fait");
            sans_fichiers_sans_nom = false;
            struct stat apres {};
            ASSERT_EQ(::stat(nom().c_str(), &apres), 0);
            EXPECT_EQ(apres.st_ino, avant.st_ino) << "written in place";
            EXPECT_EQ(lit(nom()).substr(0, 2), "BM");
            char note[16] = {};
            EXPECT_EQ(::getxattr(nom().c_str(), "user.trazel.note", note, sizeof note), 9);
            EXPECT_EQ(entrees(dossier_), 1u) << "nothing left beside it";
        }
    }
}

// A program killed before any call of a write, in every way of writing:
// once the next start has cleaned the program's folder, the file is the old
// one or the new one, whole, and nothing is left beside it. A history slot
// written the quick way is never missing, also where the file system cannot
// exchange two names.
TEST_F(Durabilite, ArretBrutalAChaquePas)
{
    const std::string rep = dossier_.string() + "/";
    const fs::path slot = chemin_histo(rep, 0);
    ecrit_bmp(image_, slot.string());
    const std::string nouveau = lit(slot);
    struct Config {
        TDurabilite d;
        bool sans_nom, sans_echange, ancien_present;
    };
    std::vector<Config> configs;
    for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque})
        for (const bool sans_nom : {false, true})
            for (const bool sans_ech : {false, true})
                for (const bool present : {true, false})
                    if (!(sans_ech && d == TDurabilite::sur_disque))
                        configs.push_back({d, sans_nom, sans_ech, present});
    for (const Config& c : configs) {
        bool fini = false;
        for (int k = 1; !fini && k < 100; ++k) {
            SCOPED_TRACE(std::string(texte(c.d)) + (c.sans_nom ? ", sans fichiers sans nom" : "")
                         + (c.sans_echange ? ", sans echange" : "") + (c.ancien_present ? "" : ", sans ancien")
                         + ", tue au pas " + std::to_string(k));
            for (const auto& e : fs::directory_iterator(dossier_))
                fs::remove_all(e.path());
            if (c.ancien_present)
                std::ofstream(slot, std::ios::binary) << ancien;
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                sans_fichiers_sans_nom = c.sans_nom;
                sans_echange = c.sans_echange;
                mort_au_pas = k;
                try {
                    ecrit_bmp(image_, slot.string(), c.d);
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int etat = 0;
            ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
            const bool tue = WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL;
            ASSERT_TRUE(tue || (WIFEXITED(etat) && WEXITSTATUS(etat) == 0)) << etat;
            fini = !tue;
            nettoie_rep_programme(rep);  // what the next start does
            const bool present = fs::exists(slot);
            if (present) {
                const std::string contenu = lit(slot);
                EXPECT_TRUE(contenu == ancien || contenu == nouveau) << "a torn file of " << contenu.size() << " bytes";
            }
            EXPECT_TRUE(present || !c.ancien_present) << "the file lost";
            EXPECT_EQ(entrees(dossier_), present ? 1u : 0u) << "nothing left beside it";
            if (fini) {
                EXPECT_EQ(lit(slot), nouveau);
            }
        }
        EXPECT_TRUE(fini);
    }
}

// The side file of a careful write stays while its program lives, however
// it is written, and is removed once that program is dead; so is one that a
// living program keeps locked, although its name tells of a dead one (a
// program whose numbers are another system's, in a container).
TEST_F(Durabilite, ResteDUnProgrammeVivantGarde)
{
    const auto restes = [this] {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dossier_))
            if (e.path().filename().string().starts_with(".trazel-"))
                r.push_back(e.path().filename().string());
        return r;
    };
    for (const bool sans_nom : {false, true}) {
        SCOPED_TRACE(sans_nom ? "sans fichiers sans nom" : "fichier sans nom");
        vide();
        int signal_pret[2], reprise[2];
        ASSERT_EQ(::pipe(signal_pret), 0);
        ASSERT_EQ(::pipe(reprise), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Waits with its side file named: in the middle of the content
            // for a named side file, before the rename for an unnamed one.
            const auto attend = [&] {
                (void)!::write(signal_pret[1], "p", 1);
                char c;
                (void)!::read(reprise[0], &c, 1);
            };
            sans_fichiers_sans_nom = sans_nom;
            if (!sans_nom)
                avant_renommage = [&] {
                    avant_renommage = {};
                    attend();
                };
            const TRemplacement r = remplace_fichier(
                nom().string(),
                [&](int fd) {
                    const bool debut = ecrit_tout(fd, ancien.data(), 3);
                    if (sans_nom)
                        attend();
                    return debut && ecrit_tout(fd, "nouveau", 7);
                },
                TDurabilite::sur_disque);
            ::_exit(r == TRemplacement::fait ? 0 : 1);
        }
        char c;
        ASSERT_EQ(::read(signal_pret[0], &c, 1), 1);
        ASSERT_EQ(restes().size(), 1u);
        retire_restes(dossier_.string());
        EXPECT_EQ(restes().size(), 1u) << "a living program's file removed";
        ASSERT_EQ(::write(reprise[1], "r", 1), 1);
        int etat = 0;
        ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "the save failed";
        EXPECT_EQ(lit(nom()), "ancnouveau");
        EXPECT_TRUE(restes().empty());
        for (int fd : {signal_pret[0], signal_pret[1], reprise[0], reprise[1]})
            ::close(fd);
    }

    // A dead program's number, the file held by a living one.
    const pid_t mort = ::fork();
    if (mort == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(mort, nullptr, 0), mort);
    const fs::path reste = dossier_ / (".trazel-" + std::to_string(mort) + "-0.tmp");
    std::ofstream(reste, std::ios::binary) << ancien;
    const int tenu = ::open(reste.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
    retire_restes(dossier_.string());
    EXPECT_TRUE(fs::exists(reste)) << "a file held by a living program removed";
    ::close(tenu);
    retire_restes(dossier_.string());
    EXPECT_FALSE(fs::exists(reste));
}

}  // namespace
