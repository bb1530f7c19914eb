// F3, F4 and F5: function keys that no designed command uses. Their rows come
// after the designed ones, and change nothing but what they name.
#include "app/form1.h"
#include "widgets/touches.h"

void TForm1::commandes_supplementaires(WORD code)
{
    if (code == vkF3)
        bascule_constellation();
    if (code == vkF4)
        change_couleurs_copies();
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
}

TColor TForm1::coul_delie() const { return couleur_copie(coul_crayon, 0, 1, couleurs_copies); }

// An xor preview goes the way it came: drawn again with what it was drawn
// with. A band is on the picture once a move has drawn it. While the band is
// off, no line is pending, so the handlers that the changes set off find
// none to end.
TForm1::TApercus TForm1::retire_apercus()
{
    TApercus a;
    const int type = RadioGroup_type_trace->ItemIndex();
    if ((type == 1 || type == 4) && ligne_en_cours && elastique_debut == point_debut && elastique_fin == point_fin) {
        trace_symetrique(point_debut, point_fin, pmXor, coul_crayon);
        ligne_en_cours = false;
        a.elastique = true;
    }
    if (type == 5 && apercu_ellipse && nb_points_ellipse > 0) {
        apercu_delie(souris_x, souris_y);
        a.delie = true;
    }
    return a;
}

// Back with the new settings. Where the trace type no longer draws that
// preview, the line ends with its band, and the elliptic chain's next move
// draws its preview without erasing one.
void TForm1::remet_apercus(TApercus a)
{
    const int type = RadioGroup_type_trace->ItemIndex();
    if (a.elastique && (type == 1 || type == 4)) {
        ligne_en_cours = true;
        trace_symetrique(point_debut, point_fin, pmXor, coul_crayon);
    }
    if (a.delie) {
        if (type == 5)
            apercu_delie(souris_x, souris_y);
        else
            apercu_ellipse = false;
    }
}
