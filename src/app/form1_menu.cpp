// SPDX-License-Identifier: GPL-3.0-or-later
// The tool panel shown and hidden, its auto-hide after a stroke, its own
// colour and hint, and the help panel.
#include "app/form1.h"

void TForm1::cache(TPanel* panneau)
{
    QWidget* focus = focusWidget();
    if (focus && panneau->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    panneau->SetVisible(false);
}

void TForm1::bascule_menu()
{
    Edit2->SetText(QString());
    // One choice: a panel just hidden must not be shown again at once.
    if (Panel1->Visible()) {
        if (Panel1->Top() < Screen->HauteurLogique())
            cache(Panel1);
        else
            Panel1->SetTop(top_menu);  // slid out of sight by the auto-hide: bring it home
    } else {
        Panel1->SetVisible(true);
        Panel1->SetTop(top_menu);
    }
    _ws();
}

// Every ten seconds after the first tick: an armed auto-hide starts sliding.
void TForm1::Timer1Timer(TObject*)
{
    Timer1.SetInterval(10000);
    if (masquage_arme)
        masquage_en_cours = true;
}

// One pixel down per tick. The 20 ms pace starts at the first tick that finds
// the box checked and then stays, box or not.
void TForm1::Timer2Timer(TObject*)
{
    if (!CheckBox_panel_disparait_auto->Checked())
        return;
    Timer2.SetInterval(20);
    // While a field is typed in the panel waits: the field takes every key,
    // and out of sight it would keep them, space too, which brings the panel
    // back.
    if (!masquage_en_cours || saisie_en_cours())
        return;
    // Undocked for good, so that its Top can move; the picture area then
    // takes the whole window behind it.
    if (Panel1->Align() != alNone)
        Panel1->SetAlign(alNone);
    if (Panel1->Top() < Screen->HauteurLogique())
        Panel1->SetTop(Panel1->Top() + 1);
    else
        _ws();
}

void TForm1::Panel1MouseMove(TObject*, TShiftState, int X, int)
{
    Timer1.SetInterval(10000);
    // Back home at once; still armed, so it slides again at Timer1's next tick.
    masquage_en_cours = false;
    Panel1->SetTop(top_menu);
    // The panel's own hint shows over its empty margins only; Label_rep and
    // Edit_nom_generique follow it.
    Panel1->SetShowHint(X < RadioGroup_peindre_dessiner->Left() - 50 || X > Panel4->Left() + 50);
}

// Unlike "coul menu", this leaves Panel4's colour as it is.
void TForm1::Panel1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbRight)
        return;
    if (ColorDialog1->Execute())
        Panel1->SetColor(ColorDialog1->Color);
}

void TForm1::Panel12Click(TObject*)
{
    if (Panel8->Visible())
        cache(Panel8);
    else
        Panel8->SetVisible(true);
}

void TForm1::SpeedButton_exit_helpClick(TObject*)
{
    cache(Panel8);
}
