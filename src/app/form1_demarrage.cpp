// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: FormCreate sets up the window, its colours, the panel's first
// choices and the history ring an earlier run left; the first FormActivate
// loads the journal and the settings; FormResize makes a new picture.
#include <QWidget>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "ellipse/delie.h"
#include "files/anneau_histo.h"
#include "painting/form1_coloriage.h"
#include "widgets/chemins.h"

void TForm1::FormCreate(TObject*)
{
    // The whole screen, not a work area: a bare X server has no window
    // manager to size the window, and the tool panel docks against this
    // geometry (top_menu comes from it). The layout is in logical pixels,
    // the picture in the screen's device pixels.
    setGeometry(0, 0, Screen->LargeurLogique(), Screen->HauteurLogique());
    ScrollBox1->SetAlign(alClient);
    setWindowFlag(Qt::FramelessWindowHint);

    centre_x = Screen->Width() / 2;
    centre_y = Screen->Height() / 2;
    trace_en_cours = false;
    choix_centre = false;
    ligne_en_cours = false;
    coul_crayon = 0x008000;
    coul_fond = 0x000000;
    coul_peinture = 0xFFFF00;
    Panel_peinture->SetColor(0xFFFF00);
    Panel_crayon->SetColor(coul_crayon);
    Panel9->SetColor(Panel_crayon->Color());
    coul_menu = RGB(255, 128, 64);
    coul_boutons = RGB(150, 228, 190);

    // Still at the designed 1377-pixel width: centres the controls' group on
    // the screen once the panel is docked.
    ModifierLeftDansPanel();

    Panel1->SetAlign(alBottom);
    Panel1->SetColor(coul_menu);
    Panel1->SetVisible(true);
    Panel1->Refresh();

    for (TPanel* p : {Panel_quit, Panel3, Panel4, Panel5, Panel7, Panel6, Panel11, Panel13, Panel12, Panel15, Panel_stop, Panel8})
        p->SetColor(coul_boutons);

    Panel8->SetTop((Screen->HauteurLogique() - Panel8->Height()) / 2);
    Panel8->SetLeft((Screen->LargeurLogique() - Panel8->Width()) / 2);

    Label1->SetCaption(QString());
    generateur().Randomize();

    // Each change runs its group's handler; the cascade ends on "crayon" and
    // "dessiner".
    RadioGroup_couleur_crayon->SetItemIndex(0);
    RadioGroup_couleur_peinture->SetItemIndex(0);
    RadioGroup_symetrie->SetItemIndex(0);
    RadioGroup_type_trace->SetItemIndex(0);

    coul_crayon_prec = 0x008000;
    ComboBox1->SetItemIndex(0);
    mode_crayon = pmCopy;
    ligne_en_cours = false;
    fic_histo.clear();

    rep_programme = cherche_rep_programme(repertoire_impose_);
    Label_rep->SetCaption(rep_programme);
    // The ring starts empty at every run; what a killed run left half-named
    // beside its slots and its settings is put right now.
    nettoie_rep_programme(octets_du_chemin(rep_programme));
    // The ring goes on from the newest whole picture an earlier run left:
    // undo steps back through them, and the first push goes after it.
    const TAnneauTrouve anneau = anneau_trouve(octets_du_chemin(rep_programme));
    num_histo = anneau.num;
    max_histo = anneau.max;
    sequence_histo = anneau.sequence;
    histo_d_avant = anneau.num >= 0;
    Label8->SetCaption(QString::fromStdString(texte_histo(num_histo, max_histo)));
    Label9->SetCaption(QStringLiteral(" -> ") + QString::fromStdString(texte_histo(num_histo, max_histo)));

    Panel1->SetVisible(!CheckBox_panel_disparait_auto->Checked());
    top_menu = Panel1->Top();
    masquage_arme = false;
    masquage_en_cours = false;
    nb_clones = Edit6->Text().toInt();
    _ws();

    nb_points_ellipse = 0;
    // No control point yet: (-50, -50) lies off the picture.
    controle_x = -50;
    controle_y = -50;

    remplit_tables_quart(table_sin, table_cos);

    // Last: its first custom colour is the tool panel's colour set above.
    couleurs_perso();
}

void TForm1::ModifierLeftDansPanel()
{
    const int d = (Screen->LargeurLogique() - Panel1->Width()) / 2;
    for (QObject* o : Panel1->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->move(w->x() + d, w->y());
}

// The settings come from the file once, at the first activation; a later
// one (after one of the program's own boxes) keeps those the user has now.
// A file that cannot be applied still leaves the focus on the trap.
void TForm1::FormActivate(TObject*)
{
    if (!parametres_charges_) {
        parametres_charges_ = true;
        ouvre_journal(true);
        try {
            charge_parametres();
        } catch (...) {
            Edit2->setFocus(Qt::ActiveWindowFocusReason);
            throw;
        }
    }
    Edit2->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::FormResize(TObject*)
{
    if (coloriage_retient_nouvelle_image(*this))
        return;
    nouvelle_image();
    Image1->Canvas().Pen.Color = coul_crayon;
}
