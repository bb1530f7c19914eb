#pragma once

#include "sound/tons.h"

// The default sound device through ALSA's "default" PCM: 32-bit signed
// little-endian samples, opened, written, drained and closed for each tone.
class TSortieAlsa : public TSortieSon {
public:
    void joue(const TFormatOnde& format, const TWaveformSamples& echantillons) override;
};

// The melody of the M key: the program's generator, the default device,
// reports on standard output.
void musique_aleatoire();
