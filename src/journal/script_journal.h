// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A journal written out as a canvas script (canvas/script.h): the drawing
// calls its replay makes, each with the pen and brush it draws with, and each
// whole picture as runs of rectangles. Another renderer of the script draws
// the session again, call for call.
#include <ostream>
#include <string_view>

// False when the bytes hold no journal to play (nothing is written then).
bool journal_en_script(std::string_view octets, std::ostream& sortie);
