// SPDX-License-Identifier: GPL-3.0-or-later
// The history ring: every stroke pushes the picture into one of ten files
// beside the program, and undo and redo step through them in a circle.

#include <QFileInfo>

#include <stdexcept>
#include <utility>

#include "app/form1.h"
#include "canvas/bitmap.h"
#include "files/anneau_histo.h"
#include "files/bmp.h"
#include "widgets/chemins.h"

namespace {

QString texte(int num, int max)
{
    return QString::fromStdString(texte_histo(num, max));
}

QString chemin_du_slot(int num)
{
    return chemin_des_octets(chemin_histo(octets_du_chemin(rep_programme), num));
}

// Why a slot could not be written, as far as what lies there tells.
TForm1::TEchecHisto raison_de_l_echec(const QString& slot)
{
    const QFileInfo f(slot);
    if (f.exists() && !f.isFile())
        return TForm1::TEchecHisto::pas_ordinaire;
    if (f.isSymLink() && !f.exists())
        return TForm1::TEchecHisto::pas_ordinaire;  // a link to nothing
    if (f.isFile() && !f.isWritable())
        return TForm1::TEchecHisto::protege;
    return TForm1::TEchecHisto::dossier;  // not writable, missing, full...
}

}

void TForm1::wb()
{
    histo_d_avant = false;
    Label8->SetCaption(texte(num_histo, max_histo));
    num_histo = slot_pousse(num_histo);
    fic_histo = chemin_du_slot(num_histo);
    Label6->SetCaption(QStringLiteral("save ") + fic_histo);
    try {
        // Quick: one push per stroke, into the program's own file. The
        // history keeps what was drawn, not what follows the mouse.
        const TSansApercus sans(*this);
        ecrit_bmp(Image1->Bitmap(), octets_du_chemin(fic_histo), TDurabilite::rapide,
                  sequence_suivante(sequence_histo));
    } catch (const std::runtime_error&) {
        // The journal keeps the stroke all the same.
        pousse_journal(true);
        // The user is told once that the strokes are no longer kept, not at
        // every stroke; the stroke goes on as after a push.
        const TEchecHisto raison = raison_de_l_echec(fic_histo);
        if (raison == echec_histo_signale)
            return;
        echec_histo_signale = raison;
        throw;
    }
    echec_histo_signale = TEchecHisto::aucun;
    sequence_histo = sequence_suivante(sequence_histo);
    pousse_journal(true);
    max_histo = max_pousse(max_histo);
    Label9->SetCaption(QStringLiteral(" -> ") + texte(num_histo, max_histo));
}

// One step of the ring, then on over the slots without a whole file of its
// own (missing, torn or foreign), which are never shown. With none whole,
// the step is one slot and nothing shows.
bool TForm1::pas_vers_un_slot_entier(int (*pas)(int num, int max))
{
    const std::string rep = octets_du_chemin(rep_programme);
    // The first undo of a run that found an earlier run's ring shows its
    // newest picture: the picture on the screen is none of the ring's yet.
    const bool sur_place = std::exchange(histo_d_avant, false) && pas == slot_precedent;
    const int premier = sur_place ? num_histo : pas(num_histo, max_histo);
    num_histo = premier;
    bool entier = slot_entier(rep, num_histo);
    for (int i = 1; !entier && i < taille_histo && max_histo >= 0; ++i) {
        num_histo = pas(num_histo, max_histo);
        entier = slot_entier(rep, num_histo);
    }
    if (!entier)
        num_histo = premier;
    fic_histo = chemin_du_slot(num_histo);
    return entier;
}

void TForm1::affiche_fic_precedent()
{
    Label8->SetCaption(texte(num_histo, max_histo));
    if (pas_vers_un_slot_entier(slot_precedent))
        lire_bmp(fic_histo);
    Label9->SetCaption(QStringLiteral("!! -> ") + texte(num_histo, max_histo));
}

void TForm1::affiche_fic_suivant()
{
    Label8->SetCaption(texte(num_histo, max_histo));
    if (pas_vers_un_slot_entier(slot_suivant))
        lire_bmp(fic_histo);
    Label9->SetCaption(QStringLiteral(" -> ") + texte(num_histo, max_histo));
}

// Draws the file unscaled at the top-left corner: a smaller picture leaves
// the rest as it was, a larger one is clipped. A missing file draws nothing.
void TForm1::lire_bmp(const QString& nom)
{
    // Neither a missing file nor a FIFO or a device of that name draws anything.
    if (lit_bmp(Image1->Bitmap(), octets_du_chemin(nom)) == TLectureBmp::lue) {
        Image1->Invalidate();
        image_au_journal(TRaisonImage::historique);
    }
}

void TForm1::Panel11Click(TObject*)
{
    affiche_fic_precedent();
}

void TForm1::Panel13Click(TObject*)
{
    affiche_fic_suivant();
}
