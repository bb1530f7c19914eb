// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The custom colours the colour dialog starts with.
#include <array>
#include <string>

#include "canvas/types.h"

// The colour dialog's 16 custom slots as the dialog reads them: "ColorA=" to
// "ColorP=" followed by the TColor in six upper-case hex digits (BBGGRR).
// Slot A shows the tool panel's colour; the others are the program's palette.
std::array<std::string, 16> entrees_couleurs_perso(TColor couleur_panneau);
