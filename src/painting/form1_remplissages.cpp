// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring's side of the stroke engine: a fill stroke taken
// apart, so that its floods can be played elsewhere than on the pixels. It
// prepares the replication as trace_symetrique does, and gives the points
// its floods would start from; a window test holds the two to the same
// results.
#include "painting/form1_remplissages.h"

#include "app/form1.h"
#include "canvas/arrondi.h"
#include "stroke/symetrie.h"

TRemplissages remplissages_symetriques(TForm1& f, TPoint p, TPenMode mode, TColor couleur, TColor* nuancier)
{
    const TReplication r = f.prepare_replication(p, p, mode, couleur, nuancier);
    TCanvas& canvas = f.Image1->Canvas();
    TRemplissages rs;
    for (const TCopie& c : copies_symetriques(p, p, r.symetrie)) {
        // Each copy leaves the canvas's pen and brush as its flood would.
        canvas.Brush.Style = bsSolid;
        canvas.Pen.Color = f.coul_peinture;
        canvas.Brush.Color = canvas.Pen.Color;
        rs.points.push_back({arrondi(c.x2), arrondi(c.y2)});
    }
    rs.mode = canvas.Pen.Mode;
    rs.brosse = canvas.Brush.Color;
    return rs;
}
