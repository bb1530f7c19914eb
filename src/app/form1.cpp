// SPDX-License-Identifier: GPL-3.0-or-later
// The window's frame: the module variables, its constructor and destructor,
// the message boxes after which FormActivate runs, the docking of the picture
// area and the tool panel, and the key preview that sees every key before the
// focused control.
#include "app/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include "widgets/garde.h"
#include "widgets/touches.h"

TForm1* Form1 = nullptr;
std::int32_t num_histo = -1;
std::int32_t max_histo = -1;
std::uint32_t sequence_histo = 0;
QString fic_histo;
QString rep_programme;
std::int32_t top_menu = 0;
std::int32_t nb_clones = 0;
// One entry per point of an elliptic arc (nb_points_delie).
long double table_sin[182];
long double table_cos[182];
bool stop_demande = false;
TColor coul_boutons = RGB(150, 228, 190);
TColor coul_menu = RGB(255, 128, 64);

namespace {

// The keys that still give their commands while a field is typed in: Escape
// and the function keys, F1 to F24.
bool commande_pendant_la_saisie(WORD code)
{
    return code == vkEscape || (code >= vkF1 && code <= vkF1 + 23);
}

}  // namespace

// Every text field of the window but the trap: the panel's number fields and
// the generic name, while the panel is on screen, even partly; out of sight a
// field would keep the keys that bring the panel back.
bool TForm1::saisie_en_cours()
{
    QWidget* champ = focusWidget();
    return champ != Edit2 && dynamic_cast<TEdit*>(champ) != nullptr && Panel1->Visible()
           && Panel1->Top() < Screen->HauteurLogique();
}

void TForm1::tape_dans_le_champ(QKeyEvent* touche)
{
    // An open line's band stays as it was drawn: the next movement takes it
    // off by its record and reads the field then.
    QCoreApplication::sendEvent(focusWidget(), touche);
    // The marks follow what the field holds now.
    sous_garde([&] { montre_constellation(); });
}

TForm1::TForm1(TBords bords)
    : Screen(std::move(bords.ecran)),
      Mouse(std::move(bords.souris)),
      Messages(std::move(bords.messages)),
      ColorDialog1(std::move(bords.couleur1)),
      ColorDialog2(std::move(bords.couleur2)),
      SavePictureDialog1(std::move(bords.sauver_image)),
      OpenPictureDialog1(std::move(bords.ouvrir_image)),
      repertoire_impose_(bords.repertoire_programme)
{
    // Handlers set off by FormCreate already reach the window through Form1.
    Form1 = this;
    definir_boite_erreur([this](const QString& texte) { Messages->Erreur(texte); });
    cree_composants();
    relie_evenements();
    qApp->installEventFilter(this);
    sous_garde([&] { FormCreate(this); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // The components go while the window is still whole: their callbacks
    // point into it.
    delete Panel8;
    delete Panel1;
    delete ScrollBox1;
    if (Form1 == this) {
        Form1 = nullptr;
        definir_boite_erreur({});
    }
}

void TForm1::_ws()
{
    masquage_arme = false;
    masquage_en_cours = false;
}

// The activation after a box is an event of its own: a bad parameter file is
// reported there and does not cut short the handler that showed the box.
void TForm1::ShowMessage(const QString& texte)
{
    Messages->ShowMessage(texte);
    sous_garde([&] { FormActivate(this); });
}

bool TForm1::MessageDlgConfirmation(const QString& texte)
{
    const bool oui = Messages->Confirmation(texte);
    if (!oui)
        sous_garde([&] { FormActivate(this); });
    return oui;
}

void TForm1::realigne()
{
    QRect reste = rect();
    if (Panel1->Align() == alBottom) {
        Panel1->setGeometry(0, height() - Panel1->height(), width(), Panel1->height());
        if (Panel1->Visible())
            reste.setBottom(Panel1->y() - 1);
    }
    if (ScrollBox1->Align() == alClient)
        ScrollBox1->setGeometry(reste);
}

void TForm1::resizeEvent(QResizeEvent*)
{
    realigne();
    sous_garde([&] { FormResize(this); });
}

void TForm1::showEvent(QShowEvent*)
{
    if (deja_montre_)
        return;
    deja_montre_ = true;
    // Once the window is on screen, as the first activation.
    QTimer::singleShot(0, this, [this] { sous_garde([&] { FormActivate(this); }); });
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest) {
        realigne();
        return true;
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* objet, QEvent* e)
{
    // Showing or hiding the tool panel changes the room left for the picture.
    if (objet == Panel1 && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        realigne();
    // Drawing ends the typing in a field: the keys go back to the commands.
    if (e->type() == QEvent::MouseButtonPress && objet == Image1 && saisie_en_cours())
        Edit2->setFocus(Qt::MouseFocusReason);
    if (e->type() == QEvent::KeyPress && objet == windowHandle() && previsualise_touche(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::eventFilter(objet, e);
}

// Key preview: the window sees each key once, on its way in, before the
// focused control. True when the key goes no further.
bool TForm1::previsualise_touche(QKeyEvent* touche)
{
    const WORD recu = code_touche(*touche);
    // A field is typed in: the letters, space, the arrows and the editing
    // keys belong to it alone, and Return (13) ends the typing.
    if (saisie_en_cours() && !commande_pendant_la_saisie(recu)) {
        if (recu == 13)
            Edit2->setFocus(Qt::OtherFocusReason);
        else
            tape_dans_le_champ(touche);
        return true;
    }
    touches_tenues = etat_de(touche->modifiers(), Qt::NoButton);
    // While the command runs the constellation stays hidden (the random
    // colouring repaints the picture meanwhile) and the previews are off the
    // picture. Then both come back drawn with the settings the command left;
    // a setting that the key goes on to change in a focused control leaves
    // the previews as they were drawn (their records take them off exactly
    // at the next movement), and the marks follow once more after it.
    ++constellation_retenue;
    sous_garde([&] { montre_constellation(); });
    TApercus apercus;
    sous_garde([&] { apercus = retire_apercus(); });
    const bool avale = commande_de_la_touche(touche, recu);
    sous_garde([&] { remet_apercus(apercus); });
    --constellation_retenue;
    sous_garde([&] { montre_constellation(); });
    QTimer::singleShot(0, this, [this] { sous_garde([&] { montre_constellation(); }); });
    return avale;
}

// The command and the character are two events, each under its own guard: a
// command that fails leaves the character to its handler. True when one of
// them keeps the key from the focused control.
bool TForm1::commande_de_la_touche(QKeyEvent* touche, WORD recu)
{
    bool avale = false;
    const std::uint32_t vidages = nb_vidages_clavier();
    sous_garde([&] {
        WORD code = recu;
        FormKeyDown(this, code, touches_tenues);
        // A handler that clears the code keeps the key from the control.
        avale = recu != 0 && code == 0;
    });
    // The command threw away the keys typed while it ran (the colouring):
    // this key's own character goes with them.
    if (nb_vidages_clavier() != vidages)
        return true;
    char16_t c = caractere_touche(*touche);
    if (c != 0) {
        sous_garde([&] {
            FormKeyPress(this, c);
            avale = avale || c == 0;
        });
    }
    return avale;
}
