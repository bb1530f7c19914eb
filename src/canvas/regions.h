// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TBitmap;

// Memory for the labels of a large picture, left uninitialised and lent in
// huge pages where the system allows: a crowded 4K picture has a million
// runs, and on some systems faulting their 17 MB in 4 KiB pages costs more
// than labelling them.
class TPages {
public:
    TPages() = default;
    explicit TPages(std::size_t octets);
    ~TPages();
    TPages(TPages&& o) noexcept : p_(std::exchange(o.p_, nullptr)), octets_(std::exchange(o.octets_, 0)) {}
    TPages& operator=(TPages&& o) noexcept
    {
        std::swap(p_, o.p_);
        std::swap(octets_, o.octets_);
        return *this;
    }

    void* data() const { return p_; }
    std::size_t octets() const { return octets_; }

private:
    void* p_ = nullptr;
    std::size_t octets_ = 0;
};

// A picture seen as its regions: the 4-connected areas of one colour (24
// bits), which a surface flood fill repaints whole. Each row is cut into
// runs of one colour; the runs of a region are joined by union-find. A fill
// gives a region a new value and merges it with the neighbours that now
// share its colour, exactly as flooding its pixels would leave the picture,
// at a cost that does not grow with the region's area. Pixels are written
// only when asked (ecrit).
//
// The picture's pixels all carry the top byte FF, as the canvas keeps them.
class TRegions {
public:
    // Labels `image`. Gives false, keeping nothing, when the picture has
    // more than plafond_runs runs: the caller then works on the pixels.
    bool etiquette(const TBitmap& image, std::size_t plafond_runs);

    std::int32_t Width() const { return largeur_; }
    std::int32_t Height() const { return hauteur_; }

    // The value (0xFFRRGGBB) of a pixel inside the picture.
    std::uint32_t valeur(std::int32_t x, std::int32_t y);

    // The region of the pixel (x, y), inside the picture, takes the value v,
    // then joins its neighbours of v's colour. v's colour differs from the
    // region's.
    void remplit(std::int32_t x, std::int32_t y, std::uint32_t v);

    // Writes the regions filled since the last call into `image`, the
    // picture that was labelled.
    void ecrit(TBitmap& image);

    std::size_t runs() const { return runs_; }
    std::size_t fusions() const { return fusions_; }
    // The memory held now, in bytes.
    std::size_t octets() const;

private:
    using u32 = std::uint32_t;

    u32 racine(u32 k);
    u32 run_de(std::int32_t x, std::int32_t y) const;
    // The row of run k; y is a guess (the row of a run met just before).
    std::int32_t ligne_de(u32 k, std::int32_t y) const;
    std::int32_t fin_de(u32 k, std::int32_t y) const;
    bool marque(u32 r) const { return (marques_[r >> 6] >> (r & 63)) & 1; }
    void marque(u32 r, bool oui);
    bool peut_etre_presente(u32 couleur) const;
    void presente(u32 couleur);
    struct TBoite {
        std::int32_t x0, y0, x1, y1;  // inclusive
    };
    const TBoite& boite(u32 r);
    bool loin_de_sa_couleur(u32 r, u32 couleur);
    void ajoute(u32 q, std::vector<u32>& v);
    std::vector<u32>& voisins(u32 r);
    void ajoute_chevauchants(u32 r, std::int32_t y, std::int32_t x0, std::int32_t x1, std::vector<u32>& v);
    void fusionne(u32 r, u32 n);

    std::int32_t largeur_ = 0, hauteur_ = 0;
    std::vector<u32> debut_;    // first run of each row, then the number of runs
    // The four arrays of the runs, in one block.
    TPages bloc_;
    std::size_t runs_ = 0;
    std::int32_t* x0_ = nullptr;  // first x of each run
    u32* parent_ = nullptr;       // a root run stands for its region
    u32* suivant_ = nullptr;      // the runs of a region, in a cycle
    u32* valeur_ = nullptr;       // the value of a root's region
    // Roots met during one look around a region, cleared after it.
    std::vector<std::uint64_t> marques_;
    // The colours that some region may hold, hashed to a bit each (eight
    // bits a run, within 512 bytes and 2 MiB): a fill to a colour no region
    // has had needs no look at its neighbours.
    std::vector<std::uint64_t> couleurs_;
    int decalage_couleurs_ = 32;
    // The neighbouring regions of the roots that needed them, as runs
    // (their roots may have moved on). The others are found from the runs
    // when first needed.
    std::unordered_map<u32, std::vector<u32>> voisins_;
    // The colours that no region had before a fill gave them, each with the
    // regions filled with it since (as runs, a few at most): a fill whose
    // region lies far from all of them joins none. The symmetric copies of a
    // point share its colour, and their regions are seldom neighbours.
    std::unordered_map<u32, std::vector<u32>> nouvelles_;
    std::unordered_map<u32, TBoite> boites_;  // of the roots that needed them
    std::vector<u32> sales_;  // roots filled since the last write
    std::vector<u32> a_joindre_;
    std::size_t fusions_ = 0;
};
