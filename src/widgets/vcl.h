// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small vocabulary shared by the components and the window's handlers.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "canvas/types.h"

using TObject = QObject;
using WORD = std::uint16_t;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Held modifier keys and mouse buttons at the time of an event.
struct TShiftState {
    bool Shift = false, Alt = false, Ctrl = false;
    bool Left = false, Right = false, Middle = false;
};

// A mouse press or release: the button, the state, then x and y.
using TEvenementBouton = std::function<void(TObject*, TMouseButton, TShiftState, int, int)>;

enum TAlign : std::uint8_t { alNone, alBottom, alClient };

enum TCursor : std::uint8_t { crDefault, crArrow, crCross, crHourGlass };

enum class TStyleTexte : std::uint8_t { normal, gras };

inline QColor couleur_qt(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor couleur_de_qt(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clGray = 0x808080;

// The window's font: Liberation Sans Narrow, sized in pixels so that the
// screen's DPI does not change the panel's layout. The designed places leave
// the texts no more room than the designed font took; the narrow face fits
// them all at the designed sizes.
QFont police(int pixels, TStyleTexte style = TStyleTexte::normal);
// The digits of the number fields, condensed further: "100" fits the
// narrowest field (26 pixels) at 21 pixels high.
QFont police_chiffres(int pixels);
// Message boxes and dialogs: Liberation Sans, of normal width.
QFont police_boites(int pixels);
// Makes the two faces available even where fontconfig does not list them.
void charge_police_interface();
