// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number fields' texts: their cleaning and the strict integer
// conversion whose failure the error box reports.
#include <cstdint>
#include <string>
#include <string_view>

#include "canvas/message.h"

// What a strict integer conversion throws; the message is the one the user
// sees in the error box, e.g. "'abc' n'est pas une valeur entière correcte",
// the text that failed as its argument.
class EConvertError : public EMessage {
public:
    explicit EConvertError(std::string texte)
        : EMessage({"nombre", TEXTE_FR("nombre", "'%1' n'est pas une valeur entière correcte"), {std::move(texte)}})
    {
    }
};

// Strict conversion: an optional sign followed by decimal digits, within the
// 32-bit range. Anything else, the empty text included, throws EConvertError.
std::int32_t StrToInt(std::string_view texte);

// Cleans a number field's text (UTF-8): the first "." (or else the first ",")
// becomes the decimal separator, outer spaces go, and only digits, + - * / E
// and the decimal separator are kept.
std::string nettoie_nombre(std::string_view texte, char32_t separateur_decimal);

// A number field read the usual way: cleaned, then converted strictly.
std::int32_t lire_entier(std::string_view texte, char32_t separateur_decimal);

// The petal count from the petal field's text: an empty cleaned text and 0
// both give 1, so the count is never 0.
std::int32_t nb_petales(std::string_view texte, char32_t separateur_decimal);
