#include "video/plan_video.h"

// Chroma at the picture's resolution, so that a line one pixel wide keeps its
// colour. VP9 in WebM is always 4:4:4 (profile 1), which the browsers that
// play WebM (Chrome, Edge, Firefox), VLC and mpv all decode; only Safari
// refuses it. H.264 4:4:4 (High 4:4:4 Predictive) is another matter: Firefox,
// Safari, phones and hardware decoders refuse it, so an MP4 is 4:2:0 High
// profile with every picture pixel doubled both ways, as long as the doubled
// frame stays within level 5.1 (4096 × 2304 luma pixels, each side up to
// 4096): pictures up to 1920 × 1200 or 2048 × 1152. A larger picture doubled
// would need an 8K frame, which those players refuse too, at four times the
// cost; it is coded 4:4:4 at its own size.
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
