// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The journal's file: a header, then blocks, each whole or not at all:
//
//   header  "TRZJ", version (u16), 0 (u16), width (u32), height (u32)
//   block   kind (u8), length (u32), CRC-32 of the payload (u32), payload
//
// A block of records holds records (enregistrement.h) deflated together; a
// key frame holds its time, why it was taken, and the picture's RGB rows,
// each byte less the one three bytes before it in its row, deflated. All
// numbers are little-endian. A block cut short or damaged ends the journal
// where the last whole block ends: a torn tail from a kill is dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journal/enregistrement.h"

class TBitmap;

inline constexpr std::uint16_t version_journal = 1;
inline constexpr std::size_t taille_entete_journal = 16;

// Why the whole picture was written rather than a drawing call.
enum class TRaisonImage : std::uint8_t {
    nouvelle = 1,     // a new picture: E, the panel's buttons, start-up, a resize
    ouverte = 2,      // a picture opened from a file
    historique = 3,   // a step through the history ring
    coloriage = 4,    // the random colouring's result
    reprise = 5,      // a point from which the making can be drawn again alone
};

struct TEnteteJournal {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
};

std::string code_entete(const TEnteteJournal& e);

enum class TGenreBloc : std::uint8_t { enregistrements = 1, image = 2 };

// A block as it is found in the file.
struct TBloc {
    TGenreBloc genre = TGenreBloc::enregistrements;
    std::uint64_t debut = 0;    // offset of its first byte (its kind)
    std::uint64_t taille = 0;   // the whole block, header included
    std::int64_t temps_ms = 0;  // a key frame's time
    TRaisonImage raison = TRaisonImage::nouvelle;
};

// The bytes of a block of records, or of a key frame of `image`.
std::string code_bloc_enregistrements(std::string_view enregistrements);
std::string code_bloc_image(const TBitmap& image, std::int64_t temps_ms, TRaisonImage raison);

// What a reading of a whole journal found.
enum class TEtatJournal : std::uint8_t {
    lu,            // every block read (a torn tail dropped)
    vide,          // no journal, or nothing but a header
    etranger,      // not a journal of this program
    autre_version, // written by another version
};

struct TJournalLu {
    TEtatJournal etat = TEtatJournal::vide;
    TEnteteJournal entete;
    std::vector<TBloc> blocs;   // the whole blocks, in order
    std::uint64_t fin = 0;      // where the last whole block ends
};

// Indexes a journal's bytes; payloads are checked (CRC) but not inflated.
TJournalLu indexe_journal(std::string_view octets);

// A block's content. False when it does not inflate to what it says
// (beyond the CRC, a payload cannot be trusted to be ours).
bool lit_enregistrements(std::string_view octets, const TBloc& b, std::vector<TEnregistrement>& sortie);
bool lit_image(std::string_view octets, const TBloc& b, const TEnteteJournal& entete, TBitmap& image);
