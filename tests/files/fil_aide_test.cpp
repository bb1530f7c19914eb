// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "files/fil_aide.h"

namespace {

// Items shared out by tickets, as the picture loader shares its blocks.
struct TPartage {
    explicit TPartage(int n) : faits(static_cast<std::size_t>(n)) {}
    void travaille()
    {
        for (std::size_t k; (k = static_cast<std::size_t>(tickets.fetch_add(1))) < faits.size();)
            faits[k].fetch_add(1);
    }
    bool chacun_une_fois() const
    {
        for (const auto& f : faits)
            if (f.load() != 1)
                return false;
        return true;
    }
    std::atomic<int> tickets{0};
    std::vector<std::atomic<int>> faits;
};

bool plusieurs_processeurs()
{
    cpu_set_t c;
    return ::sched_getaffinity(0, sizeof c, &c) == 0 && CPU_COUNT(&c) > 1;
}

// Every item done once, by one run or two, from one caller or two callers at
// once (one of them then has no helper). A run that waits a moment for a
// second one finds it there: the helper does run beside the caller.
TEST(FilAide, ChaqueParteFaiteUneFoisParUnOuDeuxFils)
{
    std::atomic<int> a_deux{0};
    auto appels = [&](int n, std::chrono::milliseconds attente) {
        for (int i = 0; i < n; ++i) {
            TPartage p(64);
            std::atomic<int> en_cours{0};
            fais_a_deux([&](bool) {
                if (en_cours.fetch_add(1) == 0) {
                    const auto fin = std::chrono::steady_clock::now() + attente;
                    while (en_cours.load() < 2 && std::chrono::steady_clock::now() < fin)
                        std::this_thread::yield();
                }
                if (en_cours.load() == 2)
                    a_deux.fetch_add(1);
                p.travaille();
            });
            ASSERT_TRUE(p.chacun_une_fois()) << "call " << i;
        }
    };
    const bool deux_processeurs = plusieurs_processeurs();
    appels(20, std::chrono::milliseconds(deux_processeurs ? 100 : 0));
    if (deux_processeurs)
        EXPECT_GT(a_deux.load(), 0);
    else
        EXPECT_EQ(a_deux.load(), 0);

    std::thread autre(appels, 200, std::chrono::milliseconds(0));
    appels(200, std::chrono::milliseconds(0));
    autre.join();
}

// What this thread's run throws comes out once the helper's run is over:
// the two share the caller's stack.
TEST(FilAide, ErreurRenvoyeeApresLaFinDesDeuxParts)
{
    for (int i = 0; i < 50; ++i) {
        std::atomic<int> en_cours{0};
        EXPECT_THROW(fais_a_deux([&](bool par_l_aide) {
                         en_cours.fetch_add(1);
                         if (!par_l_aide) {
                             en_cours.fetch_sub(1);
                             throw std::runtime_error("panne");
                         }
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         en_cours.fetch_sub(1);
                     }),
                     std::runtime_error);
        EXPECT_EQ(en_cours.load(), 0);
    }
}

}  // namespace
