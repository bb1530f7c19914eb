// SPDX-License-Identifier: GPL-3.0-or-later
// The melody plays on the player's thread: the caller goes on at once, a new
// melody stops the one playing, the end of the program stops it too.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "sound/lecteur.h"
#include "sound/tons.h"

namespace {

using namespace std::chrono_literals;

// What the device did with a tone, known by its samples' value.
struct TJoue {
    std::int32_t marque;
    bool fini;    // the device has returned
    bool entier;  // played to its end, not stopped
    bool operator==(const TJoue&) const = default;
};

void PrintTo(const TJoue& j, std::ostream* os)
{
    *os << j.marque << (j.fini ? (j.entier ? " entier" : " arrete") : " en cours");
}

// Shared by the test and the device, which belongs to the player.
struct TScene {
    std::mutex m;
    std::condition_variable_any cv;
    bool retient_premier = false;  // the first tone plays until let go (or stopped)
    bool sourd = false;            // and is deaf to the stop: a device stuck in a call
    std::vector<TJoue> joues;
    bool detruit = false;

    // Waits for what the player's thread is to do; false after a bound
    // that only a fault reaches.
    template <class P>
    bool attend(std::unique_lock<std::mutex>& v, P fait)
    {
        return cv.wait_for(v, 30s, fait);
    }
};

// Plays in real time: each tone takes its length, unless stopped.
class TAppareil : public TSortieSon {
public:
    explicit TAppareil(std::shared_ptr<TScene> s) : s_(std::move(s)) {}
    ~TAppareil() override
    {
        const std::lock_guard v(s_->m);
        s_->detruit = true;
        s_->cv.notify_all();
    }

    void joue(const TFormatOnde& format, const TWaveformSamples& e, std::stop_token arret) override
    {
        std::unique_lock v(s_->m);
        const bool tenu = s_->retient_premier && s_->joues.empty();
        const std::size_t k = s_->joues.size();
        s_->joues.push_back({e[0], false, false});
        s_->cv.notify_all();
        const auto lache = [this] { return !s_->retient_premier; };
        // A held tone lets go by itself after a while, so that a player that
        // plays in its caller makes the test fail instead of hang.
        if (tenu && s_->sourd)
            s_->cv.wait_for(v, 5s, lache);
        else if (tenu)
            s_->cv.wait_for(v, arret, 5s, lache);
        else
            s_->cv.wait_for(v, arret, std::chrono::microseconds(e.size() * 1000000 / format.nSamplesPerSec),
                            [] { return false; });
        s_->joues[k].fini = true;
        s_->joues[k].entier = !arret.stop_requested();
        s_->cv.notify_all();
    }

private:
    std::shared_ptr<TScene> s_;
};

// Tones of 20 ms whose samples hold their mark; a negative mark is a tone
// whose making failed, reported as "E: <mark>".
TMelodie melodie(std::initializer_list<int> marques)
{
    TMelodie m;
    for (int marque : marques) {
        TTonPret t;
        if (marque < 0) {
            t.erreur = "E: " + std::to_string(-marque) + "\n";
        } else {
            prepare_format_onde(t.format_onde);
            t.echantillons.assign(882, marque);
        }
        m.push_back(t);
    }
    return m;
}

std::string contenu(std::FILE* f)
{
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

class Lecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        rapport = std::tmpfile();
        ASSERT_NE(rapport, nullptr);
        scene->retient_premier = true;
    }
    void TearDown() override { std::fclose(rapport); }

    std::unique_ptr<TSortieSon> appareil() { return std::make_unique<TAppareil>(scene); }

    // Until the device holds the first tone.
    void attend_premier(std::unique_lock<std::mutex>& v)
    {
        ASSERT_TRUE(scene->attend(v, [&] { return !scene->joues.empty(); }));
    }

    std::shared_ptr<TScene> scene = std::make_shared<TScene>();
    std::FILE* rapport = nullptr;
};

TEST_F(Lecteur, RendLaMainPendantQueLaMelodieJoue)
{
    TLecteur lecteur(appareil(), rapport);
    lecteur.joue(melodie({1, 2, 3}));
    std::unique_lock v(scene->m);
    attend_premier(v);
    EXPECT_FALSE(scene->joues[0].fini) << "returned while the first tone plays";
    scene->retient_premier = false;
    scene->cv.notify_all();
    ASSERT_TRUE(scene->attend(v, [&] { return scene->joues.size() == 3 && scene->joues[2].fini; }));
    EXPECT_EQ(scene->joues, (std::vector<TJoue>{{1, true, true}, {2, true, true}, {3, true, true}}));
}

// The first melody's device is dropped at once; the second plays whole. The
// report keeps the order of the tones: the first melody's failed tone is
// reported although it is not played.
TEST_F(Lecteur, NouvelleMelodieArreteLaPrecedente)
{
    TLecteur lecteur(appareil(), rapport);
    lecteur.joue(melodie({1, -1, 3}));
    std::unique_lock v(scene->m);
    attend_premier(v);
    v.unlock();
    lecteur.joue(melodie({4, -2, 6}));
    v.lock();
    ASSERT_TRUE(scene->attend(v, [&] { return scene->joues.size() == 3 && scene->joues[2].fini; }));
    EXPECT_EQ(scene->joues, (std::vector<TJoue>{{1, true, false}, {4, true, true}, {6, true, true}}));
    EXPECT_EQ(contenu(rapport), "E: 1\nE: 2\n");
}

TEST_F(Lecteur, LaFinArreteLaMelodie)
{
    {
        TLecteur lecteur(appareil(), rapport);
        lecteur.joue(melodie({1, 2, 3}));
        std::unique_lock v(scene->m);
        attend_premier(v);
    }
    const std::lock_guard v(scene->m);
    EXPECT_EQ(scene->joues, (std::vector<TJoue>{{1, true, false}}));
    EXPECT_TRUE(scene->detruit);
}

// A device stuck in a call holds the end no longer than the wait given; its
// thread then ends on its own, without playing on.
TEST_F(Lecteur, AppareilCoinceNeRetientPasLaFin)
{
    scene->sourd = true;
    {
        TLecteur lecteur(appareil(), rapport, 0ms);
        lecteur.joue(melodie({1, 2}));
        std::unique_lock v(scene->m);
        attend_premier(v);
    }
    std::unique_lock v(scene->m);
    EXPECT_FALSE(scene->joues[0].fini) << "the end waited for the device";
    scene->retient_premier = false;
    scene->cv.notify_all();
    ASSERT_TRUE(scene->attend(v, [&] { return scene->detruit; }));
    EXPECT_EQ(scene->joues, (std::vector<TJoue>{{1, true, false}}));
}

}  // namespace
