// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The elliptic stroke's pure drawing: quarter-ellipse arcs through three
// points, its straight line, the control point's marker, and the mirrored
// point where the next marker goes.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "canvas/types.h"

class TCanvas;

// An elliptic arc is 182 points, one per entry of the quarter-wave tables
// (sin and cos of i * pi/2 / 181, i = 0 to 181).
inline constexpr int nb_points_delie = 182;
using TTableQuart = std::span<const long double, nb_points_delie>;

// Fills the tables: sin and cos of i * pi/2 / 181 in extended precision.
void remplit_tables_quart(long double (&table_sin)[nb_points_delie], long double (&table_cos)[nb_points_delie]);

// The quarter of the ellipse of centre p1 + p3 - p2 that leaves p1 heading
// towards p2 and reaches p3 coming from p2. Each coordinate is
// (b - c) cos + (a - b + c) + (b - a) sin in 80-bit extended precision, the
// terms added in that order, then rounded to the nearest integer, halves to
// even: point 0 is p1 and point 181 is p3.
std::array<TPoint, nb_points_delie> points_delie(TPoint p1, TPoint p2, TPoint p3, TTableQuart table_sin,
                                                  TTableQuart table_cos);

// The shadow settings of a final arc. largeur_ombre reads the shadow width
// field; it is called only when a ramp is drawn, so an unreadable field
// fails only those arcs.
struct TOmbreDelie {
    bool ombre_1 = false;
    bool ombre_2 = false;
    std::function<std::int32_t()> largeur_ombre;
};

// The arc of three points. Nothing at all (pen untouched) when p2 equals p3.
// Otherwise the pen takes largeur, mode and couleur, in that order, then:
// in pmXor a dot of the pen's width at every point (drawn twice, it is gone);
// in another mode a polyline through the points, or with a shadow box checked
// a ramp of w dots of diameter w per point, down and to the right, each in
// its shade of couleur. Returns a rectangle covering what may have changed.
TRect tracer_delie(TCanvas& canvas, TPoint p1, TPoint p2, TPoint p3, TPenMode mode, TColor couleur,
                   std::int32_t largeur, const TOmbreDelie& ombre, TTableQuart table_sin, TTableQuart table_cos);

// Pen width, mode and colour in that order, then the line from a to b.
TRect tracer_ligne(TCanvas& canvas, TPoint a, TPoint b, TPenMode mode, TColor couleur, std::int32_t largeur);

// The control point's marker: pmXor, width 1, then the ellipse of the
// 10 x 10 box around c with the pen colour and brush the canvas holds.
TRect marque_controle(TCanvas& canvas, TPoint c);

// p mirrored through centre (2 centre - p), saturating at the 32-bit range.
TPoint miroir(TPoint p, TPoint centre);
