// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The variables that choose the language of a program's messages.
struct TVariablesLangue {
    std::string language, lc_all, lc_messages, lang;
};

// The language of the interface, as gettext programs choose it: the locale
// of messages is the first of LC_ALL, LC_MESSAGES and LANG that is not
// empty ("C" when none is); under "C" or "POSIX" the interface is French
// (the program's own language) and LANGUAGE is not read. Otherwise the
// preferences are LANGUAGE's colon-separated list when it is not empty, else
// the locale. Each preference "ll_CC.codeset@modifier" is tried as
// ll_CC@modifier, ll@modifier, ll_CC and ll; the first one in `traduites`
// wins, and a preference for "fr", "C" or "POSIX" gives French. French when
// nothing fits. The locale is taken as written, installed on the machine or
// not.
std::string langue_interface(const TVariablesLangue& v, const std::vector<std::string>& traduites);
