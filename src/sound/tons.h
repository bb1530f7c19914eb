#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <vector>

class TAleatoire;

// The description of every tone: 32-bit signed PCM, mono, 44100 samples per
// second. The two derived fields are worked out from the other three.
struct TFormatOnde {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};

// One sample per element, in playing order.
using TWaveformSamples = std::vector<std::int32_t>;

void prepare_format_onde(TFormatOnde& format);

// Samples of a tone of `duree_ms` milliseconds: duration / 1000 x rate in
// 80-bit arithmetic, nearest integer, halves to even (20 ms -> 882).
std::size_t nombre_echantillons(std::int32_t duree_ms, std::uint32_t par_seconde);

// Fills `echantillons` with a sine tone starting at phase 0: sample i is
// sin(2 pi f t) x (2^31 - 1) x amplitude, nearest integer, halves to even,
// with t a running sum of 1 / rate in double precision.
void synthetise_ton(std::int32_t frequence, std::int32_t duree_ms, double amplitude, const TFormatOnde& format,
                    TWaveformSamples& echantillons);

// Where the tones go: the default sound device, or a recorder in tests.
class TSortieSon {
public:
    virtual ~TSortieSon() = default;
    // Plays the samples and returns once they have been played. A device
    // that cannot be opened, or refuses the format, skips them silently.
    virtual void joue(const TFormatOnde& format, const TWaveformSamples& echantillons) = 0;
};

// The tones' state between calls: the format and the samples of the last tone.
struct TMusique {
    TFormatOnde format_onde;
    TWaveformSamples echantillons;
};

// Prepares the format, synthesises the tone and plays it. An error while
// doing so is reported as one line "Class: message" on `rapport` (standard
// output in the program) and the melody goes on; nothing is read back.
void joue_ton(TMusique& m, TSortieSon& sortie, std::int32_t frequence, std::int32_t duree_ms, double amplitude,
              std::FILE* rapport);

// Plays the samples of the last tone; with none, says so on `rapport`.
void joue_echantillons(TMusique& m, TSortieSon& sortie, std::FILE* rapport);

// A random melody: 10 to 39 tones, each drawing its frequency (120 to
// 5119 Hz) before its duration (20 to 99 ms), at half amplitude.
void joue_melodie(TMusique& m, TAleatoire& alea, TSortieSon& sortie, std::FILE* rapport);

// The generator reseeded from the clock, then a random melody.
void musique_aleatoire(TMusique& m, TAleatoire& alea, TSortieSon& sortie, std::FILE* rapport);
