// SPDX-License-Identifier: GPL-3.0-or-later
// Thin lines: pixel i of n = max(|dx|, |dy|) steps the major axis by i and
// takes the nearest minor coordinate, an exact half going to the smaller one.

#include "canvas/bitmap.h"
#include "canvas/primitives.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Steep lines put their pixels a row or more apart, so the walk would wait
// for memory at each one: the pixel that far ahead is fetched early. Its
// address is exact to within one minor step, which is all a prefetch needs.
constexpr i64 avance = 64;

// A position on the line: offset of the pixel from the first drawn one and
// the error term (the minor step is due when it goes negative).
struct TMarcheur {
    i64 off, s;
};

// The walk's recurrence is a chain of dependent steps per pixel; K
// walkers, each starting exactly on its own share of the pixels, keep the
// processor busy with independent chains.
template <bool constante, int K>
void parcours(std::uint32_t* base, TMarcheur (&m)[K], i64 par_marcheur, i64 pas_majeur, i64 pas_mineur, i64 deux_e,
              i64 deux_n, i64 devant, TRop rop)
{
    i64 off[K], s[K];
    for (int k = 0; k < K; ++k) {
        off[k] = m[k].off;
        s[k] = m[k].s;
    }
    // Masks rather than branches: the minor steps of a random slope are
    // unpredictable.
    for (i64 j = 0; j < par_marcheur; ++j)
        for (int k = 0; k < K; ++k) {
            if constexpr (K > 1)
                __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(base + off[k]) + devant * 4), 1);
            std::uint32_t& px = base[off[k]];
            px = constante ? rop.ou_x : rop(px);
            const i64 droit = s[k] - deux_e, retenue = droit >> 63;
            off[k] += pas_majeur + (pas_mineur & retenue);
            s[k] = droit + (deux_n & retenue);
        }
    for (int k = 0; k < K; ++k)
        m[k] = {off[k], s[k]};
}

// Short lines take each pixel's minor step as floor(t / 2n) with t =
// 2ie + c < 2^13, computed as (t * r) >> 20 with r = floor(2^20 / 2n) + 1:
// exact while t * 2n < 2^20, which n < 64 guarantees. The pixels then do
// not wait on each other as the error term of a walk makes them.
constexpr i64 courte_limite = 64;
constexpr int decalage_court = 20;

constexpr auto inverses_courts = [] {
    std::array<std::uint32_t, courte_limite> r{};
    for (i64 n = 1; n < courte_limite; ++n)
        r[n] = static_cast<std::uint32_t>((i64(1) << decalage_court) / (2 * n) + 1);
    return r;
}();

// Two pixels a turn, to halve the loop's own cost on lines this short.
template <bool constante>
void trace_courte(std::uint32_t* px, i64 n, i64 pas_majeur, i64 pas_mineur, std::uint64_t t, std::uint64_t pas_t,
                  TRop rop)
{
    auto pixel = [&](std::uint32_t* ligne, std::uint64_t tt) {
        std::uint32_t& d = ligne[static_cast<i64>(tt >> decalage_court) * pas_mineur];
        d = constante ? rop.ou_x : rop(d);
    };
    if (n & 1) {
        pixel(px, t);
        px += pas_majeur;
        t += pas_t;
    }
    for (n >>= 1; n > 0; --n) {
        pixel(px, t);
        pixel(px + pas_majeur, t + pas_t);
        px += 2 * pas_majeur;
        t += 2 * pas_t;
    }
}

// Any line, clipped: the ends' pixels found by exact division, the ones
// between walked. Kept out of line so that short lines skip its set-up.
[[gnu::noinline]] void trace_generale(TBitmap& bm, TRop rop, TPointL p, TPointL q)
{
    const i64 W = bm.Width(), H = bm.Height();
    const i64 dx = q.x - p.x, dy = q.y - p.y;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const i64 n = std::max(adx, ady);
    const bool dedans = p.x >= 0 && p.y >= 0 && p.x < W && p.y < H && q.x >= 0 && q.y >= 0 && q.x < W && q.y < H;
    if (n == 0 || W == 0 || H == 0 || rop.neutre())
        return;
    const bool x_majeur = adx >= ady;
    const i64 M0 = x_majeur ? p.x : p.y, sM = (x_majeur ? dx : dy) < 0 ? -1 : 1;
    const i64 m0 = x_majeur ? p.y : p.x, dm = x_majeur ? dy : dx;
    const i64 e = dm < 0 ? -dm : dm, sm = dm < 0 ? -1 : 1;
    const i64 taille_M = x_majeur ? W : H, taille_m = x_majeur ? H : W;

    // Minor coordinate of pixel i: m0 + ceil((2ie - n) / 2n) rising,
    // m0 - floor((2ie + n) / 2n) falling.
    const bool petit = n < (i64(1) << 30);  // then 2 i e fits in 64 bits
    auto mineur = [&](i64 i) -> i64 {
        if (petit) {
            if (dm >= 0)
                return m0 + static_cast<i64>(div_plafond(2 * i * e - n, 2 * n));
            return m0 - static_cast<i64>(div_plancher(2 * i * e + n, 2 * n));
        }
        if (dm >= 0)
            return m0 + static_cast<i64>(div_plafond(i128(2) * i * e - n, i128(2) * n));
        return m0 - static_cast<i64>(div_plancher(i128(2) * i * e + n, i128(2) * n));
    };

    i64 ia = 0, iz = n - 1;
    if (!dedans) {
        // Pixels whose major coordinate lies in the bitmap.
        if (sM > 0) {
            ia = std::max(ia, -M0);
            iz = std::min(iz, taille_M - 1 - M0);
        } else {
            ia = std::max(ia, M0 - (taille_M - 1));
            iz = std::min(iz, M0);
        }
        if (ia > iz)
            return;
        // The minor coordinate is monotonic in i: binary searches trim the rest.
        auto premier = [&](i64 lo, i64 hi, auto&& vrai) {  // first i in [lo, hi] where vrai, or hi + 1
            while (lo <= hi) {
                const i64 mid = lo + (hi - lo) / 2;
                if (vrai(mid))
                    hi = mid - 1;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const i64 m1 = x_majeur ? q.y : q.x;
        const bool mineur_dedans = std::min(m0, m1) >= 0 && std::max(m0, m1) < taille_m;
        if (mineur_dedans) {
            // Every pixel's minor coordinate lies between the ends' own.
        } else if (sm > 0) {
            ia = premier(ia, iz, [&](i64 i) { return mineur(i) >= 0; });
            iz = premier(ia, iz, [&](i64 i) { return mineur(i) > taille_m - 1; }) - 1;
        } else {
            ia = premier(ia, iz, [&](i64 i) { return mineur(i) <= taille_m - 1; });
            iz = premier(ia, iz, [&](i64 i) { return mineur(i) < 0; }) - 1;
        }
        if (ia > iz)
            return;
    }

    const i64 pas_majeur = x_majeur ? sM : sM * W;
    const i64 pas_mineur = x_majeur ? sm * W : sm;
    const i64 M = M0 + sM * ia, m = mineur(ia);
    std::uint32_t* base = bm.data() + ((x_majeur ? m : M) * W + (x_majeur ? M : m));
    // Walker state at pixel i, the error term being the same for both
    // directions once mirrored.
    auto marcheur = [&](i64 i) -> TMarcheur {
        const i128 deux_n = i128(2) * n;
        i64 s;
        if (petit) {
            const i64 dn = 2 * n;
            if (dm >= 0) {
                const i64 t = 2 * i * e - n;
                s = div_plafond(t, dn) * dn - t;
            } else {
                const i64 u = 2 * i * e + n;
                s = dn - 1 - (u - div_plancher(u, dn) * dn);
            }
        } else if (dm >= 0) {
            const i128 t = i128(2) * i * e - n;
            s = static_cast<i64>(div_plafond(t, deux_n) * deux_n - t);
        } else {
            const i128 u = i128(2) * i * e + n;
            s = static_cast<i64>(deux_n - 1 - (u - div_plancher(u, deux_n) * deux_n));
        }
        return {(i - ia) * pas_majeur + (mineur(i) - m) * (x_majeur ? W : 1), s};
    };
    const i64 compte = iz - ia + 1;
    const i64 devant = avance * pas_majeur + (avance * e + n / 2) / n * pas_mineur;
    constexpr int K = 2;
    i64 fait = 0;
    if (compte >= 32) {
        const i64 part = compte / K;
        TMarcheur ms[K];
        for (int k = 0; k < K; ++k)
            ms[k] = marcheur(ia + k * part);
        if (rop.constante())
            parcours<true, K>(base, ms, part, pas_majeur, pas_mineur, 2 * e, 2 * n, devant, rop);
        else
            parcours<false, K>(base, ms, part, pas_majeur, pas_mineur, 2 * e, 2 * n, devant, rop);
        fait = K * part;
    }
    TMarcheur reste[1] = {marcheur(ia + fait)};
    if (rop.constante())
        parcours<true, 1>(base, reste, compte - fait, pas_majeur, pas_mineur, 2 * e, 2 * n, devant, rop);
    else
        parcours<false, 1>(base, reste, compte - fait, pas_majeur, pas_mineur, 2 * e, 2 * n, devant, rop);
}

}  // namespace

void trace_ligne_fine(TBitmap& bm, TRop rop, TPointL p, TPointL q)
{
    using u64 = std::uint64_t;
    const i64 W = bm.Width(), H = bm.Height();
    const i64 dx = q.x - p.x, dy = q.y - p.y;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_majeur = adx >= ady;
    const i64 n = x_majeur ? adx : ady;
    if (n >= courte_limite || u64(p.x) >= u64(W) || u64(p.y) >= u64(H) || u64(q.x) >= u64(W) || u64(q.y) >= u64(H)) {
        trace_generale(bm, rop, p, q);
        return;
    }

    // The usual mouse move: minor coordinate floor((2ie + c) / 2n) times
    // the minor step, c being n - 1 rising (ceiling) and n falling (floor).
    if (n == 0 || rop.neutre())
        return;
    const i64 pas_x = dx < 0 ? -1 : 1, pas_y = dy < 0 ? -W : W;
    const i64 pas_majeur = x_majeur ? pas_x : pas_y, pas_mineur = x_majeur ? pas_y : pas_x;
    const i64 e = x_majeur ? ady : adx;
    const bool montant = (x_majeur ? dy : dx) >= 0;
    const u64 r = inverses_courts[n];
    const u64 t = u64(n - montant) * r, pas_t = u64(2 * e) * r;
    std::uint32_t* base = bm.data() + (p.y * W + p.x);
    if (rop.constante())
        trace_courte<true>(base, n, pas_majeur, pas_mineur, t, pas_t, rop);
    else
        trace_courte<false>(base, n, pas_majeur, pas_mineur, t, pas_t, rop);
}
