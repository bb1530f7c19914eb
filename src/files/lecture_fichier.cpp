// SPDX-License-Identifier: GPL-3.0-or-later
// Files opened for reading without ever blocking, and byte sources over
// memory: what the picture decoders read from.
#include "files/acces_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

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

