#pragma once

#include "sound/flux_son.h"

// The default sound device through ALSA's "default" PCM: 32-bit signed
// little-endian samples, a stream opened, written, drained and closed for
// each tone, never blocking longer than the tone and one second.
class TSortieAlsa : public TSortieFlux {
public:
    TSortieAlsa();
};

// The melody of the M key: the program's generator, the default device,
// reports on standard output.
void musique_aleatoire();
