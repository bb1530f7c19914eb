// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one helper thread, started at the first fais_a_deux and lent
// to one caller at a time.
#include "files/fil_aide.h"

#include <sched.h>
#include <signal.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

class TAide {
public:
    // The program's helper, created at the first call; null where there is
    // none to be had.
    static TAide* programme()
    {
        static TAide* const aide = cree();
        return aide;
    }

    // Lends the helper to one caller at a time; false when it is lent.
    bool emprunte() { return !prete_.exchange(true, std::memory_order_acquire); }

    void lance(const TTacheADeux* tache)
    {
        {
            const std::lock_guard verrou(m_);
            tache_ = tache;
        }
        cv_.notify_one();
    }

    // Until the task given last has run, or is taken back before the helper
    // started it; then the helper is free again.
    void attends()
    {
        bool repris;
        {
            const std::lock_guard verrou(m_);
            repris = tache_ != nullptr;  // a helper slow to wake: its share is done
            tache_ = nullptr;
        }
        if (!repris) {
            // It holds at most the end of its share: microseconds.
            fini_.wait(false, std::memory_order_acquire);
            fini_.store(false, std::memory_order_relaxed);
        }
        prete_.store(false, std::memory_order_release);
    }

private:
    static TAide* cree()
    {
        cpu_set_t processeurs;
        if (::sched_getaffinity(0, sizeof processeurs, &processeurs) != 0 || CPU_COUNT(&processeurs) < 2)
            return nullptr;
        // Never freed: the thread waits on it until the program ends.
        auto* aide = new TAide;
        try {
            std::thread([aide] { aide->boucle(); }).detach();
        } catch (const std::system_error&) {
            delete aide;
            return nullptr;
        }
        return aide;
    }

    void boucle()
    {
        // The program's signals go to its other threads.
        sigset_t tous;
        sigfillset(&tous);
        pthread_sigmask(SIG_BLOCK, &tous, nullptr);
        for (;;) {
            const TTacheADeux* tache;
            {
                std::unique_lock verrou(m_);
                cv_.wait(verrou, [this] { return tache_ != nullptr; });
                tache = tache_;
                tache_ = nullptr;
            }
            try {
                (*tache)(true);
            } catch (...) {
                // The task keeps its errors itself; the caller rethrows
                // those of its own run.
            }
            fini_.store(true, std::memory_order_release);
            fini_.notify_one();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    const TTacheADeux* tache_ = nullptr;  // given, not yet started
    std::atomic<bool> fini_{false};
    std::atomic<bool> prete_{false};
};

}  // namespace

void fais_a_deux(const TTacheADeux& tache)
{
    TAide* aide = TAide::programme();
    if (aide && !aide->emprunte())
        aide = nullptr;
    if (aide)
        aide->lance(&tache);
    try {
        tache(false);
    } catch (...) {
        if (aide)
            aide->attends();
        throw;
    }
    if (aide)
        aide->attends();
}
