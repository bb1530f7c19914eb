// SPDX-License-Identifier: GPL-3.0-or-later
// The melody player's thread: a melody handed over whole, the one still
// playing stopped by the next.
#include "sound/lecteur.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <utility>

struct TLecteur::TEtat {
    TEtat(std::unique_ptr<TSortieSon> s, std::FILE* r) : sortie(std::move(s)), rapport(r) {}

    const std::unique_ptr<TSortieSon> sortie;  // touched by the thread (or, with none, the caller) only
    std::FILE* const rapport;

    std::mutex m;
    std::condition_variable cv;
    std::optional<TMelodie> a_jouer;  // handed over, not yet begun
    std::stop_source arret;           // of the melody handed over last
    bool fin = false;                 // the owner is going
    bool fini = false;                // the thread is past its last tone
};

TLecteur::TLecteur(std::unique_ptr<TSortieSon> sortie, std::FILE* rapport, std::chrono::milliseconds attente_fin)
    : etat_(std::make_shared<TEtat>(std::move(sortie), rapport)), attente_fin_(attente_fin)
{
    try {
        fil_ = std::thread(boucle, etat_);
    } catch (const std::system_error&) {
        // No thread to be had: the melodies play in the caller's handler.
    }
}

TLecteur::~TLecteur()
{
    if (!fil_.joinable())
        return;
    std::unique_lock verrou(etat_->m);
    etat_->fin = true;
    etat_->a_jouer.reset();
    etat_->arret.request_stop();
    etat_->cv.notify_all();
    const bool fini = etat_->cv.wait_for(verrou, attente_fin_, [this] { return etat_->fini; });
    verrou.unlock();
    if (fini)
        fil_.join();
    else
        fil_.detach();  // what it uses lives in the state it shares
}

void TLecteur::joue(TMelodie melodie)
{
    if (!fil_.joinable()) {
        joue_melodie(melodie, *etat_->sortie, etat_->rapport);
        return;
    }
    {
        const std::lock_guard verrou(etat_->m);
        etat_->arret.request_stop();
        etat_->arret = std::stop_source();
        etat_->a_jouer = std::move(melodie);
    }
    etat_->cv.notify_all();
}

void TLecteur::boucle(std::shared_ptr<TEtat> etat)
{
    // The program's signals go to its other threads.
    sigset_t tous;
    sigfillset(&tous);
    pthread_sigmask(SIG_BLOCK, &tous, nullptr);
    std::unique_lock verrou(etat->m);
    for (;;) {
        etat->cv.wait(verrou, [&] { return etat->fin || etat->a_jouer; });
        if (etat->fin)
            break;
        TMelodie melodie = std::move(*etat->a_jouer);
        etat->a_jouer.reset();
        const std::stop_token arret = etat->arret.get_token();
        verrou.unlock();
        try {
            joue_melodie(melodie, *etat->sortie, etat->rapport, arret);
        } catch (...) {
            // Each tone reports its own errors; nothing may end the thread.
        }
        melodie = {};  // the samples go before the wait for the next melody
        verrou.lock();
    }
    etat->fini = true;
    etat->cv.notify_all();
}
