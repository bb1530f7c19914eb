// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/aleatoire.h"

#include <chrono>

std::int32_t TAleatoire::Random(std::int32_t n)
{
    graine_ = graine_ * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(graine_) * static_cast<std::uint32_t>(n)) >> 32);
}

void TAleatoire::Randomize()
{
    auto t = std::chrono::steady_clock::now().time_since_epoch().count()
           ^ std::chrono::system_clock::now().time_since_epoch().count();
    graine_ = static_cast<std::uint32_t>(t ^ (t >> 32));
}

TAleatoire& generateur()
{
    static TAleatoire g;
    return g;
}
