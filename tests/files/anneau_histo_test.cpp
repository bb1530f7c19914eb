// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/anneau_histo.h"

namespace {

// The ring as the window drives it, without files.
struct TAnneau {
    int num = -1;
    int max = -1;
    void pousse() { num = slot_pousse(num); max = max_pousse(max); }
    void recule() { num = slot_precedent(num, max); }
    void avance() { num = slot_suivant(num, max); }
};

}

TEST(AnneauHisto, OnzePoussees)
{
    TAnneau a;
    for (int i = 0; i < 10; ++i) {
        a.pousse();
        EXPECT_EQ(a.num, i);
        EXPECT_EQ(a.max, i);
    }
    a.pousse();  // the eleventh overwrites slot 0
    EXPECT_EQ(a.num, 0);
    EXPECT_EQ(a.max, 9);
    a.recule();
    EXPECT_EQ(a.num, 9);  // the tenth push
}

TEST(AnneauHisto, PousseeApresDeuxRetours)
{
    TAnneau a;
    a.pousse(), a.pousse(), a.pousse();
    a.recule(), a.recule();
    EXPECT_EQ(a.num, 0);
    a.pousse();
    EXPECT_EQ(a.num, 1);
    EXPECT_EQ(a.max, 3);  // grows although slot 3 was never written
    const int suite[] = {2, 3, 0, 1};
    for (int attendu : suite) {
        a.avance();
        EXPECT_EQ(a.num, attendu);
    }
}

TEST(AnneauHisto, CirculaireDansLesDeuxSens)
{
    EXPECT_EQ(slot_precedent(0, 4), 4);
    EXPECT_EQ(slot_precedent(3, 4), 2);
    EXPECT_EQ(slot_suivant(4, 4), 0);
    EXPECT_EQ(slot_suivant(9, 9), 0);
    EXPECT_EQ(slot_pousse(9), 0);
}

TEST(AnneauHisto, JusteApresLeDemarrage)
{
    TAnneau retour;
    retour.recule();  // -2 is below 0 and becomes max, still -1
    EXPECT_EQ(retour.num, -1);
    EXPECT_EQ(chemin_histo("/p/", retour.num), "/p//~99.bmp");

    TAnneau avance;
    avance.avance();
    EXPECT_EQ(avance.num, 0);
    EXPECT_EQ(avance.max, -1);
    retour.pousse();
    EXPECT_EQ(retour.num, 0);
    EXPECT_EQ(retour.max, 0);
}

TEST(AnneauHisto, NomsEtTextes)
{
    EXPECT_EQ(chemin_histo("/opt/trazel/", 0), "/opt/trazel//~100.bmp");
    EXPECT_EQ(chemin_histo("/opt/trazel/", 9), "/opt/trazel//~109.bmp");
    EXPECT_EQ(texte_histo(-1, -1), "-1/-1");
    EXPECT_EQ(texte_histo(3, 9), "3/9");
}
