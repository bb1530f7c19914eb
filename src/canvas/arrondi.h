// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A 64-bit value held to the 32-bit range: a sum or a far-away coordinate
// must not wrap around onto the picture.
inline std::int32_t sature(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). Values beyond the
// 32-bit range saturate, so far-away symmetric copies stay harmless; NaN gives 0.
inline std::int32_t arrondi(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    return static_cast<std::int32_t>(r);
}

// The same for an extended-precision value. llrint rounds in the current
// mode (to nearest, ties to even) in one instruction; nearbyint on a long
// double saves and restores the x87 state at every call.
inline std::int32_t arrondi(long double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0L)
        return INT32_MAX;
    if (v <= -2147483648.0L)
        return INT32_MIN;
    return static_cast<std::int32_t>(std::llrint(v));
}
