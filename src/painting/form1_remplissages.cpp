// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring's side of the stroke engine: a fill stroke taken
// apart, so that its floods can be played elsewhere than on the pixels.
// It follows trace_symetrique and trace_copie step by step; a window test
// holds the two to the same results.
#include "painting/form1_remplissages.h"

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "stroke/form1_champs.h"
#include "stroke/symetrie.h"

TRemplissages remplissages_symetriques(TForm1& f, TPoint p, TPenMode mode, TColor couleur, TColor* nuancier)
{
    TCanvas& canvas = f.Image1->Canvas();
    canvas.Pen.Mode = mode;
    canvas.Pen.Color = couleur;
    const std::int32_t w = lire_champ(f.Edit3);
    canvas.Pen.Width = f.CheckBox_epaisseur->Checked() ? largeur_aleatoire(w, canvas.Pen.Width, generateur()) : w;
    if (nuancier) {
        *nuancier = couleur;
    } else {
        f.Panel_crayon->SetColor(couleur);
        f.Panel9->SetColor(f.Panel_crayon->Color());
    }

    TReglagesSymetrie s;
    s.petales = f.nb_petales();
    s.symetrie = f.RadioGroup_symetrie->ItemIndex();
    s.losanges = f.RadioGroup_type_trace->ItemIndex() == 4;
    s.centre_x = f.centre_x;
    s.centre_y = f.centre_y;
    if (symetrie_tournante(s.symetrie) && f.CheckBox_spirale->Checked()) {
        s.tours = lire_champ(f.Edit4);
        s.facteur = static_cast<double>(static_cast<long double>(lire_champ(f.Edit5)) / 1000);
        f.Screen->SetCursor(crHourGlass);
    }

    TRemplissages r;
    for (const TCopie& c : copies_symetriques(p, p, s)) {
        // Each copy leaves the canvas's pen and brush as its flood would.
        canvas.Brush.Style = bsSolid;
        canvas.Pen.Color = f.coul_peinture;
        canvas.Brush.Color = canvas.Pen.Color;
        r.points.push_back({arrondi(c.x2), arrondi(c.y2)});
    }
    r.mode = canvas.Pen.Mode;
    r.brosse = canvas.Brush.Color;
    return r;
}
