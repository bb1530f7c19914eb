// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening a picture file the user chose, of any format, within the memory
// the machine can spare.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/message.h"

class TBitmap;

// A picture that Qt would decode, for a format that cannot decode only the
// part that is drawn, in more memory than the machine can spare.
class EImageTropGrande : public EMessage {
public:
    EImageTropGrande(std::int64_t largeur, std::int64_t hauteur)
        : EMessage({"fichiers", TEXTE_FR("fichiers", "Image trop grande pour la mémoire disponible : %1 x %2 pixels"),
                    {std::to_string(largeur), std::to_string(hauteur)}})
    {
    }
};

// The most memory Qt may take to decode a picture of another format than
// BMP: three quarters of what the machine has available (MemAvailable in
// /proc/meminfo, else free and buffer memory), 256 MiB when neither says.
std::uint64_t plafond_decodage();
// Three quarters of MemAvailable in the text of /proc/meminfo; none when it
// has no such line.
std::optional<std::uint64_t> plafond_selon_meminfo(std::string_view meminfo);

// Draws a picture file chosen by the user unscaled onto `image`, top-left
// corner at (0, 0), clipped to the picture. BMP files (recognised by their
// content) go through our own decoder; the other formats through Qt's
// readers, decoding only the drawn part where the format allows it (JPEG),
// the whole picture otherwise (PNG, GIF...), as long as that takes no more
// than `plafond` bytes. Anything but a regular file, a file that cannot be
// read, one that is not a readable picture, or one past the cap
// (EImageTropGrande) throws with the message the user is shown; the picture
// is then unchanged.
void lit_image(TBitmap& image, const std::string& chemin, std::uint64_t plafond = plafond_decodage());
