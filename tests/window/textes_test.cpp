// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the tool panel fits its control, on the screen sizes the
// panel is laid out for: measured with the fonts the program really uses.
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyleOption>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "fenetre.h"

namespace {

// The width a text takes, ink included (some glyphs reach past their advance).
int largeur(const QFont& police, const QString& texte)
{
    const QFontMetrics m(police);
    return std::max(m.horizontalAdvance(texte), m.boundingRect(texte).right() + 1);
}

// A screen width, and a translation of the interface (none: the source's French).
struct TEcranLangue {
    int largeur;
    const char* langue;
};

void PrintTo(const TEcranLangue& e, std::ostream* o) { *o << e.largeur << " " << (e.langue ? e.langue : "fr"); }

class TextesDuPanneau : public ::testing::TestWithParam<TEcranLangue> {
protected:
    TextesDuPanneau() : langue(langue_de(GetParam())), f(GetParam().largeur, 768) { f.montre(); }
    static std::optional<TLangueDeTest> langue_de(const TEcranLangue& e)
    {
        if (!e.langue)
            return std::nullopt;
        return std::make_optional<TLangueDeTest>(QLatin1String(e.langue));
    }

    // The text occupies [gauche, gauche + l) in the control w; it must lie
    // within [debut, fin) of the control and within the visible panel.
    void verifie(const QWidget* w, const QString& quoi, int gauche, int l, int debut, int fin)
    {
        const int x0 = w->mapTo(f->Panel1, QPoint(0, 0)).x();
        const int visible_debut = std::max(debut, -x0), visible_fin = std::min(fin, f->Panel1->width() - x0);
        if (gauche < visible_debut || gauche + l > visible_fin) {
            std::ostringstream o;
            o << "\"" << quoi.toStdString() << "\" in " << w->objectName().toStdString() << " "
              << w->metaObject()->className() << " at " << x0 << ": text " << gauche << ".." << gauche + l
              << ", room " << visible_debut << ".." << visible_fin;
            debordements.push_back(o.str());
        }
    }

    // A text centred in [0, largeur).
    void centre(const QWidget* w, const QString& texte, int debut, int fin)
    {
        const int l = largeur(w->font(), texte);
        verifie(w, texte, debut + (fin - debut - l) / 2, l, debut, fin);
    }

    // The contents part of a check box or radio button: its text starts there.
    void bouton(const QAbstractButton* b, QStyle::SubElement contenu, const QWidget* cadre)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect zone = b->style()->subElementRect(contenu, &opt, b);
        const int l = largeur(b->font(), b->text());
        int fin = std::min(zone.right() + 1, b->width());
        // Inside a group, the frame's lines on the right are the limit.
        if (cadre)
            fin = std::min(fin, cadre->width() - 2 - b->x());
        verifie(b, b->text(), zone.left(), l, 0, fin);
    }

    // A number field shows its text between 2-pixel margins, and needs one
    // pixel more for the caret; a wider text scrolls and loses its first digits.
    void champ(const TEdit* e, const QStringList& textes)
    {
        const QMargins m = e->textMargins();
        const int debut = m.left() + 2, fin = e->width() - m.right() - 2 - (e->hasFrame() ? 4 : 0);
        for (const QString& t : textes)
            verifie(e, t, debut + (e->hasFrame() ? 2 : 0), largeur(e->font(), t) + 1, debut, fin);
    }

    std::optional<TLangueDeTest> langue;
    FenetreDeTest f;
    std::vector<std::string> debordements;
};

TEST_P(TextesDuPanneau, ChaqueTexteTientDansSonControle)
{
    // Labels keep the width they were designed with, as their auto-size gave it.
    const std::pair<TLabel*, int> etiquettes[] = {
        {f->Label2, 64}, {f->Label3, 45}, {f->Label4, 101}, {f->Label7, 31}, {f->Label10, 56}, {f->Label_x, 7},
        {f->Label_y, 7}};
    for (const auto& [e, l] : etiquettes)
        verifie(e, e->Caption(), 0, largeur(e->font(), e->Caption()), 0, l);
    for (const QString& t : {TForm1::tr("Clique au centre"), TForm1::tr("clik au centre")})
        verifie(f->Label1, t, 0, largeur(f->Label1->font(), t), 0, 77);
    const QString repertoire = TForm1::tr("répertoire");
    verifie(f->Label_rep, repertoire, 0, largeur(f->Label_rep->font(), repertoire), 0, 44);

    // Buttons: the caption centred inside the one-pixel bevel.
    for (QObject* o : f->Panel1->children())
        if (auto* p = dynamic_cast<TPanel*>(o))
            centre(p, p->Caption(), 1, p->width() - 1);

    for (TRadioGroup* g : {f->RadioGroup_peindre_dessiner, f->RadioGroup_couleur_crayon, f->RadioGroup_couleur_peinture,
                           f->RadioGroup_coul_type, f->RadioGroup_type_trace, f->RadioGroup_symetrie}) {
        if (!g->Caption().isEmpty())
            verifie(g, g->Caption(), 9, largeur(g->font(), g->Caption()), 8, g->width() - 2);
        for (QRadioButton* b : g->findChildren<QRadioButton*>())
            bouton(b, QStyle::SE_RadioButtonContents, g);
    }
    for (TCheckBox* c : {f->CheckBox_epaisseur, f->CheckBox_ombre_1, f->CheckBox_ombre_2, f->CheckBox_spirale,
                         f->CheckBox_panel_disparait_auto})
        bouton(c, QStyle::SE_CheckBoxContents, nullptr);

    // Every number the up-downs write, and the widest a field can show.
    const std::pair<TEdit*, TUpDown*> champs[] = {{f->Edit1, f->UpDown1}, {f->Edit3, f->UpDown2},
                                                   {f->Edit4, f->UpDown3}, {f->Edit5, f->UpDown4},
                                                   {f->Edit6, f->UpDown5}, {f->Edit7, f->UpDown6}};
    for (const auto& [e, u] : champs) {
        QStringList nombres;
        for (int v = u->Min(); v <= u->Max(); ++v)
            nombres << QString::number(v);
        champ(e, nombres);
    }
    champ(f->Edit2, {f->Edit2->Text()});
    champ(f->Edit_nom_generique, {f->Edit_nom_generique->Text(), QStringLiteral("image.bmp")});

    // The pen modes, shown one at a time in the list's field.
    for (int i = 0; i < f->ComboBox1->count(); ++i) {
        QStyleOptionComboBox opt;
        opt.initFrom(f->ComboBox1);
        const QRect zone = f->ComboBox1->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                 QStyle::SC_ComboBoxEditField, f->ComboBox1);
        const QString t = f->ComboBox1->itemText(i);
        verifie(f->ComboBox1, t, zone.left(), largeur(f->ComboBox1->font(), t), zone.left(), zone.right() + 1);
    }

    std::ostringstream liste;
    for (const std::string& d : debordements)
        liste << "\n  " << d;
    EXPECT_TRUE(debordements.empty()) << debordements.size() << " texts overflow:" << liste.str();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, TextesDuPanneau, ::testing::Values(TEcranLangue{1366, nullptr}, TEcranLangue{1920, nullptr}),
                         [](const auto& info) { return "Largeur" + std::to_string(info.param.largeur); });
INSTANTIATE_TEST_SUITE_P(EcransEnAnglais, TextesDuPanneau,
                         ::testing::Values(TEcranLangue{1366, "en"}, TEcranLangue{1920, "en"}),
                         [](const auto& info) { return "Largeur" + std::to_string(info.param.largeur); });

}  // namespace

namespace {

// The help and the hints say what the keys and buttons do: W adds 4 to the
// thickness and X takes 4 away; the right click keeps the panel where a
// line is drawn in two clicks or a chain of arcs; "F12 svg" saves.
TEST(TexteDeLAide, DitCeQueFontLesTouches)
{
    FenetreDeTest f;
    const QStringList lignes = f->Memo1->Lines();
    ASSERT_EQ(lignes.size(), 36);
    EXPECT_EQ(lignes[2], QStringLiteral("Espace ou Clik droit : cacher ou montrer la barre d'outils"));
    EXPECT_EQ(lignes[3], QStringLiteral("     sauf en lignes (le clik droit y annule la ligne), en losanges"));
    EXPECT_EQ(lignes[4], QStringLiteral("     (il n'y fait rien) et en délié elliptique (il y termine le délié)."));
    EXPECT_TRUE(lignes[5].isEmpty());
    EXPECT_EQ(lignes[27], QStringLiteral("  w,W  => taille crayon + 4"));
    EXPECT_EQ(lignes[28], QStringLiteral("  x,X   => taille crayon - 4"));
    EXPECT_EQ(f->Panel15->Hint(), QStringLiteral("sauvegarde immédiate dans SVG-F12"));
    EXPECT_EQ(f->Panel11->Hint(), QStringLiteral("Ctrl + Z"));
    EXPECT_EQ(f->Panel13->Hint(), QStringLiteral("Ctrl +Maj + Z"));
}

// Where the screen has room for it, the help panel shows every line without
// scrolling, the function keys' ones at its end included, and stays clear of
// the tool panel.
TEST(TexteDeLAide, ToutesLesLignesSansDefilementEn1920Sur1080)
{
    FenetreDeTest f(1920, 1080);
    f.montre();
    f->Panel12->Click();
    QCoreApplication::processEvents();
    TMemo* memo = f->Memo1;
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    const QStringList lignes = memo->Lines();
    for (const QString& debut : {QStringLiteral("F3 :"), QStringLiteral("F4 :"), QStringLiteral("F5 :")}) {
        SCOPED_TRACE(debut.toStdString());
        int n = 0;
        while (n < lignes.size() && !lignes[n].startsWith(debut))
            ++n;
        ASSERT_LT(n, lignes.size());
        QTextCursor c(memo->document()->findBlockByNumber(n));
        c.movePosition(QTextCursor::EndOfBlock);
        EXPECT_LE(memo->cursorRect(c).bottom(), memo->viewport()->height());
    }
    EXPECT_LE(f->Panel8->y() + f->Panel8->height(), top_menu);
    EXPECT_GE(f->Panel8->y(), 0);
}

}  // namespace
