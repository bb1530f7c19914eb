// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/flux_son.h"

// The default sound device through ALSA's "default" PCM: 32-bit signed
// little-endian samples, a stream opened, written, drained and closed for
// each tone, never blocking longer than the tone and one second.
class TSortieAlsa : public TSortieFlux {
public:
    TSortieAlsa();
};

// The melody of the M key: made at once from the program's generator, then
// played on the default device by a thread kept for the run, which stops
// the melody still playing; reports on standard output.
void musique_aleatoire();
