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
    static const char16_t* const noms[] = {u"Couleurs des copies : unies",
                                           u"Couleurs des copies : arc-en-ciel",
                                           u"Couleurs des copies : fondu"};
    Image1->Annonce(QString::fromUtf16(noms[couleurs_copies]));
}

TColor TForm1::coul_delie() const { return couleur_copie(coul_crayon, 0, 1, couleurs_copies); }

// An xor preview goes the way it came: drawn again with what it was drawn
// with. Meanwhile the band is off the picture, so a change of trace type
// that ends the line finds none to remove. Taking them off again before
// they are back (F4 within a key's command) takes nothing.
TForm1::TApercus TForm1::retire_apercus()
{
    TApercus a;
    a.elastique = retire_elastique();
    if (RadioGroup_type_trace->ItemIndex() == 5 && apercu_ellipse && nb_points_ellipse > 0) {
        apercu_delie(souris_x, souris_y, couleur_apercu);
        // The next movement draws the preview without erasing one.
        apercu_ellipse = false;
        a.delie = true;
    }
    // The marker of the chain's control point is erased with the colour the
    // last arc gave it, whatever the trace type now: the chain's next click
    // or its end erases it with the colour the arcs have then.
    if (nb_points_ellipse >= 3 && !controle_retire) {
        Image1->Canvas().Pen.Color = couleur_controle;
        marque_controle();
        controle_retire = true;
        a.controle = true;
    }
    return a;
}

// Back with the new settings, where the line is still pending. Where the
// trace type is no longer the elliptic stroke, the chain's next move draws
// its preview without erasing one.
void TForm1::remet_apercus(TApercus a)
{
    if (a.controle && controle_retire) {
        controle_retire = false;
        Image1->Canvas().Pen.Color = couleur_apres_arc();
        marque_controle();
    }
    if (a.elastique)
        remet_elastique();
    if (a.delie && !apercu_ellipse && nb_points_ellipse > 0 && RadioGroup_type_trace->ItemIndex() == 5) {
        apercu_delie(souris_x, souris_y);
        apercu_ellipse = true;
    }
}

bool TForm1::retire_elastique()
{
    if (!ligne_en_cours || !elastique_affiche)
        return false;
    // The fields it was drawn with are read again, unchanged since by
    // anything that goes through here; one that no longer converts leaves
    // the band where it is rather than draw another.
    try {
        trace_symetrique(elastique_debut, elastique_fin, pmXor, coul_crayon);
    } catch (const EConvertError&) {
        return false;
    }
    elastique_affiche = false;
    return true;
}

// A line is open only in "lignes" or "losanges" with "dessiner": a change
// of either ends it.
void TForm1::remet_elastique()
{
    if (!ligne_en_cours || elastique_affiche)
        return;
    trace_symetrique(elastique_debut, elastique_fin, pmXor, coul_crayon);
    elastique_affiche = true;
}
