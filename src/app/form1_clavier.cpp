// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard commands. The window sees every key before the focused control and
// never keeps it from that control, so the focus rests on the trap Edit2.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/form1.h"
#include "stroke/nombre.h"
#include "widgets/touches.h"

namespace {

// The pen mode (1 to 16) a character chooses while the tool panel is out of
// sight: the top row of a French keyboard without Shift, the digit it types
// with Shift or on the keypad, then q s d f g h. 0 for any other character.
int mode_du_caractere(char16_t c)
{
    static constexpr char16_t rangee[] = u"&\u00e9\"'(-\u00e8_\u00e7\u00e0";
    static constexpr char16_t chiffres[] = u"1234567890";
    static constexpr char16_t lettres[] = u"qsdfgh";
    for (int i = 0; i < 10; ++i)
        if (c == rangee[i] || c == chiffres[i])
            return i + 1;
    for (int i = 0; i < 6; ++i)
        if (c == lettres[i] || c == lettres[i] - (u'a' - u'A'))
            return i + 11;
    return 0;
}

}  // namespace

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    traite_commande(Key);
    // The history's chords, as the help and the buttons' hints promise them.
    // They arm nothing, and the focused control does not undo its own text.
    if (Shift.Ctrl && !Shift.Alt) {
        const bool annule = Key == 'Z' && !Shift.Shift;
        const bool refait = (Key == 'Z' && Shift.Shift) || (Key == 'Y' && !Shift.Shift);
        if (annule || refait) {
            desarme_ctrl();
            if (annule)
                affiche_fic_precedent();
            else
                affiche_fic_suivant();
            Key = 0;
            return;
        }
    }
    // Another key than a modifier: the Ctrl pressed before it armed for good.
    if (Key != vkShift && Key != vkControl && Key != vkMenu)
        avant_ctrl.reset();
    // Ctrl alone arms the centre choice, whatever other key; AltGr brings no
    // Ctrl here, and a key pressed with Ctrl and Alt does not arm.
    if (Shift.Ctrl && !Shift.Shift && !Shift.Alt) {
        if (Key == vkControl)
            avant_ctrl = TAvantCtrl{choix_centre, Screen->Cursor(), RadioGroup_peindre_dessiner->ItemIndex()};
        choix_centre = true;
        Screen->SetCursor(crCross);
        RadioGroup_peindre_dessiner->SetItemIndex(0);
    }
}

// The press of Ctrl that begins a chord arms the centre choice before the
// chord's key is known: a history chord takes that back, unless a press on
// the picture has used it meanwhile.
void TForm1::desarme_ctrl()
{
    const std::optional<TAvantCtrl> a = avant_ctrl;
    avant_ctrl.reset();
    if (!a || !choix_centre)
        return;
    choix_centre = a->choix_centre;
    Screen->SetCursor(a->curseur);
    RadioGroup_peindre_dessiner->SetItemIndex(a->clic);
}

// Every row is tested on its own, so Escape can ask to quit and then hide the
// help panel; only F12 ends the tests.
void TForm1::traite_commande(WORD code)
{
    if (code == vkF12) {
        sauvegarde_immediate();
        return;
    }
    if (code == vkEscape && !Panel8->Visible())
        demande_quitter();
    if (code == vkSpace)
        bascule_menu();
    if (code == 'E')
        nouvelle_image();
    if (code == 'P')
        RadioGroup_peindre_dessiner->SetItemIndex(1);
    if (code == 'C')
        Panel3Click(Form1);
    if (code == 'K')
        coloriage_aleatoire();
    if (code == 'M')
        musique_aleatoire();
    if (code == vkF1)
        Panel12Click(this);
    if (code == vkEscape)
        cache(Panel8);
    if (code == vkF8 || code == vkLeft)
        affiche_fic_precedent();
    if (code == vkF9 || code == vkRight)
        affiche_fic_suivant();
    commandes_supplementaires(code);
}

void TForm1::FormKeyPress(TObject*, char16_t& Key)
{
    // With the tool panel on screen, even partly, the character belongs to
    // the focused control.
    if (Panel1->Visible() && Panel1->Top() < Screen->HauteurLogique())
        return;
    if (const int n = mode_du_caractere(Key)) {
        ComboBox1->SetItemIndex(n - 1);
        ComboBox1Click(this);
    }
    if (Key == u'X' || Key == u'x')
        change_epaisseur(-4);
    if (Key == u'W' || Key == u'w')
        change_epaisseur(4);
    if (Key == u'\u00b2') {
        ComboBox1->SetItemIndex(0);
        ComboBox1Click(this);
    }
    Key = 0;
}

// No upper bound but the field's own: the sum is taken in 64 bits and kept
// within what the field can be read back as.
void change_epaisseur(int step)
{
    std::int64_t t = std::int64_t{StrToInt(Form1->Edit3->Text().toStdString())} + step;
    if (t <= 0)
        t = 1;
    t = std::min<std::int64_t>(t, std::numeric_limits<std::int32_t>::max());
    Form1->Edit3->SetText(QString::number(t));
}

void TForm1::Edit1KeyPress(TObject*, char16_t& Key)
{
    if (Key == u' ')
        Key = 0;
}

void TForm1::Edit1KeyDown(TObject*, WORD&, TShiftState) {}

// The function keys that no designed command uses (F3 to F7). Their rows come
// after the designed ones, and change nothing but what they name.
void TForm1::commandes_supplementaires(WORD code)
{
    if (code == vkF3)
        bascule_constellation();
    if (code == vkF4)
        change_couleurs_copies();
    if (code == vkF6)
        rejoue_dessin();
    if (code == vkF7)
        video_rapide();
    if (code == vkF5) {
        if (touches_tenues.Shift)
            annule_surprise();
        else
            surprise();
    }
}
