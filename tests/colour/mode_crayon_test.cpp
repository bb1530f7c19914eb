// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "colour/mode_crayon.h"

TEST(ModeCrayon, SuitLesItemsDuCombo)
{
    // Item order of the combo box, which is not the enumeration's order.
    const TPenMode attendus[16] = {
        pmCopy, pmMerge, pmMask, pmMergeNotPen, pmXor, pmBlack, pmWhite, pmNop,
        pmNot, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMaskNotPen, pmNotMerge, pmNotMask, pmNotXor,
    };
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(mode_du_combo(i).has_value());
        EXPECT_EQ(*mode_du_combo(i), attendus[i]);
    }
    EXPECT_EQ(*mode_du_combo(10), 6);
}

TEST(ModeCrayon, AucunModeHorsDesItems)
{
    for (int i : {-1, 16, 1000})
        EXPECT_FALSE(mode_du_combo(i).has_value()) << i;
}
