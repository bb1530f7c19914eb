// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/regions.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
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
    void* p = ::mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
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

std::size_t TPages::pages_de(std::size_t octets) const
{
    constexpr std::size_t page = 4096;
    if (octets_ < page_enorme)
        return octets;
    if (octets <= page_enorme)
        return (octets + page - 1) / page * page;
    return (octets + page_enorme - 1) / page_enorme * page_enorme;
}

void TPages::en_pages_enormes(std::size_t debut, std::size_t fin) const
{
    debut = (debut + page_enorme - 1) / page_enorme * page_enorme;
    fin = std::min(fin, octets_) / page_enorme * page_enorme;
    // Advice only: without huge pages the memory is the same, faulted page by page.
    if (octets_ >= page_enorme && debut < fin)
        ::madvise(static_cast<char*>(p_) + debut, fin - debut, MADV_HUGEPAGE);
}

void TPages::abandonne() const
{
    if (p_ && octets_ >= page_enorme)
        ::madvise(p_, octets_, MADV_FREE);
}

namespace {

// The block of the last labels, kept for the next: a colouring labels the
// same screen-sized picture again and again, and its pages are then written
// already.
TPages& reserve()
{
    thread_local TPages r;
    return r;
}

TPages bloc_pour(std::size_t octets)
{
    TPages& r = reserve();
    if (r.octets() >= octets && r.octets() <= 2 * octets + page_enorme)
        return std::move(r);
    r = TPages();
    return TPages(octets);
}

void rends(TPages&& bloc)
{
    if (!bloc.data())
        return;
    bloc.abandonne();
    TPages& r = reserve();
    if (bloc.octets() >= r.octets())
        r = std::move(bloc);
}

// A bit for each of the eight pixels from p whose colour differs from the
// one before it.
unsigned changements_sur_huit(const std::uint32_t* p)
{
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(static_cast<int>(couleur24)), zero = _mm_setzero_si128();
    auto quatre = [&](const std::uint32_t* q) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q - 1));
        const __m128i egaux = _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(a, b), m), zero);
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(egaux))) ^ 0xFu;
    };
    return quatre(p) | quatre(p + 4) << 4;
#else
    unsigned bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= unsigned{!meme_couleur(p[i], p[i - 1])} << i;
    return bits;
#endif
}

std::size_t runs_de_ligne(const std::uint32_t* p, std::int32_t W)
{
    std::size_t n = 1;
    for (std::int32_t x = 1; x < W; ++x)
        n += !meme_couleur(p[x], p[x - 1]);
    return n;
}

// Where each array of the block starts: on a huge page of its own when the
// block is large, so that each one's untouched end costs nothing.
std::size_t aligne(std::size_t octets, std::size_t total)
{
    const std::size_t grain = total >= page_enorme ? page_enorme : 64;
    return (octets + grain - 1) / grain * grain;
}

}  // namespace

TRegions::~TRegions() { rends(std::move(bloc_)); }

bool TRegions::etiquette(const TBitmap& image, std::size_t plafond_runs)
{
    *this = TRegions(limites_);
    const std::int32_t W = image.Width(), H = image.Height();
    const std::size_t pixels = static_cast<std::size_t>(std::max(W, 0)) * static_cast<std::size_t>(std::max(H, 0));
    // No more runs than pixels, and their indices need 31 bits.
    const std::size_t place = std::min({pixels, plafond_runs, std::size_t{est_racine - 1}});
    const bool court = W <= 65536;
    const std::size_t t_x0 = court ? sizeof(std::uint16_t) : sizeof(std::int32_t);
    std::size_t total = (2 * sizeof(u32) + t_x0) * place;
    const std::size_t o_suivant = aligne(sizeof(u32) * place, total);
    const std::size_t o_x0 = aligne(o_suivant + sizeof(u32) * place, total);
    total = o_x0 + t_x0 * place;
    bloc_ = bloc_pour(std::max<std::size_t>(total, 1));
    // The first huge page's worth of each array in small pages, which a
    // picture of few runs touches only as far as it needs; huge pages
    // beyond, where faulting small ones would cost more than labelling.
    bloc_.en_pages_enormes(page_enorme, o_suivant);
    bloc_.en_pages_enormes(o_suivant + page_enorme, o_x0);
    bloc_.en_pages_enormes(o_x0 + page_enorme, total);
    char* const bloc = static_cast<char*>(bloc_.data());
    lien_ = reinterpret_cast<u32*>(bloc);
    suivant_ = reinterpret_cast<u32*>(bloc + o_suivant);
    largeur_ = W;
    hauteur_ = H;
    debut_.assign(static_cast<std::size_t>(std::max(H, 0)) + 1, 0);
    // A hashed bit for each colour, about a bit a pixel; every colour of
    // 24 bits a bit of its own from sixteen million pixels on.
    int bits = 12;
    while (bits < 24 && (std::size_t{2} << bits) <= pixels)
        ++bits;
    originales_.assign((std::size_t{1} << bits) / 64, 0);
    decalage_couleurs_ = 32 - bits;

    bool fait;
    if (court) {
        x0_court_ = reinterpret_cast<std::uint16_t*>(bloc + o_x0);
        fait = etiquette_en(image, place, x0_court_);
    } else {
        x0_long_ = reinterpret_cast<std::int32_t*>(bloc + o_x0);
        fait = etiquette_en(image, place, x0_long_);
    }
    if (!fait) {
        *this = TRegions(limites_);
        return false;
    }
    marques_.assign(runs_ / 64 + 1, 0);
    return true;
}

// Two regions of the labelling become one, rooted at the smaller index r,
// with one cycle of runs.
void TRegions::joint(u32 r, u32 s)
{
    lien_[s] = r;
    std::swap(suivant_[r], suivant_[s]);
}

// One pass, row by row: the row's runs, each a region of its own with its
// colour, then joined to the runs of the row above that overlap it in the
// same colour. Each pair that overlaps is met once.
template <class X>
bool TRegions::etiquette_en(const TBitmap& image, std::size_t plafond, X* x0)
{
    const std::int32_t W = largeur_, H = hauteur_;
    if (W <= 0 || H <= 0)
        return true;
    u32 k = 0;
    u32 derniere = 0xFFFFFFFFu;  // the colour last marked present
    for (std::int32_t y = 0; y < H; ++y) {
        debut_[y] = k;
        const std::uint32_t* p = image.ScanLine(y);
        // The row's runs: one at least, then one more at each change of colour.
        if (plafond - k < static_cast<std::size_t>(W) && k + runs_de_ligne(p, W) > plafond)
            return false;
        u32 c = p[0] & couleur24;
        auto nouveau = [&](std::int32_t x) {
            x0[k] = static_cast<X>(x);
            lien_[k] = est_racine | c;
            suivant_[k] = k;
            if (c != derniere) {
                presente(c);
                derniere = c;
            }
            ++k;
        };
        nouveau(0);
        // Eight pixels at a time, each against the one before: a run starts
        // where they differ.
        std::int32_t x = 1;
        for (; x + 8 <= W; x += 8)
            for (unsigned m = changements_sur_huit(p + x); m != 0; m &= m - 1) {
                const std::int32_t i = x + __builtin_ctz(m);
                c = p[i] & couleur24;
                nouveau(i);
            }
        for (; x < W; ++x) {
            const u32 d = p[x] & couleur24;
            if (d != c) {
                c = d;
                nouveau(x);
            }
        }
        if (y == 0)
            continue;
        const std::uint32_t* q = image.ScanLine(y - 1);
        u32 a = debut_[y - 1], b = debut_[y];
        const u32 fin_a = debut_[y], fin_b = k;
        while (a < fin_a && b < fin_b) {
            const std::int32_t xa = a + 1 < fin_a ? x0[a + 1] : W;
            const std::int32_t xb = b + 1 < fin_b ? x0[b + 1] : W;
            if (meme_couleur(q[x0[a]], p[x0[b]])) {
                const u32 ra = racine(a), rb = racine(b);
                if (ra != rb)
                    joint(std::min(ra, rb), std::max(ra, rb));
            }
            a += xa <= xb;
            b += xb <= xa;
        }
    }
    debut_[H] = k;
    runs_ = k;
    return true;
}

TRegions::u32 TRegions::racine(u32 k)
{
    // Path halving: each run met is linked to its grandparent.
    for (;;) {
        const u32 p = lien_[k];
        if (p & est_racine)
            return k;
        const u32 g = lien_[p];
        if (g & est_racine)
            return p;
        lien_[k] = g;
        k = g;
    }
}

namespace {

// The last of the n starts from x0 that is at most x (the first is 0): a
// guess where the row's runs would put x were they all alike, then steps
// doubling away from it, then halving. A row of runs of one width finds x
// at once.
template <class X>
std::uint32_t cherche_run(const X* x0, std::uint32_t n, std::int32_t x, std::int32_t largeur)
{
    std::uint32_t bas = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) * n / static_cast<std::uint64_t>(largeur));
    std::uint32_t haut;  // the answer is in bas .. haut - 1
    if (x0[bas] <= x) {
        std::uint32_t pas = 1;
        haut = bas + 1;
        while (haut < n && x0[haut] <= x) {
            bas = haut;
            haut = std::min(n, haut + pas);
            pas *= 2;
        }
    } else {
        std::uint32_t pas = 1;
        haut = bas;
        do {
            haut = bas;
            bas = bas > pas ? bas - pas : 0;
            pas *= 2;
        } while (x0[bas] > x);
    }
    while (haut - bas > 1) {
        const std::uint32_t m = bas + (haut - bas) / 2;
        if (x0[m] <= x)
            bas = m;
        else
            haut = m;
    }
    return bas;
}

}  // namespace

TRegions::u32 TRegions::run_de(std::int32_t x, std::int32_t y) const
{
    const u32 premier = debut_[y], n = debut_[y + 1] - premier;
    return premier + (x0_court_ ? cherche_run(x0_court_ + premier, n, x, largeur_)
                                : cherche_run(x0_long_ + premier, n, x, largeur_));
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
    return k + 1 < debut_[y + 1] ? x0(k + 1) : largeur_;
}

std::uint32_t TRegions::valeur(std::int32_t x, std::int32_t y)
{
    return 0xFF000000u | couleur(racine(run_de(x, y)));
}

void TRegions::marque(u32 r, bool oui)
{
    const std::uint64_t bit = std::uint64_t{1} << (r & 63);
    marques_[r >> 6] = oui ? marques_[r >> 6] | bit : marques_[r >> 6] & ~bit;
}

TRegions::u32 TRegions::case_couleur(u32 couleur) const
{
    return decalage_couleurs_ == 8 ? couleur : (couleur * 2654435761u) >> decalage_couleurs_;
}

bool TRegions::peut_etre_originale(u32 couleur) const
{
    const u32 h = case_couleur(couleur);
    return (originales_[h >> 6] >> (h & 63)) & 1;
}

void TRegions::presente(u32 couleur)
{
    const u32 h = case_couleur(couleur);
    originales_[h >> 6] |= std::uint64_t{1} << (h & 63);
}

// The runs of row y that overlap x0 .. x1 - 1 are neighbours, unless they
// belong to r.
void TRegions::ajoute_chevauchants(u32 r, std::int32_t y, std::int32_t x0, std::int32_t x1, std::vector<u32>& v)
{
    for (u32 j = run_de(x0, y); j < debut_[y + 1] && this->x0(j) < x1; ++j) {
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

// The neighbours of r, each once, into v (no marks held by the caller).
// Run by run, a few searches each; a large region is cheaper to find by
// going over all the runs of its rows once, in order.
void TRegions::cherche_voisins(u32 r, std::vector<u32>& v)
{
    const TBoite& b = boite(r);
    const std::int32_t y0 = std::max(b.y0 - 1, 0), y1 = std::min(b.y1 + 1, hauteur_ - 1);
    const std::size_t parcours = debut_[y1 + 1] - debut_[y0];
    std::size_t runs = 0;
    u32 k = r;
    do {
        k = suivant_[k];
    } while (k != r && ++runs < parcours / 8);

    const std::size_t avant = v.size();
    marque(r, true);
    if (k != r) {
        for (std::int32_t y = y0; y <= y1; ++y) {
            for (u32 j = debut_[y]; j + 1 < debut_[y + 1]; ++j) {
                const u32 a = racine(j), c = racine(j + 1);
                if (a == r)
                    ajoute(c, v);
                else if (c == r)
                    ajoute(a, v);
            }
            if (y == y1)
                break;
            u32 a = debut_[y], c = debut_[y + 1];
            const u32 fin_a = debut_[y + 1], fin_c = debut_[y + 2];
            while (a < fin_a && c < fin_c) {
                const u32 ra = racine(a), rc = racine(c);
                if (ra == r)
                    ajoute(rc, v);
                else if (rc == r)
                    ajoute(ra, v);
                const std::int32_t xa = a + 1 < fin_a ? x0(a + 1) : largeur_;
                const std::int32_t xc = c + 1 < fin_c ? x0(c + 1) : largeur_;
                a += xa <= xc;
                c += xc <= xa;
            }
        }
    } else {
        std::int32_t y = b.y1;
        do {
            y = ligne_de(k, y);
            const std::int32_t g = x0(k), d = fin_de(k, y);
            // The runs beside k in its row have other colours.
            if (k > debut_[y])
                ajoute(racine(k - 1), v);
            if (k + 1 < debut_[y + 1])
                ajoute(racine(k + 1), v);
            if (y > 0)
                ajoute_chevauchants(r, y - 1, g, d, v);
            if (y + 1 < hauteur_)
                ajoute_chevauchants(r, y + 1, g, d, v);
            k = suivant_[k];
        } while (k != r);
    }
    marque(r, false);
    for (std::size_t i = avant; i < v.size(); ++i)
        marque(v[i], false);
}

void TRegions::note(TVoisins& l, u32 q)
{
    if (l.par_couleur.empty() && l.runs.size() < limites_.voisins_par_couleur) {
        l.runs.push_back(q);
        return;
    }
    if (l.par_couleur.empty()) {
        // Too many to walk at every fill: sorted by the colour they have.
        for (const u32 e : l.runs) {
            const u32 p = racine(e);
            l.par_couleur[couleur(p)].push_back(p);
        }
        l.runs.clear();
        l.runs.shrink_to_fit();
    }
    const u32 p = racine(q);
    l.par_couleur[couleur(p)].push_back(p);
}

TRegions::TVoisins& TRegions::voisins(u32 r)
{
    const auto [it, nouveau] = voisins_.try_emplace(r);
    TVoisins& l = it->second;
    if (!nouveau)
        return l;
    std::vector<u32>& v = temporaire_;
    v.clear();
    cherche_voisins(r, v);
    for (const u32 q : v)
        note(l, q);
    return l;
}

// Whether the regions r and q share an edge: their boxes first, then the
// runs of a small one, or the shorter of their lists, or the runs of the
// one of the smaller box. No marks are held.
bool TRegions::touche(u32 r, u32 q)
{
    const TBoite br = boite(r), bq = boite(q);
    if (bq.x0 > br.x1 + 1 || br.x0 > bq.x1 + 1 || bq.y0 > br.y1 + 1 || br.y0 > bq.y1 + 1)
        return false;
    constexpr std::size_t peu = 16;
    if (au_plus(q, peu))
        return touche_par_runs(q, r);
    if (au_plus(r, peu))
        return touche_par_runs(r, q);
    auto contient = [this](const TVoisins& l, u32 cherche) {
        for (const u32 e : l.runs)
            if (racine(e) == cherche)
                return true;
        for (const auto& [c, runs] : l.par_couleur)
            for (const u32 e : runs)
                if (racine(e) == cherche)
                    return true;
        return false;
    };
    const auto lr = voisins_.find(r), lq = voisins_.find(q);
    if (lq != voisins_.end() && (lr == voisins_.end() || taille(lq->second) <= taille(lr->second)))
        return contient(lq->second, r);
    if (lr != voisins_.end())
        return contient(lr->second, q);
    const auto aire = [](const TBoite& b) { return std::int64_t{b.x1 - b.x0 + 1} * (b.y1 - b.y0 + 1); };
    return aire(bq) <= aire(br) ? touche_par_runs(q, r) : touche_par_runs(r, q);
}

// Whether a run of region a has a run of region b beside it, above or
// below: a's runs in turn, up to the first that has.
bool TRegions::touche_par_runs(u32 a, u32 b)
{
    auto chevauche = [this, b](std::int32_t y, std::int32_t g, std::int32_t d) {
        for (u32 j = run_de(g, y); j < debut_[y + 1] && x0(j) < d; ++j)
            if (racine(j) == b)
                return true;
        return false;
    };
    u32 k = a;
    std::int32_t y = ligne_de(a, hauteur_ / 2);
    do {
        y = ligne_de(k, y);
        const std::int32_t g = x0(k), d = fin_de(k, y);
        if ((k > debut_[y] && racine(k - 1) == b) || (k + 1 < debut_[y + 1] && racine(k + 1) == b)
            || (y > 0 && chevauche(y - 1, g, d)) || (y + 1 < hauteur_ && chevauche(y + 1, g, d)))
            return true;
        k = suivant_[k];
    } while (k != a);
    return false;
}

std::size_t TRegions::taille(const TVoisins& l)
{
    std::size_t n = l.runs.size();
    for (const auto& [c, runs] : l.par_couleur)
        n += runs.size();
    return n;
}

bool TRegions::au_plus(u32 r, std::size_t runs) const
{
    u32 k = r;
    for (std::size_t i = 0; i < runs; ++i) {
        k = suivant_[k];
        if (k == r)
            return true;
    }
    return false;
}

// n joins r. What r knows of itself (its list, its box) takes in n's, found
// from n's runs where n knows nothing, unless n is the larger: r then
// forgets it, to find it again from the runs of both when it needs it.
void TRegions::fusionne(u32 r, u32 n)
{
    const auto ln = voisins_.find(n);
    const auto lr = voisins_.find(r);
    const auto bn = boites_.find(n);
    bool petite = true, sue = false;
    auto n_petite = [&](std::size_t devant) {
        if (!sue) {
            petite = au_plus(n, std::max<std::size_t>(devant, limites_.voisins_par_couleur));
            sue = true;
        }
        return petite;
    };
    if (lr != voisins_.end()) {
        TVoisins& l = lr->second;
        if (ln != voisins_.end()) {
            // The shorter list goes into the longer; each holds the other
            // region, and entries merged meanwhile, which later looks drop.
            if (taille(ln->second) > taille(l))
                std::swap(l, ln->second);
            TVoisins& autre = ln->second;
            for (const u32 e : autre.runs)
                note(l, e);
            for (const auto& [c, runs] : autre.par_couleur)
                for (const u32 e : runs)
                    note(l, e);
        } else if (n_petite(4 * taille(l))) {
            std::vector<u32>& v = temporaire_;
            v.clear();
            cherche_voisins(n, v);
            for (const u32 q : v)
                if (q != r)
                    note(l, q);
        } else {
            voisins_.erase(lr);
        }
    }
    if (ln != voisins_.end())
        voisins_.erase(ln);
    if (const auto br = boites_.find(r); br != boites_.end()) {
        if (bn != boites_.end() || n_petite(64)) {
            const TBoite b2 = boite(n);
            TBoite& b = boites_.find(r)->second;
            b = {std::min(b.x0, b2.x0), std::min(b.y0, b2.y0), std::max(b.x1, b2.x1), std::max(b.y1, b2.y1)};
        } else {
            boites_.erase(br);
        }
    }
    boites_.erase(n);
    lien_[n] = r;
    std::swap(suivant_[r], suivant_[n]);  // one cycle of both
    ++fusions_;
}

void TRegions::remplit(std::int32_t x, std::int32_t y, std::uint32_t v)
{
    const u32 r = racine(run_de(x, y));
    const u32 c = v & couleur24;
    lien_[r] = est_racine | c;
    sales_.push_back(r);
    std::vector<u32>& remplies = remplies_[c];
    const bool originale = peut_etre_originale(c);
    if (!originale && remplies.empty()) {
        // No region has ever had the colour: none joins.
        remplies.push_back(r);
        return;
    }

    // Where the neighbours of c's colour can be: among those of the
    // region's list that have it (its whole list while short, walked at
    // each fill), and among the regions filled with c since (those that
    // have it still and touch the region). A region that has none, filled
    // with a colour the picture did not have, looks at the few filled with
    // it first.
    TVoisins* liste = nullptr;
    if (const auto it = voisins_.find(r); it != voisins_.end())
        liste = &it->second;
    else if (originale || remplies.size() > limites_.remplies_avant_liste)
        liste = &voisins(r);
    a_joindre_.clear();
    if (!liste || !liste->par_couleur.empty()) {
        // Each once, still of c's colour, the region left out.
        std::size_t gardes = 0;
        marque(r, true);
        for (const u32 e : remplies) {
            const u32 q = racine(e);
            if (!marque(q) && couleur(q) == c) {
                marque(q, true);
                remplies[gardes++] = q;
            }
        }
        remplies.resize(gardes);
        marque(r, false);
        for (const u32 q : remplies)
            marque(q, false);
        for (const u32 q : remplies)
            if (touche(r, q))
                a_joindre_.push_back(q);
    }
    marque(r, true);
    for (const u32 q : a_joindre_)
        marque(q, true);
    if (liste && liste->par_couleur.empty()) {
        // The whole list, brought up to date on the way: roots only, each once.
        std::vector<u32>& l = liste->runs;
        std::size_t gardes = 0;
        for (const u32 e : l) {
            const u32 q = racine(e);
            if (marque(q))
                continue;
            marque(q, true);
            if (couleur(q) == c)
                a_joindre_.push_back(q);
            else
                l[gardes++] = q;
        }
        l.resize(gardes);
        for (const u32 q : l)
            marque(q, false);
    } else if (liste) {
        // Those noted with c's colour; those that have it now but were
        // noted with another have been filled since, and the regions filled
        // with c have been looked at. The others go where their colour is.
        const auto b = liste->par_couleur.find(c);
        if (b != liste->par_couleur.end()) {
            std::vector<u32>& ailleurs = temporaire_;
            ailleurs.clear();
            for (const u32 e : b->second) {
                const u32 q = racine(e);
                if (marque(q))
                    continue;
                marque(q, true);
                if (couleur(q) == c)
                    a_joindre_.push_back(q);
                else
                    ailleurs.push_back(q);
            }
            liste->par_couleur.erase(b);
            for (const u32 q : ailleurs) {
                marque(q, false);
                liste->par_couleur[couleur(q)].push_back(q);
            }
        }
    }
    marque(r, false);
    for (const u32 q : a_joindre_)
        marque(q, false);
    remplies.push_back(r);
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
        b.x0 = std::min(b.x0, x0(k));
        b.x1 = std::max(b.x1, fin_de(k, y) - 1);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
        k = suivant_[k];
    } while (k != r);
    return b;
}

void TRegions::ecrit(TBitmap& image)
{
    std::vector<u32>& racines = temporaire_;
    racines.clear();
    for (const u32 s : sales_) {
        const u32 r = racine(s);
        if (!marque(r)) {
            marque(r, true);
            racines.push_back(r);
        }
    }
    sales_.clear();
    // Region by region, through their cycles; once they have come to an
    // eighth of the picture's runs, all the runs in a row, which finds
    // them faster than following their cycles from row to row.
    std::size_t budget = runs_ / 8 + 64;
    std::size_t i = 0;
    for (; i < racines.size() && budget > 0; ++i) {
        const u32 r = racines[i];
        const u32 v = 0xFF000000u | couleur(r);
        u32 k = r;
        std::int32_t y = hauteur_ / 2;
        do {
            y = ligne_de(k, y);
            u32* ligne = image.ScanLine(y);
            std::fill(ligne + x0(k), ligne + fin_de(k, y), v);
            k = suivant_[k];
        } while (k != r && --budget > 0);
        if (k != r)
            break;
    }
    if (i < racines.size()) {
        for (std::int32_t y = 0; y < hauteur_; ++y) {
            u32* ligne = image.ScanLine(y);
            for (u32 j = debut_[y]; j < debut_[y + 1]; ++j) {
                const u32 r = racine(j);
                if (marque(r))
                    std::fill(ligne + x0(j), ligne + fin_de(j, y), 0xFF000000u | couleur(r));
            }
        }
    }
    for (const u32 r : racines)
        marque(r, false);
}

std::size_t TRegions::octets() const
{
    // Of the block, the pages the runs have written.
    const std::size_t t_x0 = x0_court_ ? sizeof(std::uint16_t) : sizeof(std::int32_t);
    std::size_t t = taille_de(debut_) + 2 * bloc_.pages_de(runs_ * sizeof(u32)) + bloc_.pages_de(runs_ * t_x0)
                  + taille_de(marques_) + taille_de(originales_) + taille_de(sales_) + taille_de(a_joindre_)
                  + taille_de(temporaire_);
    constexpr std::size_t noeud = sizeof(u32) + 2 * sizeof(void*);
    for (const auto& [r, l] : voisins_) {
        t += taille_de(l.runs) + sizeof(TVoisins) + noeud;
        for (const auto& [c, v] : l.par_couleur)
            t += taille_de(v) + sizeof(v) + noeud;
        t += l.par_couleur.bucket_count() * sizeof(void*);
    }
    for (const auto& [c, v] : remplies_)
        t += taille_de(v) + sizeof(v) + noeud;
    t += boites_.size() * (sizeof(TBoite) + noeud);
    return t + (voisins_.bucket_count() + remplies_.bucket_count() + boites_.bucket_count()) * sizeof(void*);
}
