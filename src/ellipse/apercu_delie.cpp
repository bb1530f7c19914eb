// SPDX-License-Identifier: GPL-3.0-or-later
// The elliptic chain's preview and marker drawn from their records.
#include "ellipse/apercu_delie.h"

TRect dessine(TCanvas& canvas, const TApercuDelie& a, TTableQuart table_sin, TTableQuart table_cos)
{
    if (a.ligne)
        return tracer_ligne(canvas, a.p1, a.p3, pmXor, a.couleur, a.largeur);
    return tracer_delie(canvas, a.p1, a.p2, a.p3, pmXor, a.couleur, a.largeur, {}, table_sin, table_cos);
}

TMarqueur marqueur_en(const TCanvas& canvas, TPoint c) { return {c, canvas.Pen.Color, canvas.Brush}; }

TRect dessine(TCanvas& canvas, const TMarqueur& m)
{
    const TColor couleur = canvas.Pen.Color;
    const TBrush brosse = canvas.Brush;
    canvas.Pen.Color = m.couleur;
    canvas.Brush = m.brosse;
    const TRect r = marque_controle(canvas, m.c);
    canvas.Pen.Color = couleur;
    canvas.Brush = brosse;
    return r;
}
