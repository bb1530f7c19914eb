#pragma once

#include <cstdint>
#include <string>

class TBitmap;

// The largest picture Qt is asked to decode for a file of another format
// than BMP: 256 MiB of pixels (64 million), counted on the part that is drawn
// when the format can decode a part alone (JPEG), on the whole picture
// otherwise (PNG, GIF...).
inline constexpr std::int64_t plafond_decodage_octets = std::int64_t{256} << 20;

// Draws a picture file chosen by the user unscaled onto `image`, top-left
// corner at (0, 0), clipped to the picture. BMP files (recognised by their
// content) go through our own decoder; the other formats through Qt's
// readers, decoding only the drawn part where the format allows it. Anything
// but a regular file, a file that cannot be read, one that is not a readable
// picture, or one past the cap throws with the message the user is shown;
// the picture is then unchanged.
void lit_image(TBitmap& image, const std::string& chemin);
