// SPDX-License-Identifier: GPL-3.0-or-later
// The copies' colours worked out in exact integer arithmetic.
#include "stroke/couleurs_copies.h"

#include <algorithm>

namespace {

// Counts of copies up to 2^40 keep every product within 64 bits; beyond, the
// same arithmetic runs on 128 bits.
__extension__ typedef __int128 entier_large;
constexpr std::int64_t limite_64_bits = std::int64_t{1} << 40;

// num / den to the nearest integer, halves to even; num >= 0, den > 0.
template <class E>
E quotient_arrondi(E num, E den)
{
    E q = num / den;
    const E reste = num % den;
    if (2 * reste > den || (2 * reste == den && q % 2 != 0))
        ++q;
    return q;
}

template <class E>
TColor fondu(TColor c, E k, E n)
{
    const E part = n - k;
    auto canal = [&](int v) { return static_cast<int>(quotient_arrondi<E>(v * part, n)); };
    return RGB(canal(GetRValue(c)), canal(GetGValue(c)), canal(GetBValue(c)));
}

// The hue is worked out in sixths of the wheel as a fraction over the spread
// between the highest and the lowest channel; the turn k/n brings the common
// denominator spread * n, over which the turned hue is exact. The highest and
// lowest channels stay what they were; only the middle one is rounded.
template <class E>
TColor arc_en_ciel(TColor c, E k, E n)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int haut = std::max({r, g, b});
    int bas = std::min({r, g, b});
    if (haut == 0)
        return c;
    E ecart = haut - bas;
    E teinte = 0;  // sixths of the wheel, times ecart
    if (ecart == 0) {
        // A grey: hue 0 at full saturation.
        bas = 0;
        ecart = haut;
    } else if (r == haut && b == bas) {
        teinte = g - bas;  // red to yellow
    } else if (g == haut && b == bas) {
        teinte = ecart + (haut - r);  // yellow to green
    } else if (g == haut && r == bas) {
        teinte = 2 * ecart + (b - bas);  // green to cyan
    } else if (b == haut && r == bas) {
        teinte = 3 * ecart + (haut - g);  // cyan to blue
    } else if (b == haut && g == bas) {
        teinte = 4 * ecart + (r - bas);  // blue to magenta
    } else {
        teinte = 5 * ecart + (haut - b);  // magenta to red
    }

    const E den = ecart * n;
    const E t = (teinte * n + 6 * k * ecart) % (6 * den);
    // The middle channel is bas + ecart * (t mod den) / den, that is
    // bas + (t mod den) / n, rising through the sector or falling.
    const E avance = t % den;
    const int monte = static_cast<int>(quotient_arrondi<E>(bas * n + avance, n));
    const int descend = static_cast<int>(quotient_arrondi<E>(haut * n - avance, n));
    switch (static_cast<int>(t / den)) {
    case 0: return RGB(haut, monte, bas);
    case 1: return RGB(descend, haut, bas);
    case 2: return RGB(bas, haut, monte);
    case 3: return RGB(bas, descend, haut);
    case 4: return RGB(monte, bas, haut);
    default: return RGB(haut, bas, descend);
    }
}

template <class E>
TColor couleur(TColor c, E k, E n, TCouleursCopies etat)
{
    return etat == ccFondu ? fondu<E>(c, k, n) : arc_en_ciel<E>(c, k, n);
}

}  // namespace

TCouleursCopies couleurs_suivantes(TCouleursCopies etat)
{
    switch (etat) {
    case ccUnies: return ccArcEnCiel;
    case ccArcEnCiel: return ccFondu;
    default: return ccUnies;
    }
}

TColor couleur_copie(TColor c, std::int64_t k, std::int64_t n, TCouleursCopies etat)
{
    if (n <= 0 || (etat != ccArcEnCiel && etat != ccFondu))
        return c;
    k %= n;
    if (k < 0)
        k += n;
    c &= 0xFFFFFFu;
    if (n <= limite_64_bits)
        return couleur<std::int64_t>(c, k, n, etat);
    return couleur<entier_large>(c, k, n, etat);
}
