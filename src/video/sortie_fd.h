// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// FFmpeg's byte output on a descriptor the caller opened: the muxers write
// and seek through it, and the caller keeps the naming of the file.

struct AVIOContext;

class TSortieFd {
public:
    // Null avio() when FFmpeg's buffer could not be had.
    explicit TSortieFd(int fd);
    ~TSortieFd();
    TSortieFd(const TSortieFd&) = delete;
    TSortieFd& operator=(const TSortieFd&) = delete;

    AVIOContext* avio() const { return avio_; }
    // The errno of the first write or seek that failed, 0 while none has.
    int erreur() const { return etat_.erreur; }

    struct TEtat {
        int fd;
        int erreur;
    };

private:
    TEtat etat_;
    AVIOContext* avio_ = nullptr;
};
