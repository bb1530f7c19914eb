// Quitting: only the confirmed quit saves the settings. A close request from
// the window system closes the window as Qt does by default, which ends the
// program without saving anything.
#include <QCoreApplication>

#include "app/form1.h"

void TForm1::demande_quitter()
{
    Mouse->SetCursorPos(Screen->Width() / 2 - 50, Screen->Height() / 2);
    if (!MessageDlgConfirmation(QStringLiteral("Quitter ?")))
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
