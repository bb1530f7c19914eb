#pragma once

#include <cstddef>
#include <cstdint>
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
