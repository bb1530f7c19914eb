// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/plan_video.h"

// Chroma at the picture's resolution, so that a line one pixel wide keeps its
// colour. VP9 in WebM is always 4:4:4 (profile 1), which the browsers that
// play WebM (Chrome, Edge, Firefox), VLC and mpv decode; Safari refuses it.
// H.264 4:4:4 (High 4:4:4 Predictive) plays in VLC and mpv but not in
// Firefox, Safari, phones or hardware decoders, so an MP4 is 4:2:0 with every
// picture pixel doubled both ways, which plays everywhere H.264 does: its
// chroma samples are the picture's pixels, shown exactly by players that
// repeat chroma samples (FFmpeg's and VLC's converters); players that
// interpolate chroma (browsers, mpv on the GPU) mix a quarter of the
// neighbour's chroma into the outer half of a pixel, against a half or more
// at the picture's own size. Doubled frames stay within level 5.1 (4096 ×
// 2304 luma pixels, each side up to 4096): pictures up to 1920 × 1200 or
// 2048 × 1152. A larger picture doubled would need an 8K frame, which those
// players refuse too, at four times the cost: it is coded 4:4:4 at its size.
std::optional<TPlanVideo> plan_video(TFormatVideo format, std::int32_t largeur, std::int32_t hauteur)
{
    if (largeur < 1 || hauteur < 1 || largeur > cote_video_max || hauteur > cote_video_max ||
        std::int64_t{largeur} * hauteur > pixels_video_max)
        return std::nullopt;
    TPlanVideo plan;
    if (format == TFormatVideo::mp4 && 2 * largeur <= cote_video_max && 2 * hauteur <= cote_video_max &&
        4 * std::int64_t{largeur} * hauteur <= pixels_video_max) {
        plan.echantillonnage = TEchantillonnage::yuv420_double;
        plan.facteur = 2;
    }
    plan.largeur = largeur * plan.facteur;
    plan.hauteur = hauteur * plan.facteur;
    return plan;
}
