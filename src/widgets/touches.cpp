// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's keys as the virtual-key codes the handlers were written for: the
// numbers below are those codes.
#include "widgets/touches.h"

WORD code_touche(const QKeyEvent& e)
{
    const int k = e.key();
    if (e.modifiers().testFlag(Qt::KeypadModifier)) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return static_cast<WORD>(96 + (k - Qt::Key_0));
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;  // arrows and the rest keep their usual codes
        }
    }
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return static_cast<WORD>(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return static_cast<WORD>(vkF1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    // AltGr is the right Alt key; it brings no Ctrl with it here.
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Print: return 44;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

char16_t caractere_touche(const QKeyEvent& e)
{
    const QString t = e.text();
    if (t.size() != 1)
        return 0;
    const char16_t c = t.at(0).unicode();
    // With Alt the key goes to the menus and types nothing; with Ctrl it types
    // only a control character (Ctrl+E gives 5). X still gives "q" for Alt+Q
    // and "1" or "&" with Ctrl, which would choose a pen mode.
    const auto m = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if ((m == Qt::AltModifier || m == Qt::ControlModifier) && c >= 0x20)
        return 0;
    return c;
}
