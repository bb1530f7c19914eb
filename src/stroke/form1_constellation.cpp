// SPDX-License-Identifier: GPL-3.0-or-later
// F3: while the pointer hovers over the picture, a mark wherever a copy of a
// mark made there would land, and a cross at the symmetry centre. The marks
// come from the copies' own geometry and are laid over the picture when it
// is shown, never drawn into it.
#include <QGuiApplication>

#include "app/form1.h"
#include "stroke/constellation.h"
#include "stroke/form1_champs.h"
#include "stroke/nombre.h"
#include "stroke/trace_copie.h"

void TForm1::bascule_constellation()
{
    constellation = !constellation;
    if (constellation && !survol) {
        // Not moved yet since the start: where the pointer is, if it is over
        // the picture with no button held.
        const TPoint p = Image1->depuis_ecran(Mouse->CursorPos());
        if (QGuiApplication::mouseButtons() == Qt::NoButton && Image1->montre_pixel(p))
            survol = p;
    }
    montre_constellation();
    Image1->Annonce(constellation ? tr("Constellation : montrée") : tr("Constellation : cachée"));
}

void TForm1::montre_constellation()
{
    if (!constellation || !survol || constellation_retenue > 0) {
        Image1->EffaceSurimpression();
        return;
    }
    Image1->SetSurimpression(marques_au_pointeur(*survol), TPoint{centre_x, centre_y});
}

void TForm1::suit_pointeur(TShiftState Shift, int X, int Y)
{
    const bool bouton = Shift.Left || Shift.Right || Shift.Middle;
    if (bouton || !QRect(0, 0, Image1->Width(), Image1->Height()).contains(X, Y))
        survol.reset();
    else
        survol = TPoint{X, Y};
    if (!constellation)
        return;
    // A release may come from beyond the picture's visible part (over the
    // tool panel), the pointer having left it with the button held.
    if (survol && !Image1->montre_pixel({X, Y}))
        survol.reset();
    montre_constellation();
}

// The pointer goes where the settings are (the tool panel, a box): the
// previews leave the picture with it and come back, drawn with what the
// settings are then, at the next movement over the picture.
void TForm1::quitte_image()
{
    retire_apercus();
    survol.reset();
    montre_constellation();
}

std::vector<TMarqueImage> TForm1::marques_au_pointeur(TPoint p)
{
    const int type = RadioGroup_type_trace->ItemIndex();
    const int action = RadioGroup_peindre_dessiner->ItemIndex();
    TReglagesConstellation r;
    // The elliptic stroke draws once, at the pointer; so do the dots of
    // "points". A fill lands at every copy of the click, without clones.
    r.peindre = type != ttElliptique && (action == acPeindTantQue || action == acPeindJusqua);
    r.pointeur_seul = type == ttElliptique || (type == ttPoints && !r.peindre);
    r.couleur = r.peindre ? coul_peinture : coul_crayon;
    r.couleurs = r.peindre ? ccUnies : couleurs_copies;
    // A dot of "points" takes the pen as the last replication left it (its
    // last copy's colour, the last step of a shadow), whatever the pen
    // colour and the copies' colours are now.
    if (type == ttPoints && !r.peindre) {
        r.couleur = Image1->Canvas().Pen.Color;
        r.couleurs = ccUnies;
    }
    r.nb_clones = nb_clones;
    r.largeur_ecran = Screen->Width();
    if (!r.pointeur_seul) {
        // A field that cannot be read leaves the pointer alone marked; the
        // error shows when a stroke reads it.
        try {
            r.symetrie = reglages_symetrie();
        } catch (const EConvertError&) {
            r.pointeur_seul = true;
        }
    }
    std::vector<TMarqueImage> marques;
    for (const TMarque& m : marques_constellation(p, r))
        marques.push_back({m.p, m.couleur});
    return marques;
}
