// SPDX-License-Identifier: GPL-3.0-or-later
// ComboBox1's sixteen items in their order on screen, each with its pen mode.
#include "colour/mode_crayon.h"

std::optional<TPenMode> mode_du_combo(int index)
{
    static constexpr TPenMode modes[16] = {
        pmCopy, pmMerge, pmMask, pmMergeNotPen, pmXor, pmBlack, pmWhite, pmNop,
        pmNot, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMaskNotPen, pmNotMerge, pmNotMask, pmNotXor,
    };
    if (index < 0 || index >= 16)
        return std::nullopt;
    return modes[index];
}
