// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pictures for the readers' tests: one colour all over, and equality.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/bitmap.h"

inline TBitmap uni(int l, int h, std::uint32_t p)
{
    TBitmap b(l, h);
    std::fill(b.data(), b.data() + static_cast<std::size_t>(l) * h, p);
    return b;
}

inline bool egales(const TBitmap& a, const TBitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height()
        && std::equal(a.data(), a.data() + static_cast<std::size_t>(a.Width()) * a.Height(), b.data());
}
