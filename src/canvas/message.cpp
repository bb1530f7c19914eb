// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/message.h"

std::string TMessage::texte() const { return remplit_modele(modele, arguments); }

std::string remplit_modele(std::string_view modele, const std::vector<std::string>& arguments)
{
    std::string r;
    r.reserve(modele.size());
    for (std::size_t i = 0; i < modele.size(); ++i) {
        const char c = modele[i];
        if (c == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(modele[i + 1] - '1');
            if (n < arguments.size()) {
                r += arguments[n];
                ++i;
                continue;
            }
        }
        r += c;
    }
    return r;
}
