// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A written video read back with FFmpeg's demuxers and decoders: what the
// stream says of itself, and its frames turned back into pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/bitmap.h"

struct TVideoLue {
    std::string conteneur;  // the demuxer's name: "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm"
    std::string codec;      // "h264", "vp9"
    int profil = -1;        // FFmpeg's profile number
    std::string format_pixels;  // "yuv444p", "yuv420p"
    std::int32_t largeur = 0, hauteur = 0;  // of the coded frames
    double images_par_seconde = 0;          // the stream's average rate
    std::int64_t images = 0;                // frames decoded
    bool temps_reguliers = true;            // every frame 1/30 s after the one before
    std::string couleurs;                   // range, matrix, primaries, transfer
    // Facteur 2: the largest difference between two luma samples of a block.
    int ecart_blocs = 0;
    std::vector<int> tailles_paquets;       // of the video stream, in the file's order
    // Frames decoded back to pictures of the source's size, by their numbers.
    std::vector<TBitmap> gardees;
};

// Reads the file at `chemin`; keeps the frames whose numbers are in `a_garder`
// (-1 for the last one), in BT.709 with the video range. A facteur of 2 takes
// each 2 × 2 block of luma and its chroma sample as one pixel.
// `decodeur` names one of FFmpeg's decoders ("libvpx-vp9", the one browsers
// use), else FFmpeg's own for the stream.
TVideoLue lit_video(const std::string& chemin, const std::vector<std::int64_t>& a_garder, std::int32_t facteur,
                    std::string* erreur, const char* decodeur = nullptr);

// Largest difference of a channel between two pictures of one size, and
// where; -1 for pictures of different sizes.
struct TEcart {
    int ecart = 0;
    std::int32_t x = 0, y = 0;
};
TEcart ecart_max(const TBitmap& a, const TBitmap& b);
