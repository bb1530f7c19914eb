// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tones as numbers: the wave format, the samples of a sine tone, the random
// melody, and their playing on an output that tests replace.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <stop_token>
#include <string>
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
    // Plays the samples and returns once they have been played, or at once
    // when `arret` is asked to stop (the device dropped, not drained). A
    // device that cannot be opened, or refuses the format, skips them
    // silently.
    virtual void joue(const TFormatOnde& format, const TWaveformSamples& echantillons, std::stop_token arret) = 0;
};

// The tones' state between calls: the format and the samples of the last tone.
struct TMusique {
    TFormatOnde format_onde;
    TWaveformSamples echantillons;
};

// One tone of a melody, ready to be played: its format and samples, or the
// report line of the error met while making them.
struct TTonPret {
    TFormatOnde format_onde;
    TWaveformSamples echantillons;
    std::string erreur;
};
using TMelodie = std::vector<TTonPret>;

// Prepares the format and synthesises the tone into `m`, and gives a copy
// of it. An error while doing so becomes the tone's report line
// "Class: message".
TTonPret prepare_ton(TMusique& m, std::int32_t frequence, std::int32_t duree_ms, double amplitude);

// Plays the samples; with none, says so on `rapport`.
void joue_echantillons(const TFormatOnde& format, const TWaveformSamples& echantillons, TSortieSon& sortie,
                       std::FILE* rapport, std::stop_token arret = {});

// Plays a tone ready, or writes its report line on `rapport` (standard
// output in the program); an error while playing is reported the same way.
// Once `arret` is asked to stop, only report lines are written.
void joue_ton(const TTonPret& ton, TSortieSon& sortie, std::FILE* rapport, std::stop_token arret = {});

// A random melody: 10 to 39 tones, each drawing its frequency (120 to
// 5119 Hz) before its duration (20 to 99 ms), at half amplitude; each tone
// is synthesised as soon as drawn.
TMelodie compose_melodie(TMusique& m, TAleatoire& alea);

// The tones one after another, each tone's report at its turn: the report
// reads as if each tone had been made just before it was played.
void joue_melodie(const TMelodie& melodie, TSortieSon& sortie, std::FILE* rapport, std::stop_token arret = {});

// The generator reseeded from the clock, then a random melody.
TMelodie musique_aleatoire(TMusique& m, TAleatoire& alea);
