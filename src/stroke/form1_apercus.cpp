// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of the xor previews: the band of an open line, the elliptic
// chain's preview and its marker. Each is drawn once from the settings of the
// moment and kept as the record of that drawing; it is taken off by drawing
// the record again, so xor takes off exactly the pixels it lit. Nothing else
// writes the records.
#include <algorithm>

#include "app/form1.h"
#include "canvas/bitmap.h"
#include "ellipse/apercu_delie.h"
#include "stroke/nombre.h"
#include "stroke/trace_copie.h"

namespace {

TTableQuart sinus() { return TTableQuart(table_sin); }
TTableQuart cosinus() { return TTableQuart(table_cos); }

}  // namespace

void TForm1::montre_elastique(TPoint debut, TPoint fin)
{
    efface_elastique();
    trace_symetrique(debut, fin, pmXor, coul_crayon, &elastique);
}

void TForm1::efface_elastique()
{
    if (!elastique)
        return;
    const TApercuTrace a = std::move(*elastique);
    elastique.reset();
    Image1->Invalidate(rejoue(Image1->Canvas(), a));
}

void TForm1::montre_apercu_delie(int x, int y)
{
    efface_apercu_delie();
    const int n = nb_points_ellipse;
    if (n < 1)
        return;
    TApercuDelie a;
    a.couleur = coul_delie();
    a.p3 = {x, y};
    if (n == 1) {
        a.ligne = true;
        a.p1 = {ellipse_x[1], ellipse_y[1]};
        a.largeur = 1;
    } else if (n == 2) {
        a.p1 = {ellipse_x[1], ellipse_y[1]};
        a.p2 = {ellipse_x[2], ellipse_y[2]};
        a.largeur = 3;
    } else {
        a.p1 = {ellipse_x[n], ellipse_y[n]};
        a.p2 = {controle_x, controle_y};
        a.largeur = 3;
    }
    Image1->Invalidate(dessine(Image1->Canvas(), a, sinus(), cosinus()));
    apercu = a;
}

void TForm1::efface_apercu_delie()
{
    if (!apercu)
        return;
    const TApercuDelie a = *apercu;
    apercu.reset();
    Image1->Invalidate(dessine(Image1->Canvas(), a, sinus(), cosinus()));
}

void TForm1::place_marqueur(TPoint c)
{
    efface_marqueur();
    controle_x = c.x;
    controle_y = c.y;
    const TMarqueur m = marqueur_en(Image1->Canvas(), c);
    Image1->Invalidate(dessine(Image1->Canvas(), m));
    marqueur = m;
}

void TForm1::efface_marqueur()
{
    if (!marqueur)
        return;
    const TMarqueur m = *marqueur;
    marqueur.reset();
    Image1->Invalidate(dessine(Image1->Canvas(), m));
}

// The control point is off the picture, at (-50, -50), until the chain's
// first arc sets it.
bool TForm1::marqueur_du() const
{
    return nb_points_ellipse > 0 && !(controle_x == -50 && controle_y == -50);
}

TForm1::TApercus TForm1::retire_apercus()
{
    const TApercus a{elastique.has_value(), apercu.has_value(), marqueur.has_value()};
    efface_elastique();
    efface_apercu_delie();
    efface_marqueur();
    return a;
}

// The band where the line is still open; the chain's drawings where the
// chain goes on in its own trace type. The marker takes the colour the next
// arc gives.
void TForm1::remet_apercus(TApercus a)
{
    const bool chaine = RadioGroup_type_trace->ItemIndex() == ttElliptique && nb_points_ellipse > 0;
    if (a.marqueur && !marqueur && chaine && marqueur_du()) {
        Image1->Canvas().Pen.Color = couleur_apres_arc();
        place_marqueur({controle_x, controle_y});
    }
    if (a.elastique && !elastique && ligne_en_cours) {
        // A field that no longer converts leaves the band off; the next
        // movement reads it again and tells.
        try {
            montre_elastique(point_debut, point_fin);
        } catch (const EConvertError&) {
        }
    }
    if (a.delie && !apercu && chaine)
        montre_apercu_delie(souris_x, souris_y);
}

void TForm1::oublie_apercus()
{
    elastique.reset();
    apercu.reset();
    marqueur.reset();
}

TForm1::TSansApercus::TSansApercus(TForm1& f)
    : f_(f), crayon_(f.Image1->Canvas().Pen), brosse_(f.Image1->Canvas().Brush),
      position_(f.Image1->Canvas().PenPos())
{
    rejoue_tout();
}

TForm1::TSansApercus::~TSansApercus()
{
    rejoue_tout();
    TCanvas& c = f_.Image1->Canvas();
    c.Pen = crayon_;
    c.Brush = brosse_;
    c.MoveTo(position_.x, position_.y);
}

// In xor the order does not matter, and twice is nothing: the same call takes
// the previews off and puts them back. Nothing is repainted: the screen shows
// the same pixels before and after.
void TForm1::TSansApercus::rejoue_tout()
{
    TCanvas& c = f_.Image1->Canvas();
    if (f_.elastique)
        rejoue(c, *f_.elastique);
    if (f_.apercu)
        dessine(c, *f_.apercu, sinus(), cosinus());
    if (f_.marqueur)
        dessine(c, *f_.marqueur);
}
