// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's writer thread: blocks appended with pwrite, flushed to disk
// when asked, and the file cut to its newer part once it grows past its
// maximum. The lock on the file keeps a second run from writing into it.
#include "journal/ecrivain_journal.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace {

bool ecrit_a(int fd, std::uint64_t position, std::string_view o)
{
    while (!o.empty()) {
        const ssize_t n = ::pwrite(fd, o.data(), o.size(), static_cast<off_t>(position));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        o.remove_prefix(static_cast<std::size_t>(n));
        position += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool lit_tout(int fd, std::string& o)
{
    const off_t n = ::lseek(fd, 0, SEEK_END);
    if (n < 0)
        return false;
    o.resize(static_cast<std::size_t>(n));
    std::size_t fait = 0;
    while (fait < o.size()) {
        const ssize_t r = ::pread(fd, o.data() + fait, o.size() - fait, static_cast<off_t>(fait));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        fait += static_cast<std::size_t>(r);
    }
    return true;
}

}  // namespace

int verrouille_journal(const std::string& chemin, std::string* octets)
{
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    struct stat s{};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int erreur = S_ISREG(s.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = erreur;
        return -1;
    }
    if (octets) {
        octets->clear();
        if (static_cast<std::uint64_t>(s.st_size) <= 2 * taille_max_journal && !lit_tout(fd, *octets))
            octets->clear();
    }
    return fd;
}

std::unique_ptr<TEcrivainJournal> TEcrivainJournal::ouvre(const std::string& chemin, const TEnteteJournal& entete,
                                                          std::optional<std::uint64_t> reprise,
                                                          std::uint64_t taille_max)
{
    const int fd = verrouille_journal(chemin, nullptr);
    if (fd < 0)
        return nullptr;
    return ouvre(fd, chemin, entete, reprise, taille_max);
}

std::unique_ptr<TEcrivainJournal> TEcrivainJournal::ouvre(int fd, const std::string& chemin, const TEnteteJournal& entete,
                                                          std::optional<std::uint64_t> reprise,
                                                          std::uint64_t taille_max)
{
    std::uint64_t taille = 0;
    bool ok;
    if (reprise) {
        // A torn tail goes; the next block follows the last whole one.
        ok = ::ftruncate(fd, static_cast<off_t>(*reprise)) == 0;
        taille = *reprise;
    } else {
        const std::string e = code_entete(entete);
        ok = ::ftruncate(fd, 0) == 0 && ecrit_a(fd, 0, e);
        taille = e.size();
    }
    if (!ok) {
        const int erreur = errno;
        ::close(fd);
        errno = erreur;
        return nullptr;
    }
    try {
        return std::unique_ptr<TEcrivainJournal>(new TEcrivainJournal(chemin, fd, entete, taille, taille_max));
    } catch (const std::system_error& e) {
        ::close(fd);
        errno = e.code().value();
        return nullptr;
    }
}

TEcrivainJournal::TEcrivainJournal(std::string chemin, int fd, TEnteteJournal entete, std::uint64_t taille,
                                   std::uint64_t taille_max)
    : chemin_(std::move(chemin)), fd_(fd), entete_(entete), taille_max_(taille_max), taille_(taille)
{
    // Signals are the window's: the thread blocks them all while it is made.
    sigset_t tous, avant;
    sigfillset(&tous);
    pthread_sigmask(SIG_SETMASK, &tous, &avant);
    try {
        fil_ = std::thread([this] { boucle(); });
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &avant, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &avant, nullptr);
}

TEcrivainJournal::~TEcrivainJournal()
{
    pousse(true);
    {
        const std::lock_guard v(m_);
        fin_ = true;
    }
    cv_.notify_one();
    fil_.join();
    ::close(fd_);
}

void TEcrivainJournal::ajoute(const TEnregistrement& e) { code(e, attente_); }

void TEcrivainJournal::image(TBitmap image, std::int64_t temps_ms, TRaisonImage raison)
{
    pousse(false);
    TTache t;
    t.image = std::move(image);
    t.temps_ms = temps_ms;
    t.raison = raison;
    donne(std::move(t));
}

void TEcrivainJournal::pousse(bool durable)
{
    TTache t;
    t.durable = durable;
    if (!attente_.empty()) {
        t.bloc = std::move(attente_);
        t.enregistrements = true;
        attente_.clear();
    } else if (!durable) {
        return;
    }
    donne(std::move(t));
}

void TEcrivainJournal::donne(TTache t)
{
    {
        const std::lock_guard v(m_);
        taches_.push_back(std::move(t));
    }
    cv_.notify_one();
}

void TEcrivainJournal::attend()
{
    pousse(false);
    std::unique_lock v(m_);
    fait_.wait(v, [this] { return taches_.empty() && !occupe_; });
}

int TEcrivainJournal::echec()
{
    const std::lock_guard v(m_);
    return std::exchange(echec_, 0);
}

bool TEcrivainJournal::attend_une_image() const
{
    const std::lock_guard v(m_);
    return image_voulue_;
}

bool TEcrivainJournal::veut_une_reprise() const
{
    const std::lock_guard v(m_);
    return reprise_voulue_;
}

void TEcrivainJournal::boucle()
{
    std::unique_lock v(m_);
    for (;;) {
        cv_.wait(v, [this] { return fin_ || !taches_.empty(); });
        if (taches_.empty())
            return;
        TTache t = std::move(taches_.front());
        taches_.pop_front();
        occupe_ = true;
        v.unlock();
        ecrit(t);
        v.lock();
        occupe_ = false;
        if (taches_.empty())
            fait_.notify_all();
    }
}

// Runs on the thread. A failure drops what it was writing, and what comes
// after until a key frame: records without the ones before them would draw
// another picture.
void TEcrivainJournal::ecrit(TTache& t)
{
    bool voulue;
    {
        const std::lock_guard v(m_);
        voulue = image_voulue_;
    }
    if (t.image) {
        t.bloc = code_bloc_image(*t.image, t.temps_ms, t.raison);
        t.image.reset();
    } else if (voulue) {
        t.bloc.clear();
    } else if (t.enregistrements) {
        t.bloc = code_bloc_enregistrements(t.bloc);
    }
    bool ok = ecrit_a(fd_, taille_, t.bloc);
    if (ok && t.durable)
        ok = ::fdatasync(fd_) == 0;
    if (!ok) {
        const int erreur = errno;
        [[maybe_unused]] const int r = ::ftruncate(fd_, static_cast<off_t>(taille_));
        const std::lock_guard v(m_);
        echec_ = erreur;
        image_voulue_ = true;
        return;
    }
    taille_ += t.bloc.size();
    if (!t.bloc.empty() && t.bloc.front() == static_cast<char>(TGenreBloc::image)) {
        const std::lock_guard v(m_);
        image_voulue_ = false;
        reprise_voulue_ = false;
    }
    if (taille_ > taille_max_)
        coupe();
}

// The oldest part goes: the journal starts again at the first key frame
// after which at most half the maximum remains, or at least at the last one.
void TEcrivainJournal::coupe()
{
    std::string tout;
    if (!lit_tout(fd_, tout))
        return;
    const TJournalLu j = indexe_journal(tout);
    std::optional<std::uint64_t> coupure;
    for (const TBloc& b : j.blocs) {
        if (b.genre != TGenreBloc::image || b.debut == taille_entete_journal)
            continue;
        coupure = b.debut;
        if (j.fin - b.debut <= taille_max_ / 2)
            break;
    }
    if (!coupure || j.fin - *coupure > taille_max_) {
        const std::lock_guard v(m_);
        reprise_voulue_ = true;
        if (!coupure)
            return;
    }
    const std::string nouveau = code_entete(entete_) + tout.substr(*coupure, j.fin - *coupure);
    const std::string temporaire = chemin_ + ".tmp";
    const int fd = ::open(temporaire.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    // Locked before it takes the name: another run never finds it free.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !ecrit_a(fd, 0, nouveau) || ::fsync(fd) != 0
        || ::rename(temporaire.c_str(), chemin_.c_str()) != 0) {
        ::close(fd);
        ::unlink(temporaire.c_str());
        return;
    }
    ::close(fd_);
    fd_ = fd;
    taille_ = nouveau.size();
}
