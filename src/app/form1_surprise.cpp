// F5: settings drawn at random and set through the controls, as clicks and
// typing would set them, so every cascade of the tool panel runs. Shift+F5
// gives back the settings from before the last F5.
#include <cmath>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"

namespace {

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

    const int symetrie = alea.Random(5);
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
    if (RadioGroup_peindre_dessiner->ItemIndex() == 0)
        RadioGroup_type_trace->SetItemIndex(alea.Random(5));
    RadioGroup_coul_type->SetItemIndex(alea.Random(4));
    const int ombre = alea.Random(3);
    CheckBox_ombre_1->SetChecked(ombre == 1);
    CheckBox_ombre_2->SetChecked(ombre == 2);
    UpDown6->SetPosition(2 + alea.Random(23));
    UpDown2->SetPosition(1 + alea.Random(30));

    remet_apercus(apercus);
    Image1->Annonce(texte_surprise());
}

// What F5 chose, in a few words: the panel may be out of sight.
QString TForm1::texte_surprise() const
{
    const int symetrie = RadioGroup_symetrie->ItemIndex();
    QString t = QStringLiteral("Surprise : ") + RadioGroup_symetrie->Items().value(symetrie);
    if (symetrie_tournante(symetrie)) {
        t += QStringLiteral(", ") + Edit1->Text() + QStringLiteral(" p\u00e9tales");
        if (CheckBox_spirale->Checked())
            t += QStringLiteral(" en spirale");
    }
    return t + QStringLiteral(", ") + RadioGroup_type_trace->Items().value(RadioGroup_type_trace->ItemIndex());
}

void TForm1::annule_surprise()
{
    if (!avant_surprise) {
        Image1->Annonce(QStringLiteral("Aucune surprise \u00e0 reprendre"));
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
    remet_apercus(apercus);
    Image1->Annonce(QStringLiteral("R\u00e9glages d'avant la surprise"));
}
