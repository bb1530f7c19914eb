// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The thread that plays melodies while the window goes on.
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "sound/tons.h"

// Plays melodies on a thread of its own, kept from its creation to its end,
// so that the window goes on while the tones play: a melody is handed over
// whole, made, and the caller goes on at once. One melody plays at a time;
// the reports of its tones go to `rapport` from that thread, in the order
// of the tones.
class TLecteur {
public:
    // `attente_fin`: how long the end waits for a device that does not let
    // go of its tone (stuck in a call that cannot be cut short).
    explicit TLecteur(std::unique_ptr<TSortieSon> sortie, std::FILE* rapport,
                      std::chrono::milliseconds attente_fin = std::chrono::seconds(1));
    // Stops the melody playing, if any, and waits for the thread; a thread
    // still held by its device after `attente_fin` is left to end with the
    // program.
    ~TLecteur();
    TLecteur(const TLecteur&) = delete;
    TLecteur& operator=(const TLecteur&) = delete;

    // Stops the melody playing (its device dropped, not drained) and plays
    // this one. Where no thread could be had, plays it before returning.
    void joue(TMelodie melodie);

private:
    struct TEtat;
    static void boucle(std::shared_ptr<TEtat> etat);

    // Shared with the thread, which may outlive this object (see above).
    std::shared_ptr<TEtat> etat_;
    std::chrono::milliseconds attente_fin_;
    std::thread fil_;
};
