// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A picture of 32-bit pixels 0xFFRRGGBB, rows top-down, no padding.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(std::int32_t largeur, std::int32_t hauteur) { SetSize(largeur, hauteur); }

    // Negative sizes count as 0. Pixels kept where the old and new sizes
    // overlap are unspecified; callers fill what they resize.
    void SetSize(std::int32_t largeur, std::int32_t hauteur);

    std::int32_t Width() const { return largeur_; }
    std::int32_t Height() const { return hauteur_; }
    std::uint32_t* ScanLine(std::int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * largeur_; }
    const std::uint32_t* ScanLine(std::int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * largeur_; }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

private:
    std::int32_t largeur_ = 0;
    std::int32_t hauteur_ = 0;
    std::vector<std::uint32_t> pixels_;
};
