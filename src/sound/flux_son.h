// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A tone's samples played on a stream that may stall, run dry or be
// suspended, behind an interface so that tests drive a stream of their own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "sound/tons.h"

// A playback stream of the sound device, opened for one tone and never
// blocking: results are frame counts, or an error as -errno as ALSA gives
// them (-EAGAIN: no room yet).
class TFluxSon {
public:
    virtual ~TFluxSon() = default;
    // Hands over up to n frames; may take fewer (a signal, a full buffer).
    virtual long ecrit(const std::int32_t* trames, unsigned long n) = 0;
    // Makes the stream usable again after an underrun (-EPIPE) or a signal
    // (-EINTR); the error itself for anything else. Never given a suspend:
    // the library's own recovery from one waits for the device without end.
    virtual int recupere(int erreur) = 0;
    // Brings a suspended stream (-ESTRPIPE) back: 0 once it plays again,
    // -EAGAIN while the device is still suspended, another error when it
    // cannot resume.
    virtual int reprend() = 0;
    // Makes the stream ready to take frames again, as after its opening.
    virtual int prepare() = 0;
    // Waits until there is room for more frames, at most ms milliseconds.
    virtual void attend(int ms) = 0;
    // Sleeps ms milliseconds.
    virtual void dort(int ms) = 0;
    // Starts playing out what was handed over: 0 when all has been played,
    // -EAGAIN while it plays on, another error when it cannot.
    virtual int vide() = 0;
    // True while what was handed over is still being played out.
    virtual bool se_vide() = 0;
    // Stops at once, dropping whatever is left.
    virtual void abandonne() = 0;
    // A clock in milliseconds that never goes back.
    virtual std::int64_t ms() = 0;
};

// Plays n frames and returns once they have been played, whatever the
// device does on the way: a short write goes on with the rest, an underrun
// or a suspend is recovered from and the frames not yet taken are written
// again. A device that stalls (no room, a drain that never ends, a suspend
// never lifted) is given up after the tone's length and one second more;
// so is a device that cannot recover. Asked to stop, it drops the frames
// within 10 ms of the device's waits.
void joue_flux(TFluxSon& flux, const std::int32_t* trames, std::size_t n, std::uint32_t par_seconde,
               std::stop_token arret = {});

// The sound device behind the tones: each tone opens a stream of its own
// (the opener gives none when there is no device, or it refuses the
// format: the tone is then skipped silently) and plays it with joue_flux.
class TSortieFlux : public TSortieSon {
public:
    using TOuvreFlux = std::function<std::unique_ptr<TFluxSon>(const TFormatOnde&)>;
    explicit TSortieFlux(TOuvreFlux ouvre) : ouvre_(std::move(ouvre)) {}
    void joue(const TFormatOnde& format, const TWaveformSamples& echantillons, std::stop_token arret) override;

private:
    TOuvreFlux ouvre_;
};
