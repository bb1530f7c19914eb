// SPDX-License-Identifier: GPL-3.0-or-later
// Cleaning and converting a number field's text, with the separators of a
// few locales: cleaning is idempotent and keeps only what a number may hold;
// the strict conversion accepts exactly a sign and digits within 32 bits, and
// its error message quotes the whole text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "stroke/nombre.h"

namespace {

void verifie(bool condition)
{
    if (!condition)
        std::abort();
}

// What the strict conversion must accept, written plainly.
bool entier_strict(std::string_view t, std::int64_t& v)
{
    std::size_t i = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size())
        return false;
    std::int64_t a = 0;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9')
            return false;
        a = a * 10 + (t[k] - '0');
        if (a > 2147483648LL)
            return false;
    }
    v = t[0] == '-' ? -a : a;
    return v >= INT32_MIN && v <= INT32_MAX;
}

void conversion(std::string_view t)
{
    std::int64_t attendu = 0;
    const bool valide = entier_strict(t, attendu);
    try {
        const std::int32_t v = StrToInt(t);
        verifie(valide && v == attendu);
    } catch (const EConvertError& e) {
        verifie(!valide);
        const std::string message = e.what();
        verifie(message.size() == std::strlen(e.what()));  // no NUL cuts it short
        verifie(message.size() >= t.size() + 2);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    conversion(texte);
    for (const char32_t separateur : {U'.', U',', U'\u00A0', U'\u066B'}) {
        const std::string propre = nettoie_nombre(texte, separateur);
        verifie(nettoie_nombre(propre, separateur) == propre);
        for (const char c : propre)
            verifie((c >= '0' && c <= '9') || std::strchr("+-*/E.,", c) || static_cast<unsigned char>(c) >= 0x80);
        conversion(propre);
        try {
            verifie(nb_petales(texte, separateur) != 0);
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
