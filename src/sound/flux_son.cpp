// SPDX-License-Identifier: GPL-3.0-or-later
// joue_flux's loop over the stream's writes, recoveries and drain, every
// wait bounded by the tone's length and one second more.
#include "sound/flux_son.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// A stop is seen within this many milliseconds of a wait of the device.
constexpr int pas_arret = 10;

// Out of a suspend, within the limit: the library's own recovery from one
// retries every second for as long as the device stays suspended.
template <class TReste>
bool sort_de_veille(TFluxSon& flux, const TReste& reste, const std::stop_token& arret)
{
    int r;
    while ((r = flux.reprend()) == -EAGAIN) {
        if (reste() == 0 || arret.stop_requested())
            return false;
        flux.dort(1);
    }
    // A device that cannot resume starts afresh.
    return r >= 0 || flux.prepare() >= 0;
}

}  // namespace

void joue_flux(TFluxSon& flux, const std::int32_t* trames, std::size_t n, std::uint32_t par_seconde,
               std::stop_token arret)
{
    if (n == 0 || par_seconde == 0)
        return;
    const std::int64_t duree = static_cast<std::int64_t>((n * 1000 + par_seconde - 1) / par_seconde);
    const std::int64_t limite = flux.ms() + duree + 1000;
    const auto reste = [&] { return static_cast<int>(std::clamp<std::int64_t>(limite - flux.ms(), 0, 1000)); };

    std::size_t fait = 0;
    while (fait < n) {
        if (arret.stop_requested()) {
            flux.abandonne();
            return;
        }
        const long k = flux.ecrit(trames + fait, static_cast<unsigned long>(n - fait));
        if (k > 0) {
            fait += static_cast<std::size_t>(std::min<unsigned long>(static_cast<unsigned long>(k), n - fait));
            continue;
        }
        if (k == -ESTRPIPE) {
            if (!sort_de_veille(flux, reste, arret)) {
                flux.abandonne();
                return;
            }
            continue;
        }
        if (k < 0 && k != -EAGAIN && flux.recupere(static_cast<int>(k)) < 0) {
            flux.abandonne();
            return;
        }
        if (reste() == 0) {
            flux.abandonne();
            return;
        }
        if (k == 0 || k == -EAGAIN)
            flux.attend(std::min(reste(), pas_arret));
    }

    if (arret.stop_requested()) {
        flux.abandonne();
        return;
    }
    if (flux.vide() != -EAGAIN)
        return;
    // Polled as the device is polled elsewhere, every millisecond, up to the
    // limit.
    while (flux.se_vide()) {
        if (reste() == 0 || arret.stop_requested()) {
            flux.abandonne();
            return;
        }
        flux.dort(1);
    }
}

void TSortieFlux::joue(const TFormatOnde& format, const TWaveformSamples& echantillons, std::stop_token arret)
{
    if (format.wBitsPerSample != 32 || format.nChannels == 0 || arret.stop_requested())
        return;
    const std::unique_ptr<TFluxSon> flux = ouvre_(format);
    if (!flux)
        return;
    joue_flux(*flux, echantillons.data(), echantillons.size() / format.nChannels, format.nSamplesPerSec,
              std::move(arret));
}
