// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TBitmap;

// Memory for the labels of a large picture, left uninitialised. A large
// block is only reserved: the pages that are never written cost nothing.
// Parts of it may be lent in huge pages where the system allows: a
// crowded 4K picture has a million runs, and on some systems faulting their
// pages one by one costs more than labelling them.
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
    // What a part of the block written from its start comes to, in the
    // pages that it holds (small ones up to a huge page, huge ones beyond).
    std::size_t pages_de(std::size_t octets) const;
    // The whole huge pages between those offsets are lent as such.
    void en_pages_enormes(std::size_t debut, std::size_t fin) const;
    // The pages written so far may be taken back by the system when it runs
    // short; until then they stay, and the next user finds them in place.
    void abandonne() const;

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
// Labelling costs one pass over the picture and ten bytes a run at most
// (twelve for pictures wider than 65,536 pixels), a run being at least a
// pixel. The picture's pixels all carry the top byte FF, as the canvas keeps
// them.
class TRegions {
public:
    // Where a fill changes its ways of finding the neighbours to join:
    // tests move them so that small pictures take every way.
    struct TLimites {
        // A region's list of neighbours is sorted by colour beyond this many.
        std::size_t voisins_par_couleur = 64;
        // A region without a list, filled with a colour the picture did not
        // have, looks among this many regions filled with it before it
        // makes its list.
        std::size_t remplies_avant_liste = 16;
    };

    TRegions() = default;
    explicit TRegions(TLimites limites) : limites_(limites) {}
    ~TRegions();
    TRegions(TRegions&&) noexcept = default;
    TRegions& operator=(TRegions&&) noexcept = default;

    // Labels `image`. Gives false, keeping nothing, when the picture has
    // more than plafond_runs runs (or more than 2^31 - 1, which the labels
    // cannot number): the caller then works on the pixels.
    bool etiquette(const TBitmap& image, std::size_t plafond_runs = SIZE_MAX);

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
    // A root's link holds this bit and its region's colour; any other link
    // is the index of a run nearer the root.
    static constexpr u32 est_racine = 0x80000000u;

    template <class X>
    bool etiquette_en(const TBitmap& image, std::size_t plafond, X* x0);
    void joint(u32 r, u32 s);
    std::int32_t x0(u32 k) const { return x0_court_ ? x0_court_[k] : x0_long_[k]; }
    u32 racine(u32 k);
    u32 couleur(u32 r) const { return lien_[r] & 0xFFFFFFu; }
    u32 run_de(std::int32_t x, std::int32_t y) const;
    // The row of run k; y is a guess (the row of a run met just before).
    std::int32_t ligne_de(u32 k, std::int32_t y) const;
    std::int32_t fin_de(u32 k, std::int32_t y) const;
    bool marque(u32 r) const { return (marques_[r >> 6] >> (r & 63)) & 1; }
    void marque(u32 r, bool oui);
    u32 case_couleur(u32 couleur) const;
    bool peut_etre_originale(u32 couleur) const;
    void presente(u32 couleur);
    struct TBoite {
        std::int32_t x0, y0, x1, y1;  // inclusive
    };
    const TBoite& boite(u32 r);
    // The neighbouring regions of a root, as runs (their roots may have
    // moved on): one list while they are few, walked whole at each fill;
    // beyond, sorted by the colour each had when noted, so that a fill
    // looks at those of its colour only.
    struct TVoisins {
        std::vector<u32> runs;
        std::unordered_map<u32, std::vector<u32>> par_couleur;
    };
    static std::size_t taille(const TVoisins& l);
    void ajoute(u32 q, std::vector<u32>& v);
    void ajoute_chevauchants(u32 r, std::int32_t y, std::int32_t x0, std::int32_t x1, std::vector<u32>& v);
    void cherche_voisins(u32 r, std::vector<u32>& v);
    void note(TVoisins& l, u32 q);
    TVoisins& voisins(u32 r);
    bool touche(u32 r, u32 q);
    bool touche_par_runs(u32 a, u32 b);
    // Whether region r has at most that many runs.
    bool au_plus(u32 r, std::size_t runs) const;
    void fusionne(u32 r, u32 n);

    TLimites limites_;
    std::int32_t largeur_ = 0, hauteur_ = 0;
    std::vector<u32> debut_;    // first run of each row, then the number of runs
    // The arrays of the runs, in one block reserved for a run per pixel.
    TPages bloc_;
    std::size_t runs_ = 0;
    std::uint16_t* x0_court_ = nullptr;  // first x of each run, as 16 bits
    std::int32_t* x0_long_ = nullptr;    // or 32 in a very wide picture
    u32* lien_ = nullptr;                // towards the root, or the root's colour
    u32* suivant_ = nullptr;             // the runs of a region, in a cycle
    // Roots met during one look around a region, cleared after it.
    std::vector<std::uint64_t> marques_;
    // The colours that some region had at labelling, hashed to a bit each,
    // about a bit a pixel (every colour a bit of its own in a picture of
    // sixteen million pixels).
    std::vector<std::uint64_t> originales_;
    int decalage_couleurs_ = 8;
    std::unordered_map<u32, TVoisins> voisins_;  // of the roots that needed them
    // For each colour a fill gave, the regions it was given to (as runs):
    // a region noted in a list, filled since, is found there. The symmetric
    // copies of a point share its colour, and their regions are seldom
    // neighbours: their boxes show it.
    std::unordered_map<u32, std::vector<u32>> remplies_;
    std::unordered_map<u32, TBoite> boites_;  // of the roots that needed them
    std::vector<u32> sales_;  // roots filled since the last write
    std::vector<u32> a_joindre_;
    std::vector<u32> temporaire_;
    std::size_t fusions_ = 0;
};
