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

// Repaints what a drawing call may have changed.
void montre(TImage* image, const TRect& r)
{
    const TBitmap& bm = image->Bitmap();
    const TRect z{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bm.Width()), std::min(r.Bottom, bm.Height())};
    if (z.Left < z.Right && z.Top < z.Bottom)
        image->Invalidate(z);
}

}  // namespace

void TForm1::tracer_ligne(int x1, int y1, int x2, int y2, TPenMode mode, TColor couleur, int largeur)
{
    montre(Image1, ::tracer_ligne(Image1->Canvas(), {x1, y1}, {x2, y2}, mode, couleur, largeur));
}

void TForm1::tracer_delie(int x1, int y1, int x2, int y2, int x3, int y3, TPenMode mode, TColor couleur, int largeur)
{
    TOmbreDelie ombre;
    if (mode != pmXor) {
        ombre.ombre_1 = CheckBox_ombre_1->Checked();
        ombre.ombre_2 = CheckBox_ombre_2->Checked();
        ombre.largeur_ombre = [this] { return lire_champ(Edit7); };
    }
    montre(Image1, ::tracer_delie(Image1->Canvas(), {x1, y1}, {x2, y2}, {x3, y3}, mode, couleur, largeur, ombre,
                                  sinus(), cosinus()));
}

// The marker is drawn in xor: drawing it again at the same place, with the
// same pen colour and brush, erases it.
void TForm1::marque_controle()
{
    couleur_controle = Image1->Canvas().Pen.Color;
    montre(Image1, ::marque_controle(Image1->Canvas(), {controle_x, controle_y}));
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
    marque_controle();
    const TPoint c = miroir({ellipse_x[n - 1], ellipse_y[n - 1]}, {ellipse_x[n], ellipse_y[n]});
    controle_x = c.x;
    controle_y = c.y;
    marque_controle();
}

void TForm1::placer_controle_suivant()
{
    const int n = nb_points_ellipse;
    if (n < 1)
        return;
    marque_controle();
    const TPoint c = miroir({controle_x, controle_y}, {ellipse_x[n], ellipse_y[n]});
    controle_x = c.x;
    controle_y = c.y;
    marque_controle();
}

void TForm1::apercu_delie(int x, int y)
{
    couleur_apercu = coul_delie();
    apercu_delie(x, y, couleur_apercu);
}

void TForm1::apercu_delie(int x, int y, TColor couleur)
{
    const int n = nb_points_ellipse;
    if (n == 1)
        tracer_ligne(ellipse_x[1], ellipse_y[1], x, y, pmXor, couleur, 1);
    else if (n == 2)
        tracer_delie(ellipse_x[1], ellipse_y[1], ellipse_x[2], ellipse_y[2], x, y, pmXor, couleur, 3);
    else if (n >= 3)
        tracer_delie(ellipse_x[n], ellipse_y[n], controle_x, controle_y, x, y, pmXor, couleur, 3);
}

void TForm1::_FormMouseDown_ellipse(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbLeft)
        return;
    if (nb_points_ellipse == 0) {
        wb();
        couleur_apercu = coul_delie();
    }
    if (++nb_points_ellipse > 100)
        nb_points_ellipse = 1;
    const int w = lire_champ(Edit3);
    const int n = nb_points_ellipse;
    ellipse_x[n] = X;
    ellipse_y[n] = Y;

    // Each xor erasure uses the click's position: it removes the preview
    // drawn at the last move when the mouse has not moved since. It takes
    // the colour that preview was drawn in, whatever the pen has since.
    if (n == 2) {
        tracer_ligne(ellipse_x[1], ellipse_y[1], souris_x, souris_y, pmXor, couleur_apercu, 1);
    } else if (n == 3) {
        tracer_delie(ellipse_x[1], ellipse_y[1], ellipse_x[2], ellipse_y[2], X, Y, pmXor, couleur_apercu, 3);
        tracer_delie(ellipse_x[1], ellipse_y[1], ellipse_x[2], ellipse_y[2], X, Y, pmCopy, coul_delie(), w);
        placer_controle_initial();
    } else if (n >= 4) {
        tracer_delie(ellipse_x[n - 1], ellipse_y[n - 1], controle_x, controle_y, X, Y, pmXor, couleur_apercu, 3);
        tracer_delie(ellipse_x[n - 1], ellipse_y[n - 1], controle_x, controle_y, X, Y, pmCopy, coul_delie(), w);
        placer_controle_suivant();
    }
}

void TForm1::_FormMouseMove_ellipse(TObject*, TShiftState, int X, int Y)
{
    if (nb_points_ellipse == 0)
        return;
    if (apercu_ellipse)
        apercu_delie(souris_x, souris_y, couleur_apercu);
    else
        apercu_ellipse = true;
    souris_x = X;
    souris_y = Y;
    apercu_delie(X, Y);
}

void TForm1::_FormMouseUp_ellipse(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbRight)
        return;
    const int n = nb_points_ellipse;
    if (n == 1) {
        tracer_ligne(ellipse_x[1], ellipse_y[1], X, Y, pmXor, couleur_apercu, 1);
    } else if (n == 2) {
        tracer_delie(ellipse_x[1], ellipse_y[1], ellipse_x[2], ellipse_y[2], X, Y, pmXor, couleur_apercu, 3);
    } else if (n >= 3) {
        tracer_delie(ellipse_x[n], ellipse_y[n], controle_x, controle_y, X, Y, pmXor, couleur_apercu, 3);
        // Erased in the colour it was drawn in: after a shadowed arc that is
        // the ramp's last colour, not the pen's.
        Image1->Canvas().Pen.Color = couleur_controle;
        marque_controle();
        controle_x = -50;
        controle_y = -50;
    }
    nb_points_ellipse = 0;
    apercu_ellipse = false;
    wb();
}
