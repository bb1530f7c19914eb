// SPDX-License-Identifier: GPL-3.0-or-later
// What a tone does with a sound device that misbehaves: short writes,
// underruns, suspends, a device that cannot recover, one that stalls.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <deque>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "sound/flux_son.h"
#include "sound/tons.h"

namespace {

// A device following a script, with a clock of its own that only waits move.
struct TJournal {
    std::deque<long> ecritures;       // results of the next writes; then all frames are taken
    bool bloque_ecriture = false;     // no room, ever
    int recuperation = 0;             // the result of a recovery from a known error, or of a prepare
    int suspension = 0;               // resumes refused before the device wakes; -1: it never does
    int reprise = 0;                  // the resume's result once awake (-ENOSYS: cannot resume)
    int preparations = 0;
    int vidages = 0;                  // polls until the drain ends; -1: never
    std::vector<std::int32_t> recus;  // the frames the device took, in order
    std::vector<int> erreurs;         // handed to recupere
    bool vide = false, abandonne = false;
    std::int64_t horloge = 0;
    std::stop_source arret;           // asked to stop once the clock reaches arret_a
    std::int64_t arret_a = -1;

    void avance(int ms)
    {
        horloge += ms;
        if (arret_a >= 0 && horloge >= arret_a)
            arret.request_stop();
    }
};

class TFluxFaux : public TFluxSon {
public:
    explicit TFluxFaux(TJournal& j) : j_(j) {}
    long ecrit(const std::int32_t* trames, unsigned long n) override
    {
        long k = static_cast<long>(n);
        if (j_.bloque_ecriture) {
            k = -EAGAIN;
        } else if (!j_.ecritures.empty()) {
            k = std::min<long>(j_.ecritures.front(), static_cast<long>(n));
            j_.ecritures.pop_front();
        }
        if (k > 0)
            j_.recus.insert(j_.recus.end(), trames, trames + k);
        return k;
    }
    int recupere(int erreur) override
    {
        j_.erreurs.push_back(erreur);
        if (erreur == -ESTRPIPE) {
            // As the library does: a resume every second until the device
            // wakes (here up to an hour, so that a test fails, not hangs).
            int r;
            while ((r = reprend()) == -EAGAIN && j_.horloge < 3600000)
                j_.horloge += 1000;
            return r == 0 || r == -EAGAIN ? r : prepare();
        }
        return erreur == -EPIPE || erreur == -EINTR ? j_.recuperation : erreur;
    }
    int reprend() override
    {
        if (j_.suspension == 0)
            return j_.reprise;
        if (j_.suspension > 0)
            --j_.suspension;
        return -EAGAIN;
    }
    int prepare() override
    {
        ++j_.preparations;
        return j_.recuperation;
    }
    // Room comes within 10 ms unless the device is stalled.
    void attend(int ms) override { j_.avance(j_.bloque_ecriture ? ms : std::min(ms, 10)); }
    void dort(int ms) override { j_.avance(ms); }
    int vide() override
    {
        j_.vide = true;
        return j_.vidages == 0 ? 0 : -EAGAIN;
    }
    bool se_vide() override { return j_.vidages < 0 || j_.vidages-- > 0; }
    void abandonne() override { j_.abandonne = true; }
    std::int64_t ms() override { return j_.horloge; }

private:
    TJournal& j_;
};

TFormatOnde format_pret()
{
    TFormatOnde f;
    prepare_format_onde(f);
    return f;
}

// 882 samples: a 20 ms tone.
TWaveformSamples ton()
{
    TWaveformSamples e(882);
    std::iota(e.begin(), e.end(), 1);
    return e;
}

// Plays the tone through the device interface, on a device that follows j.
void joue(TJournal& j)
{
    TSortieFlux sortie([&j](const TFormatOnde&) { return std::make_unique<TFluxFaux>(j); });
    TSortieSon& s = sortie;
    s.joue(format_pret(), ton(), j.arret.get_token());
}

TEST(FluxSon, EcrituresInterrompuesReprises)
{
    struct Cas {
        const char* nom;
        std::deque<long> ecritures;
        int recuperation;
        int suspension, reprise;      // of the device once suspended
        std::size_t recus;            // frames the device took, from the first
        std::vector<int> erreurs;
        int preparations;
        bool abandonne;
    };
    const Cas cas[] = {
        {"tout d'un coup", {}, 0, 0, 0, 882, {}, 0, false},
        {"ecritures courtes", {300, 1, 0, 200}, 0, 0, 0, 882, {}, 0, false},
        {"pas de place puis place", {-EAGAIN, -EAGAIN, 500}, 0, 0, 0, 882, {}, 0, false},
        {"sous-alimentation", {300, -EPIPE, 200}, 0, 0, 0, 882, {-EPIPE}, 0, false},
        {"signal puis suspension", {-EINTR, 100, -ESTRPIPE}, 0, 0, 0, 882, {-EINTR}, 0, false},
        {"suspension levee", {100, -ESTRPIPE}, 0, 30, 0, 882, {}, 0, false},
        {"reprise refusee, preparee", {100, -ESTRPIPE}, 0, 0, -ENOSYS, 882, {}, 1, false},
        {"ni reprise ni preparation", {100, -ESTRPIPE}, -EBADFD, 0, -ENOSYS, 100, {}, 1, true},
        {"reprise impossible", {100, -EPIPE}, -EPIPE, 0, 0, 100, {-EPIPE}, 0, true},
        {"appareil disparu", {100, -ENODEV}, 0, 0, 0, 100, {-ENODEV}, 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TJournal j;
        j.ecritures = c.ecritures;
        j.recuperation = c.recuperation;
        j.suspension = c.suspension;
        j.reprise = c.reprise;
        joue(j);
        const TWaveformSamples e = ton();
        EXPECT_EQ(j.recus, TWaveformSamples(e.begin(), e.begin() + static_cast<long>(c.recus)))
            << "every frame once, in order";
        EXPECT_EQ(j.erreurs, c.erreurs);
        EXPECT_EQ(j.preparations, c.preparations);
        EXPECT_EQ(j.abandonne, c.abandonne);
        EXPECT_EQ(j.vide, !c.abandonne);
        EXPECT_LE(j.horloge, 1020);
    }
}

// A stalled device holds the tone no longer than its length (20 ms) and one
// second, then the tone is dropped; a device that plays on is waited for. A
// stop drops the tone at the device's next wait, whatever it waits for.
TEST(FluxSon, AppareilBloqueLacheALaLimiteOuALArret)
{
    struct Cas {
        const char* nom;
        bool bloque_ecriture;
        std::deque<long> ecritures;
        int suspension;
        int vidages;
        std::int64_t arret_a;
        bool abandonne;
        std::int64_t duree;
        bool vide;
    };
    const Cas cas[] = {
        {"ecriture bloquee", true, {}, 0, 0, -1, true, 1020, false},
        {"suspension sans fin", false, {-ESTRPIPE}, -1, 0, -1, true, 1020, false},
        {"vidage sans fin", false, {}, 0, -1, -1, true, 1020, true},
        {"vidage de 15 ms", false, {}, 0, 15, -1, false, 15, true},
        {"arret, ecriture bloquee", true, {}, 0, 0, 50, true, 50, false},
        {"arret, suspension sans fin", false, {-ESTRPIPE}, -1, 0, 50, true, 50, false},
        {"arret, vidage sans fin", false, {}, 0, -1, 50, true, 50, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TJournal j;
        j.bloque_ecriture = c.bloque_ecriture;
        j.ecritures = c.ecritures;
        j.suspension = c.suspension;
        j.vidages = c.vidages;
        j.arret_a = c.arret_a;
        joue(j);
        EXPECT_EQ(j.horloge, c.duree);
        EXPECT_EQ(j.abandonne, c.abandonne);
        EXPECT_EQ(j.vide, c.vide);
    }
}

// No device, a format it cannot take, or a stop already asked: nothing is
// opened or played.
TEST(FluxSon, SansAppareilRienNEstJoue)
{
    int ouvertures = 0;
    TSortieFlux sans([&](const TFormatOnde&) {
        ++ouvertures;
        return std::unique_ptr<TFluxSon>();
    });
    sans.joue(format_pret(), ton(), {});
    EXPECT_EQ(ouvertures, 1);

    TJournal j;
    TSortieFlux sortie([&](const TFormatOnde&) {
        ++ouvertures;
        return std::make_unique<TFluxFaux>(j);
    });
    TFormatOnde seize = format_pret();
    seize.wBitsPerSample = 16;
    sortie.joue(seize, ton(), {});
    sortie.joue(format_pret(), TWaveformSamples(), {});
    std::stop_source arret;
    arret.request_stop();
    sortie.joue(format_pret(), ton(), arret.get_token());
    EXPECT_EQ(ouvertures, 2);
    EXPECT_TRUE(j.recus.empty());
    EXPECT_FALSE(j.vide);
}

}  // namespace
