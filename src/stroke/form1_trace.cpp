// The stroke engine's TForm1 side: reads the tool panel at the moment of use,
// in the order the drawing needs it (a field that fails to convert stops the
// call there), and hands plain values to the pure code.
#include <QLocale>

#include <algorithm>
#include <string>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "stroke/couleurs_copies.h"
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

TReglagesSymetrie TForm1::reglages_symetrie()
{
    TReglagesSymetrie s;
    s.petales = nb_petales();
    s.symetrie = RadioGroup_symetrie->ItemIndex();
    s.losanges = RadioGroup_type_trace->ItemIndex() == 4;
    s.centre_x = centre_x;
    s.centre_y = centre_y;
    if (symetrie_tournante(s.symetrie) && CheckBox_spirale->Checked()) {
        s.tours = lire_champ(Edit4);
        s.facteur = static_cast<double>(static_cast<long double>(lire_champ(Edit5)) / 1000);
    }
    return s;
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

    const TReglagesSymetrie s = reglages_symetrie();
    // Long fills over hundreds of copies; the mouse-up puts the arrow back.
    if (symetrie_tournante(s.symetrie) && CheckBox_spirale->Checked() && RadioGroup_peindre_dessiner->ItemIndex() > 0)
        Screen->SetCursor(crHourGlass);

    // What was drawn shows even when a later copy fails.
    zone_trace = {};
    struct TRafraichit {
        TForm1* fenetre;
        ~TRafraichit() { fenetre->rafraichit_zone_trace(); }
    } rafraichit{this};
    const std::vector<TCopie> copies = copies_symetriques(p1, p2, s);
    const int action = RadioGroup_peindre_dessiner->ItemIndex();
    if (couleurs_copies == ccUnies || action == acPeindTantQue || action == acPeindJusqua) {
        for (const TCopie& c : copies)
            trace_copie(c.x1, c.y1, c.x2, c.y2, couleur);
        return;
    }
    // Each copy in its own colour, which its clone lines take from the pen
    // and its darkening starts from.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const TRangCopie rang = rang_copie(i, copies.size(), s);
        const TColor base = couleur_copie(couleur, rang.k, rang.n, couleurs_copies);
        TColor c = base;
        canvas.Pen.Color = c;
        trace_copie(copies[i].x1, copies[i].y1, copies[i].x2, copies[i].y2, c, &base);
    }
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

void TForm1::trace_copie(double x1, double y1, double x2, double y2, TColor& couleur, const TColor* base_assombrie)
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
    r.coul_crayon = base_assombrie ? *base_assombrie : coul_crayon;
    r.coul_peinture = coul_peinture;
    r.nb_clones = nb_clones;
    r.largeur_ecran = Screen->Width();
    ::trace_copie(Image1->Canvas(), {x1, y1, x2, y2}, couleur, r, generateur(), &zone_trace);
}
