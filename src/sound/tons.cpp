// SPDX-License-Identifier: GPL-3.0-or-later
// Tone synthesis in extended precision, the random melody, and the report
// lines its errors give.
#include "sound/tons.h"

#include <cmath>
#include <exception>
#include <new>
#include <typeinfo>
#include <utility>

#include "canvas/aleatoire.h"

namespace {
constexpr long double pi_etendu = 3.141592653589793238462643383279502884L;
}

void prepare_format_onde(TFormatOnde& f)
{
    f.wFormatTag = 1;  // integer PCM
    f.nChannels = 1;
    f.nSamplesPerSec = 44100;
    f.wBitsPerSample = 32;
    f.nAvgBytesPerSec = f.nChannels * f.nSamplesPerSec * f.wBitsPerSample / 8;
    f.nBlockAlign = static_cast<std::uint16_t>(f.nChannels * f.wBitsPerSample / 8);
    f.cbSize = 0;
}

std::size_t nombre_echantillons(std::int32_t duree_ms, std::uint32_t par_seconde)
{
    // Two rounded extended-precision steps: 45 ms and 75 ms land one step
    // above their exact halves (1985 and 3308 samples), 85 ms on its half
    // (3748, the even one). Double would give 1984 for 45 ms and 3749 for 85 ms.
    const long double secondes = static_cast<long double>(duree_ms) / 1000.0L;
    const long double n = std::nearbyint(secondes * static_cast<long double>(par_seconde));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void synthetise_ton(std::int32_t frequence, std::int32_t duree_ms, double amplitude, const TFormatOnde& format,
                    TWaveformSamples& echantillons)
{
    const std::size_t n = nombre_echantillons(duree_ms, format.nSamplesPerSec);
    echantillons.resize(n);
    // Stored values are doubles; each expression is worked out in extended
    // precision, as everywhere else in the program.
    const double w = static_cast<double>(frequence * 2.0L * pi_etendu);
    const double dt = static_cast<double>(1.0L / format.nSamplesPerSec);
    const double crete = static_cast<double>(2147483647.0L * amplitude);
    double t = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        long double v = std::nearbyint(std::sin(static_cast<long double>(w) * t) * crete);
        if (v > 2147483647.0L)
            v = 2147483647.0L;
        else if (v < -2147483648.0L)
            v = -2147483648.0L;
        echantillons[i] = static_cast<std::int32_t>(v);
        t += dt;
    }
}

void joue_echantillons(const TFormatOnde& format, const TWaveformSamples& echantillons, TSortieSon& sortie,
                       std::FILE* rapport, std::stop_token arret)
{
    if (echantillons.empty()) {
        std::fputs("Error: No audio has been created yet.\n", rapport);
        std::fflush(rapport);
        return;
    }
    sortie.joue(format, echantillons, std::move(arret));
}

namespace {

// The class name the report gives, as the error classes are named elsewhere
// in the program.
const char* nom_classe(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "EOutOfMemory";
    return "Exception";
}

std::string ligne_erreur(const std::exception& e)
{
    return std::string(nom_classe(e)) + ": " + e.what() + "\n";
}

void rapporte(const std::string& ligne, std::FILE* rapport)
{
    // No pause for Enter after it: the melody would wait on a terminal, and
    // without one the read would fail and end the melody.
    std::fputs(ligne.c_str(), rapport);
    std::fflush(rapport);
}

}  // namespace

TTonPret prepare_ton(TMusique& m, std::int32_t frequence, std::int32_t duree_ms, double amplitude)
{
    try {
        prepare_format_onde(m.format_onde);
        synthetise_ton(frequence, duree_ms, amplitude, m.format_onde, m.echantillons);
        return {m.format_onde, m.echantillons, {}};
    } catch (const std::exception& e) {
        return {{}, {}, ligne_erreur(e)};
    }
}

void joue_ton(const TTonPret& ton, TSortieSon& sortie, std::FILE* rapport, std::stop_token arret)
{
    if (!ton.erreur.empty()) {
        rapporte(ton.erreur, rapport);
        return;
    }
    if (arret.stop_requested())
        return;
    try {
        joue_echantillons(ton.format_onde, ton.echantillons, sortie, rapport, std::move(arret));
    } catch (const std::exception& e) {
        rapporte(ligne_erreur(e), rapport);
    }
}

TMelodie compose_melodie(TMusique& m, TAleatoire& alea)
{
    const std::int32_t nb = alea.Random(30) + 10;
    TMelodie melodie;
    melodie.reserve(static_cast<std::size_t>(nb));
    for (std::int32_t k = 0; k < nb; ++k) {
        const std::int32_t frequence = alea.Random(5000) + 120;
        const std::int32_t duree = alea.Random(80) + 20;
        melodie.push_back(prepare_ton(m, frequence, duree, 0.5));
    }
    return melodie;
}

void joue_melodie(const TMelodie& melodie, TSortieSon& sortie, std::FILE* rapport, std::stop_token arret)
{
    for (const TTonPret& ton : melodie)
        joue_ton(ton, sortie, rapport, arret);
}

TMelodie musique_aleatoire(TMusique& m, TAleatoire& alea)
{
    alea.Randomize();
    return compose_melodie(m, alea);
}
