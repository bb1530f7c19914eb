// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing the journal's records again, and the pace of a replay: the making
// of a picture shown in a set time, quick strokes kept quick and long
// pauses shrunk.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "canvas/bitmap.h"

#include "ellipse/delie.h"
#include "journal/enregistrement.h"
#include "journal/fichier_journal.h"

class TCanvas;

// The quarter-wave tables the elliptic arcs are drawn with.
struct TTablesQuart {
    long double sin[nb_points_delie];
    long double cos[nb_points_delie];
    TTablesQuart() { remplit_tables_quart(sin, cos); }
};

// Draws the record onto the canvas exactly as the window drew it: the pen
// and brush it found, the random state it started from.
void rejoue(TCanvas& canvas, const TEnregistrement& e, const TTablesQuart& tables);

// The picture a journal ends on: its last key frame and the records after it
// drawn again, in a picture of the journal's own size.
struct TFinJournal {
    TBitmap image;
    std::int64_t temps_ms = 0;  // the last event's
    // Every block up to the journal's end was drawn: the journal can go on
    // from there. False when a block did not read, or the replay would have
    // cost more than the budget: the picture is then where it stopped.
    bool entier = false;
};
std::optional<TFinJournal> fin_du_journal(std::string_view octets, const TJournalLu& j, std::int64_t budget);

// About how many lines or dots the record draws: what a replay of it costs.
// A hostile journal cannot make a replay run for hours unnoticed.
std::int64_t cout_rejeu(const TEnregistrement& e);

// The moment, in milliseconds from the replay's start, at which each event
// of times `temps` (non-decreasing) shows: a pause between two events counts
// for at most pause_max, then the whole is sped up to last at most duree.
std::vector<std::int64_t> calendrier(const std::vector<std::int64_t>& temps, std::int64_t duree,
                                     std::int64_t pause_max = 250);
