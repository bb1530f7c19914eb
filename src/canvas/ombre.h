// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

#include "canvas/types.h"

// Shadow ramps (the stroke's lines and the elliptic stroke's dots). Each step
// is worked out as the ramps always were: every right-hand side in 80-bit
// extended precision, every stored value a double. Computing in double
// alone moves values next to halves: channel 72 at step 5 of 12 with
// "ombre 1" is 72 x (49/144), which comes out a hair below 24.5 in double
// (24) but a hair above it the extended way (25).

// Brightness of step k of w: 1 - k/w, squared with "ombre 1", then
// |sin(3.14 t)| with "ombre 2" (3.14 and not pi: the ramp's look depends on it).
inline double facteur_ombre(std::int32_t k, std::int32_t w, bool ombre_1, bool ombre_2)
{
    double t = static_cast<double>(1.0L - static_cast<long double>(k) / w);
    if (ombre_1)
        t = static_cast<double>(static_cast<long double>(t) * t);
    if (ombre_2)
        t = static_cast<double>(std::fabs(std::sin(3.14L * t)));
    return t;
}

// The colour of a ramp step: each channel times t in extended precision,
// nearest integer, halves to even (llrint, in the default rounding mode:
// nearbyint on a long double saves and restores the x87 state each time).
inline TColor couleur_ombre(TColor couleur, double t)
{
    const auto canal = [t](int c) {
        const long long v = std::llrint(static_cast<long double>(c) * t);
        return static_cast<int>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return RGB(canal(GetRValue(couleur)), canal(GetGValue(couleur)), canal(GetBValue(couleur)));
}
