// Thin lines: pixel i of n = max(|dx|, |dy|) steps the major axis by i and
// takes the nearest minor coordinate, an exact half going to the smaller one.

#include "canvas/bitmap.h"
#include "canvas/primitives.h"

#include <algorithm>

namespace {

template <bool constante>
void parcours(std::uint32_t* base, i64 compte, i64 pas_majeur, i64 pas_mineur, i64 s, i64 deux_e, i64 deux_n,
              TRop rop)
{
    // Branch-free walk: the minor step is taken when the error goes negative.
    i64 off = 0;
    for (i64 k = 0; k < compte; ++k) {
        std::uint32_t& px = base[off];
        px = constante ? rop.ou_x : rop(px);
        s -= deux_e;
        const i64 retenue = s >> 63;
        off += pas_majeur + (pas_mineur & retenue);
        s += deux_n & retenue;
    }
}

}  // namespace

void trace_ligne_fine(TBitmap& bm, TRop rop, TPointL p, TPointL q)
{
    const i64 W = bm.Width(), H = bm.Height();
    const i64 dx = q.x - p.x, dy = q.y - p.y;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const i64 n = std::max(adx, ady);
    if (n == 0 || W == 0 || H == 0 || rop.neutre())
        return;
    const bool x_majeur = adx >= ady;
    const i64 M0 = x_majeur ? p.x : p.y, sM = (x_majeur ? dx : dy) < 0 ? -1 : 1;
    const i64 m0 = x_majeur ? p.y : p.x, dm = x_majeur ? dy : dx;
    const i64 e = dm < 0 ? -dm : dm, sm = dm < 0 ? -1 : 1;
    const i64 taille_M = x_majeur ? W : H, taille_m = x_majeur ? H : W;

    // Minor coordinate of pixel i: m0 + ceil((2ie - n) / 2n) rising,
    // m0 - floor((2ie + n) / 2n) falling.
    auto mineur = [&](i64 i) -> i64 {
        if (dm >= 0)
            return m0 + static_cast<i64>(div_plafond(i128(2) * i * e - n, i128(2) * n));
        return m0 - static_cast<i64>(div_plancher(i128(2) * i * e + n, i128(2) * n));
    };

    // Pixels whose major coordinate lies in the bitmap.
    i64 ia = 0, iz = n - 1;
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
    if (sm > 0) {
        ia = premier(ia, iz, [&](i64 i) { return mineur(i) >= 0; });
        iz = premier(ia, iz, [&](i64 i) { return mineur(i) > taille_m - 1; }) - 1;
    } else {
        ia = premier(ia, iz, [&](i64 i) { return mineur(i) <= taille_m - 1; });
        iz = premier(ia, iz, [&](i64 i) { return mineur(i) < 0; }) - 1;
    }
    if (ia > iz)
        return;

    // Error term of pixel ia, the same for both directions once mirrored.
    const i128 deux_n = i128(2) * n;
    i64 s;
    if (dm >= 0) {
        const i128 t = i128(2) * ia * e - n;
        s = static_cast<i64>(div_plafond(t, deux_n) * deux_n - t);
    } else {
        const i128 u = i128(2) * ia * e + n;
        s = static_cast<i64>(deux_n - 1 - (u - div_plancher(u, deux_n) * deux_n));
    }
    const i64 M = M0 + sM * ia, m = mineur(ia);
    const i64 x = x_majeur ? M : m, y = x_majeur ? m : M;
    std::uint32_t* base = bm.data() + (y * W + x);
    const i64 pas_majeur = x_majeur ? sM : sM * W;
    const i64 pas_mineur = x_majeur ? sm * W : sm;
    const i64 compte = iz - ia + 1;
    if (rop.constante())
        parcours<true>(base, compte, pas_majeur, pas_mineur, s, 2 * e, 2 * n, rop);
    else
        parcours<false>(base, compte, pas_majeur, pas_mineur, s, 2 * e, 2 * n, rop);
}
