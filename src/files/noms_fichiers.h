// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Names for saved pictures. A name is taken as soon as anything bears it in
// the folder (file, directory, link, even a dangling one, FIFO...), so no
// name given here ever lands on a directory or replaces an existing entry.

// The generic picture name as one name inside a folder: each "/" (and NUL)
// becomes "_", and "." or ".." have their dots replaced by "_" too. Anything
// else is kept as typed.
std::string nom_generique_sur(std::string_view nom);

// The first free name made from `nom` in `repertoire`: `nom` itself, then
// base_1ext, base_2ext..., where ext runs from the last "." of the name (dot
// included; empty when there is none). `repertoire` may end with "/" or not.
// An empty name is given back as is: it names the folder, not a file.
std::string cherche_nom_libre(const std::string& repertoire, const std::string& nom);

// The path base(n)ext made from `chemin`, where ext runs from the last "."
// after the last "/" (dot included).
std::string nom_numerote(const std::string& chemin, int numero);

// The first free path nom_numerote(chemin, n), n from 1 upward. `numero`
// receives n.
std::string nom_fichier_numerote(const std::string& chemin, int& numero);
