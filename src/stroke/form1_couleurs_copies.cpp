// SPDX-License-Identifier: GPL-3.0-or-later
// F4: the copies' colours, cycled plain -> rainbow -> fade, and the one
// colour the elliptic stroke's single copy takes.
#include "app/form1.h"
#include "stroke/couleurs_copies.h"

void TForm1::change_couleurs_copies()
{
    const TApercus a = retire_apercus();
    couleurs_copies = couleurs_suivantes(couleurs_copies);
    remet_apercus(a);
    static const char* const noms[] = {QT_TR_NOOP("Couleurs des copies : unies"),
                                       QT_TR_NOOP("Couleurs des copies : arc-en-ciel"),
                                       QT_TR_NOOP("Couleurs des copies : fondu")};
    Image1->Annonce(tr(noms[couleurs_copies]));
}

TColor TForm1::coul_delie() const { return couleur_copie(coul_crayon, 0, 1, couleurs_copies); }
