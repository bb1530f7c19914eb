// SPDX-License-Identifier: GPL-3.0-or-later
// FFmpeg's write and seek callbacks over a plain descriptor; the first error
// sticks.
#include "video/sortie_fd.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

extern "C" {
#include <libavformat/avio.h>
#include <libavformat/version.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {

// What FFmpeg's own file output uses.
constexpr int taille_tampon = 32768;

// A failure sticks: the muxer may try again, the file is lost anyway.
int ecrit(TSortieFd::TEtat& e, const std::uint8_t* octets, int n)
{
    if (e.erreur)
        return AVERROR(e.erreur);
    int reste = n;
    while (reste > 0) {
        const ssize_t fait = ::write(e.fd, octets, static_cast<std::size_t>(reste));
        if (fait < 0 && errno == EINTR)
            continue;
        if (fait <= 0) {
            e.erreur = fait < 0 ? errno : ENOSPC;
            return AVERROR(e.erreur);
        }
        octets += fait;
        reste -= static_cast<int>(fait);
    }
    return n;
}

// FFmpeg 6.1 made the written bytes const.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
int ecrit_avio(void* opaque, const std::uint8_t* octets, int n)
#else
int ecrit_avio(void* opaque, std::uint8_t* octets, int n)
#endif
{
    return ecrit(*static_cast<TSortieFd::TEtat*>(opaque), octets, n);
}

std::int64_t deplace_avio(void* opaque, std::int64_t position, int origine)
{
    auto& e = *static_cast<TSortieFd::TEtat*>(opaque);
    if (e.erreur)
        return AVERROR(e.erreur);
    origine &= ~AVSEEK_FORCE;
    if (origine == AVSEEK_SIZE) {
        struct stat s {};
        return ::fstat(e.fd, &s) == 0 ? s.st_size : AVERROR(errno);
    }
    const off_t p = ::lseek(e.fd, static_cast<off_t>(position), origine);
    if (p < 0) {
        e.erreur = errno;
        return AVERROR(e.erreur);
    }
    return p;
}

}  // namespace

TSortieFd::TSortieFd(int fd) : etat_{fd, 0}
{
    auto* tampon = static_cast<unsigned char*>(av_malloc(taille_tampon));
    if (!tampon)
        return;
    avio_ = avio_alloc_context(tampon, taille_tampon, 1, &etat_, nullptr, &ecrit_avio, &deplace_avio);
    if (!avio_)
        av_free(tampon);
}

TSortieFd::~TSortieFd()
{
    if (avio_) {
        av_freep(&avio_->buffer);
        avio_context_free(&avio_);
    }
}
