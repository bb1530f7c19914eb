// SPDX-License-Identifier: GPL-3.0-or-later
// The tones' ALSA side, the one file that uses ALSA, and the M key's melody
// played through it.
#include "sound/sortie_alsa.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "canvas/aleatoire.h"
#include "sound/lecteur.h"

namespace {

// A missing or busy device skips the tone silently: alsa-lib would otherwise
// print several lines for each failed open.
void silence(const char*, int, const char*, int, const char*, ...) {}

// Non-blocking from the open on: a device held by another program is
// skipped at once, and a stalled one cannot hold the melody beyond the
// limit that joue_flux sets, nor a stop beyond its next wait.
class TFluxAlsa : public TFluxSon {
public:
    explicit TFluxAlsa(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~TFluxAlsa() override { snd_pcm_close(pcm_); }
    TFluxAlsa(const TFluxAlsa&) = delete;
    TFluxAlsa& operator=(const TFluxAlsa&) = delete;

    long ecrit(const std::int32_t* trames, unsigned long n) override { return snd_pcm_writei(pcm_, trames, n); }
    int recupere(int erreur) override { return snd_pcm_recover(pcm_, erreur, 1); }
    int reprend() override { return snd_pcm_resume(pcm_); }
    int prepare() override { return snd_pcm_prepare(pcm_); }
    void attend(int ms) override { snd_pcm_wait(pcm_, ms); }
    void dort(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    int vide() override { return snd_pcm_drain(pcm_); }
    bool se_vide() override
    {
        // Brings the position of plugin streams up to date first.
        snd_pcm_avail(pcm_);
        return snd_pcm_state(pcm_) == SND_PCM_STATE_DRAINING;
    }
    void abandonne() override { snd_pcm_drop(pcm_); }
    std::int64_t ms() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    snd_pcm_t* pcm_;
};

std::unique_ptr<TFluxSon> ouvre_alsa(const TFormatOnde& format)
{
    static const bool muet = (snd_lib_error_set_handler(silence), true);
    (void)muet;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    auto flux = std::make_unique<TFluxAlsa>(pcm);
    // Resampling allowed where the device needs it; 100 ms of latency, in µs.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S32_LE, SND_PCM_ACCESS_RW_INTERLEAVED, format.nChannels,
                           format.nSamplesPerSec, 1, 100000)
        < 0)
        return nullptr;
    return flux;
}

}  // namespace

TSortieAlsa::TSortieAlsa() : TSortieFlux(ouvre_alsa) {}

void musique_aleatoire()
{
    // The samples of the last tone stay until the program ends. The player
    // goes at the program's end, before the samples: the melody stops then.
    static TMusique musique;
    static TLecteur lecteur(std::make_unique<TSortieAlsa>(), stdout);
    lecteur.joue(::musique_aleatoire(musique, generateur()));
}
