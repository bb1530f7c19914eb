// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The random colours of the panel's four kinds, as plain values.
#include "canvas/types.h"

class TAleatoire;

// The kinds of random colour, in the order of RadioGroup_coul_type's items.
enum TCoulType : std::uint8_t { ctNormale = 0, ctVive, ctDegrade, ctGris };

// A random colour of the given kind. `origine` is the start colour of the
// shades (ctDegrade) and is ignored otherwise. Channels are drawn from `g`
// in a fixed order, so a seeded generator gives a repeatable sequence.
TColor couleur_aleatoire(TCoulType type, TColor origine, TAleatoire& g);
