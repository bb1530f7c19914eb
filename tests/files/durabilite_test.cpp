// What a write does when the system refuses one of its calls: no failure is
// ever reported as a success, a failure before the rename leaves the old
// file whole, and nothing is left beside it. And in what order a careful
// write flushes: the file before its rename, the folder after it.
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
#include <sys/stat.h>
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
};

TAppel panne = TAppel::aucun;
bool frappee = false;
bool sans_fichiers_sans_nom = false;  // open refuses O_TMPFILE, as some file systems do
bool observe = false;
std::vector<std::string> journal;  // the flushes and namings, in order, while observed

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

// The rename that gives the name: not the quick way's move of the old file
// aside, whose failure only means a rename straight over it.
bool donne_le_nom(const char* nouveau)
{
    return !std::string_view(nouveau).ends_with(".old");
}

int rename(const char* ancien, const char* nouveau) noexcept
{
    static const auto appel = reel<int (*)(const char*, const char*)>("rename");
    note("rename");
    return donne_le_nom(nouveau) && frappe(TAppel::renommage, EIO) ? -1 : appel(ancien, nouveau);
}

int renameat2(int dossier1, const char* ancien, int dossier2, const char* nouveau, unsigned drapeaux) noexcept
{
    static const auto appel = reel<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    note("renameat2");
    return frappe(TAppel::renommage, EIO) ? -1 : appel(dossier1, ancien, dossier2, nouveau, drapeaux);
}

int linkat(int dossier1, const char* nom1, int dossier2, const char* nom2, int drapeaux) noexcept
{
    static const auto appel = reel<int (*)(int, const char*, int, const char*, int)>("linkat");
    note("linkat");
    return frappe(TAppel::lien, EIO) ? -1 : appel(dossier1, nom1, dossier2, nom2, drapeaux);
}

int ftruncate(int fd, off_t taille) noexcept
{
    static const auto appel = reel<int (*)(int, off_t)>("ftruncate");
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
        observe = false;
        fs::permissions(dossier_, fs::perms(0755));
        fs::remove_all(dossier_);
    }

    fs::path nom() const { return dossier_ / "image.bmp"; }

    void vide()
    {
        fs::permissions(dossier_, fs::perms(0755));
        for (const auto& e : fs::directory_iterator(dossier_))
            fs::remove_all(e.path());
        std::ofstream(nom(), std::ios::binary) << ancien;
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
// never strikes it.
TEST_F(Durabilite, PanneDUnAppelSignalee)
{
    struct Cas {
        const char* nom;
        TAppel appel;
        const char* rapide;  // "erreur": ecrit_bmp reported the failure
        const char* sur_disque;
        bool en_place = false;
        bool apres_renommage = false;  // the new file is there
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
        {"en place, ecriture refusee", TAppel::ecriture, "erreur", "erreur", true},
        {"en place, ecriture courte", TAppel::ecriture_courte, "fait", "fait", true},
        {"en place, troncature refusee", TAppel::troncature, "erreur", "erreur", true},
        {"en place, fichier non vide sur le disque", TAppel::fsync_fichier, "erreur", "erreur", true},
        {"en place, fermeture refusee", TAppel::fermeture, "erreur", "erreur", true},
    };
    for (const bool sans_nom : {false, true}) {
        for (const TDurabilite d : {TDurabilite::rapide, TDurabilite::sur_disque}) {
            for (const Cas& c : cas) {
                if (sans_nom && c.en_place)
                    continue;
                SCOPED_TRACE(std::string(c.nom) + ", " + texte(d) + (sans_nom ? ", sans fichiers sans nom" : ""));
                vide();
                sans_fichiers_sans_nom = sans_nom;
                const std::string attendu = d == TDurabilite::rapide ? c.rapide : c.sur_disque;
                EXPECT_EQ(ecrit(c.appel, d, c.en_place), attendu);
                sans_fichiers_sans_nom = false;
                fs::permissions(dossier_, fs::perms(0755));
                if (attendu == "erreur" && !c.en_place && !c.apres_renommage) {
                    EXPECT_EQ(lit(nom()), ancien) << "the old file whole";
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
         {"linkat", "rename", "rename"}},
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

}  // namespace
