// SPDX-License-Identifier: GPL-3.0-or-later
// The random colour and the colour pickers of the tool panel.
#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "colour/couleur_aleatoire.h"

TColor TForm1::coul_aleatoire()
{
    const int type = RadioGroup_coul_type->ItemIndex();
    if (type < ctNormale || type > ctGris)
        return clBlack;  // the group always has a selection; this is only a guard
    return couleur_aleatoire(static_cast<TCoulType>(type), Panel10->Color(), generateur());
}

// Every picker uses ColorDialog1 without setting its colour first, so it
// opens on whatever was confirmed last, in any picker.

void TForm1::Panel_crayonClick(TObject*)
{
    if (ColorDialog1->Execute()) {
        RadioGroup_couleur_crayon->SetItemIndex(1);
        Panel_crayon->SetColor(ColorDialog1->Color);
        coul_crayon = Panel_crayon->Color();
        Panel9->SetColor(Panel_crayon->Color());
    }
    RadioGroup_peindre_dessiner->SetItemIndex(0);
}

void TForm1::Panel_peintureClick(TObject*)
{
    if (ColorDialog1->Execute()) {
        RadioGroup_couleur_peinture->SetItemIndex(1);
        Panel_peinture->SetColor(ColorDialog1->Color);
        coul_peinture = Panel_peinture->Color();
    }
    RadioGroup_peindre_dessiner->SetItemIndex(1);
}

void TForm1::Panel4Click(TObject*)
{
    if (ColorDialog1->Execute()) {
        Panel4->SetColor(ColorDialog1->Color);
        Panel1->SetColor(Panel4->Color());
    }
}

void TForm1::Panel10Click(TObject*)
{
    if (ColorDialog1->Execute())
        Panel10->SetColor(ColorDialog1->Color);
}
