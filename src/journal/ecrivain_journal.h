// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the journal while the user draws, on a thread of its own: the
// window hands over records and pictures by value and never waits for the
// disk, but where it asks to (attend).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "canvas/bitmap.h"
#include "journal/enregistrement.h"
#include "journal/fichier_journal.h"

// Past this size, the journal is cut at a key frame, its older part dropped,
// so that what stays is at most half of it.
inline constexpr std::uint64_t taille_max_journal = std::uint64_t{48} << 20;

// The journal under that name, opened (made when missing) and locked for
// this run, its bytes read into octets when given: a file larger than a
// journal ever grows is read as empty. -1 with errno set when it cannot be
// opened, EWOULDBLOCK when another run holds it.
int verrouille_journal(const std::string& chemin, std::string* octets);

class TEcrivainJournal {
public:
    // Takes over fd (from verrouille_journal): a new journal for pictures of
    // this size, or, with `reprise`, the one there continued after its last
    // whole block (where it ends). Null with errno set when it cannot be
    // written; fd is then closed. Only the tests give another taille_max.
    static std::unique_ptr<TEcrivainJournal> ouvre(int fd, const std::string& chemin, const TEnteteJournal& entete,
                                                   std::optional<std::uint64_t> reprise = std::nullopt,
                                                   std::uint64_t taille_max = taille_max_journal);
    // The same, locking the file first (used by the tests; the window
    // locks it itself before reading what an earlier run left).
    static std::unique_ptr<TEcrivainJournal> ouvre(const std::string& chemin, const TEnteteJournal& entete,
                                                   std::optional<std::uint64_t> reprise = std::nullopt,
                                                   std::uint64_t taille_max = taille_max_journal);
    ~TEcrivainJournal();
    TEcrivainJournal(const TEcrivainJournal&) = delete;
    TEcrivainJournal& operator=(const TEcrivainJournal&) = delete;

    void ajoute(const TEnregistrement& e);
    // The records given so far, then the key frame.
    void image(TBitmap image, std::int64_t temps_ms, TRaisonImage raison);
    // The records given so far become a block; with durable, the file is
    // then flushed to the disk.
    void pousse(bool durable);
    // Until everything handed over is in the file.
    void attend();

    // Bytes of records waiting for the next block.
    std::size_t en_attente() const { return attente_.size(); }
    // Set after a failed write (its errno): everything since the last whole
    // block was dropped, and the next block must be a key frame for the
    // journal to go on. Read once: the next call gives 0 until a new failure.
    int echec();
    bool attend_une_image() const;
    // The cut found no key frame to cut at: one is wanted.
    bool veut_une_reprise() const;
    const std::string& chemin() const { return chemin_; }
    const TEnteteJournal& entete() const { return entete_; }

private:
    TEcrivainJournal(std::string chemin, int fd, TEnteteJournal entete, std::uint64_t taille, std::uint64_t taille_max);
    struct TTache {
        std::string bloc;            // records to deflate, or a block ready to write
        bool enregistrements = false;
        std::optional<TBitmap> image;  // to compress first
        std::int64_t temps_ms = 0;
        TRaisonImage raison = TRaisonImage::nouvelle;
        bool durable = false;
    };
    void donne(TTache t);
    void boucle();
    void ecrit(TTache& t);
    void coupe();

    std::string chemin_;
    int fd_;
    TEnteteJournal entete_;
    std::uint64_t taille_max_;
    std::string attente_;  // the window's side only

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable fait_;
    std::deque<TTache> taches_;
    bool occupe_ = false;
    bool fin_ = false;
    int echec_ = 0;
    bool image_voulue_ = false;
    bool reprise_voulue_ = false;
    // The thread's side: the file's size and where its key frames start.
    std::uint64_t taille_;
    std::thread fil_;
};
