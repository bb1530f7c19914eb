// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The interface's translations: the program's, compiled in, and Qt's own.
#include <QString>
#include <QStringList>

#include "canvas/message.h"

// The program's translations, compiled into it (":/i18n/trazel_<langue>.qm"):
// the languages they give, French aside, which is the source's own.
QStringList langues_traduites();

// Puts the interface in `langue`: the program's translation and Qt's own
// (its dialogs and buttons), in place of those installed before. French,
// or a language without a translation of the program, keeps the source's
// texts, with Qt's French.
void installe_langue(const QString& langue);
// Takes both translations away again: the source's texts and Qt's own.
void retire_langue();
// The language installed last ("fr" before any).
QString langue_installee();

// A message of the pure code, translated: its model looked up under its
// context, then filled with its arguments.
QString traduit(const TMessage& m);
