// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The making of a picture played again from its journal, in a set time:
// each event (a drawing call, a whole picture) has its moment in the replay,
// quick strokes kept quick and long pauses shrunk (calendrier), and a replay
// that falls behind jumps to the last whole picture that is due, which draws
// over everything before it anyway.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "journal/fichier_journal.h"
#include "journal/rejeu.h"

class TLecteurJournal {
public:
    // Plays the journal from its last new picture (or from its start, where
    // it was cut since) in at most `duree` ms. False when there is nothing to
    // play: no whole picture to start from.
    bool charge(std::string octets, std::int64_t duree);

    // The replay's length, in ms.
    std::int64_t duree() const { return moments_.empty() ? 0 : moments_.back(); }
    std::int32_t largeur() const { return j_.entete.largeur; }
    std::int32_t hauteur() const { return j_.entete.hauteur; }
    bool fini() const { return suivant_ >= evenements_.size(); }

    // Draws onto image (the journal's size) every event due at t ms of the
    // replay; the first call takes the starting picture.
    void avance(std::int64_t t, TBitmap& image);

private:
    struct TEvenement {
        std::uint32_t bloc;
        std::int32_t rang;  // in its block; -1 for a whole picture
    };
    void prend_bloc(std::uint32_t b);

    std::string octets_;
    TJournalLu j_;
    std::vector<TEvenement> evenements_;
    std::vector<std::int64_t> moments_;
    std::size_t suivant_ = 0;
    std::uint32_t bloc_lu_ = UINT32_MAX;
    std::vector<TEnregistrement> enregistrements_;
    TTablesQuart tables_;
};
