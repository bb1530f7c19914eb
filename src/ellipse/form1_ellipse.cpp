// SPDX-License-Identifier: GPL-3.0-or-later
// The elliptic stroke ("délié elliptique"): the user clicks a chain of points;
// from the third on, each click adds a quarter-ellipse arc, and a preview of
// the next line or arc follows the mouse in xor. Everything is drawn once,
// straight onto the picture, in the pen colour (as the copy colours give it
// to a single copy): no symmetry, clones or pen mode.
#include <algorithm>

#include "app/form1.h"
#include "canvas/bitmap.h"
#include "canvas/ombre.h"
#include "ellipse/delie.h"
#include "stroke/form1_champs.h"
#include "stroke/nombre.h"

namespace {

TTableQuart sinus() { return TTableQuart(table_sin); }
TTableQuart cosinus() { return TTableQuart(table_cos); }

}  // namespace

// A final arc (the previews go through their records, not here), into the
// journal with the shadow width it read: a width that cannot be read fails
// the arc before it draws.
void TForm1::tracer_delie(int x1, int y1, int x2, int y2, int x3, int y3, TPenMode mode, TColor couleur, int largeur)
{
    TCanvas& canvas = Image1->Canvas();
    TEnrArc a;
    a.etat = etat_de(canvas);
    a.p1 = {x1, y1};
    a.p2 = {x2, y2};
    a.p3 = {x3, y3};
    a.mode = mode;
    a.couleur = couleur;
    a.largeur = largeur;
    a.ombre_1 = CheckBox_ombre_1->Checked();
    a.ombre_2 = CheckBox_ombre_2->Checked();
    if ((a.ombre_1 || a.ombre_2) && !(a.p2 == a.p3))
        a.largeur_ombre = lire_champ(Edit7);
    journalise(a);
    const TOmbreDelie ombre{a.ombre_1, a.ombre_2, [w = a.largeur_ombre] { return w; }};
    Image1->Invalidate(::tracer_delie(canvas, a.p1, a.p2, a.p3, mode, couleur, largeur, ombre, sinus(), cosinus()));
}

TColor TForm1::couleur_apres_arc()
{
    const TColor c = coul_delie();
    const bool ombre_1 = CheckBox_ombre_1->Checked(), ombre_2 = CheckBox_ombre_2->Checked();
    if (!ombre_1 && !ombre_2)
        return c;
    // A width that cannot be read stops the arc before its marker.
    std::int32_t w = 0;
    try {
        w = lire_champ(Edit7);
    } catch (const EConvertError&) {
        return c;
    }
    return w > 0 ? couleur_ombre(c, facteur_ombre(w - 1, w, ombre_1, ombre_2)) : c;
}

void TForm1::placer_controle_initial()
{
    const int n = nb_points_ellipse;
    if (n < 2)
        return;
    place_marqueur(miroir({ellipse_x[n - 1], ellipse_y[n - 1]}, {ellipse_x[n], ellipse_y[n]}));
}

void TForm1::placer_controle_suivant()
{
    const int n = nb_points_ellipse;
    if (n < 1)
        return;
    place_marqueur(miroir({controle_x, controle_y}, {ellipse_x[n], ellipse_y[n]}));
}

// The previews and the marker go by their records before an arc is drawn:
// an arc drawn over the marker would otherwise take its pixels from the
// marker's later erasing.
void TForm1::_FormMouseDown_ellipse(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbLeft)
        return;
    if (nb_points_ellipse == 0)
        wb();
    if (++nb_points_ellipse > 100)
        nb_points_ellipse = 1;
    const int w = lire_champ(Edit3);
    const int n = nb_points_ellipse;
    ellipse_x[n] = X;
    ellipse_y[n] = Y;

    efface_apercu_delie();
    if (n == 3) {
        efface_marqueur();
        tracer_delie(ellipse_x[1], ellipse_y[1], ellipse_x[2], ellipse_y[2], X, Y, pmCopy, coul_delie(), w);
        placer_controle_initial();
    } else if (n >= 4) {
        efface_marqueur();
        tracer_delie(ellipse_x[n - 1], ellipse_y[n - 1], controle_x, controle_y, X, Y, pmCopy, coul_delie(), w);
        placer_controle_suivant();
    }
}

// Where the pointer comes back to the picture, the marker that left with it
// comes back too, in the colour the next arc gives.
void TForm1::_FormMouseMove_ellipse(TObject*, TShiftState, int X, int Y)
{
    if (nb_points_ellipse == 0)
        return;
    if (!marqueur && marqueur_du()) {
        Image1->Canvas().Pen.Color = couleur_apres_arc();
        place_marqueur({controle_x, controle_y});
    }
    souris_x = X;
    souris_y = Y;
    montre_apercu_delie(X, Y);
}

void TForm1::_FormMouseUp_ellipse(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbRight)
        return;
    efface_apercu_delie();
    efface_marqueur();
    if (nb_points_ellipse >= 3) {
        controle_x = -50;
        controle_y = -50;
    }
    nb_points_ellipse = 0;
    wb();
}
