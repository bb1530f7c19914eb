// The stroke engine's TForm1 side: reads the tool panel at the moment of use,
// in the order the drawing needs it (a field that fails to convert stops the
// call there), and hands plain values to the pure code.
#include <QLocale>

#include <algorithm>
#include <string>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "stroke/form1_champs.h"
#include "stroke/nombre.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

char32_t separateur_decimal()
{
    const QList<uint> s = QLocale::system().decimalPoint().toUcs4();
    return s.isEmpty() ? U'.' : static_cast<char32_t>(s.front());
}

std::int32_t lire_champ(const TEdit* champ)
{
    return lire_entier(champ->Text().toStdString(), separateur_decimal());
}

QString nettoie_nombre(const QString& texte)
{
    return QString::fromStdString(nettoie_nombre(texte.toStdString(), separateur_decimal()));
}

int TForm1::nb_petales()
{
    return ::nb_petales(Edit1->Text().toStdString(), separateur_decimal());
}

void TForm1::trace_symetrique(TPoint p1, TPoint p2, TPenMode mode, TColor couleur)
{
    TCanvas& canvas = Image1->Canvas();
    canvas.Pen.Mode = mode;
    canvas.Pen.Color = couleur;
    const std::int32_t w = lire_champ(Edit3);
    canvas.Pen.Width = CheckBox_epaisseur->Checked() ? largeur_aleatoire(w, canvas.Pen.Width, generateur()) : w;
    Panel_crayon->SetColor(couleur);
    Panel9->SetColor(Panel_crayon->Color());

    TReglagesSymetrie s;
    s.petales = nb_petales();
    s.symetrie = RadioGroup_symetrie->ItemIndex();
    s.losanges = RadioGroup_type_trace->ItemIndex() == 4;
    s.centre_x = centre_x;
    s.centre_y = centre_y;
    if (symetrie_tournante(s.symetrie) && CheckBox_spirale->Checked()) {
        s.tours = lire_champ(Edit4);
        s.facteur = static_cast<double>(static_cast<long double>(lire_champ(Edit5)) / 1000);
        // Long fills over hundreds of copies; the mouse-up puts the arrow back.
        if (RadioGroup_peindre_dessiner->ItemIndex() > 0)
            Screen->SetCursor(crHourGlass);
    }

    // What was drawn shows even when a later copy fails.
    zone_trace = {};
    struct TRafraichit {
        TForm1* fenetre;
        ~TRafraichit() { fenetre->rafraichit_zone_trace(); }
    } rafraichit{this};
    for (const TCopie& c : copies_symetriques(p1, p2, s))
        trace_copie(c.x1, c.y1, c.x2, c.y2, couleur);
}

void TForm1::rafraichit_zone_trace()
{
    const TBitmap& image = Image1->Bitmap();
    TRect z = zone_trace;
    z.Left = std::max(z.Left, 0);
    z.Top = std::max(z.Top, 0);
    z.Right = std::min(z.Right, image.Width());
    z.Bottom = std::min(z.Bottom, image.Height());
    if (z.Left < z.Right && z.Top < z.Bottom)
        Image1->Invalidate(z);
    zone_trace = {};
}

void TForm1::trace_copie(double x1, double y1, double x2, double y2, TColor& couleur)
{
    TReglagesCopie r;
    r.peindre = RadioGroup_peindre_dessiner->ItemIndex();
    r.crayon = RadioGroup_type_trace->ItemIndex() == 0;
    r.epaisseur_aleatoire = CheckBox_epaisseur->Checked();
    r.ombre_1 = CheckBox_ombre_1->Checked();
    r.ombre_2 = CheckBox_ombre_2->Checked();
    std::string largeur_ombre;
    if (r.ombre_1 || r.ombre_2) {
        largeur_ombre = Edit7->Text().toStdString();
        r.largeur_ombre = largeur_ombre;
        r.separateur_decimal = separateur_decimal();
    }
    r.coul_crayon = coul_crayon;
    r.coul_peinture = coul_peinture;
    r.nb_clones = nb_clones;
    r.largeur_ecran = Screen->Width();
    ::trace_copie(Image1->Canvas(), {x1, y1, x2, y2}, couleur, r, generateur(), &zone_trace);
}
