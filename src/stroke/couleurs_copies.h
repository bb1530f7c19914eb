// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "canvas/types.h"

// What the copies of one replication are drawn in: the replication's colour
// (the designed drawing), a rainbow turning once round the wheel along the
// copies, or a fade from the full colour towards black.
enum TCouleursCopies : std::uint8_t { ccUnies = 0, ccArcEnCiel = 1, ccFondu = 2 };

// The next state of the cycle unies -> arc-en-ciel -> fondu -> unies.
TCouleursCopies couleurs_suivantes(TCouleursCopies etat);

// The colour of copy k (from 0) of the n copies of a replication drawn in
// couleur. Rainbow: the hue turned by k/n of the wheel, saturation and value
// kept; a grey has no hue, so it takes hue k/n at full saturation and its own
// value (black stays black). Fade: (n - k)/n of each channel. Channels are
// rounded to the nearest integer, halves to even, from exact fractions. k is
// taken modulo n; n of 0 or less gives couleur.
TColor couleur_copie(TColor couleur, std::int64_t k, std::int64_t n, TCouleursCopies etat);
