#include "sound/sortie_alsa.h"

#include <alsa/asoundlib.h>

#include <cstdio>

#include "canvas/aleatoire.h"

namespace {

// A missing or busy device skips the tone silently: alsa-lib would otherwise
// print several lines for each failed open.
void silence(const char*, int, const char*, int, const char*, ...) {}

struct TFermeture {
    snd_pcm_t* pcm;
    ~TFermeture() { snd_pcm_close(pcm); }
};

}  // namespace

void TSortieAlsa::joue(const TFormatOnde& format, const TWaveformSamples& echantillons)
{
    static const bool muet = (snd_lib_error_set_handler(silence), true);
    (void)muet;
    if (format.wBitsPerSample != 32 || format.nChannels == 0)
        return;
    // Opened without blocking, so that a device held by another program is
    // skipped at once instead of freezing the window until it is free; the
    // write itself then blocks until the tone has been handed over.
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    TFermeture fermeture{pcm};
    if (snd_pcm_nonblock(pcm, 0) < 0)
        return;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S32_LE, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                           format.nSamplesPerSec, 1, 100000)
        < 0)
        return;
    const snd_pcm_uframes_t trames = echantillons.size() / format.nChannels;
    if (snd_pcm_writei(pcm, echantillons.data(), trames) < 0)
        return;
    snd_pcm_drain(pcm);
}

void musique_aleatoire()
{
    // The samples of the last tone stay until the program ends.
    static TMusique musique;
    TSortieAlsa sortie;
    ::musique_aleatoire(musique, generateur(), sortie, stdout);
}
