// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files read without ever blocking on a FIFO or a device, and written so that
// an interruption loses nothing: replaced whole, created under a free
// numbered name, and the side files of a killed run cleared.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "files/source_octets.h"

// What was found under a name opened for reading.
enum class TOuverture : std::uint8_t {
    ouvert,
    absent,         // no such file, or a path through a missing folder
    pas_ordinaire,  // a FIFO, device, socket or folder: never opened for reading
    refuse,         // exists but cannot be opened (permissions, I/O error)
};

// A regular file opened for reading. The open never blocks: the name is
// checked first, so a device is not even opened, and the descriptor is opened
// non-blocking and checked again, so a FIFO put in place meanwhile is closed
// at once instead of waiting for a writer.
class TFichierLu : public TSourceOctets {
public:
    explicit TFichierLu(const std::string& chemin);
    ~TFichierLu() override;
    TFichierLu(const TFichierLu&) = delete;
    TFichierLu& operator=(const TFichierLu&) = delete;

    TOuverture etat() const { return etat_; }
    bool ouvert() const { return etat_ == TOuverture::ouvert; }
    std::uint64_t taille() const override { return taille_; }
    int fd() const { return fd_; }

    // Reads n bytes at position; false on an error or a file that ends first.
    bool lit(std::uint64_t position, void* destination, std::size_t n) override;

    // Reads from position up to n bytes, fewer at the file's end; the count
    // read, or -1 on an error.
    std::int64_t lit_au_plus(std::uint64_t position, void* destination, std::size_t n) const;

private:
    int fd_ = -1;
    TOuverture etat_ = TOuverture::absent;
    std::uint64_t taille_ = 0;
};

// How a replacement of a file ended.
enum class TRemplacement : std::uint8_t {
    fait,
    protege,        // the file exists and its user may not write it
    pas_ordinaire,  // a FIFO, device, socket or folder, or a link to one or to nothing
    echec,          // the new file could not be written or named
};

// The errors the user is shown for a file that cannot be created or opened
// (EMessage, the path as its argument).
[[noreturn]] void erreur_creation(const std::string& chemin);
[[noreturn]] void erreur_ouverture(const std::string& chemin);

// Quick: a file of the program's own rewritten at every stroke (a history
// slot), under the fixed side name "name.tmp", cleared first, and not
// flushed. On disk: for the files that matter more than speed (the settings,
// the user's pictures): side names that never touch another file, the file
// and its folder flushed before the write counts as done. A file reached
// through a link is always written on disk, since what lies beside the
// link's target is the user's; so is a name too long to take the fixed side
// name (a name may have 255 bytes).
enum class TDurabilite : std::uint8_t { rapide, sur_disque };

// What a program killed in the middle of a quick write left beside
// `chemin`: the file gets back its newest whole copy when it is missing, and
// the side names go.
void retire_noms_rapides(const std::string& chemin);

// Removes from `dossier` the side files of careful writes whose program was
// killed before it renamed them (".trazel-<pid>-<k>.tmp"): only regular
// files of this user's, and only once no living program holds them. Anything
// else is left alone.
void retire_restes(const std::string& dossier);

// Writes the whole content to the descriptor; false on a failure.
using TEcrivain = std::function<bool(int fd)>;

// All n bytes to the descriptor, through interruptions and short writes.
bool ecrit_tout(int fd, const void* octets, std::size_t n);

// Writes a new file under `chemin` and gives it the name in a single rename,
// so that an interruption leaves the old file or the new one, whole. The
// rules of the platform's file permissions hold although the folder would
// allow the rename: a file its user may not write is not replaced. A link to
// a regular file is written through, the target replaced in its own folder
// and the link kept; anything else than a regular file or such a link is
// left alone. The new file keeps what the old one had: its permissions,
// owner, group, access control list and other extended attributes. Where a
// rename would lose some of that, the file is rewritten in place instead
// (flushed): a file with several names (hard links), another user's file or
// one of a group its user is not in, a file its user may write in a folder
// where no side file can be made or the file cannot be replaced (another
// user's, in a sticky folder). In place, the new content is made whole
// aside and the room it needs reserved before the first byte of the file
// is touched, so that a full disk leaves the old file as it was; the file
// is shortened only once the new content is in.
TRemplacement remplace_fichier(const std::string& chemin, const TEcrivain& ecrit, TDurabilite d);

// Writes a new file, flushed to disk with its folder, and gives it the first
// of the names nom(n), n = premier, premier + 1, ..., that nothing bears at
// that instant: each name is taken in one step that fails when anything is
// there, so two programs saving at once never take the same one, and no
// existing entry is ever replaced. The content is written once, before any
// name is tried. Gives n, or -1 when the file could not be written or named.
int cree_fichier(const std::function<std::string(int)>& nom, int premier, const TEcrivain& ecrit);
