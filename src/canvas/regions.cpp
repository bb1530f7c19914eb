// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/regions.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <utility>

#include "canvas/bitmap.h"

namespace {

constexpr std::size_t page_enorme = std::size_t{2} << 20;
constexpr std::uint32_t couleur24 = 0xFFFFFFu;

bool meme_couleur(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & couleur24) == 0; }

template <class T>
std::size_t taille_de(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

}  // namespace

TPages::TPages(std::size_t octets)
{
    if (octets == 0)
        return;
    // Small blocks come from the heap, whose pages are mostly touched already.
    if (octets < page_enorme) {
        p_ = ::operator new(octets);
        octets_ = octets;
        return;
    }
    // Whole huge pages, which the system then aligns.
    octets = (octets + page_enorme - 1) / page_enorme * page_enorme;
    void* p = ::mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // Advice only: without huge pages the memory is the same, faulted page by page.
    ::madvise(p, octets, MADV_HUGEPAGE);
    p_ = p;
    octets_ = octets;
}

TPages::~TPages()
{
    if (!p_)
        return;
    if (octets_ < page_enorme)
        ::operator delete(p_);
    else
        ::munmap(p_, octets_);
}

bool TRegions::etiquette(const TBitmap& image, std::size_t plafond_runs)
{
    *this = TRegions();
    const std::int32_t W = image.Width(), H = image.Height();

    // Counted first, so that the arrays are allocated once and a picture of
    // too many runs costs no memory.
    std::size_t n = 0;
    for (std::int32_t y = 0; y < H && W > 0; ++y) {
        const u32* p = image.ScanLine(y);
        std::size_t changements = 0;
        for (std::int32_t x = 1; x < W; ++x)
            changements += !meme_couleur(p[x], p[x - 1]);
        n += 1 + changements;
        if (n > plafond_runs || n >= UINT32_MAX)
            return false;
    }

    largeur_ = W;
    hauteur_ = H;
    debut_.resize(static_cast<std::size_t>(H) + 1);
    // One more: every pixel writes the run it would start, and only a
    // change of colour keeps it.
    bloc_ = TPages((4 * n + 2) * sizeof(u32));
    u32* const bloc = static_cast<u32*>(bloc_.data());
    x0_ = reinterpret_cast<std::int32_t*>(bloc);
    valeur_ = bloc + n + 1;
    parent_ = bloc + 2 * n + 2;
    suivant_ = bloc + 3 * n + 2;
    runs_ = n;
    marques_.assign(n / 64 + 1, 0);
    int bits = 12;
    while (bits < 24 && (std::size_t{1} << bits) < 8 * n)
        ++bits;
    couleurs_.assign((std::size_t{1} << bits) / 64, 0);
    decalage_couleurs_ = 32 - bits;

    u32 k = 0;
    for (std::int32_t y = 0; y < H && W > 0; ++y) {
        debut_[y] = k;
        const u32* p = image.ScanLine(y);
        x0_[k] = 0;
        valeur_[k] = p[0];
        ++k;
        for (std::int32_t x = 1; x < W; ++x) {
            x0_[k] = x;
            valeur_[k] = p[x];
            k += !meme_couleur(p[x], p[x - 1]);
        }
        for (u32 i = debut_[y]; i < k; ++i)
            parent_[i] = i;
        if (y == 0)
            continue;
        // The runs of both rows side by side: each pair that overlaps is
        // met once; those of one colour are one region, the lower index
        // its root, so that every run points to a smaller or equal index.
        u32 a = debut_[y - 1], b = debut_[y];
        const u32 fin_a = debut_[y], fin_b = k;
        while (a < fin_a && b < fin_b) {
            if (meme_couleur(valeur_[a], valeur_[b])) {
                const u32 ra = racine(a), rb = racine(b);
                if (ra != rb)
                    parent_[std::max(ra, rb)] = std::min(ra, rb);
            }
            const std::int32_t xa = a + 1 < fin_a ? x0_[a + 1] : W;
            const std::int32_t xb = b + 1 < fin_b ? x0_[b + 1] : W;
            a += xa <= xb;
            b += xb <= xa;
        }
    }
    for (std::int32_t y = W > 0 ? H : 0; y <= H; ++y)
        debut_[y] = k;

    // Every run straight to its root, and the runs of each region in a cycle.
    for (u32 i = 0; i < n; ++i) {
        const u32 r = parent_[i] = parent_[parent_[i]];
        if (r == i) {
            suivant_[i] = i;
            presente(valeur_[i] & couleur24);
        } else {
            suivant_[i] = suivant_[r];
            suivant_[r] = i;
        }
    }
    return true;
}

TRegions::u32 TRegions::racine(u32 k)
{
    while (parent_[k] != k) {
        parent_[k] = parent_[parent_[k]];
        k = parent_[k];
    }
    return k;
}

TRegions::u32 TRegions::run_de(std::int32_t x, std::int32_t y) const
{
    const std::int32_t *premier = x0_ + debut_[y], *fin = x0_ + debut_[y + 1];
    return static_cast<u32>(std::upper_bound(premier + 1, fin, x) - x0_) - 1;
}

std::int32_t TRegions::ligne_de(u32 k, std::int32_t y) const
{
    // The runs of a region follow one another row by row, mostly upwards.
    for (const std::int32_t d : {0, -1, 1}) {
        const std::int32_t v = y + d;
        if (v >= 0 && v < hauteur_ && debut_[v] <= k && k < debut_[v + 1])
            return v;
    }
    return static_cast<std::int32_t>(std::upper_bound(debut_.begin() + 1, debut_.end(), k) - debut_.begin()) - 1;
}

std::int32_t TRegions::fin_de(u32 k, std::int32_t y) const
{
    return k + 1 < debut_[y + 1] ? x0_[k + 1] : largeur_;
}

std::uint32_t TRegions::valeur(std::int32_t x, std::int32_t y)
{
    return valeur_[racine(run_de(x, y))];
}

void TRegions::marque(u32 r, bool oui)
{
    const std::uint64_t bit = std::uint64_t{1} << (r & 63);
    marques_[r >> 6] = oui ? marques_[r >> 6] | bit : marques_[r >> 6] & ~bit;
}

bool TRegions::peut_etre_presente(u32 couleur) const
{
    const u32 h = (couleur * 2654435761u) >> decalage_couleurs_;
    return (couleurs_[h >> 6] >> (h & 63)) & 1;
}

void TRegions::presente(u32 couleur)
{
    const u32 h = (couleur * 2654435761u) >> decalage_couleurs_;
    couleurs_[h >> 6] |= std::uint64_t{1} << (h & 63);
}

// The runs of row y that overlap x0 .. x1 - 1 are neighbours, unless they
// belong to r.
void TRegions::ajoute_chevauchants(u32 r, std::int32_t y, std::int32_t x0, std::int32_t x1, std::vector<u32>& v)
{
    for (u32 j = run_de(x0, y); j < debut_[y + 1] && x0_[j] < x1; ++j) {
        const u32 q = racine(j);
        if (q != r)
            ajoute(q, v);
    }
}

void TRegions::ajoute(u32 q, std::vector<u32>& v)
{
    if (!marque(q)) {
        marque(q, true);
        v.push_back(q);
    }
}

std::vector<TRegions::u32>& TRegions::voisins(u32 r)
{
    const auto [it, nouveau] = voisins_.try_emplace(r);
    std::vector<u32>& v = it->second;
    if (!nouveau)
        return v;
    // A region not yet joined to another: its runs are its own, in a cycle
    // from the lowest to the highest and down from there. Run by run, a
    // few searches each; a large region is cheaper to find by going over
    // all the runs of its rows once, in order.
    const std::int32_t haut = ligne_de(r, 0), bas = ligne_de(suivant_[r], hauteur_ - 1);
    const std::int32_t y0 = std::max(haut - 1, 0), y1 = std::min(bas + 1, hauteur_ - 1);
    const std::size_t parcours = debut_[y1 + 1] - debut_[y0];
    std::size_t runs = 0;
    u32 k = r;
    do {
        k = suivant_[k];
    } while (k != r && ++runs < parcours / 8);

    if (k != r) {
        for (std::int32_t y = y0; y <= y1; ++y) {
            for (u32 j = debut_[y]; j + 1 < debut_[y + 1]; ++j) {
                const u32 a = racine(j), b = racine(j + 1);
                if (a == r)
                    ajoute(b, v);
                else if (b == r)
                    ajoute(a, v);
            }
            if (y == y1)
                break;
            u32 a = debut_[y], b = debut_[y + 1];
            const u32 fin_a = debut_[y + 1], fin_b = debut_[y + 2];
            while (a < fin_a && b < fin_b) {
                const u32 ra = racine(a), rb = racine(b);
                if (ra == r && rb != r)
                    ajoute(rb, v);
                else if (rb == r && ra != r)
                    ajoute(ra, v);
                const std::int32_t xa = a + 1 < fin_a ? x0_[a + 1] : largeur_;
                const std::int32_t xb = b + 1 < fin_b ? x0_[b + 1] : largeur_;
                a += xa <= xb;
                b += xb <= xa;
            }
        }
    } else {
        std::int32_t y = bas;
        do {
            y = ligne_de(k, y);
            const std::int32_t x0 = x0_[k], x1 = fin_de(k, y);
            // The runs beside k in its row have other colours.
            if (k > debut_[y])
                ajoute(racine(k - 1), v);
            if (k + 1 < debut_[y + 1])
                ajoute(racine(k + 1), v);
            if (y > 0)
                ajoute_chevauchants(r, y - 1, x0, x1, v);
            if (y + 1 < hauteur_)
                ajoute_chevauchants(r, y + 1, x0, x1, v);
            k = suivant_[k];
        } while (k != r);
    }
    for (const u32 q : v)
        marque(q, false);
    return v;
}

void TRegions::fusionne(u32 r, u32 n)
{
    std::vector<u32>& vr = voisins_[r];
    std::vector<u32>& vn = voisins(n);
    // The shorter list goes into the longer; each holds the other region,
    // and entries merged meanwhile, which the next look drops.
    if (vn.size() > vr.size())
        vr.swap(vn);
    vr.insert(vr.end(), vn.begin(), vn.end());
    voisins_.erase(n);
    const auto bn = boites_.find(n), br = boites_.find(r);
    if (bn != boites_.end() && br != boites_.end()) {
        TBoite& b = br->second;
        b = {std::min(b.x0, bn->second.x0), std::min(b.y0, bn->second.y0), std::max(b.x1, bn->second.x1),
             std::max(b.y1, bn->second.y1)};
    } else if (br != boites_.end()) {
        boites_.erase(br);
    }
    if (bn != boites_.end())
        boites_.erase(bn);
    parent_[n] = r;
    std::swap(suivant_[r], suivant_[n]);  // one cycle of both
    ++fusions_;
}

void TRegions::remplit(std::int32_t x, std::int32_t y, std::uint32_t v)
{
    const u32 r = racine(run_de(x, y));
    valeur_[r] = v;
    sales_.push_back(r);
    const u32 c = v & couleur24;
    if (!peut_etre_presente(c)) {
        presente(c);
        nouvelles_[c].assign(1, r);
        return;
    }
    if (loin_de_sa_couleur(r, c))
        return;
    // Neighbours of the new colour join the region. They were regions of
    // their own, so none of their neighbours has that colour. The list is
    // brought up to date on the way: roots only, each once.
    std::vector<u32>& liste = voisins(r);
    marque(r, true);
    a_joindre_.clear();
    std::size_t gardes = 0;
    for (const u32 e : liste) {
        const u32 q = racine(e);
        if (marque(q))
            continue;
        marque(q, true);
        if (meme_couleur(valeur_[q], v))
            a_joindre_.push_back(q);
        else
            liste[gardes++] = q;
    }
    liste.resize(gardes);
    marque(r, false);
    for (const u32 q : liste)
        marque(q, false);
    for (const u32 q : a_joindre_)
        marque(q, false);
    for (const u32 q : a_joindre_)
        fusionne(r, q);
}

const TRegions::TBoite& TRegions::boite(u32 r)
{
    const auto [it, nouveau] = boites_.try_emplace(r);
    TBoite& b = it->second;
    if (!nouveau)
        return b;
    b = {largeur_, hauteur_, -1, -1};
    u32 k = r;
    std::int32_t y = ligne_de(r, 0);
    do {
        y = ligne_de(k, y);
        b.x0 = std::min(b.x0, x0_[k]);
        b.x1 = std::max(b.x1, fin_de(k, y) - 1);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
        k = suivant_[k];
    } while (k != r);
    return b;
}

// Whether r, just given a colour that no region had at labelling, touches
// none of the regions given it since, as their boxes show. Keeps r among them.
bool TRegions::loin_de_sa_couleur(u32 r, u32 couleur)
{
    const auto it = nouvelles_.find(couleur);
    if (it == nouvelles_.end())
        return false;
    std::vector<u32>& remplies = it->second;
    bool loin = true;
    const TBoite b = boite(r);
    for (const u32 e : remplies) {
        const u32 q = racine(e);
        if (q == r || !meme_couleur(valeur_[q], couleur))
            continue;
        const TBoite& bq = boite(q);
        if (bq.x0 <= b.x1 + 1 && b.x0 <= bq.x1 + 1 && bq.y0 <= b.y1 + 1 && b.y0 <= bq.y1 + 1) {
            loin = false;
            break;
        }
    }
    // A colour given to many regions is left to the neighbour lists.
    if (remplies.size() < 32)
        remplies.push_back(r);
    else
        nouvelles_.erase(it);
    return loin;
}

void TRegions::ecrit(TBitmap& image)
{
    for (const u32 s : sales_) {
        const u32 r = racine(s);
        if (marque(r))
            continue;
        marque(r, true);
        const u32 v = valeur_[r];
        u32 k = r;
        std::int32_t y = hauteur_ / 2;
        do {
            y = ligne_de(k, y);
            u32* ligne = image.ScanLine(y);
            std::fill(ligne + x0_[k], ligne + fin_de(k, y), v);
            k = suivant_[k];
        } while (k != r);
    }
    for (const u32 s : sales_)
        marque(racine(s), false);
    sales_.clear();
}

std::size_t TRegions::octets() const
{
    std::size_t t = taille_de(debut_) + bloc_.octets()
                  + taille_de(marques_) + taille_de(couleurs_) + taille_de(sales_) + taille_de(a_joindre_);
    for (const auto& [r, v] : voisins_)
        t += taille_de(v) + sizeof r + 2 * sizeof(void*);
    for (const auto& [c, v] : nouvelles_)
        t += taille_de(v) + sizeof c + 2 * sizeof(void*);
    t += boites_.size() * (sizeof(u32) + sizeof(TBoite) + sizeof(void*) + sizeof(std::size_t));
    return t + (voisins_.bucket_count() + nouvelles_.bucket_count() + boites_.bucket_count()) * sizeof(void*);
}
