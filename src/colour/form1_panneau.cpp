// SPDX-License-Identifier: GPL-3.0-or-later
// The tool panel's handlers that do more than hold a value.
#include "app/form1.h"
#include "colour/mode_crayon.h"
#include "stroke/nombre.h"

void TForm1::ComboBox1Click(TObject*)
{
    if (const auto mode = mode_du_combo(ComboBox1->ItemIndex()))
        mode_crayon = *mode;
    Image1->Canvas().Pen.Mode = mode_crayon;
    _ws();
}

void TForm1::Panel3Click(TObject*)
{
    Label1->SetCaption(tr("clik au centre"));
    Form1->choix_centre = true;
    Screen->SetCursor(crCross);
    _ws();
}

// The clone count is converted strictly, without cleaning: the field is
// read-only and only its up-down writes it.
void TForm1::UpDown5Changing(TObject*, bool& AllowChange)
{
    nb_clones = StrToInt(Edit6->Text().toStdString());
    AllowChange = true;
}

void TForm1::Edit6Change(TObject*)
{
    nb_clones = StrToInt(Edit6->Text().toStdString());
}

void TForm1::CheckBox_ombre_1Click(TObject*)
{
    if (CheckBox_ombre_1->Checked())
        CheckBox_ombre_2->SetChecked(false);
}

void TForm1::CheckBox_ombre_2Click(TObject*)
{
    if (CheckBox_ombre_2->Checked())
        CheckBox_ombre_1->SetChecked(false);
}

void TForm1::CheckBox_epaisseurClick(TObject*)
{
    Edit2->setFocus();
}
