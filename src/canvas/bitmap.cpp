// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/bitmap.h"

#include <algorithm>

void TBitmap::SetSize(std::int32_t largeur, std::int32_t hauteur)
{
    largeur_ = std::max(largeur, 0);
    hauteur_ = std::max(hauteur, 0);
    pixels_.assign(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_), 0xFF000000u);
}
