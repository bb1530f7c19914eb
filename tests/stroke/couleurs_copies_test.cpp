// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>

#include "stroke/couleurs_copies.h"
#include "stroke/symetrie.h"

namespace {

struct TCas {
    const char* nom;
    TColor couleur;
    std::int64_t k, n;
    TCouleursCopies etat;
    TColor attendu;
};

// Expected values worked out by hand: HSV with the hue turned by k/n of the
// wheel, or (n - k)/n of each channel, rounded halves to even.
TEST(CouleurCopie, Table)
{
    const TCas cas[] = {
        // Off: the colour itself.
        {"unies", RGB(12, 200, 77), 3, 6, ccUnies, RGB(12, 200, 77)},
        // Pure red round the wheel in six steps.
        {"rouge 0/6", RGB(255, 0, 0), 0, 6, ccArcEnCiel, RGB(255, 0, 0)},
        {"rouge 1/6", RGB(255, 0, 0), 1, 6, ccArcEnCiel, RGB(255, 255, 0)},
        {"rouge 2/6", RGB(255, 0, 0), 2, 6, ccArcEnCiel, RGB(0, 255, 0)},
        {"rouge 3/6", RGB(255, 0, 0), 3, 6, ccArcEnCiel, RGB(0, 255, 255)},
        {"rouge 4/6", RGB(255, 0, 0), 4, 6, ccArcEnCiel, RGB(0, 0, 255)},
        {"rouge 5/6", RGB(255, 0, 0), 5, 6, ccArcEnCiel, RGB(255, 0, 255)},
        // Greys take hue k/n at full saturation and keep their value.
        {"gris 0/4", RGB(128, 128, 128), 0, 4, ccArcEnCiel, RGB(128, 0, 0)},
        {"gris 1/4", RGB(128, 128, 128), 1, 4, ccArcEnCiel, RGB(64, 128, 0)},
        {"gris 2/4", RGB(128, 128, 128), 2, 4, ccArcEnCiel, RGB(0, 128, 128)},
        {"gris 3/4", RGB(128, 128, 128), 3, 4, ccArcEnCiel, RGB(64, 0, 128)},
        {"blanc 1/3", RGB(255, 255, 255), 1, 3, ccArcEnCiel, RGB(0, 255, 0)},
        {"noir", RGB(0, 0, 0), 2, 5, ccArcEnCiel, RGB(0, 0, 0)},
        // Saturation and value kept: the lowest and highest channels stay.
        {"orange 2/3", RGB(200, 100, 50), 2, 3, ccArcEnCiel, RGB(100, 50, 200)},
        // Past 360 degrees: 350 + 30 is 20.
        {"rose 1/12", RGB(240, 0, 40), 1, 12, ccArcEnCiel, RGB(240, 80, 0)},
        // Magenta (300) + 90 is 30: the middle channel 127.5 goes to 128.
        {"magenta 1/4", RGB(255, 0, 255), 1, 4, ccArcEnCiel, RGB(255, 128, 0)},
        // Fade: copy k takes (n - k)/n of the colour.
        {"fondu n 1", RGB(17, 200, 255), 0, 1, ccFondu, RGB(17, 200, 255)},
        {"fondu 0/480", RGB(255, 128, 200), 0, 480, ccFondu, RGB(255, 128, 200)},
        {"fondu 1/480", RGB(255, 128, 200), 1, 480, ccFondu, RGB(254, 128, 200)},
        {"fondu 240/480", RGB(255, 128, 200), 240, 480, ccFondu, RGB(128, 64, 100)},
        {"fondu 479/480", RGB(255, 128, 200), 479, 480, ccFondu, RGB(1, 0, 0)},
        {"fondu moities", RGB(3, 5, 7), 3, 6, ccFondu, RGB(2, 2, 4)},
        // k beyond the copies wraps round; no copies leaves the colour.
        {"k modulo n", RGB(255, 0, 0), 7, 6, ccArcEnCiel, RGB(255, 255, 0)},
        {"n nul", RGB(255, 0, 0), 0, 0, ccFondu, RGB(255, 0, 0)},
        // A count far beyond 32 bits keeps exact fractions.
        {"n immense", RGB(255, 0, 0), std::int64_t{1} << 61, std::int64_t{1} << 62, ccArcEnCiel, RGB(0, 255, 255)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(couleur_copie(c.couleur, c.k, c.n, c.etat), c.attendu);
    }
}

TEST(CouleurCopie, CycleDesEtats)
{
    EXPECT_EQ(couleurs_suivantes(ccUnies), ccArcEnCiel);
    EXPECT_EQ(couleurs_suivantes(ccArcEnCiel), ccFondu);
    EXPECT_EQ(couleurs_suivantes(ccFondu), ccUnies);
}

// A mirror image counts as its petal; every other copy counts on its own.
TEST(RangCopie, MiroirsAuRangDeLeurPetale)
{
    struct TRang {
        std::int32_t symetrie;
        bool losanges;
        std::size_t i, nombre;
        std::int64_t k, n;
    } const cas[] = {
        {symRosace, false, 5, 24, 5, 24},      {symVitrail, false, 0, 48, 0, 24},
        {symVitrail, false, 7, 48, 3, 24},     {symRosace, true, 6, 12, 3, 6},
        {symMiroirVertical, true, 1, 2, 1, 2}, {symQuatreQuarts, false, 3, 4, 3, 4},
        {symUnique, true, 0, 1, 0, 1},
    };
    for (const TRang& c : cas) {
        SCOPED_TRACE(testing::Message() << c.symetrie << " " << c.losanges << " " << c.i);
        TReglagesSymetrie r;
        r.symetrie = c.symetrie;
        r.losanges = c.losanges;
        const TRangCopie rang = rang_copie(c.i, c.nombre, r);
        EXPECT_EQ(rang.k, c.k);
        EXPECT_EQ(rang.n, c.n);
    }
}

}  // namespace
