// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Where a reader takes its bytes: a file, or memory. The picture loader
// reads from two threads at once, so `lit` must allow that.
class TSourceOctets {
public:
    virtual ~TSourceOctets() = default;
    virtual std::uint64_t taille() const = 0;
    // n bytes at position, all of them; false when they cannot be read.
    virtual bool lit(std::uint64_t position, void* destination, std::size_t n) = 0;
};

class TSourceMemoire : public TSourceOctets {
public:
    TSourceMemoire(const void* octets, std::size_t taille)
        : octets_(static_cast<const std::uint8_t*>(octets)), taille_(taille) {}
    std::uint64_t taille() const override { return taille_; }
    bool lit(std::uint64_t position, void* destination, std::size_t n) override;

private:
    const std::uint8_t* octets_;
    std::size_t taille_;
};
