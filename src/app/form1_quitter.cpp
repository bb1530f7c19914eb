// SPDX-License-Identifier: GPL-3.0-or-later
// Quitting: only the confirmed quit saves the settings. A close request from
// the window system (the title bar's button, Alt+F4) asks the same question.
#include <QApplication>
#include <QCloseEvent>

#include "app/form1.h"
#include "widgets/garde.h"

void TForm1::demande_quitter()
{
    Mouse->SetCursorPos(Screen->Width() / 2 - 50, Screen->Height() / 2);
    if (!MessageDlgConfirmation(tr("Quitter ?")))
        return;
    sauve_parametres();
    ferme_journal();
    // The event loop ends once the current event is handled; the picture is
    // not saved.
    QCoreApplication::exit(0);
}

void TForm1::Panel_quitClick(TObject*)
{
    demande_quitter();
}

// The window stays whatever the answer: a Yes ends the event loop, which
// ends the program. Busy (the colouring's scan, a fill held under the
// hourglass) or with a box open, the request is dropped, as the keys typed
// meanwhile are: a question opened there could not be answered.
void TForm1::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (QApplication::activeModalWidget() || Screen->Cursor() == crHourGlass)
        return;
    sous_garde([&] { demande_quitter(); });
}
