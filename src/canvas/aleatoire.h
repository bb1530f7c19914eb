// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's one pseudo-random source. Random(n) is uniform in 0 .. n-1
// (Random(0) and negative n give 0).
class TAleatoire {
public:
    explicit TAleatoire(std::uint32_t graine = 0) : graine_(graine) {}
    void Randomize();  // reseeds from the clock
    void semer(std::uint32_t graine) { graine_ = graine; }
    std::uint32_t graine() const { return graine_; }
    std::int32_t Random(std::int32_t n);

private:
    std::uint32_t graine_;
};

// The generator shared by the whole program.
TAleatoire& generateur();
inline std::int32_t Random(std::int32_t n) { return generateur().Random(n); }
