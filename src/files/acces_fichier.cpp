#include "files/acces_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

TOuverture etat_d_erreur(int erreur)
{
    return erreur == ENOENT || erreur == ENOTDIR ? TOuverture::absent : TOuverture::refuse;
}

}

TFichierLu::TFichierLu(const std::string& chemin)
{
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) {
        etat_ = etat_d_erreur(errno);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        etat_ = TOuverture::pas_ordinaire;
        return;
    }
    fd_ = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        etat_ = etat_d_erreur(errno);
        return;
    }
    // The name may have changed hands between the two looks.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        etat_ = TOuverture::pas_ordinaire;
        return;
    }
    const int drapeaux = ::fcntl(fd_, F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(fd_, F_SETFL, drapeaux & ~O_NONBLOCK);
    taille_ = static_cast<std::uint64_t>(st.st_size);
    etat_ = TOuverture::ouvert;
}

TFichierLu::~TFichierLu()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t TFichierLu::lit_au_plus(std::uint64_t position, void* destination, std::size_t n) const
{
    if (fd_ < 0 || position > static_cast<std::uint64_t>(INT64_MAX) - n)
        return -1;
    auto* p = static_cast<unsigned char*>(destination);
    std::size_t fait = 0;
    while (fait < n) {
        const ssize_t k = ::pread(fd_, p + fait, n - fait, static_cast<off_t>(position + fait));
        if (k < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (k == 0)
            break;
        fait += static_cast<std::size_t>(k);
    }
    return static_cast<std::int64_t>(fait);
}

bool TFichierLu::lit(std::uint64_t position, void* destination, std::size_t n)
{
    return lit_au_plus(position, destination, n) == static_cast<std::int64_t>(n);
}

bool TSourceMemoire::lit(std::uint64_t position, void* destination, std::size_t n)
{
    if (position > taille_ || n > taille_ - position)
        return false;
    if (n)
        std::memcpy(destination, octets_ + position, n);
    return true;
}

namespace {

class TDescripteur {
public:
    explicit TDescripteur(int fd = -1) : fd_(fd) {}
    ~TDescripteur()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescripteur(const TDescripteur&) = delete;
    TDescripteur& operator=(const TDescripteur&) = delete;
    int fd() const { return fd_; }
    void prend(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int ferme()
    {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// What the name leads to, and what a replacement must keep of it.
struct TCible {
    TRemplacement etat = TRemplacement::fait;
    std::string chemin;  // the file replaced: the link's target for a link
    bool existe = false;
    bool par_lien = false;
    struct stat st {};
};

TCible cherche_cible(const std::string& chemin)
{
    TCible c;
    c.chemin = chemin;
    if (::lstat(chemin.c_str(), &c.st) != 0) {
        c.etat = errno == ENOENT ? TRemplacement::fait : TRemplacement::echec;
        return c;
    }
    if (S_ISLNK(c.st.st_mode)) {
        // Written through a link to a regular file, the link kept; a link to
        // anything else, or to nothing, is left alone.
        char* reel = ::realpath(chemin.c_str(), nullptr);
        if (!reel || ::stat(reel, &c.st) != 0 || !S_ISREG(c.st.st_mode)) {
            std::free(reel);
            c.etat = TRemplacement::pas_ordinaire;
            return c;
        }
        c.chemin = reel;
        c.par_lien = true;
        std::free(reel);
    } else if (!S_ISREG(c.st.st_mode)) {
        c.etat = TRemplacement::pas_ordinaire;
        return c;
    }
    c.existe = true;
    // A file its user may not write is not replaced, although the folder
    // would allow the rename.
    if (::faccessat(AT_FDCWD, c.chemin.c_str(), W_OK, AT_EACCESS) != 0)
        c.etat = errno == EACCES || errno == EPERM || errno == EROFS ? TRemplacement::protege : TRemplacement::echec;
    return c;
}

std::string dossier_de(const std::string& chemin)
{
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string("./") : chemin.substr(0, barre + 1);
}

// The folder refuses new entries to this user: only the file itself may
// then be written.
bool dossier_refuse(int erreur)
{
    return erreur == EACCES || erreur == EPERM;
}

// The quick way's side names, "name.tmp" and "name.old", fit only beside a
// name short enough.
bool noms_rapides_possibles(const std::string& chemin)
{
    const std::size_t barre = chemin.rfind('/');
    const std::size_t nom = barre == std::string::npos ? chemin.size() : chemin.size() - barre - 1;
    return nom + 4 <= NAME_MAX;
}

// Side names that never touch another file, short enough beside any name:
// tried in turn, each claimed exclusively.
template <class Essai>
std::string nom_de_cote(const std::string& dossier, Essai essaie)
{
    const std::string base = dossier + ".trazel-" + std::to_string(::getpid()) + "-";
    for (int k = 0; k < 100; ++k) {
        const std::string nom = base + std::to_string(k) + ".tmp";
        if (essaie(nom))
            return nom;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// The side name under which the new content waits for its name. The quick
// way takes the fixed name, removing what a program stopped at the wrong
// instant left there.
template <class Essai>
std::string nom_provisoire(const std::string& chemin, TDurabilite d, Essai essaie)
{
    if (d == TDurabilite::sur_disque)
        return nom_de_cote(dossier_de(chemin), essaie);
    const std::string nom = chemin + ".tmp";
    ::unlink(nom.c_str());
    return essaie(nom) ? nom : std::string();
}

}  // namespace

void retire_noms_rapides(const std::string& chemin)
{
    ::unlink((chemin + ".tmp").c_str());
    ::unlink((chemin + ".old").c_str());
}

namespace {

// The new file keeps the old one's permissions and, when root writes it,
// its owner, where the file system allows: some (FAT, some network shares)
// refuse both, and the picture is saved all the same.
void reprend_droits(int fd, const TCible& c)
{
    if (!c.existe)
        return;
    if (::geteuid() == 0)
        (void)!::fchown(fd, c.st.st_uid, c.st.st_gid);
    (void)::fchmod(fd, c.st.st_mode & 07777);
}

// The new content of an existing file is its user's alone until it takes
// the old file's permissions: a private picture is never readable by others
// while it is written. A new file has the usual ones from the start.
mode_t mode_de_creation(const TCible& c)
{
    return c.existe ? 0600 : 0666;
}

// A rename is on disk only once its folder is: without this, a power cut
// right after "saved" may bring back the old file, or none.
bool synchronise_dossier(const std::string& dossier)
{
    TDescripteur d(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder its user may write but not read (a drop box) cannot be opened
    // to be flushed: the file itself was, and the rename is done.
    if (d.fd() < 0)
        return errno == EACCES;
    // Some file systems cannot flush a folder; their renames are as durable
    // as they get.
    return ::fsync(d.fd()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// How the new content was made: whole, or not at all because the folder
// refuses it.
enum class TEssai : std::uint8_t { fait, dossier_refuse, echec };

// The folder refuses the new content's name, or the rename over the file:
// a sticky folder lets its user write another user's file but not replace it.
TEssai refus_ou_echec(int erreur)
{
    return dossier_refuse(erreur) ? TEssai::dossier_refuse : TEssai::echec;
}

// Gives the whole new file the name. In the quick way, the old file is first
// moved aside and removed afterwards: a rename over an existing file makes
// ext4 write the new one to disk at once, which doubles the cost of a
// history push. At every instant the file, old or new, exists under some
// name.
TEssai renomme_sur(const std::string& provisoire, const std::string& chemin, TDurabilite d)
{
    if (d == TDurabilite::sur_disque) {
        if (::rename(provisoire.c_str(), chemin.c_str()) != 0)
            return refus_ou_echec(errno);
        return synchronise_dossier(dossier_de(chemin)) ? TEssai::fait : TEssai::echec;
    }
    const std::string ancien = chemin + ".old";
    ::unlink(ancien.c_str());  // left by a program stopped at the wrong instant
    struct stat st {};
    const bool de_cote = ::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                      && ::rename(chemin.c_str(), ancien.c_str()) == 0;
    if (::rename(provisoire.c_str(), chemin.c_str()) != 0) {
        const int erreur = errno;
        if (de_cote)
            ::rename(ancien.c_str(), chemin.c_str());
        return refus_ou_echec(erreur);
    }
    if (de_cote)
        ::unlink(ancien.c_str());
    return TEssai::fait;
}

// Permissions, then on disk if asked, then closed: false when the content
// may not be whole.
bool termine(TDescripteur& f, const TCible& c, TDurabilite d)
{
    reprend_droits(f.fd(), c);
    const bool ok = d != TDurabilite::sur_disque || ::fsync(f.fd()) == 0;
    return f.ferme() == 0 && ok;
}

TEssai par_nom_provisoire(const TCible& c, const TEcrivain& ecrit, TDurabilite d)
{
    int fd = -1;
    const std::string provisoire = nom_provisoire(c.chemin, d, [&](const std::string& nom) {
        fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_de_creation(c));
        return fd >= 0;
    });
    if (provisoire.empty())
        return refus_ou_echec(errno);
    TDescripteur f(fd);
    const TEssai r = ecrit(f.fd()) && termine(f, c, d) ? renomme_sur(provisoire, c.chemin, d) : TEssai::echec;
    if (r != TEssai::fait)
        ::unlink(provisoire.c_str());
    return r;
}

// The new content is written into an unnamed file of the target's folder,
// so that a program stopped in the middle leaves nothing behind; only then
// does it get its side name, for the instant before the rename. Where
// unnamed files are not available, the side name is used from the start.
TEssai par_fichier_sans_nom(const TCible& c, const TEcrivain& ecrit, TDurabilite d)
{
    TDescripteur f(::open(dossier_de(c.chemin).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_de_creation(c)));
    if (f.fd() < 0)
        return dossier_refuse(errno) ? TEssai::dossier_refuse : par_nom_provisoire(c, ecrit, d);
    if (!ecrit(f.fd()))
        return TEssai::echec;
    const std::string nom_du_descripteur = "/proc/self/fd/" + std::to_string(f.fd());
    const std::string provisoire = nom_provisoire(c.chemin, d, [&](const std::string& nom) {
        return ::linkat(AT_FDCWD, nom_du_descripteur.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (provisoire.empty()) {
        f.ferme();  // an unnamed file vanishes with its descriptor
        return par_nom_provisoire(c, ecrit, d);
    }
    const TEssai r = termine(f, c, d) ? renomme_sur(provisoire, c.chemin, d) : TEssai::echec;
    if (r != TEssai::fait)
        ::unlink(provisoire.c_str());
    return r;
}

// The file itself, emptied and written: what the platform does when no
// other file can be made beside it, or none put in its place. Only the file
// that was looked at.
bool en_place(const TCible& c, const TEcrivain& ecrit)
{
    TDescripteur f(::open(c.chemin.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (f.fd() < 0 || ::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != c.st.st_dev
        || st.st_ino != c.st.st_ino)
        return false;
    const int drapeaux = ::fcntl(f.fd(), F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(f.fd(), F_SETFL, drapeaux & ~O_NONBLOCK);
    return ::ftruncate(f.fd(), 0) == 0 && ecrit(f.fd()) && ::fsync(f.fd()) == 0 && f.ferme() == 0;
}

}

void erreur_creation(const std::string& chemin)
{
    throw std::runtime_error("Impossible de créer le fichier \"" + chemin + "\"");
}

void erreur_ouverture(const std::string& chemin)
{
    throw std::runtime_error("Impossible d'ouvrir le fichier \"" + chemin + "\"");
}

bool ecrit_tout(int fd, const void* octets, std::size_t n)
{
    const auto* p = static_cast<const char*>(octets);
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

TRemplacement remplace_fichier(const std::string& chemin, const TEcrivain& ecrit, TDurabilite d)
{
    const TCible c = cherche_cible(chemin);
    if (c.etat != TRemplacement::fait)
        return c.etat;
    // The fixed side names are the program's own only beside its own file.
    if (c.par_lien || !noms_rapides_possibles(c.chemin))
        d = TDurabilite::sur_disque;
    switch (par_fichier_sans_nom(c, ecrit, d)) {
    case TEssai::fait:
        return TRemplacement::fait;
    case TEssai::dossier_refuse:
        return c.existe && en_place(c, ecrit) ? TRemplacement::fait : TRemplacement::echec;
    case TEssai::echec:
        break;
    }
    return TRemplacement::echec;
}

namespace {

// Gives the file the first free name of the series, each taken in one step
// that fails when the name exists: a hard link for an unnamed file, a
// rename that replaces nothing for a named one (a link where the file
// system has no such rename). -1 when a name fails for another reason.
template <class Nomme>
int premier_nom_libre(const std::function<std::string(int)>& nom, int premier, Nomme nomme)
{
    for (int n = premier; n > 0 && n < INT_MAX; ++n) {
        const std::string candidat = nom(n);
        if (nomme(candidat))
            return synchronise_dossier(dossier_de(candidat)) ? n : -1;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

}

int cree_fichier(const std::function<std::string(int)>& nom, int premier, const TEcrivain& ecrit)
{
    const std::string dossier = dossier_de(nom(premier));
    TDescripteur f(::open(dossier.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (f.fd() >= 0) {
        if (!ecrit(f.fd()) || ::fsync(f.fd()) != 0)
            return -1;
        const std::string nom_du_descripteur = "/proc/self/fd/" + std::to_string(f.fd());
        bool sans_proc = false;
        const int n = premier_nom_libre(nom, premier, [&](const std::string& candidat) {
            if (::linkat(AT_FDCWD, nom_du_descripteur.c_str(), AT_FDCWD, candidat.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            sans_proc = errno == ENOENT;
            return false;
        });
        // Without /proc the unnamed file cannot be named: the named way below.
        if (!sans_proc)
            return n >= 0 && f.ferme() == 0 ? n : -1;
        f.ferme();
    } else if (dossier_refuse(errno)) {
        return -1;
    }
    const std::string provisoire = nom_de_cote(dossier, [&](const std::string& candidat) {
        f.prend(::open(candidat.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        return f.fd() >= 0;
    });
    if (provisoire.empty())
        return -1;
    bool renomme = false;
    int n = -1;
    if (ecrit(f.fd()) && ::fsync(f.fd()) == 0 && f.ferme() == 0)
        n = premier_nom_libre(nom, premier, [&](const std::string& candidat) {
            renomme = ::renameat2(AT_FDCWD, provisoire.c_str(), AT_FDCWD, candidat.c_str(), RENAME_NOREPLACE) == 0;
            if (renomme || (errno != EINVAL && errno != ENOSYS))
                return renomme;
            return ::link(provisoire.c_str(), candidat.c_str()) == 0;
        });
    if (!renomme)
        ::unlink(provisoire.c_str());
    return n;
}
