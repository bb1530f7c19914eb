// SPDX-License-Identifier: GPL-3.0-or-later
// Free names for saved pictures, looked up with lstat so that anything in
// the folder, a dangling link too, counts as taken.
#include "files/noms_fichiers.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace {

// lstat and not stat: a link counts, wherever it points. A failure other
// than "nothing there" (no permission, say) is left for the write to report.
bool pris(const std::string& chemin)
{
    struct stat st {};
    return ::lstat(chemin.c_str(), &st) == 0;
}

// Base and extension: the extension runs from the last "." after the last
// "/", dot included.
std::pair<std::string, std::string> coupe_extension(const std::string& nom)
{
    const std::size_t barre = nom.rfind('/');
    const std::size_t point = nom.rfind('.');
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        return {nom, {}};
    return {nom.substr(0, point), nom.substr(point)};
}

}  // namespace

std::string nom_generique_sur(std::string_view nom)
{
    std::string sur(nom);
    std::replace(sur.begin(), sur.end(), '/', '_');
    std::replace(sur.begin(), sur.end(), '\0', '_');
    if (sur == "." || sur == "..")
        std::replace(sur.begin(), sur.end(), '.', '_');
    return sur;
}

std::string cherche_nom_libre(const std::string& repertoire, const std::string& nom)
{
    if (nom.empty())
        return nom;
    const auto [base, extension] = coupe_extension(nom);
    // The folder's own separator may double the one added here; the system
    // takes two as one.
    std::string candidat = nom;
    for (int compteur = 1; pris(repertoire + "/" + candidat); ++compteur)
        candidat = base + "_" + std::to_string(compteur) + extension;
    return candidat;
}

std::string nom_numerote(const std::string& chemin, int numero)
{
    const auto [base, extension] = coupe_extension(chemin);
    return base + "(" + std::to_string(numero) + ")" + extension;
}

std::string nom_fichier_numerote(const std::string& chemin, int& numero)
{
    std::string candidat;
    numero = 0;
    do
        candidat = nom_numerote(chemin, ++numero);
    while (pris(candidat));
    return candidat;
}
