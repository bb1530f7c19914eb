// SPDX-License-Identifier: GPL-3.0-or-later
// The first colour dialog's custom colours, set once at start-up.
#include "app/form1.h"
#include "settings/couleurs_perso.h"

void TForm1::couleurs_perso()
{
    // Runs once at creation, when the tool panel has its start colour: slot A
    // keeps that colour whatever the panel shows later.
    for (const auto& entree : entrees_couleurs_perso(Panel1->Color()))
        ColorDialog1->CustomColors << QString::fromStdString(entree);
}
