// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "canvas/types.h"

// The pen mode behind item `index` of ComboBox1, whose items follow their own
// order, not the enumeration's. No mode for an index outside 0-15.
std::optional<TPenMode> mode_du_combo(int index);
