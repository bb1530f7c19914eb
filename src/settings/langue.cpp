// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's language chosen from the environment as gettext programs
// choose it, in plain C++ so that it is tested without Qt.
#include "settings/langue.h"

#include <algorithm>
#include <string_view>

namespace {

const std::string francais = "fr";

bool sans_traduction(std::string_view nom) { return nom == "C" || nom == "POSIX"; }

// ll_CC@modifier, ll@modifier, ll_CC, ll: the forms of one preference, most
// precise first, without the codeset.
std::vector<std::string> formes(std::string_view preference)
{
    std::string_view modificateur;
    if (const auto a = preference.find('@'); a != std::string_view::npos) {
        modificateur = preference.substr(a);
        preference = preference.substr(0, a);
    }
    if (const auto p = preference.find('.'); p != std::string_view::npos)
        preference = preference.substr(0, p);
    const std::string_view langue = preference.substr(0, preference.find('_'));
    std::vector<std::string> f;
    auto ajoute = [&](std::string_view base, std::string_view suite) {
        std::string s(base);
        s += suite;
        if (!s.empty() && std::find(f.begin(), f.end(), s) == f.end())
            f.push_back(std::move(s));
    };
    if (!modificateur.empty()) {
        ajoute(preference, modificateur);
        ajoute(langue, modificateur);
    }
    ajoute(preference, {});
    ajoute(langue, {});
    return f;
}

}  // namespace

std::string langue_interface(const TVariablesLangue& v, const std::vector<std::string>& traduites)
{
    std::string locale = "C";
    for (const std::string* s : {&v.lc_all, &v.lc_messages, &v.lang})
        if (!s->empty()) {
            locale = *s;
            break;
        }
    if (sans_traduction(locale))
        return francais;

    const std::string& liste = v.language.empty() ? locale : v.language;
    std::string_view reste = liste;
    while (!reste.empty()) {
        const auto fin = reste.find(':');
        const std::string_view preference = reste.substr(0, fin);
        reste = fin == std::string_view::npos ? std::string_view{} : reste.substr(fin + 1);
        if (preference.empty())
            continue;
        if (sans_traduction(preference))
            return francais;
        for (const std::string& forme : formes(preference)) {
            if (forme == francais)
                return francais;
            if (std::find(traduites.begin(), traduites.end(), forme) != traduites.end())
                return forme;
        }
    }
    return francais;
}
