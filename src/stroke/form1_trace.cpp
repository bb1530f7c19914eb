// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke engine's TForm1 side: reads the tool panel at the moment of use,
// in the order the drawing needs it (a field that fails to convert stops the
// call there), and hands plain values to the pure code.
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "stroke/form1_champs.h"
#include "stroke/nombre.h"
#include "stroke/symetrie.h"
#include "stroke/replication.h"

char32_t separateur_decimal()
{
    const QList<uint> s = QLocale::system().decimalPoint().toUcs4();
    return s.isEmpty() ? U'.' : static_cast<char32_t>(s.front());
}

std::int32_t lire_champ(const TEdit* champ)
{
    return lire_entier(champ->Text().toStdString(), separateur_decimal());
}

int TForm1::nb_petales()
{
    return ::nb_petales(Edit1->Text().toStdString(), separateur_decimal());
}

TReglagesSymetrie TForm1::reglages_symetrie()
{
    TReglagesSymetrie s;
    s.petales = nb_petales();
    s.symetrie = RadioGroup_symetrie->ItemIndex();
    s.losanges = RadioGroup_type_trace->ItemIndex() == ttLosanges;
    s.centre_x = centre_x;
    s.centre_y = centre_y;
    if (symetrie_tournante(s.symetrie) && CheckBox_spirale->Checked()) {
        s.tours = lire_champ(Edit4);
        s.facteur = static_cast<double>(static_cast<long double>(lire_champ(Edit5)) / 1000);
    }
    return s;
}

// The replication as the panel has it now, the canvas's pen prepared for
// it: the fields read in the order the drawing reads them (one that fails
// stops there), the pen's swatches (or nuancier) and the cursor set.
TReplication TForm1::prepare_replication(TPoint p1, TPoint p2, TPenMode mode, TColor couleur, TColor* nuancier)
{
    TCanvas& canvas = Image1->Canvas();
    TAleatoire& alea = generateur();
    TReplication r;
    r.p1 = p1;
    r.p2 = p2;
    r.mode = mode;
    r.couleur = couleur;
    canvas.Pen.Mode = mode;
    canvas.Pen.Color = couleur;
    r.largeur = lire_champ(Edit3);
    r.epaisseur_aleatoire = CheckBox_epaisseur->Checked();
    prepare_crayon(canvas, r, alea);
    if (nuancier) {
        *nuancier = couleur;
    } else {
        Panel_crayon->SetColor(couleur);
        Panel9->SetColor(Panel_crayon->Color());
    }

    r.symetrie = reglages_symetrie();
    // Long fills over hundreds of copies; the mouse-up puts the arrow back.
    if (symetrie_tournante(r.symetrie.symetrie) && CheckBox_spirale->Checked()
        && RadioGroup_peindre_dessiner->ItemIndex() > 0)
        Screen->SetCursor(crHourGlass);

    TReglagesCopie& c = r.copie;
    c.peindre = RadioGroup_peindre_dessiner->ItemIndex();
    c.crayon = RadioGroup_type_trace->ItemIndex() == ttCrayon;
    c.epaisseur_aleatoire = CheckBox_epaisseur->Checked();
    c.ombre_1 = CheckBox_ombre_1->Checked();
    c.ombre_2 = CheckBox_ombre_2->Checked();
    // The shadow width is read at every ramp, as its text stands now.
    if (c.ombre_1 || c.ombre_2) {
        r.largeur_ombre = Edit7->Text().toStdString();
        c.separateur_decimal = separateur_decimal();
    }
    c.coul_crayon = coul_crayon;
    c.coul_peinture = coul_peinture;
    c.nb_clones = nb_clones;
    c.largeur_ecran = Screen->Width();
    r.couleurs = couleurs_copies;
    return r;
}

void TForm1::trace_symetrique(TPoint p1, TPoint p2, TPenMode mode, TColor couleur)
{
    trace_symetrique(p1, p2, mode, couleur, nullptr);
}

void TForm1::trace_symetrique(TPoint p1, TPoint p2, TPenMode mode, TColor couleur, std::optional<TApercuTrace>* note)
{
    if (note)
        note->reset();
    TCanvas& canvas = Image1->Canvas();
    TAleatoire& alea = generateur();
    const TEtatCanvas avant = etat_de(canvas);
    const std::int32_t largeur_avant = canvas.Pen.Width;
    const std::uint32_t graine = alea.graine();

    TReplication r = prepare_replication(p1, p2, mode, couleur);

    // What was drawn shows even when a later copy fails.
    zone_trace = {};
    struct TRafraichit {
        TForm1* fenetre;
        ~TRafraichit() { fenetre->rafraichit_zone_trace(); }
    } rafraichit{this};
    if (!note) {
        journalise(TEnrReplication{avant, graine, r});
        const auto debut = std::chrono::steady_clock::now();
        struct TTravail {
            std::int64_t& ns;
            std::chrono::steady_clock::time_point debut;
            ~TTravail()
            {
                ns += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - debut)
                          .count();
            }
        } travail{travail_journal_ns_, debut};
        trace_copies(canvas, r, alea, &zone_trace);
        return;
    }
    *note = TApercuTrace{std::move(r), largeur_avant, graine, {}};
    TApercuTrace& a = **note;
    try {
        trace_copies(canvas, a.replication, alea, &zone_trace);
    } catch (...) {
        a.zone = zone_trace;
        throw;
    }
    a.zone = zone_trace;
}

void TForm1::rafraichit_zone_trace()
{
    Image1->Invalidate(zone_trace);
    zone_trace = {};
}
