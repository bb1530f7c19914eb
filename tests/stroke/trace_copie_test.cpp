#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stroke/trace_copie.h"

namespace {

TEST(Clones, DecalagesPourUnASix)
{
    const std::int32_t W = 1200;
    const std::vector<std::int32_t> attendu[] = {
        {0},
        {0},
        {-600, 0, 600},
        {-300, 0, 300},
        {-600, -300, 0, 300, 600},
        {-400, -200, 0, 200, 400},
        {-600, -400, -200, 0, 200, 400, 600},
    };
    for (std::int32_t n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(decalages_clones(n, W), attendu[n]);
    }
    EXPECT_EQ(decalages_clones(3, 1366), (std::vector<std::int32_t>{-341, 0, 341}));
    EXPECT_TRUE(decalages_clones(-1, W).empty());
}

TEST(Ombre, FacteursPourDouze)
{
    const double ombre1[] = {1.0, 0.8403, 0.6944, 0.5625, 0.4444, 0.3403, 0.25, 0.1736, 0.1111, 0.0625, 0.0278, 0.0069};
    const double ombre2[] = {0.0016, 0.2602, 0.5011, 0.7080, 0.8666, 0.9662, 1.0, 0.9658, 0.8658, 0.7068, 0.4998, 0.2587};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(facteur_ombre(i, 12, true, false), ombre1[i], 5e-5);
        EXPECT_NEAR(facteur_ombre(i, 12, false, true), ombre2[i], 5e-5);
    }
    // With both boxes the squaring comes first.
    EXPECT_DOUBLE_EQ(facteur_ombre(3, 12, true, true), std::fabs(std::sin(3.14 * 0.5625)));
}

}  // namespace
