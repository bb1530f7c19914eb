#include "files/acces_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    explicit TDescripteur(int fd) : fd_(fd) {}
    ~TDescripteur()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescripteur(const TDescripteur&) = delete;
    TDescripteur& operator=(const TDescripteur&) = delete;
    int fd() const { return fd_; }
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

// The new file keeps the old one's permissions and, when root writes it,
// its owner.
bool reprend_droits(int fd, const TCible& c)
{
    if (!c.existe)
        return true;
    if (::geteuid() == 0)
        (void)!::fchown(fd, c.st.st_uid, c.st.st_gid);
    return ::fchmod(fd, c.st.st_mode & 07777) == 0;
}

// Gives the whole new file the slot's name. In the quick way, the old file
// is first moved aside and removed afterwards: a rename over an existing
// file makes ext4 write the new one to disk at once, which doubles the cost
// of a history push. At every instant the file, old or new, exists under
// some name.
bool renomme_sur(const std::string& provisoire, const std::string& chemin, TDurabilite d)
{
    if (d == TDurabilite::sur_disque)
        return ::rename(provisoire.c_str(), chemin.c_str()) == 0;
    const std::string ancien = chemin + ".old";
    ::unlink(ancien.c_str());  // left by a program stopped at the wrong instant
    struct stat st {};
    const bool de_cote = ::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                      && ::rename(chemin.c_str(), ancien.c_str()) == 0;
    if (::rename(provisoire.c_str(), chemin.c_str()) != 0) {
        if (de_cote)
            ::rename(ancien.c_str(), chemin.c_str());
        return false;
    }
    if (de_cote)
        ::unlink(ancien.c_str());
    return true;
}

bool termine(TDescripteur& f, const TCible& c, TDurabilite d)
{
    bool ok = reprend_droits(f.fd(), c);
    if (d == TDurabilite::sur_disque)
        ok = ::fsync(f.fd()) == 0 && ok;
    return f.ferme() == 0 && ok;
}

// The side name under which the new content waits for the rename. A file
// the program rewrites at every stroke (quick) takes one fixed name, and
// what a program stopped at the wrong instant left there is removed first.
// Any other file, a user's picture among them, takes the first free name:
// "photo.bmp.tmp" may be the user's own file, and is never touched.
template <class Essai>
std::string nom_provisoire(const std::string& base, TDurabilite d, Essai essaie)
{
    if (d == TDurabilite::rapide) {
        ::unlink(base.c_str());
        return essaie(base) ? base : std::string();
    }
    for (int k = 0; k < 100; ++k) {
        const std::string nom = k == 0 ? base : base + std::to_string(k);
        if (essaie(nom))
            return nom;
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool par_nom_provisoire(const TCible& c, const std::string& base, const TEcrivain& ecrit, TDurabilite d)
{
    int fd = -1;
    const std::string provisoire = nom_provisoire(base, d, [&](const std::string& nom) {
        fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    TDescripteur f(fd);
    if (f.fd() < 0)
        return false;
    const bool ok = ecrit(f.fd()) && termine(f, c, d) && renomme_sur(provisoire, c.chemin, d);
    if (!ok)
        ::unlink(provisoire.c_str());
    return ok;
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

// The new content takes the file's name only once it is whole. It is written
// into an unnamed file of the same folder, so that a program stopped in the
// middle leaves nothing behind; only then does it get the temporary name,
// for the instant before the rename. Where unnamed files are not available,
// the temporary name is used from the start.
TRemplacement remplace_fichier(const std::string& chemin, const TEcrivain& ecrit, TDurabilite d)
{
    const TCible c = cherche_cible(chemin);
    if (c.etat != TRemplacement::fait)
        return c.etat;
    const std::string base = c.chemin + ".tmp";
    const std::size_t barre = c.chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string(".") : c.chemin.substr(0, barre + 1);

    TDescripteur f(::open(dossier.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (f.fd() < 0)
        return par_nom_provisoire(c, base, ecrit, d) ? TRemplacement::fait : TRemplacement::echec;
    if (!ecrit(f.fd()))
        return TRemplacement::echec;
    const std::string nom_du_descripteur = "/proc/self/fd/" + std::to_string(f.fd());
    const std::string provisoire = nom_provisoire(base, d, [&](const std::string& nom) {
        return ::linkat(AT_FDCWD, nom_du_descripteur.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (provisoire.empty()) {
        f.ferme();  // an unnamed file vanishes with its descriptor
        return par_nom_provisoire(c, base, ecrit, d) ? TRemplacement::fait : TRemplacement::echec;
    }
    if (!termine(f, c, d) || !renomme_sur(provisoire, c.chemin, d)) {
        ::unlink(provisoire.c_str());
        return TRemplacement::echec;
    }
    return TRemplacement::fait;
}
