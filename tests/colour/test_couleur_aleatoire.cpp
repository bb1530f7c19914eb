#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "canvas/aleatoire.h"
#include "colour/couleur_aleatoire.h"

namespace {

constexpr int tirages = 20000;

struct TEtendue {
    std::array<int, 3> mini{255, 255, 255};  // red, green, blue
    std::array<int, 3> maxi{0, 0, 0};
};

TEtendue etendue(TCoulType type, TColor origine, std::uint32_t graine)
{
    TAleatoire g(graine);
    TEtendue e;
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(type, origine, g);
        EXPECT_EQ(c & 0xFF000000u, 0u);
        const int canaux[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        for (int k = 0; k < 3; ++k) {
            e.mini[k] = std::min(e.mini[k], canaux[k]);
            e.maxi[k] = std::max(e.maxi[k], canaux[k]);
        }
    }
    return e;
}

}

// Over many draws every channel covers exactly its range, ends included.
TEST(CouleurAleatoire, EtenduesParType)
{
    struct TCas {
        const char* nom;
        TCoulType type;
        TColor origine;
        std::array<int, 3> maxi;
    };
    const TCas cas[] = {
        {"normale", ctNormale, clBlack, {254, 254, 254}},
        {"vive", ctVive, clBlack, {254, 254, 254}},
        {"gris", ctGris, clBlack, {254, 254, 254}},
        {"degrade rouge", ctDegrade, clRed, {254, 0, 0}},
        {"degrade noir", ctDegrade, clBlack, {0, 0, 0}},
        {"degrade blanc", ctDegrade, clWhite, {254, 254, 254}},
        {"degrade quelconque", ctDegrade, RGB(10, 200, 1), {9, 199, 0}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEtendue e = etendue(c.type, c.origine, 12345);
        EXPECT_EQ(e.mini, (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(e.maxi, c.maxi);
    }
}

TEST(CouleurAleatoire, GrisSansTeinte)
{
    TAleatoire g(7);
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(ctGris, clRed, g);
        ASSERT_EQ(GetRValue(c), GetGValue(c));
        ASSERT_EQ(GetGValue(c), GetBValue(c));
    }
}

// A vivid colour has a strong and a weak channel, and all six families occur.
TEST(CouleurAleatoire, ViveToujoursContrastee)
{
    TAleatoire g(99);
    std::set<int> familles;
    for (int i = 0; i < tirages; ++i) {
        TColor c = couleur_aleatoire(ctVive, clBlack, g);
        const int canaux[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        ASSERT_GE(*std::max_element(canaux, canaux + 3), 128);
        ASSERT_LE(*std::min_element(canaux, canaux + 3), 127);
        familles.insert((canaux[0] >= 128) | (canaux[1] >= 128) << 1 | (canaux[2] >= 128) << 2);
    }
    // red, green, blue, yellow (r+g), cyan (g+b), magenta (r+b)
    EXPECT_EQ(familles, (std::set<int>{1, 2, 4, 3, 6, 5}));
}

// The channels are drawn in a fixed order from the one generator: a twin
// generator replays the same draws.
TEST(CouleurAleatoire, OrdreDesTirages)
{
    for (std::uint32_t graine : {1u, 2u, 3u, 4000000000u}) {
        SCOPED_TRACE(graine);
        TAleatoire g(graine), jumeau(graine);

        int b = jumeau.Random(255), v = jumeau.Random(255), r = jumeau.Random(255);
        EXPECT_EQ(couleur_aleatoire(ctNormale, clBlack, g), RGB(r, v, b));

        const TColor origine = RGB(200, 100, 50);
        r = jumeau.Random(200), v = jumeau.Random(100), b = jumeau.Random(50);
        EXPECT_EQ(couleur_aleatoire(ctDegrade, origine, g), RGB(r, v, b));

        int gris = jumeau.Random(255);
        EXPECT_EQ(couleur_aleatoire(ctGris, clBlack, g), RGB(gris, gris, gris));
        EXPECT_EQ(g.graine(), jumeau.graine());
    }
}

// For each pattern, which channel is drawn first, second and third, and
// whether it is strong (128 + Random(127)) or weak (Random(128)).
TEST(CouleurAleatoire, OrdreDesTiragesVifs)
{
    enum { R, V, B };
    struct TMotif {
        int canal[3];
        bool fort[3];
    };
    const TMotif motifs[6] = {
        {{R, B, V}, {true, false, false}},
        {{V, B, R}, {true, false, false}},
        {{B, V, R}, {true, false, false}},
        {{V, R, B}, {true, true, false}},
        {{B, V, R}, {true, true, false}},
        {{B, R, V}, {true, true, false}},
    };
    std::set<int> vus;
    for (std::uint32_t graine = 1; vus.size() < 6 && graine < 1000; ++graine) {
        TAleatoire g(graine), jumeau(graine);
        const int p = jumeau.Random(6);
        int canaux[3] = {};
        for (int k = 0; k < 3; ++k) {
            const TMotif& m = motifs[p];
            canaux[m.canal[k]] = m.fort[k] ? 128 + jumeau.Random(127) : jumeau.Random(128);
        }
        ASSERT_EQ(couleur_aleatoire(ctVive, clBlack, g), RGB(canaux[R], canaux[V], canaux[B])) << "motif " << p;
        vus.insert(p);
    }
    EXPECT_EQ(vus.size(), 6u);
}
