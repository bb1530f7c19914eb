// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>

#include "widgets/vcl.h"

// The codes the keyboard commands answer.
inline constexpr WORD vkShift = 16, vkControl = 17, vkMenu = 18;
inline constexpr WORD vkEscape = 27, vkSpace = 32, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40;
inline constexpr WORD vkF1 = 112, vkF3 = 114, vkF4 = 115, vkF5 = 116, vkF6 = 117, vkF7 = 118, vkF8 = 119, vkF9 = 120, vkF12 = 123;

// The key's virtual-key code as the handlers expect it: letters and digits
// give their capital ASCII code whatever the Shift state, F1..F24 112..135,
// Escape 27, space 32, arrows 37..40, the modifier keys 16..18 (AltGr is the
// right Alt, 18). Keypad keys give their own codes (96..111), which no
// command uses. Unknown keys (the accented letters of a French keyboard among
// them) give 0.
WORD code_touche(const QKeyEvent& e);

// The typed character, or 0 when the key types none (or more than one).
char16_t caractere_touche(const QKeyEvent& e);
