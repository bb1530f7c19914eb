// Methods whose real bodies come with their own subsystems. Each is one line,
// removed from here when its subsystem implements it.
#include <QCoreApplication>

#include "app/form1.h"

void TForm1::FormKeyDown(TObject*, WORD&, TShiftState) {}
void TForm1::FormKeyPress(TObject*, char16_t&) {}
void TForm1::Edit1KeyDown(TObject*, WORD&, TShiftState) {}
void TForm1::Edit1KeyPress(TObject*, char16_t&) {}
void TForm1::Timer1Timer(TObject*) {}
void TForm1::Timer2Timer(TObject*) {}
void TForm1::Panel1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Panel1MouseMove(TObject*, TShiftState, int, int) {}
void TForm1::Panel12Click(TObject*) {}
void TForm1::SpeedButton_exit_helpClick(TObject*) {}
void TForm1::Panel_quitClick(TObject*) {}
void TForm1::Panel7Click(TObject*) {}
void TForm1::Panel5Click(TObject*) {}
void TForm1::Panel15Click(TObject*) {}
void TForm1::coloriage_aleatoire() {}
void TForm1::Panel6Click(TObject*) {}
void TForm1::Panel_stopClick(TObject*) {}
