// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the tool panel's number fields, for every TForm1 file that draws
// (defined in form1_trace.cpp).
#include <cstdint>

class TEdit;

// The user's locale's decimal separator, as the number fields are read with it.
char32_t separateur_decimal();

// A number field of the tool panel read through nettoie_nombre and the strict
// conversion; throws EConvertError with the error box's text.
std::int32_t lire_champ(const TEdit* champ);
