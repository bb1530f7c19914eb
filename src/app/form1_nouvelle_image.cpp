// SPDX-License-Identifier: GPL-3.0-or-later
// A new picture of the picture area's size in the background colour, and the
// two buttons that start one on black or on white.
#include "app/form1.h"
#include "canvas/bitmap.h"

void TForm1::nouvelle_image()
{
    // With the tool panel hidden the picture area is the whole client area,
    // so the strip under the docked panel is part of the picture.
    const bool panneau_visible = Panel1->Visible();
    cache(Panel1);

    Image1->SetBounds(0, 0, ScrollBox1->Width(), ScrollBox1->Height());
    TBitmap temporaire;
    // A failure here leaves the panel hidden and the old picture in place.
    temporaire.SetSize(Image1->Width(), Image1->Height());
    sauve_style_canevas();
    Image1->SetBitmap(std::move(temporaire));

    // The previews went with the old picture, and so do a pending line and a
    // stroke in progress: a later movement draws nothing of them on the new
    // one (the pointer's jump to the centre is such a movement). An elliptic
    // chain goes on, its preview drawn afresh at the next movement.
    oublie_apercus();
    ligne_en_cours = false;
    trace_en_cours = false;

    TCanvas& c = Image1->Canvas();
    c.Brush.Color = coul_fond;
    c.FillRect({0, 0, Image1->Width(), Image1->Height()});
    c.Pen.Color = clGreen;
    restaure_style_canevas();
    Image1->Invalidate();

    if (journal) {
        // A picture of another size needs a journal of its own.
        if (journal->entete().largeur != Image1->Width() || journal->entete().hauteur != Image1->Height()) {
            journal.reset();
            ouvre_journal(false);
        } else {
            image_au_journal(TRaisonImage::nouvelle);
        }
    }

    Panel1->SetVisible(panneau_visible);
    RadioGroup_peindre_dessiner->SetItemIndex(0);
    Mouse->SetCursorPos(Screen->Width() / 2, Screen->Height() / 2);
}

void TForm1::sauve_style_canevas()
{
    const TCanvas& c = Image1->Canvas();
    style_pinceau_sauve = c.Brush.Style;
    style_crayon_sauve = c.Pen.Style;
    largeur_crayon_sauvee = c.Pen.Width;
}

void TForm1::restaure_style_canevas()
{
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = style_pinceau_sauve;
    c.Pen.Style = style_crayon_sauve;
    c.Pen.Width = largeur_crayon_sauvee;
}

void nouvelle_image_fond(TColor couleur)
{
    Form1->coul_fond = couleur;
    Form1->nouvelle_image();
}

void TForm1::Panel_new_fond_noirClick(TObject*)
{
    nouvelle_image_fond(clBlack);
    _ws();
}

void TForm1::Panel2Click(TObject*)
{
    nouvelle_image_fond(clWhite);
    _ws();
}
