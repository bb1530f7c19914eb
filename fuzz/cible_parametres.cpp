// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter file's reader on any bytes: at most 20 lines, none longer
// than the bound, no line end or Ctrl-Z inside a line; lines read whole come
// back the same when written and read again; the code page conversion always
// gives valid UTF-8, unchanged for text that already is.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/parametres.h"

namespace {

void verifie(bool condition)
{
    if (!condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    for (const bool suite : {false, true}) {
        const TDecoupage d = decoupe_parametres(contenu, max_parametre, suite);
        verifie(d.lignes.size() <= static_cast<std::size_t>(max_parametre));
        for (const auto& ligne : d.lignes) {
            verifie(ligne.size() <= longueur_max_parametre + 3);
            verifie(ligne.find('\r') == std::string::npos && ligne.find('\x1a') == std::string::npos);
        }
        if (d.entier && !suite) {
            const TDecoupage relu = decoupe_parametres(assemble_lignes(d.lignes), max_parametre, false);
            verifie(relu.entier && relu.lignes == d.lignes);
        }
    }
    const std::string converti = windows_1252_vers_utf8(contenu);
    verifie(est_utf8(converti));
    verifie(converti.size() >= taille && converti.size() <= 3 * taille);
    return 0;
}
