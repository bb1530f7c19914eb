// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/types.h"
#include "painting/coloriage.h"

class TForm1;

// A one-point stroke in the fill mode "peind tant que", up to its floods:
// everything trace_symetrique does for it (pen, swatches, the random pen
// width, the fields read and their errors, the cursor) but the floods,
// whose points it gives instead, in order. The random colouring plays them
// on the picture's regions. With nuancier, the pen's swatches are not set
// but their colour is left there, for the caller to show.
TRemplissages remplissages_symetriques(TForm1& f, TPoint p, TPenMode mode, TColor couleur,
                                       TColor* nuancier = nullptr);
