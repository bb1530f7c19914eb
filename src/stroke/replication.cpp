// SPDX-License-Identifier: GPL-3.0-or-later
// A replication drawn from its record: the pen set, the copies drawn, and a
// preview drawn again to take it off.
#include "stroke/replication.h"

#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/canvas.h"
#include "stroke/nombre.h"

void prepare_crayon(TCanvas& canvas, const TReplication& r, TAleatoire& alea)
{
    canvas.Pen.Mode = r.mode;
    canvas.Pen.Color = r.couleur;
    canvas.Pen.Width = r.epaisseur_aleatoire ? largeur_aleatoire(r.largeur, canvas.Pen.Width, alea) : r.largeur;
}

void trace_copies(TCanvas& canvas, const TReplication& r, TAleatoire& alea, TRect* zone)
{
    TReglagesCopie reglages = r.copie;
    reglages.largeur_ombre = r.largeur_ombre;
    const std::vector<TCopie> copies = copies_symetriques(r.p1, r.p2, r.symetrie);
    // A darkened colour holds for the later copies of the replication.
    TColor couleur = r.couleur;
    const bool peint = reglages.peindre == acPeindTantQue || reglages.peindre == acPeindJusqua;
    if (r.couleurs == ccUnies || peint) {
        for (const TCopie& c : copies)
            trace_copie(canvas, c, couleur, reglages, alea, zone);
        return;
    }
    // Each copy in its own colour, which its clone lines take from the pen
    // and its darkening starts from.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const TRangCopie rang = rang_copie(i, copies.size(), r.symetrie);
        const TColor base = couleur_copie(r.couleur, rang.k, rang.n, r.couleurs);
        couleur = base;
        canvas.Pen.Color = base;
        reglages.coul_crayon = base;
        trace_copie(canvas, copies[i], couleur, reglages, alea, zone);
    }
}

TRect rejoue(TCanvas& canvas, const TApercuTrace& a)
{
    TAleatoire alea(a.graine);
    canvas.Pen.Width = a.largeur_avant;
    prepare_crayon(canvas, a.replication, alea);
    try {
        trace_copies(canvas, a.replication, alea);
    } catch (const EConvertError&) {
        // The same copy failed at the drawing, after the same pixels.
    }
    return a.zone;
}
