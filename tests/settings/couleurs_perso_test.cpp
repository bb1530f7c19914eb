// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/couleurs_perso.h"

#include <gtest/gtest.h>

namespace {

TEST(CouleursPerso, SeizeEntreesDansLOrdre)
{
    const auto entrees = entrees_couleurs_perso(RGB(255, 128, 64));
    // Each slot's channels as the user sees them in the dialog.
    const int rvb[16][3] = {
        {255, 128, 64}, {231, 254, 218}, {255, 250, 217}, {179, 224, 255},
        {253, 234, 225}, {236, 225, 253}, {251, 225, 253}, {255, 245, 221},
        {255, 128, 64}, {255, 240, 138}, {100, 193, 255}, {106, 196, 255},
        {250, 198, 173}, {220, 200, 251}, {183, 251, 249}, {245, 216, 176},
    };
    for (int i = 0; i < 16; ++i) {
        const std::string nom = std::string("Color") + static_cast<char>('A' + i) + "=";
        SCOPED_TRACE(nom);
        ASSERT_EQ(entrees[i].substr(0, nom.size()), nom);
        const std::string hexa = entrees[i].substr(nom.size());
        ASSERT_EQ(hexa.size(), 6u);
        EXPECT_EQ(hexa.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        const auto c = static_cast<TColor>(std::stoul(hexa, nullptr, 16));
        EXPECT_EQ(GetRValue(c), rvb[i][0]);
        EXPECT_EQ(GetGValue(c), rvb[i][1]);
        EXPECT_EQ(GetBValue(c), rvb[i][2]);
    }
    EXPECT_EQ(entrees[0], "ColorA=4080FF");
    EXPECT_EQ(entrees[1], "ColorB=DAFEE7");
}

TEST(CouleursPerso, PremiereEntreeSuitLePanneau)
{
    EXPECT_EQ(entrees_couleurs_perso(RGB(1, 2, 3))[0], "ColorA=030201");
    EXPECT_EQ(entrees_couleurs_perso(clBlack)[0], "ColorA=000000");
    EXPECT_EQ(entrees_couleurs_perso(RGB(1, 2, 3))[8], "ColorI=4080FF");
}

} // namespace
