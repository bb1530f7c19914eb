// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the tool panel's radio groups, and the cascade by which one
// choice sets the others (a fill takes the pencil trace type, for instance).
#include "app/form1.h"
#include "stroke/trace_copie.h"

void TForm1::RadioGroup_peindre_dessinerClick(TObject*)
{
    applique_mode_peinture();
    _ws();
}

void TForm1::RadioGroup_peindre_dessinerEnter(TObject*)
{
    applique_mode_peinture();
    _ws();
}

void TForm1::RadioGroup_type_traceClick(TObject*)
{
    RadioGroup_peindre_dessiner->SetItemIndex(0);
    _ws();
}

// A pending line belongs to the trace type it was started in: a change of type
// ends it, its band taken off before the change. An elliptic chain goes on,
// but its preview and marker leave the picture with their trace type (the
// strokes of another type would be drawn over them), and come back with it.
void TForm1::RadioGroup_type_traceChanging(TObject*, int nouveau)
{
    termine_ligne();
    if (nouveau != ttElliptique) {
        efface_apercu_delie();
        efface_marqueur();
    }
}

void TForm1::RadioGroup_peindre_dessinerChanging(TObject*, int nouveau)
{
    if (nouveau > 0)
        termine_ligne();
}

void TForm1::RadioGroup_couleur_crayonClick(TObject*) { RadioGroup_peindre_dessiner->SetItemIndex(0); }

void TForm1::RadioGroup_couleur_peintureClick(TObject*) { RadioGroup_peindre_dessiner->SetItemIndex(1); }

void TForm1::RadioGroup_symetrieClick(TObject*) { _ws(); }

void TForm1::applique_mode_peinture()
{
    switch (RadioGroup_peindre_dessiner->ItemIndex()) {
    case 1:
        RadioGroup_type_trace->SetItemIndex(ttCrayon);
        break;
    case 2:
        // With random pen colours the stroke just drawn has the previous
        // colour: filling up to it stops at its border.
        if (RadioGroup_couleur_crayon->ItemIndex() == 0) {
            coul_crayon = coul_crayon_prec;
            Panel_crayon->SetColor(coul_crayon);
            Panel9->SetColor(coul_crayon);
        }
        RadioGroup_couleur_crayon->SetItemIndex(1);
        RadioGroup_peindre_dessiner->SetItemIndex(2);
        RadioGroup_type_trace->SetItemIndex(ttCrayon);
        break;
    default:
        break;
    }
}
