// F3, F4 and F5: function keys that no designed command uses. Their rows come
// after the designed ones, and change nothing but what they name.
#include "app/form1.h"
#include "stroke/nombre.h"
#include "widgets/touches.h"

void TForm1::commandes_supplementaires(WORD code)
{
    if (code == vkF3)
        bascule_constellation();
    if (code == vkF4)
        change_couleurs_copies();
    if (code == vkF6)
        rejoue_dessin();
    if (code == vkF7)
        video_rapide();
    if (code == vkF5) {
        if (touches_tenues.Shift)
            annule_surprise();
        else
            surprise();
    }
}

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
