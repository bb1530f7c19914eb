// SPDX-License-Identifier: GPL-3.0-or-later
// F5: settings drawn at random and set through the controls, as clicks and
// typing would set them, so every cascade of the tool panel runs. Shift+F5
// gives back the settings from before the last F5.
#include <cmath>
#include <cstdlib>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/ombre.h"
#include "canvas/rop.h"
#include "colour/couleur_aleatoire.h"
#include "stroke/trace_copie.h"

namespace {

// The drawn items of the groups: every symmetry but "unique" (one copy), and
// the trace types that repeat the stroke ("points" draws one dot at the
// mouse, the elliptic stroke one chain).
constexpr int symetries_surprise[] = {symRosace, symVitrail, symMiroirVertical, symQuatreQuarts};
constexpr int types_surprise[] = {ttCrayon, ttLignes, ttEventail, ttLosanges};

// A colour shows on the background when its channels differ from the
// background's by this much in all.
constexpr int ecart_visible = 128;

int ecart(TColor a, TColor b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
           + std::abs(GetBValue(a) - GetBValue(b));
}

// How the next stroke of the surprise draws on the background.
struct TTraitSurprise {
    TColor fond = clBlack;
    TPenMode mode = pmCopy;     // a finished line is drawn in pmCopy
    bool assombri = false;      // "crayon" with random thickness: 6 to 7 tenths of the colour
    bool ombre_1 = false, ombre_2 = false;
    std::int32_t largeur_ombre = 1;

    // What a line of pen colour c leaves on the background.
    TColor sur_le_fond(TColor c) const
    {
        if (assombri)
            c = RGB(GetRValue(c) * 6 / 10, GetGValue(c) * 6 / 10, GetBValue(c) * 6 / 10);
        return couleur_de_pixel(rop_de(mode, pixel_de_couleur(c))(pixel_de_couleur(fond)));
    }
    bool se_voit(TColor c) const { return ecart(sur_le_fond(c), fond) >= ecart_visible; }
    // A shadow shows when at least half of its ramp's steps do.
    bool ombre_se_voit(TColor c) const
    {
        std::int32_t vues = 0;
        for (std::int32_t k = 0; k < largeur_ombre; ++k)
            vues += se_voit(couleur_ombre(c, facteur_ombre(k, largeur_ombre, ombre_1, ombre_2)));
        return 2 * vues >= largeur_ombre;
    }
};

TForm1::TChampSurprise champ_de(const TUpDown* fleches)
{
    return {fleches->Associate()->Text(), fleches->Position()};
}

// The position first, which writes its number, then the text as it was.
void remet_champ(TUpDown* fleches, const TForm1::TChampSurprise& c)
{
    fleches->SetPosition(c.position);
    fleches->Associate()->SetText(c.texte);
}

}  // namespace

TForm1::TReglagesSurprise TForm1::reglages_surprise() const
{
    TReglagesSurprise r;
    r.symetrie = RadioGroup_symetrie->ItemIndex();
    r.spirale = CheckBox_spirale->Checked();
    r.petales = champ_de(UpDown1);
    r.tours = champ_de(UpDown3);
    r.facteur = champ_de(UpDown4);
    r.clones = champ_de(UpDown5);
    r.type_trace = RadioGroup_type_trace->ItemIndex();
    r.coul_type = RadioGroup_coul_type->ItemIndex();
    r.ombre_1 = CheckBox_ombre_1->Checked();
    r.ombre_2 = CheckBox_ombre_2->Checked();
    r.largeur_ombre = champ_de(UpDown6);
    r.epaisseur = champ_de(UpDown2);
    return r;
}

void TForm1::surprise()
{
    TAleatoire& alea = generateur();
    const TApercus apercus = retire_apercus();
    avant_surprise = reglages_surprise();

    const int symetrie = symetries_surprise[alea.Random(4)];
    RadioGroup_symetrie->SetItemIndex(symetrie);
    const bool spirale = symetrie_tournante(symetrie) && alea.Random(2) == 1;
    CheckBox_spirale->SetChecked(spirale);
    const int petales = 2 + alea.Random(47);
    UpDown1->SetPosition(petales);
    if (spirale) {
        const int tours = 1 + alea.Random(10);
        UpDown3->SetPosition(tours);
        // The last copy at 2 % to 30 % of the first one's distance from the
        // centre: the spiral winds inward without piling up on the centre.
        const double dernier = (2 + alea.Random(29)) / 100.0;
        UpDown4->SetPosition(arrondi(1000 * std::pow(dernier, 1.0 / (petales * tours))));
    }
    UpDown5->SetPosition(1 + alea.Random(5));
    // A fill mode stays: its click fills whatever the trace type, and a
    // trace type chosen now would select "dessiner".
    const bool dessiner = RadioGroup_peindre_dessiner->ItemIndex() == acDessiner;
    if (dessiner)
        RadioGroup_type_trace->SetItemIndex(types_surprise[alea.Random(4)]);
    RadioGroup_coul_type->SetItemIndex(alea.Random(4));
    int ombre = alea.Random(3);
    const int largeur_ombre = 2 + alea.Random(23);
    UpDown6->SetPosition(largeur_ombre);
    UpDown2->SetPosition(1 + alea.Random(30));

    if (dessiner) {
        const int type = RadioGroup_type_trace->ItemIndex();
        TTraitSurprise t;
        t.fond = coul_fond;
        t.mode = type == ttLignes || type == ttLosanges ? pmCopy : mode_crayon;
        t.assombri = type == ttCrayon && CheckBox_epaisseur->Checked();
        t.ombre_1 = ombre == 1;
        t.ombre_2 = ombre == 2;
        t.largeur_ombre = largeur_ombre;
        // A pen that does not show on the background is drawn anew: of the
        // colour type drawn, then vivid, the first that shows. Under a pen
        // mode that shows no colour there, the pen stays.
        TColor crayon = coul_crayon;
        for (int essai = 0; essai < 64 && !t.se_voit(crayon); ++essai)
            crayon = essai < 32 ? coul_aleatoire() : couleur_aleatoire(ctVive, Panel10->Color(), alea);
        if (t.se_voit(crayon) && crayon != coul_crayon) {
            avant_surprise->crayon = coul_crayon;
            coul_crayon = crayon;
            Panel_crayon->SetColor(coul_crayon);
            Panel9->SetColor(Panel_crayon->Color());
        }
        if (ombre != 0 && !t.ombre_se_voit(coul_crayon))
            ombre = 0;
    }
    CheckBox_ombre_1->SetChecked(ombre == 1);
    CheckBox_ombre_2->SetChecked(ombre == 2);

    remet_apercus(apercus);
    Image1->Annonce(texte_surprise());
}

// What F5 chose, in a few words: the panel may be out of sight.
QString TForm1::texte_surprise() const
{
    const int symetrie = RadioGroup_symetrie->ItemIndex();
    const QString nom_symetrie = RadioGroup_symetrie->Items().value(symetrie);
    const QString type_trace = RadioGroup_type_trace->Items().value(RadioGroup_type_trace->ItemIndex());
    if (!symetrie_tournante(symetrie))
        return tr("Surprise : %1, %2").arg(nom_symetrie, type_trace);
    if (CheckBox_spirale->Checked())
        return tr("Surprise : %1, %2 pétales en spirale, %3").arg(nom_symetrie, Edit1->Text(), type_trace);
    return tr("Surprise : %1, %2 pétales, %3").arg(nom_symetrie, Edit1->Text(), type_trace);
}

void TForm1::annule_surprise()
{
    if (!avant_surprise) {
        Image1->Annonce(tr("Aucune surprise à reprendre"));
        return;
    }
    const TReglagesSurprise r = *avant_surprise;
    avant_surprise.reset();
    const TApercus apercus = retire_apercus();
    RadioGroup_symetrie->SetItemIndex(r.symetrie);
    CheckBox_spirale->SetChecked(r.spirale);
    remet_champ(UpDown1, r.petales);
    remet_champ(UpDown3, r.tours);
    remet_champ(UpDown4, r.facteur);
    remet_champ(UpDown5, r.clones);
    RadioGroup_type_trace->SetItemIndex(r.type_trace);
    RadioGroup_coul_type->SetItemIndex(r.coul_type);
    CheckBox_ombre_1->SetChecked(r.ombre_1);
    CheckBox_ombre_2->SetChecked(r.ombre_2);
    remet_champ(UpDown6, r.largeur_ombre);
    remet_champ(UpDown2, r.epaisseur);
    if (r.crayon) {
        coul_crayon = *r.crayon;
        Panel_crayon->SetColor(coul_crayon);
        Panel9->SetColor(Panel_crayon->Color());
    }
    remet_apercus(apercus);
    Image1->Annonce(tr("Réglages d'avant la surprise"));
}
