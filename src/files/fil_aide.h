// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs `tache` on this thread and, when the program's helper thread is free,
// on that one too, at the same time, each run told whether it is the
// helper's; returns once every run has returned, and rethrows what the run
// on this thread threw. The task shares its work out itself (by tickets
// taken from an atomic counter, say), so that one run alone still does all
// of it: the helper may start late, or not at all.
//
// The helper is one thread kept for the whole run of the program: starting
// and ending a thread costs some 20 µs, a tenth of a full-HD picture's load.
// On a machine, or under an affinity, of a single processor there is none.
using TTacheADeux = std::function<void(bool par_l_aide)>;
void fais_a_deux(const TTacheADeux& tache);
