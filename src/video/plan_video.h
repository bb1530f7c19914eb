// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a picture becomes the coded frames of its video.

#include <cstdint>
#include <optional>

#include "video/video.h"

enum class TEchantillonnage : std::uint8_t {
    // Every picture pixel a sample of each plane, at the picture's size.
    yuv444,
    // Every picture pixel a 2 × 2 block of luma and one sample of each
    // quarter-size chroma plane: 4:2:0 frames twice the picture's size whose
    // chroma samples are the picture's own pixels.
    yuv420_double,
};

struct TPlanVideo {
    TEchantillonnage echantillonnage = TEchantillonnage::yuv444;
    std::int32_t facteur = 1;  // coded frame = picture × facteur, both ways
    std::int32_t largeur = 0;  // of the coded frames
    std::int32_t hauteur = 0;
};

// Nothing for a size outside 1 .. cote_video_max a side or above
// pixels_video_max in all.
std::optional<TPlanVideo> plan_video(TFormatVideo format, std::int32_t largeur, std::int32_t hauteur);
