// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The primitives behind TCanvas, each clipped to the bitmap.

#include "canvas/geometrie.h"
#include "canvas/rop.h"

class TBitmap;

// Start drawn, end not drawn; a zero-length line draws nothing.
void trace_ligne_fine(TBitmap& bm, TRop rop, TPointL p, TPointL q);

// Dots at both ends and the body, each pixel once; p == q gives the dot.
void trace_ligne_large(TBitmap& bm, TRop rop, TPointL p, TPointL q, i64 w);

// Pen and brush of Ellipse(l, t, r, b); brush_actif false for a clear brush.
void trace_ellipse(TBitmap& bm, TRop rop_plume, bool plume_active, i64 largeur_plume, TRop rop_brosse,
                   bool brosse_active, i64 l, i64 t, i64 r, i64 b);
