// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing and creating files so that nothing of the user's is lost: the
// careful, quick and in-place ways of remplace_fichier, cree_fichier's
// numbered names, and the clean-up of what a killed run left. They are one
// file because they share the side names a write makes, which the clean-up
// must recognise, and the locks that tell a live writer's side file from a
// dead one's. Reading a file is lecture_fichier.cpp's.
#include "files/acces_fichier.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "canvas/message.h"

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
        const int r = fd_ >= 0 ? ::close(fd_) : 0;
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

// The quick way's side name "name.tmp" (and "name.old", which an earlier
// version made) fits only beside a name short enough.
bool noms_rapides_possibles(const std::string& chemin)
{
    const std::size_t barre = chemin.rfind('/');
    const std::size_t nom = barre == std::string::npos ? chemin.size() : chemin.size() - barre - 1;
    return nom + 4 <= NAME_MAX;
}

constexpr std::string_view debut_de_cote = ".trazel-";
constexpr std::string_view fin_de_cote = ".tmp";

// Side names that never touch another file, short enough beside any name:
// ".trazel-<pid>-<k>.tmp", tried in turn, each claimed exclusively. The
// program's number tells the clean-up of a later run whose file it is.
template <class Essai>
std::string nom_de_cote(const std::string& dossier, Essai essaie)
{
    const std::string base = dossier + std::string(debut_de_cote) + std::to_string(::getpid()) + "-";
    for (int k = 0; k < 100; ++k) {
        const std::string nom = base + std::to_string(k) + std::string(fin_de_cote);
        if (essaie(nom))
            return nom;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// The side name under which the new content waits for its name. The quick
// way takes the fixed name, removing what a program stopped at the wrong
// instant left there (and the old file an earlier version moved aside).
template <class Essai>
std::string nom_provisoire(const std::string& chemin, TDurabilite d, Essai essaie)
{
    if (d == TDurabilite::sur_disque)
        return nom_de_cote(dossier_de(chemin), essaie);
    const std::string nom = chemin + ".tmp";
    ::unlink(nom.c_str());
    ::unlink((chemin + ".old").c_str());
    return essaie(nom) ? nom : std::string();
}

// A careful write's side file is locked while its program lives, so that
// the clean-up of another program leaves it alone, also when its number
// means nothing there (a program in a container). The lock lasts as long as
// `verrou`, a second descriptor of the same open file, which outlives the
// checked close of the first until the rename.
void verrouille(int fd, TDescripteur& verrou)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        verrou.prend(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

// The program number in a side name ".trazel-<pid>-<k>.tmp", or 0 for any
// other name.
pid_t numero_du_reste(std::string_view nom)
{
    if (!nom.starts_with(debut_de_cote) || !nom.ends_with(fin_de_cote))
        return 0;
    nom.remove_prefix(debut_de_cote.size());
    nom.remove_suffix(fin_de_cote.size());
    const std::size_t tiret = nom.find('-');
    if (tiret == std::string_view::npos)
        return 0;
    // Decimal as the program writes it: no sign, no leading zero.
    const auto nombre = [](std::string_view s, long& n) {
        const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), n);
        return !s.empty() && s.size() <= 10 && (s[0] != '0' || s.size() == 1) && s[0] != '-' && erreur == std::errc()
            && fin == s.data() + s.size();
    };
    long pid = 0, k = 0;
    if (!nombre(nom.substr(0, tiret), pid) || !nombre(nom.substr(tiret + 1), k) || pid <= 0 || pid > INT_MAX)
        return 0;
    return static_cast<pid_t>(pid);
}

bool vivant(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

bool meme_fichier(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void retire_restes(const std::string& dossier)
{
    DIR* d = ::opendir(dossier.c_str());
    if (!d)
        return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const pid_t pid = numero_du_reste(e->d_name);
        if (pid == 0 || vivant(pid))
            continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        // A living writer holds its side file locked. Where no lock can be
        // taken (a file that its own permissions keep unreadable, a file
        // system without locks), the program's number says it is dead.
        TDescripteur f(::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat ouvert {};
        if (f.fd() >= 0) {
            if (::fstat(f.fd(), &ouvert) != 0 || !meme_fichier(st, ouvert))
                continue;
            if (::flock(f.fd(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR))
                continue;
        } else if (errno != EACCES) {
            continue;
        }
        if (::fstatat(dfd, e->d_name, &ouvert, AT_SYMLINK_NOFOLLOW) == 0 && meme_fichier(st, ouvert))
            ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

void retire_noms_rapides(const std::string& chemin)
{
    const std::string tmp = chemin + ".tmp", old = chemin + ".old";
    struct stat st {};
    // An earlier version moved the file aside to "name.old" before it gave
    // the new one, already whole under "name.tmp", its name: killed in
    // between, it left no file. The newest whole copy takes the name back.
    if (::lstat(chemin.c_str(), &st) != 0 && errno == ENOENT && ::lstat(old.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const bool nouveau = ::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (!(nouveau && ::rename(tmp.c_str(), chemin.c_str()) == 0))
            ::rename(old.c_str(), chemin.c_str());
    }
    // Otherwise the file is whole, and "name.tmp" may be partly written.
    ::unlink(tmp.c_str());
    ::unlink(old.c_str());
}

namespace {

// The new file is given the old one's owner and group before any byte of
// it is written; false when they cannot be (another user's file, a group
// its user is not in): a rename would then hand the file to someone else.
// Where the file system gives every file the same owner, they already are.
bool reprend_proprietaire(int fd, const TCible& c)
{
    if (!c.existe)
        return true;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (st.st_uid == c.st.st_uid && st.st_gid == c.st.st_gid)
        return true;
    (void)!::fchown(fd, c.st.st_uid, c.st.st_gid);
    return ::fstat(fd, &st) == 0 && st.st_uid == c.st.st_uid && st.st_gid == c.st.st_gid;
}

// A list of names, or a value, of extended attributes read by `lit`, which
// takes a buffer and its size (0 asks for the size); false on an error.
template <class Lecture>
bool lit_attributs(Lecture lit, std::string& octets)
{
    for (int essai = 0; essai < 4; ++essai) {
        const ssize_t n = lit(nullptr, 0);
        if (n < 0)
            return false;
        octets.resize(static_cast<std::size_t>(n));
        if (n == 0)
            return true;
        const ssize_t m = lit(octets.data(), octets.size());
        if (m >= 0) {
            octets.resize(static_cast<std::size_t>(m));
            return true;
        }
        if (errno != ERANGE)  // grown meanwhile
            return false;
    }
    return false;
}

constexpr const char* liste_de_droits = "system.posix_acl_access";

// The old file's extended attributes, its access control list among them,
// given to the new file; false when one cannot be. A list that the folder
// gives every new file, and which the old one did not have, is taken off.
bool reprend_attributs(int fd, const std::string& chemin)
{
    std::string noms;
    if (!lit_attributs([&](char* p, std::size_t n) { return ::llistxattr(chemin.c_str(), p, n); }, noms)) {
        if (errno != ENOTSUP)
            return false;
        noms.clear();
    }
    bool liste_ancienne = false;
    std::string ancienne, nouvelle;
    for (std::size_t i = 0; i < noms.size(); i += std::strlen(noms.c_str() + i) + 1) {
        const char* nom = noms.c_str() + i;
        if (!*nom)
            continue;
        liste_ancienne = liste_ancienne || std::strcmp(nom, liste_de_droits) == 0;
        if (!lit_attributs([&](char* p, std::size_t n) { return ::lgetxattr(chemin.c_str(), nom, p, n); }, ancienne)) {
            if (errno == ENODATA)  // taken off meanwhile
                continue;
            return false;
        }
        if (lit_attributs([&](char* p, std::size_t n) { return ::fgetxattr(fd, nom, p, n); }, nouvelle)
            && nouvelle == ancienne)
            continue;
        if (::fsetxattr(fd, nom, ancienne.data(), ancienne.size(), 0) != 0)
            return false;
    }
    return liste_ancienne || ::fgetxattr(fd, liste_de_droits, nullptr, 0) < 0 || ::fremovexattr(fd, liste_de_droits) == 0;
}

// The whole new content takes the old file's permissions and extended
// attributes: false when the new file does not hold all that the old one
// had. The permissions come after the content, so that a private picture is
// never readable by others while it is written.
bool reprend_droits(int fd, const TCible& c)
{
    if (!c.existe)
        return true;
    (void)::fchmod(fd, c.st.st_mode & 07777);
    if (!reprend_attributs(fd, c.chemin))
        return false;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == (c.st.st_mode & 07777) && st.st_uid == c.st.st_uid
        && st.st_gid == c.st.st_gid;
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

// Room for `taille` bytes reserved in the file before its content is
// touched: a full disk then refuses the reservation, not a write in the
// middle of the old content. Where the file system cannot reserve, zeros
// written past the old end take the room (the blocks before it are the
// file's already). A refusal cuts the file back to its old size.
bool reserve(int fd, off_t ancienne, off_t taille)
{
    if (taille <= 0 || ::fallocate(fd, 0, 0, taille) == 0)
        return true;
    bool ok = errno == EOPNOTSUPP || errno == ENOSYS;
    static const char zeros[64 << 10] = {};
    for (off_t p = ancienne; ok && p < taille;) {
        const ssize_t k = ::pwrite(fd, zeros, static_cast<std::size_t>(std::min<off_t>(sizeof zeros, taille - p)), p);
        if (k < 0 && errno == EINTR)
            continue;
        ok = k > 0;
        p += ok ? k : 0;
    }
    struct stat st {};
    if (!ok && ::fstat(fd, &st) == 0 && st.st_size != ancienne)
        (void)!::ftruncate(fd, ancienne);
    return ok;
}

// The file itself rewritten from the whole new content in `source`: what
// the platform does when no other file can be made beside it, or none put
// in its place without losing what the file has. Only the file that was
// looked at. The room is reserved first and the file shortened last, so
// that a full disk leaves the old content whole; only an interruption in
// the middle of the copy can leave it torn.
bool en_place(const TCible& c, int source)
{
    struct stat s {};
    if (::fstat(source, &s) != 0)
        return false;
    TDescripteur f(::open(c.chemin.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (f.fd() < 0 || ::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode) || !meme_fichier(st, c.st))
        return false;
    const int drapeaux = ::fcntl(f.fd(), F_GETFL);
    if (drapeaux >= 0)
        ::fcntl(f.fd(), F_SETFL, drapeaux & ~O_NONBLOCK);
    if (!reserve(f.fd(), st.st_size, s.st_size))
        return false;
    constexpr std::size_t bloc = 256 << 10;
    std::unique_ptr<char[]> tampon(new char[bloc]);
    for (off_t p = 0; p < s.st_size;) {
        const ssize_t k = ::pread(source, tampon.get(), static_cast<std::size_t>(std::min<off_t>(bloc, s.st_size - p)), p);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0 || !ecrit_tout(f.fd(), tampon.get(), static_cast<std::size_t>(k)))
            return false;
        p += k;
    }
    return (st.st_size <= s.st_size || ::ftruncate(f.fd(), s.st_size) == 0) && ::fsync(f.fd()) == 0 && f.ferme() == 0;
}

// The new content made whole aside first, in memory: a writer that fails
// leaves the file as it was, and the room to reserve is known.
bool en_place(const TCible& c, const TEcrivain& ecrit)
{
    TDescripteur contenu(::memfd_create("trazel", MFD_CLOEXEC));
    return contenu.fd() >= 0 && ecrit(contenu.fd()) && en_place(c, contenu.fd());
}

// How the new content was made: whole under its name, or not at all because
// the folder refuses it or because a rename would lose what the file has.
enum class TEssai : std::uint8_t { fait, dossier_refuse, en_place, echec };

// The folder refuses the new content's name, or the rename over the file:
// a sticky folder lets its user write another user's file but not replace it.
TEssai refus_ou_echec(int erreur)
{
    return dossier_refuse(erreur) ? TEssai::dossier_refuse : TEssai::echec;
}

// Gives the whole new file the name. In the quick way, it trades names with
// the old file in one step, and the old one is then removed under the side
// name: a rename over an existing file makes ext4 write the new one to disk
// at once, which doubles the cost of a history push. At every instant the
// file, old or new, bears its name. Where names cannot be traded, a plain
// rename, which is as sure.
TEssai renomme_sur(const std::string& provisoire, const std::string& chemin, TDurabilite d)
{
    if (d == TDurabilite::sur_disque) {
        if (::rename(provisoire.c_str(), chemin.c_str()) != 0)
            return refus_ou_echec(errno);
        return synchronise_dossier(dossier_de(chemin)) ? TEssai::fait : TEssai::echec;
    }
    struct stat st {};
    if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        if (::renameat2(AT_FDCWD, provisoire.c_str(), AT_FDCWD, chemin.c_str(), RENAME_EXCHANGE) == 0) {
            ::unlink(provisoire.c_str());
            return TEssai::fait;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT)
            return refus_ou_echec(errno);
    }
    return ::rename(provisoire.c_str(), chemin.c_str()) == 0 ? TEssai::fait : refus_ou_echec(errno);
}

// On disk if asked, then closed: false when the content may not be whole.
bool termine(TDescripteur& f, TDurabilite d)
{
    const bool ok = d != TDurabilite::sur_disque || ::fsync(f.fd()) == 0;
    return f.ferme() == 0 && ok;
}

// The new content in its side file, with all that the old file had. Where
// the new file cannot have it all, the file is rewritten in place: from the
// start when the owner or group cannot be given, nothing written yet; from
// the side file when the rest cannot.
enum class TPreparation : std::uint8_t { pret, fait_en_place, en_place, echec };

TPreparation prepare(const TDescripteur& f, const TCible& c, const TEcrivain& ecrit)
{
    if (!reprend_proprietaire(f.fd(), c))
        return TPreparation::en_place;
    if (!ecrit(f.fd()))
        return TPreparation::echec;
    if (reprend_droits(f.fd(), c))
        return TPreparation::pret;
    return en_place(c, f.fd()) ? TPreparation::fait_en_place : TPreparation::echec;
}

TEssai sans_renommage(TPreparation p)
{
    switch (p) {
    case TPreparation::fait_en_place:
        return TEssai::fait;
    case TPreparation::en_place:
        return TEssai::en_place;
    case TPreparation::pret:
    case TPreparation::echec:
        break;
    }
    return TEssai::echec;
}

TEssai par_nom_provisoire(const TCible& c, const TEcrivain& ecrit, TDurabilite d)
{
    int fd = -1;
    const std::string provisoire = nom_provisoire(c.chemin, d, [&](const std::string& nom) {
        fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_de_creation(c));
        return fd >= 0;
    });
    if (provisoire.empty())
        return refus_ou_echec(errno);
    TDescripteur f(fd), verrou;
    if (d == TDurabilite::sur_disque)
        verrouille(f.fd(), verrou);
    const TPreparation p = prepare(f, c, ecrit);
    const TEssai r = p != TPreparation::pret ? TEssai::echec
                   : termine(f, d)           ? renomme_sur(provisoire, c.chemin, d)
                                             : TEssai::echec;
    if (r != TEssai::fait)
        ::unlink(provisoire.c_str());
    return p == TPreparation::pret ? r : sans_renommage(p);
}

// The new content is written into an unnamed file of the target's folder,
// so that a program stopped in the middle leaves nothing behind; only then
// does it get its side name, for the instant before the rename. Where
// unnamed files are not available, the side name is used from the start.
// Either is opened for reading too: the content may have to be copied into
// the file itself (prepare).
TEssai par_fichier_sans_nom(const TCible& c, const TEcrivain& ecrit, TDurabilite d)
{
    TDescripteur f(::open(dossier_de(c.chemin).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_de_creation(c)));
    if (f.fd() < 0)
        return dossier_refuse(errno) ? TEssai::dossier_refuse : par_nom_provisoire(c, ecrit, d);
    TDescripteur verrou;
    if (d == TDurabilite::sur_disque)
        verrouille(f.fd(), verrou);
    const TPreparation p = prepare(f, c, ecrit);
    if (p != TPreparation::pret)
        return sans_renommage(p);
    const std::string nom_du_descripteur = "/proc/self/fd/" + std::to_string(f.fd());
    const std::string provisoire = nom_provisoire(c.chemin, d, [&](const std::string& nom) {
        return ::linkat(AT_FDCWD, nom_du_descripteur.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (provisoire.empty()) {
        f.ferme();  // an unnamed file vanishes with its descriptor
        verrou.ferme();
        return par_nom_provisoire(c, ecrit, d);
    }
    const TEssai r = termine(f, d) ? renomme_sur(provisoire, c.chemin, d) : TEssai::echec;
    if (r != TEssai::fait)
        ::unlink(provisoire.c_str());
    return r;
}

}  // namespace

void erreur_creation(const std::string& chemin)
{
    throw EMessage({"fichiers", TEXTE_FR("fichiers", "Impossible de créer le fichier \"%1\""), {chemin}});
}

void erreur_ouverture(const std::string& chemin)
{
    throw EMessage({"fichiers", TEXTE_FR("fichiers", "Impossible d'ouvrir le fichier \"%1\""), {chemin}});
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
    if (d == TDurabilite::sur_disque)
        retire_restes(dossier_de(c.chemin));
    // Every name of a file that has several sees the new content only when
    // the file itself is written.
    TEssai r = c.existe && c.st.st_nlink > 1 ? TEssai::en_place : par_fichier_sans_nom(c, ecrit, d);
    if (r == TEssai::dossier_refuse && c.existe)
        r = TEssai::en_place;
    if (r == TEssai::en_place)
        return en_place(c, ecrit) ? TRemplacement::fait : TRemplacement::echec;
    return r == TEssai::fait ? TRemplacement::fait : TRemplacement::echec;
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
    retire_restes(dossier);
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
    TDescripteur verrou;
    verrouille(f.fd(), verrou);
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
