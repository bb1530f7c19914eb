// SPDX-License-Identifier: GPL-3.0-or-later
// The number fields' texts cleaned and converted, over UTF-8 bytes.
#include "stroke/nombre.h"

#include <limits>

namespace {

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

bool garde(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*' || c == '/' || c == 'E';
}

}  // namespace

std::int32_t StrToInt(std::string_view texte)
{
    auto erreur = [&] {
        std::string montre;
        montre.reserve(texte.size());
        // The message travels as a C string: a NUL is shown as its symbol
        // instead of ending it.
        for (char c : texte)
            c == '\0' ? montre.append("\u2400") : montre.append(1, c);
        return EConvertError(std::move(montre));
    };
    std::size_t i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == texte.size())
        throw erreur();
    // Accumulated as a negative number so that the most negative value fits.
    std::int64_t v = 0;
    for (; i < texte.size(); ++i) {
        char c = texte[i];
        if (c < '0' || c > '9')
            throw erreur();
        v = v * 10 - (c - '0');
        if (v < std::numeric_limits<std::int32_t>::min())
            throw erreur();
    }
    if (!negatif) {
        v = -v;
        if (v > std::numeric_limits<std::int32_t>::max())
            throw erreur();
    }
    return static_cast<std::int32_t>(v);
}

std::string nettoie_nombre(std::string_view texte, char32_t separateur_decimal)
{
    const std::string sep = utf8(separateur_decimal);
    std::string s(texte);

    // At most one character becomes the separator; later dots and commas stay.
    if (auto p = s.find('.'); p != std::string::npos && separateur_decimal != U'.')
        s.replace(p, 1, sep);
    else if (auto q = s.find(','); q != std::string::npos && separateur_decimal != U',')
        s.replace(q, 1, sep);

    // Only the space character counts here, not tabs or other blanks.
    std::size_t debut = s.find_first_not_of(' ');
    if (debut == std::string::npos)
        return {};
    std::size_t fin = s.find_last_not_of(' ');
    std::string_view t(s.data() + debut, fin - debut + 1);

    // Non-kept bytes are dropped one by one; UTF-8 is self-synchronising, so
    // a multi-byte separator only matches where it truly begins.
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        if (t.compare(i, sep.size(), sep) == 0) {
            r += sep;
            i += sep.size();
        } else {
            if (garde(t[i]))
                r += t[i];
            ++i;
        }
    }
    return r;
}

std::int32_t lire_entier(std::string_view texte, char32_t separateur_decimal)
{
    return StrToInt(nettoie_nombre(texte, separateur_decimal));
}

std::int32_t nb_petales(std::string_view texte, char32_t separateur_decimal)
{
    std::string propre = nettoie_nombre(texte, separateur_decimal);
    if (propre.empty())
        return 1;
    std::int32_t n = StrToInt(propre);
    return n == 0 ? 1 : n;
}
