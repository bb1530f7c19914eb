// SPDX-License-Identifier: GPL-3.0-or-later
// Presses, movements and releases over the picture, turned into segments for
// trace_symetrique by trace type.
#include <algorithm>
#include <cstdint>

#include "app/form1.h"
#include "stroke/form1_champs.h"
#include "stroke/trace_copie.h"

namespace {

bool type_elastique(int type) { return type == ttLignes || type == ttLosanges; }

bool tenu(const TShiftState& s, TMouseButton b)
{
    switch (b) {
    case mbLeft: return s.Left;
    case mbRight: return s.Right;
    case mbMiddle: return s.Middle;
    }
    return false;
}

TShiftState avec(TShiftState s, TMouseButton b, bool tenu)
{
    switch (b) {
    case mbLeft: s.Left = tenu; break;
    case mbRight: s.Right = tenu; break;
    case mbMiddle: s.Middle = tenu; break;
    }
    return s;
}

}  // namespace

// A box that opens during a press (a field that fails to convert while
// drawing) takes the press's release, which the window then never sees. The
// first event that finds the press's button no longer held ends the press
// before it is handled, with the release steps of the press's trace type (the
// type may have changed since: never the elliptic stroke's, which made no
// such press).
void TForm1::termine_appui_perdu(TShiftState tenus_avant, int, int)
{
    if (!trace_en_cours || tenu(tenus_avant, bouton_appui))
        return;
    trace_en_cours = false;
    etapes_relache(bouton_appui, type_appui);
}

// Only a band on the picture is taken off: with none, drawing the last one
// again would recolour the line finished over it.
void TForm1::termine_ligne()
{
    ligne_en_cours = false;
    efface_elastique();
}

void TForm1::FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    termine_appui_perdu(avec(Shift, Button, false), X, Y);
    if (choix_centre) {
        // An open line's band turns about the new centre.
        const TApercus a = retire_apercus();
        centre_x = X;
        centre_y = Y;
        remet_apercus(a);
        return;
    }
    const int type = RadioGroup_type_trace->ItemIndex();
    if (type == ttElliptique) {
        _FormMouseDown_ellipse(Sender, Button, Shift, X, Y);
        return;
    }
    if (type != ttLignes && Button == mbRight)
        return;

    const TPoint ancre = point_debut;
    trace_en_cours = true;
    bouton_appui = Button;
    type_appui = type;
    point_debut = {X, Y};
    if (type_elastique(type)) {
        if (Button != mbLeft) {
            termine_ligne();  // cancel
            point_fin = {X, Y};
            point_debut = point_fin;
        } else if (!ligne_en_cours) {
            ligne_en_cours = true;
            point_fin = point_debut;
            Image1->Canvas().Pen.Width = lire_champ(Edit3);
        } else {
            // From the anchor, in pmCopy whatever the pen mode, once the band
            // is off: drawn over it, a band of another width would show
            // around the line.
            efface_elastique();
            trace_symetrique(ancre, point_debut, pmCopy, coul_crayon);
            ligne_en_cours = false;
        }
        return;
    }

    point_fin = point_debut;
    if (RadioGroup_peindre_dessiner->ItemIndex() != 0)
        trace_symetrique(point_fin, point_fin, mode_crayon, coul_crayon);
}

void TForm1::FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    termine_appui_perdu(Shift, X, Y);
    const int type = RadioGroup_type_trace->ItemIndex();
    if (type == ttElliptique) {
        _FormMouseMove_ellipse(Sender, Shift, X, Y);
        return;
    }
    souris_x = X;
    souris_y = Y;
    if (choix_centre || RadioGroup_peindre_dessiner->ItemIndex() != 0)
        return;

    if (type_elastique(type) && ligne_en_cours) {
        point_fin = {X, Y};
        montre_elastique(point_debut, point_fin);
        return;
    }
    if (!trace_en_cours)
        return;

    point_fin = {X, Y};
    switch (type) {
    case ttCrayon:
        trace_symetrique(point_debut, point_fin, mode_crayon, coul_crayon);
        point_debut = point_fin;
        break;
    case ttEventail:
        trace_symetrique(point_debut, point_fin, mode_crayon, coul_crayon);
        break;
    case ttPoints: {
        // One dot at the mouse, not replicated, with the pen and brush that
        // the last replication left.
        TCanvas& canvas = Image1->Canvas();
        canvas.Pen.Mode = mode_crayon;
        const TRect boite{point_fin.x - 2, point_fin.y - 2, point_fin.x + 2, point_fin.y + 2};
        journalise(TEnrPoint{etat_de(canvas), boite});
        canvas.Ellipse(boite.Left, boite.Top, boite.Right, boite.Bottom);
        const std::int64_t marge = std::max<std::int64_t>(canvas.Pen.Width, 1) / 2 + 4;
        zone_trace = {static_cast<std::int32_t>(std::max<std::int64_t>(point_fin.x - marge, 0)),
                      static_cast<std::int32_t>(std::max<std::int64_t>(point_fin.y - marge, 0)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(point_fin.x + marge, INT32_MAX)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(point_fin.y + marge, INT32_MAX))};
        rafraichit_zone_trace();
        break;
    }
    default:
        break;
    }
}

void TForm1::FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != bouton_appui)
        termine_appui_perdu(avec(Shift, Button, true), X, Y);
    const int type = RadioGroup_type_trace->ItemIndex();
    if (type == ttElliptique) {
        _FormMouseUp_ellipse(Sender, Button, Shift, X, Y);
        return;
    }
    etapes_relache(Button, type);
}

void TForm1::etapes_relache(TMouseButton Button, int type)
{
    wb();
    trace_en_cours = false;
    choix_centre = false;
    Screen->SetCursor(crArrow);
    Label1->SetCaption(QString());
    if (Button == mbRight && !type_elastique(type))
        bascule_menu();

    const int action = RadioGroup_peindre_dessiner->ItemIndex();
    if (action == 0 && RadioGroup_couleur_crayon->ItemIndex() == 0) {
        coul_crayon_prec = coul_crayon;
        coul_crayon = coul_aleatoire();
        Panel_crayon->SetColor(coul_crayon);
        Panel9->SetColor(Panel_crayon->Color());
    }
    if (action != 0 && RadioGroup_couleur_peinture->ItemIndex() == 0) {
        coul_peinture = coul_aleatoire();
        Panel_peinture->SetColor(coul_peinture);
    }
    if (Button == mbLeft && Panel1->Visible() && Panel1->Top() == top_menu) {
        masquage_arme = true;
        masquage_en_cours = false;
    }
}
