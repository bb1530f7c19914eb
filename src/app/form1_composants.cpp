// SPDX-License-Identifier: GPL-3.0-or-later
// The window's components as designed: places, texts, colours, ranges. The
// tool panel's children are created in the panel's order, which is the order
// in which ModifierLeftDansPanel shifts them.
#include "app/form1.h"

namespace {

TPanel* bouton(QWidget* parent, int l, int t, int w, int h, const QString& caption, TColor couleur = clSilver,
               const QString& hint = {})
{
    auto* p = new TPanel(parent);
    p->SetBounds(l, t, w, h);
    p->SetCaption(caption);
    p->SetColor(couleur);
    if (!hint.isEmpty()) {
        p->SetHint(hint);
        p->SetShowHint(true);
    }
    return p;
}

TLabel* etiquette(QWidget* parent, int l, int t, int w, int h, const QString& caption)
{
    auto* e = new TLabel(parent);
    e->SetBounds(l, t, w, h);
    e->SetCaption(caption);
    return e;
}

// A number field: borderless, 21-pixel digits, with its up-down beside it.
TEdit* champ_nombre(QWidget* parent, int l, int t, int w, int h, const QString& texte, bool lecture_seule)
{
    auto* e = new TEdit(parent);
    e->SetBounds(l, t, w, h);
    e->SetBorder(false);
    e->SetPoliceNombre(21);
    e->SetText(texte);
    e->SetReadOnly(lecture_seule);
    return e;
}

TUpDown* fleches(QWidget* parent, int l, int t, int w, int h, TEdit* associe, int min, int max)
{
    auto* u = new TUpDown(parent);
    u->SetBounds(l, t, w, h);
    u->SetRange(min, max);
    u->SetAssociate(associe);
    u->SetPosition(associe->Text().toInt());
    return u;
}

TRadioGroup* groupe(QWidget* parent, int l, int t, int w, int h, const QString& caption, const QStringList& items,
                    int index)
{
    auto* g = new TRadioGroup(parent);
    g->SetBounds(l, t, w, h);
    g->SetCaption(caption);
    g->SetItems(items);
    g->SetItemIndex(index);  // no handler is bound yet
    return g;
}

TCheckBox* case_a_cocher(QWidget* parent, int l, int t, int w, int h, const QString& caption,
                         const QString& hint = {})
{
    auto* c = new TCheckBox(parent);
    c->SetBounds(l, t, w, h);
    c->SetCaption(caption);
    if (!hint.isEmpty()) {
        c->SetHint(hint);
        c->SetShowHint(true);
    }
    return c;
}

}  // namespace

void TForm1::cree_composants()
{
    setWindowTitle(QStringLiteral("Trazel"));
    setGeometry(328, 153, 1433, 659);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, couleur_qt(clOlive));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(police(11));

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetBounds(0, 0, 1052, 345);
    ScrollBox1->SetColor(clSilver);
    Image1 = new TImage(ScrollBox1);
    Image1->SetBounds(0, 0, 105, 105);

    cree_panneau_outils();
    cree_aide();

    Timer1.SetInterval(1000);
    Timer2.SetInterval(1000);
}

void TForm1::cree_panneau_outils()
{
    Panel1 = new TPanel(this);
    Panel1->SetBounds(8, 437, 1377, 132);
    Panel1->SetColor(clSilver);
    Panel1->SetHint(tr("click droit pour changer la couleur  du menu "));
    Panel1->SetShowHint(true);
    QWidget* p = Panel1;

    Panel_new_fond_noir = bouton(p, 8, 6, 49, 25, tr("New"), clBlack);
    Panel_new_fond_noir->SetFontColor(clWhite);
    Panel2 = bouton(p, 64, 6, 49, 25, tr("New"), clWhite);
    Panel2->SetFontColor(clBlack);

    RadioGroup_peindre_dessiner =
        groupe(p, 3, 32, 97, 77, {}, {tr("dessiner"), tr("peind tant que"), tr("peind j'usqu'à")}, 0);

    Label7 = etiquette(p, 133, 27, 31, 13, tr("clones"));
    Edit6 = champ_nombre(p, 130, 45, 26, 25, QStringLiteral("1"), true);
    UpDown5 = fleches(p, 156, 45, 16, 25, Edit6, 0, 100);

    Label3 = etiquette(p, 129, 86, 45, 13, tr("épaisseur"));
    Label3->SetFontColor(clMaroon);
    Edit3 = champ_nombre(p, 177, 82, 34, 24, QStringLiteral("1"), true);
    UpDown2 = fleches(p, 211, 82, 24, 24, Edit3, 1, 100);
    CheckBox_epaisseur = case_a_cocher(p, 144, 106, 61, 17, tr("aléatoire"),
                                       tr("épaisseur variable des tracés"));
    CheckBox_epaisseur->SetFontColor(clMaroon);

    Panel9 = bouton(p, 99, 91, 19, 18, QStringLiteral("<"));
    Label10 = etiquette(p, 9, 114, 56, 13, QStringLiteral("Trazel v2.2"));
    Label10->SetFontColor(clPurple);

    RadioGroup_couleur_crayon = groupe(p, 181, 8, 87, 47, tr("Couleur  crayon"),
                                       {tr("aléatoire"), tr("choisie")}, 1);
    Panel_crayon = bouton(p, 184, 58, 84, 18, tr("crayon"));
    RadioGroup_couleur_peinture = groupe(p, 272, 8, 97, 47, tr("Couleur peinture"),
                                         {tr("aléatoire"), tr("choisie")}, 1);
    Panel_peinture = bouton(p, 272, 58, 97, 17, tr("peinture"));

    CheckBox_ombre_1 = case_a_cocher(p, 240, 83, 65, 17, tr("ombre 1"), tr("ombre dégradée => valeur"));
    CheckBox_ombre_2 = case_a_cocher(p, 241, 101, 65, 17, tr("ombre 2"), tr("ombre dégradée => valeur"));
    Edit7 = champ_nombre(p, 307, 82, 27, 23, QStringLiteral("12"), true);
    Edit7->SetHint(tr("largeur de l'ombre"));
    Edit7->SetShowHint(true);
    UpDown6 = fleches(p, 334, 82, 16, 23, Edit7, 1, 100);

    RadioGroup_coul_type = groupe(p, 376, 8, 73, 105, tr("Coul_type"),
                                  {tr("normale"), tr("vive"), tr("dégradé"), tr("gris")}, 0);
    Panel10 = bouton(p, 448, 66, 19, 18, {}, clRed, tr("couleur d'origine du dégradé"));

    RadioGroup_type_trace = groupe(p, 471, 8, 98, 111, {},
                                   {tr("crayon", "trace type"), tr("lignes"), tr("éventail"),
                                    tr("points"), tr("losanges"), tr("délié elliptique")},
                                   1);
    RadioGroup_symetrie = groupe(p, 572, 8, 97, 111, tr("Symétrie"),
                                 {tr("rosace"), tr("vitrail"), tr("miroir vertical"),
                                  tr("4 quarts"), tr("unique")},
                                 3);

    Label2 = etiquette(p, 672, 3, 64, 13, tr("nb de pétales"));
    Edit1 = champ_nombre(p, 676, 20, 34, 32, QStringLiteral("24"), true);
    UpDown1 = fleches(p, 710, 20, 31, 32, Edit1, 0, 100);
    Label1 = etiquette(p, 744, 3, 77, 13, tr("Clique au centre"));
    Panel3 = bouton(p, 749, 22, 56, 29, tr("Centre"), clSilver, tr("choisir le centre (C)"));

    ComboBox1 = new TComboBox(p);
    ComboBox1->SetBounds(677, 55, 684, 21);
    ComboBox1->setMaxVisibleItems(16);
    ComboBox1->SetHint(tr("Choix du mode de tracé parmi 16   (1..90qsdfgh)  sans menu)"));
    ComboBox1->SetShowHint(true);
    ComboBox1->SetItems({
        tr(" 1 pmCopy        La couleur du crayon, spécifiée par la propriété Color"),
        tr(" 2 pmMerge       Combinaison de la couleur du crayon et de la couleur d'arrière-plan du canevas"),
        tr(" 3 pmMask        Combinaison des couleurs communes au crayon et à l'arrière-plan du canevas"),
        tr(" 4 pmMergeNotPen Combinaison de la couleur d'arrière-plan du canevas et de l'inverse de la couleur du crayon"),
        tr(" 5 pmXor         Combinaison des couleurs appartenant soit au crayon, soit à l'arrière-plan du canevas, mais pas aux deux"),
        tr(" 6 pmBlack       Toujours noir"),
        tr(" 7 pmWhite       Toujours blanc"),
        tr(" 8 pmNop         Non modifié"),
        tr(" 9 pmNot         Inverse de la couleur d'arrière-plan du canevas"),
        tr("10 pmNotCopy     L'inverse de la couleur du crayon"),
        tr("11 pmMergePenNot Combinaison de la couleur du crayon et de l'inverse de la couleur de l'arrière-plan du canevas"),
        tr("12 pmMaskPenNot  Combinaison des couleurs communes au crayon et à l'inverse de l'arrière-plan du canevas"),
        tr("13 pmMaskNotPen  Combinaison des couleurs communes à l'arrière-plan du canevas et l'inverse de la couleur du crayon"),
        tr("14 pmNotMerge    Inverse de pmMerge: combinaison de la couleur du crayon et de la couleur d'arrière-plan du canevas"),
        tr("15 pmNotMask     Inverse de pmMask: combinaison des couleurs communes au crayon et à l'arrière-plan du canevas"),
        tr("16 pmNotXor      Inverse de pmXor: combinaison des couleurs appartenant soit au crayon, soit à l'arrière-plan du canevas, mais pas aux deux}"),
    });

    CheckBox_spirale = case_a_cocher(p, 671, 92, 73, 17, tr("Spirale"));
    CheckBox_spirale->setFont(police(15, TStyleTexte::gras));
    CheckBox_spirale->SetFontColor(clMaroon);
    Label5 = etiquette(p, 712, 79, 32, 13, QStringLiteral("Label5"));
    Label5->SetVisible(false);
    Edit4 = champ_nombre(p, 751, 91, 27, 32, QStringLiteral("20"), true);
    UpDown3 = fleches(p, 778, 91, 18, 32, Edit4, 1, 100);
    Label4 = etiquette(p, 801, 86, 101, 29, tr("tour(s) f ="));
    Label4->SetFontColor(clMaroon);
    Label4->SetFontSize(25);
    Edit5 = champ_nombre(p, 914, 90, 57, 29, QStringLiteral("975"), false);
    UpDown4 = fleches(p, 971, 90, 18, 29, Edit5, 10, 1000);

    Panel7 = bouton(p, 824, 22, 44, 29, tr("Sauve"));
    Panel5 = bouton(p, 871, 22, 44, 29, tr("Ouvrir"));
    Label_rep = etiquette(p, 880, 4, 44, 13, tr("répertoire"));
    Label_rep->SetHint(tr("répertoire de la dernière images enregistrée "));
    Panel6 = bouton(p, 918, 22, 47, 29, QStringLiteral("K"), clSilver, tr("coloriage aléatoire"));
    Panel_stop = bouton(p, 971, 22, 48, 29, tr("stop"));
    Label_x = etiquette(p, 1026, 32, 7, 13, QStringLiteral("X"));
    Label_y = etiquette(p, 1068, 32, 7, 13, QStringLiteral("Y"));

    CheckBox_panel_disparait_auto = case_a_cocher(p, 1015, 83, 180, 17, tr("Menu disparait automatiquement"));
    Edit2 = new TEdit(p);
    Edit2->SetBounds(1014, 104, 77, 21);
    Edit2->SetText(tr("piège à focus"));

    Panel12 = bouton(p, 1119, 22, 31, 28, tr("Aide"));
    Panel_quit = bouton(p, 1156, 22, 48, 29, tr("Quit"));
    Label6 = etiquette(p, 1200, 78, 32, 13, QStringLiteral("Label6"));
    Label6->SetVisible(false);
    Edit_nom_generique = new TEdit(p);
    Edit_nom_generique->SetBounds(1224, 24, 121, 21);
    Edit_nom_generique->SetText(QStringLiteral("artiste"));
    Edit_nom_generique->SetHint(tr("nom générique des images  "));
    Label8 = etiquette(p, 1245, 6, 41, 16, QStringLiteral("Label8"));
    Label8->SetVisible(false);
    Label9 = etiquette(p, 1302, 5, 41, 16, QStringLiteral("Label9"));
    Label9->SetVisible(false);

    Panel11 = bouton(p, 1133, 101, 56, 25, QStringLiteral("F8 <="), clSilver, QStringLiteral("Ctrl + Z"));
    Panel13 = bouton(p, 1196, 101, 45, 24, QStringLiteral("F9 =>"), clSilver, tr("Ctrl +Maj + Z"));
    Panel4 = bouton(p, 1249, 101, 67, 25, tr("coul menu"), clSilver,
                    tr("modifie le fond de la palette d'outils"));
    Panel15 = bouton(p, 1323, 101, 50, 25, tr("F12 svg"), clSilver,
                     tr("sauvegarde immédiate dans SVG-F12"));
}

void TForm1::cree_aide()
{
    Panel8 = new TPanel(this);
    Panel8->SetBounds(640, 8, 401, 425);
    Panel8->SetVisible(false);
    Panel8->SetDeplacable(true);

    SpeedButton_exit_help = new TSpeedButton(Panel8);
    SpeedButton_exit_help->SetBounds(367, 6, 23, 22);
    SpeedButton_exit_help->SetCaption(QStringLiteral("X"));
    SpeedButton_exit_help->setFont(police(16, TStyleTexte::gras));

    Memo1 = new TMemo(Panel8);
    Memo1->SetBounds(8, 34, 385, 367);
    // Its lines run past its height: a scroll bar tells that there is more.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One text, so that a translation keeps its lines aligned as they are here.
    Memo1->SetLines(tr(
        "  Echap ou F1=> sortie\n"
        "\n"
        "Espace ou Clik droit : cacher ou montrer la barre d'outils\n"
        "     sauf en lignes (le clik droit y annule la ligne), en losanges\n"
        "     (il n'y fait rien) et en délié elliptique (il y termine le délié).\n"
        "\n"
        "E : effacer\n"
        "\n"
        "P : peindre tant que le fond est de la même couleur à l'endroit du prochain\n"
        "     clik gauche.\n"
        "\n"
        "K : Tout peindre de façon aléatoire\n"
        "M:  musique  (10..40 sons aléatoires) \n"
        "\n"
        "C : nouveau centre de la nouvelle rosace\n"
        "\n"
        "F8, F9,flèche gauche, flèche droite :  annulation,  modification précédente ou \n"
        "suivante ( Ctrl+Z, Ctrl+Maj+Z)\n"
        "\n"
        "F12: sauvegarde immédiate dans \\SVG-F12\\preffixe(i).bmp\n"
        "\n"
        "Echap : sortie demandée\n"
        "\n"
        "Si le menu est invisible :\n"
        "  1 2 3 4 5 6 7 8 9 0  q   s    d    f   g   h  pour choisir parmi les 16 types de \n"
        "coloriage\n"
        "                                11 12 13 14 15 16\n"
        "  w,W  => taille crayon + 4\n"
        "  x,X   => taille crayon - 4\n"
        "\n"
        "la touche ²  permet de remettre à 1 le type de coloriage\n"
        "F3 : constellation, où tomberont les copies du prochain trait\n"
        "F4 : couleurs des copies : unies, arc-en-ciel, fondu\n"
        "F5 : réglages surprise, Maj+F5 : retour aux précédents\n"
        "F6 : rejouer la fabrication de l'image (une touche l'arrête)\n"
        "F7 : vidéo de la fabrication dans \\SVG-F12 (.mp4)")
                        .split(QLatin1Char('\n')));
    // Taller where the screen has room for every line, the panel centred
    // still clear of the tool panel; else as designed, with the scroll bar.
    const int en_plus = Memo1->HauteurSansDefilement() - Memo1->height();
    if (en_plus > 0 && Panel8->height() + en_plus <= Screen->HauteurLogique() - 2 * Panel1->height()) {
        Panel8->SetHeight(Panel8->height() + en_plus);
        Memo1->SetHeight(Memo1->height() + en_plus);
    }
}

void TForm1::relie_evenements()
{
    auto clic = [this](TPanel* p, void (TForm1::*h)(TObject*)) { p->OnClick = [this, h](TObject* s) { (this->*h)(s); }; };

    // The constellation hides while a button is held and follows the pointer
    // once the handlers have run.
    Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState e, int x, int y) {
        suit_pointeur(e, x, y);
        FormMouseDown(s, b, e, x, y);
    };
    Image1->OnMouseMove = [this](TObject* s, TShiftState e, int x, int y) {
        FormMouseMove(s, e, x, y);
        suit_pointeur(e, x, y);
    };
    Image1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState e, int x, int y) {
        FormMouseUp(s, b, e, x, y);
        suit_pointeur(e, x, y);
    };
    Image1->OnMouseLeave = [this](TObject*) { quitte_image(); };
    Panel1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState e, int x, int y) { Panel1MouseDown(s, b, e, x, y); };
    Panel1->OnMouseMove = [this](TObject* s, TShiftState e, int x, int y) { Panel1MouseMove(s, e, x, y); };
    SpeedButton_exit_help->OnClick = [this](TObject* s) { SpeedButton_exit_helpClick(s); };

    clic(Panel_new_fond_noir, &TForm1::Panel_new_fond_noirClick);
    clic(Panel2, &TForm1::Panel2Click);
    clic(Panel_crayon, &TForm1::Panel_crayonClick);
    clic(Panel_peinture, &TForm1::Panel_peintureClick);
    clic(Panel10, &TForm1::Panel10Click);
    clic(Panel3, &TForm1::Panel3Click);
    clic(Panel7, &TForm1::Panel7Click);
    clic(Panel5, &TForm1::Panel5Click);
    clic(Panel6, &TForm1::Panel6Click);
    clic(Panel_stop, &TForm1::Panel_stopClick);
    clic(Panel12, &TForm1::Panel12Click);
    clic(Panel_quit, &TForm1::Panel_quitClick);
    clic(Panel11, &TForm1::Panel11Click);
    clic(Panel13, &TForm1::Panel13Click);
    clic(Panel4, &TForm1::Panel4Click);
    clic(Panel15, &TForm1::Panel15Click);

    for (TEdit* e : {Edit1, Edit3, Edit4, Edit5, Edit6, Edit7}) {
        e->OnKeyDown = [this](TObject* s, WORD& k, TShiftState etat) { Edit1KeyDown(s, k, etat); };
        e->OnKeyPress = [this](TObject* s, char16_t& k) { Edit1KeyPress(s, k); };
    }
    Edit6->OnChange = [this](TObject* s) { Edit6Change(s); };
    UpDown5->OnChanging = [this](TObject* s, bool& permis) { UpDown5Changing(s, permis); };

    RadioGroup_peindre_dessiner->OnClick = [this](TObject* s) { RadioGroup_peindre_dessinerClick(s); };
    RadioGroup_peindre_dessiner->OnEnter = [this](TObject* s) { RadioGroup_peindre_dessinerEnter(s); };
    RadioGroup_peindre_dessiner->OnChanging = [this](TObject* s, int i) { RadioGroup_peindre_dessinerChanging(s, i); };
    RadioGroup_couleur_crayon->OnClick = [this](TObject* s) { RadioGroup_couleur_crayonClick(s); };
    RadioGroup_couleur_peinture->OnClick = [this](TObject* s) { RadioGroup_couleur_peintureClick(s); };
    RadioGroup_type_trace->OnClick = [this](TObject* s) { RadioGroup_type_traceClick(s); };
    RadioGroup_type_trace->OnChanging = [this](TObject* s, int i) { RadioGroup_type_traceChanging(s, i); };
    RadioGroup_symetrie->OnClick = [this](TObject* s) { RadioGroup_symetrieClick(s); };

    CheckBox_epaisseur->OnClick = [this](TObject* s) { CheckBox_epaisseurClick(s); };
    CheckBox_ombre_1->OnClick = [this](TObject* s) { CheckBox_ombre_1Click(s); };
    CheckBox_ombre_2->OnClick = [this](TObject* s) { CheckBox_ombre_2Click(s); };
    ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };

    Timer1.OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2.OnTimer = [this](TObject* s) { Timer2Timer(s); };
    Timer_journal.OnTimer = [this](TObject* s) { Timer_journalTimer(s); };
}
