// SPDX-License-Identifier: GPL-3.0-or-later
// The tool panel's components as designed, once the window is created: every
// place (shifted to centre the group on the screen), size, caption, hint,
// item list, range, read-only flag, start text, colour and font.
#include <QFontInfo>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fenetre.h"

namespace {

struct Place {
    int l, t, w, h;
};

class PanneauCommeConcu : public ::testing::TestWithParam<int> {
protected:
    PanneauCommeConcu() : f(GetParam(), 768), d((GetParam() - 1377) / 2) {}

    void place(const QWidget* w, Place p, bool avec_taille = true)
    {
        EXPECT_EQ(w->parentWidget(), f->Panel1);
        EXPECT_EQ(w->x(), p.l + d);
        EXPECT_EQ(w->y(), p.t);
        if (avec_taille) {
            EXPECT_EQ(w->width(), p.w);
            EXPECT_EQ(w->height(), p.h);
        }
        vus.insert(w);
    }

    FenetreDeTest f;
    const int d;
    std::set<const QWidget*> vus;
};

TEST_P(PanneauCommeConcu, ChaqueComposant)
{
    const TColor boutons = RGB(150, 228, 190);
    struct Bouton {
        TPanel* p;
        Place place;
        const char* caption;
        const char* hint;
        TColor couleur, texte;
    };
    const Bouton tableau_boutons[] = {
        {f->Panel_new_fond_noir, {8, 6, 49, 25}, "New", "", clBlack, clWhite},
        {f->Panel2, {64, 6, 49, 25}, "New", "", clWhite, clBlack},
        {f->Panel_crayon, {184, 58, 84, 18}, "crayon", "", 0x008000, clBlack},
        {f->Panel_peinture, {272, 58, 97, 17}, "peinture", "", 0xFFFF00, clBlack},
        {f->Panel9, {99, 91, 19, 18}, "<", "", 0x008000, clBlack},
        {f->Panel10, {448, 66, 19, 18}, "", "couleur d'origine du dégradé", 0x0000FF, clBlack},
        {f->Panel3, {749, 22, 56, 29}, "Centre", "choisir le centre (C)", boutons, clBlack},
        {f->Panel7, {824, 22, 44, 29}, "Sauve", "", boutons, clBlack},
        {f->Panel5, {871, 22, 44, 29}, "Ouvrir", "", boutons, clBlack},
        {f->Panel6, {918, 22, 47, 29}, "K", "coloriage aléatoire", boutons, clBlack},
        {f->Panel_stop, {971, 22, 48, 29}, "stop", "", boutons, clBlack},
        {f->Panel12, {1119, 22, 31, 28}, "Aide", "", boutons, clBlack},
        {f->Panel_quit, {1156, 22, 48, 29}, "Quit", "", boutons, clBlack},
        {f->Panel11, {1133, 101, 56, 25}, "F8 <=", "Ctrl + Z", boutons, clBlack},
        {f->Panel13, {1196, 101, 45, 24}, "F9 =>", "Ctrl +Maj + Z", boutons, clBlack},
        {f->Panel4, {1249, 101, 67, 25}, "coul menu", "modifie le fond de la palette d'outils", boutons, clBlack},
        {f->Panel15, {1323, 101, 50, 25}, "F12 svg", "sauvegarde immédiate dans SVG-F12", boutons, clBlack},
    };
    for (const Bouton& b : tableau_boutons) {
        SCOPED_TRACE(b.caption);
        place(b.p, b.place);
        EXPECT_EQ(b.p->Caption(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.p->Hint(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.p->Color(), b.couleur);
        EXPECT_EQ(b.p->FontColor(), b.texte);
    }

    struct Champ {
        TEdit* e;
        TUpDown* u;
        Place edit, fleches;
        const char* texte;
        int min, max;
        bool lecture_seule;
        const char* hint;
    };
    const Champ tableau_champs[] = {
        {f->Edit1, f->UpDown1, {676, 20, 34, 32}, {710, 20, 31, 32}, "24", 0, 100, true, ""},
        {f->Edit3, f->UpDown2, {177, 82, 34, 24}, {211, 82, 24, 24}, "1", 1, 100, true, ""},
        {f->Edit4, f->UpDown3, {751, 91, 27, 32}, {778, 91, 18, 32}, "20", 1, 100, true, ""},
        {f->Edit5, f->UpDown4, {914, 90, 57, 29}, {971, 90, 18, 29}, "975", 10, 1000, false, ""},
        {f->Edit6, f->UpDown5, {130, 45, 26, 25}, {156, 45, 16, 25}, "1", 0, 100, true, ""},
        {f->Edit7, f->UpDown6, {307, 82, 27, 23}, {334, 82, 16, 23}, "12", 1, 100, true, "largeur de l'ombre"},
    };
    for (const Champ& c : tableau_champs) {
        SCOPED_TRACE(c.texte);
        place(c.e, c.edit);
        place(c.u, c.fleches);
        EXPECT_EQ(c.e->Text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(c.u->Associate(), c.e);
        EXPECT_EQ(c.u->Min(), c.min);
        EXPECT_EQ(c.u->Max(), c.max);
        EXPECT_EQ(c.u->Position(), c.e->Text().toInt());
        EXPECT_EQ(c.e->ReadOnly(), c.lecture_seule);
        EXPECT_EQ(c.e->Hint(), QString::fromUtf8(c.hint));
        EXPECT_FALSE(c.e->hasFrame());
        EXPECT_EQ(c.e->font().pixelSize(), 21);
    }
    const std::tuple<TEdit*, Place, const char*, const char*> autres_champs[] = {
        {f->Edit2, {1014, 104, 77, 21}, "piège à focus", ""},
        {f->Edit_nom_generique, {1224, 24, 121, 21}, "artiste", "nom générique des images  "},
    };
    for (const auto& [e, p, texte, hint] : autres_champs) {
        SCOPED_TRACE(texte);
        place(e, p);
        EXPECT_EQ(e->Text(), QString::fromUtf8(texte));
        EXPECT_EQ(e->Hint(), QString::fromUtf8(hint));
        EXPECT_FALSE(e->ReadOnly());
    }

    // Selections as the start-up cascade leaves them.
    struct Groupe {
        TRadioGroup* g;
        Place place;
        const char* caption;
        QStringList items;
        int selection;
    };
    const Groupe tableau_groupes[] = {
        {f->RadioGroup_peindre_dessiner, {3, 32, 97, 77}, "", {"dessiner", "peind tant que", "peind j'usqu'à"}, 0},
        {f->RadioGroup_couleur_crayon, {181, 8, 87, 47}, "Couleur  crayon", {"aléatoire", "choisie"}, 0},
        {f->RadioGroup_couleur_peinture, {272, 8, 97, 47}, "Couleur peinture", {"aléatoire", "choisie"}, 0},
        {f->RadioGroup_coul_type, {376, 8, 73, 105}, "Coul_type", {"normale", "vive", "dégradé", "gris"}, 0},
        {f->RadioGroup_type_trace,
         {471, 8, 98, 111},
         "",
         {"crayon", "lignes", "éventail", "points", "losanges", "délié elliptique"},
         0},
        {f->RadioGroup_symetrie,
         {572, 8, 97, 111},
         "Symétrie",
         {"rosace", "vitrail", "miroir vertical", "4 quarts", "unique"},
         0},
    };
    for (const Groupe& g : tableau_groupes) {
        SCOPED_TRACE(g.items.front().toStdString());
        place(g.g, g.place);
        EXPECT_EQ(g.g->Caption(), QString::fromUtf8(g.caption));
        EXPECT_EQ(g.g->Items(), g.items);
        EXPECT_EQ(g.g->ItemIndex(), g.selection);
    }

    struct Case {
        TCheckBox* c;
        Place place;
        const char* caption;
        const char* hint;
        TColor couleur;
    };
    const Case tableau_cases[] = {
        {f->CheckBox_epaisseur, {144, 106, 61, 17}, "aléatoire", "épaisseur variable des tracés", clMaroon},
        {f->CheckBox_ombre_1, {240, 83, 65, 17}, "ombre 1", "ombre dégradée => valeur", clBlack},
        {f->CheckBox_ombre_2, {241, 101, 65, 17}, "ombre 2", "ombre dégradée => valeur", clBlack},
        {f->CheckBox_spirale, {671, 92, 73, 17}, "Spirale", "", clMaroon},
        {f->CheckBox_panel_disparait_auto, {1015, 83, 180, 17}, "Menu disparait automatiquement", "", clBlack},
    };
    for (const Case& c : tableau_cases) {
        SCOPED_TRACE(c.caption);
        place(c.c, c.place);
        EXPECT_EQ(c.c->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.c->Hint(), QString::fromUtf8(c.hint));
        EXPECT_FALSE(c.c->Checked());
        EXPECT_EQ(couleur_de_qt(c.c->palette().color(QPalette::WindowText)), c.couleur);
    }
    EXPECT_EQ(f->CheckBox_spirale->font().pixelSize(), 15);
    EXPECT_TRUE(f->CheckBox_spirale->font().bold());

    place(f->ComboBox1, {677, 55, 684, 21});
    EXPECT_EQ(f->ComboBox1->count(), 16);
    EXPECT_EQ(f->ComboBox1->maxVisibleItems(), 16);
    EXPECT_FALSE(f->ComboBox1->isEditable());
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f->ComboBox1->Hint(), QStringLiteral("Choix du mode de tracé parmi 16   (1..90qsdfgh)  sans menu)"));
    EXPECT_EQ(f->ComboBox1->itemText(0),
              QStringLiteral(" 1 pmCopy        La couleur du crayon, spécifiée par la propriété Color"));
    EXPECT_EQ(f->ComboBox1->itemText(10),
              QStringLiteral("11 pmMergePenNot Combinaison de la couleur du crayon et de l'inverse de la couleur de "
                             "l'arrière-plan du canevas"));
    EXPECT_EQ(f->ComboBox1->itemText(15),
              QStringLiteral("16 pmNotXor      Inverse de pmXor: combinaison des couleurs appartenant soit au crayon, "
                             "soit à l'arrière-plan du canevas, mais pas aux deux}"));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(f->ComboBox1->itemText(i).startsWith(QString::number(i + 1).rightJustified(2))) << i;

    // Labels size themselves to their caption: their left and top edges are
    // designed, their width follows the font.
    struct Etiquette {
        TLabel* l;
        Place place;
        QString caption;
        bool visible;
        TColor couleur;
        int pixels;
    };
    const Etiquette tableau_etiquettes[] = {
        {f->Label1, {744, 3, 77, 13}, QString(), true, clBlack, 11},
        {f->Label2, {672, 3, 64, 13}, QStringLiteral("nb de pétales"), true, clBlack, 11},
        {f->Label3, {129, 86, 45, 13}, QStringLiteral("épaisseur"), true, clMaroon, 11},
        {f->Label4, {801, 86, 101, 29}, QStringLiteral("tour(s) f ="), true, clMaroon, 25},
        {f->Label5, {712, 79, 32, 13}, QStringLiteral("Label5"), false, clBlack, 11},
        {f->Label6, {1200, 78, 32, 13}, QStringLiteral("Label6"), false, clBlack, 11},
        {f->Label7, {133, 27, 31, 13}, QStringLiteral("clones"), true, clBlack, 11},
        {f->Label_x, {1026, 32, 7, 13}, QStringLiteral("X"), true, clBlack, 11},
        {f->Label_y, {1068, 32, 7, 13}, QStringLiteral("Y"), true, clBlack, 11},
        {f->Label_rep, {880, 4, 44, 13}, rep_programme, true, clBlack, 11},
        {f->Label8, {1245, 6, 41, 16}, QStringLiteral("-1/-1"), false, clBlack, 11},
        {f->Label9, {1302, 5, 41, 16}, QStringLiteral(" -> -1/-1"), false, clBlack, 11},
        {f->Label10, {9, 114, 56, 13}, QStringLiteral("Trazel v2.2"), true, clPurple, 11},
    };
    for (const Etiquette& e : tableau_etiquettes) {
        SCOPED_TRACE(e.place.l);
        place(e.l, e.place, false);
        EXPECT_EQ(e.l->Caption(), e.caption);
        EXPECT_EQ(e.l->Visible(), e.visible);
        EXPECT_EQ(couleur_de_qt(e.l->palette().color(QPalette::WindowText)), e.couleur);
        EXPECT_EQ(e.l->font().pixelSize(), e.pixels);
    }
    EXPECT_EQ(f->Label_rep->Hint(), QStringLiteral("répertoire de la dernière images enregistrée "));

    // Nothing else on the panel.
    int enfants = 0;
    for (QObject* o : f->Panel1->children())
        if (auto* w = qobject_cast<QWidget*>(o)) {
            ++enfants;
            EXPECT_TRUE(vus.count(w)) << w->metaObject()->className() << " at " << w->x() << ", " << w->y();
        }
    EXPECT_EQ(enfants, 56);
}

TEST_P(PanneauCommeConcu, FenetrePanneauEtAide)
{
    f.montre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Trazel"));
    EXPECT_EQ(f->Panel1->Align(), alBottom);
    EXPECT_EQ(f->Panel1->width(), GetParam());
    EXPECT_EQ(f->Panel1->height(), 132);
    EXPECT_EQ(f->Panel1->y(), 768 - 132);
    EXPECT_EQ(f->Panel1->Hint(), QStringLiteral("click droit pour changer la couleur  du menu "));
    EXPECT_TRUE(f->Panel1->ShowHint());
    EXPECT_EQ(f->ScrollBox1->Align(), alClient);

    EXPECT_EQ(f->Panel8->parentWidget(), f.fenetre.get());
    EXPECT_EQ(f->Panel8->width(), 401);
    EXPECT_EQ(f->Panel8->height(), 425);
    EXPECT_FALSE(f->Panel8->Visible());
    EXPECT_EQ(f->SpeedButton_exit_help->geometry(), QRect(367, 6, 23, 22));
    EXPECT_EQ(f->SpeedButton_exit_help->Caption(), QStringLiteral("X"));
    EXPECT_TRUE(f->SpeedButton_exit_help->font().bold());
    EXPECT_EQ(f->SpeedButton_exit_help->font().pixelSize(), 16);
    EXPECT_EQ(f->Memo1->geometry(), QRect(8, 34, 385, 367));
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PanneauCommeConcu, ::testing::Values(1366, 1920),
                         [](const auto& info) { return "Largeur" + std::to_string(info.param); });

}  // namespace
