// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The elliptic chain's xor drawings as plain values: the preview that follows
// the mouse and the control point's marker, each the arguments of its drawing
// call, so that drawing it again takes it off whatever the chain and the pen
// hold by then.
#include "canvas/canvas.h"
#include "canvas/types.h"
#include "ellipse/delie.h"

// The preview: the line from the chain's first point (ligne), or the arc of
// three points, in pmXor.
struct TApercuDelie {
    bool ligne = false;
    TPoint p1, p2, p3;  // a line goes from p1 to p3
    TColor couleur = clBlack;
    std::int32_t largeur = 1;
};

// Draws the preview (as tracer_ligne or tracer_delie in pmXor would) and gives
// the rectangle it may have changed.
TRect dessine(TCanvas& canvas, const TApercuDelie& a, TTableQuart table_sin, TTableQuart table_cos);

// The marker, drawn with the pen colour and the brush the canvas held.
struct TMarqueur {
    TPoint c;
    TColor couleur = clBlack;
    TBrush brosse;
};

// The marker as the canvas holds it now.
TMarqueur marqueur_en(const TCanvas& canvas, TPoint c);

// Draws the marker with its own colour and brush; the pen's colour and the
// brush are then the canvas's own again, its mode and width those of the
// marker's drawing.
TRect dessine(TCanvas& canvas, const TMarqueur& m);
