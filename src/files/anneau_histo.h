// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Slot arithmetic of the ten-picture history ring. `num` is the current slot
// and `max` the highest slot reached (both -1 before the first push). The
// ring is circular both ways over slots 0 to max, and max never decreases.
inline constexpr int taille_histo = 10;

int slot_pousse(int num);                 // slot written by a push
int max_pousse(int max);                  // max after a push that succeeded
int slot_precedent(int num, int max);     // slot shown by an undo
int slot_suivant(int num, int max);       // slot shown by a redo

// The file of slot `num`: rep_programme ends with a separator already, so
// the doubled "/" is expected.
std::string chemin_histo(const std::string& rep_programme, int num);

// The ring as earlier runs left it: each of its files carries the number of
// its push (never 0) in its header. num is the slot of the newest whole file
// of ours, max the highest slot holding one, sequence the newest's number;
// -1, -1 and 0 for an empty ring.
struct TAnneauTrouve {
    int num = -1;
    int max = -1;
    std::uint32_t sequence = 0;
};
TAnneauTrouve anneau_trouve(const std::string& rep_programme);

// The slot holds a whole file of the ring's: missing, torn or foreign ones
// are stepped over.
bool slot_entier(const std::string& rep_programme, int num);

// The number of the push after the one numbered `sequence`.
std::uint32_t sequence_suivante(std::uint32_t sequence);

// "num/max", as the hidden history labels show it.
std::string texte_histo(int num, int max);

// What a run killed in the middle of a write left in the program's folder:
// each history slot gets back a whole copy (retire_noms_rapides), and the
// side files of careful writes of dead programs go (retire_restes).
void nettoie_rep_programme(const std::string& rep_programme);
