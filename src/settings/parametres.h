// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parameter file: a short text file of numbered lines beside the program.
// Texts are bytes as they stand in the file; the window decides their encoding.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/message.h"

inline constexpr int max_parametre = 20;

// Whatever lies beside the program is read with bounds: at most this many
// bytes of the file, and lines cut to about this length (a whole directory
// path still fits, each of its bytes escaped).
inline constexpr std::size_t taille_max_parametres = 64 * 1024;
inline constexpr std::size_t longueur_max_parametre = 2 * 4096;

struct TDecoupage {
    std::vector<std::string> lignes;
    // False when something of these lines was dropped: a line cut to its
    // maximum length, or a text that stops inside the lines it should hold
    // while the file goes on.
    bool entier = true;
};

// Splits the file's bytes into lines: a line ends at CR, an LF right after the
// CR belongs to the line end, a lone LF is an ordinary character, and Ctrl-Z
// (0x1A) ends the file. Stops after max_lignes lines. A line longer than
// longueur_max_parametre is cut at the first UTF-8 character boundary from
// there on. `suite` tells that the file holds more bytes after `contenu`.
TDecoupage decoupe_parametres(std::string_view contenu, int max_lignes, bool suite);
std::vector<std::string> decoupe_lignes(std::string_view contenu, int max_lignes);

// The lines as the program writes them: each one followed by CR LF.
std::string assemble_lignes(const std::vector<std::string>& lignes);

// A value as a line holds it: the bytes that would end the line or the file
// (CR, Ctrl-Z), and NUL, which no path nor typed name holds, become NUL
// followed by 'r', 'z' or '0'. A line written elsewhere, without such
// pairs, means what it says; a NUL before any other byte stays a NUL.
std::string code_parametre(std::string_view valeur);
std::string decode_parametre(std::string_view ligne);

// Line n (from 1), its value decoded, or "" when the file is missing,
// unreadable, not a regular file or shorter.
std::string lire_parametre(const std::string& fichier, int n);
std::string lire_parametre_defaut(const std::string& fichier, int n, const std::string& defaut);

// The values of the first max_parametre lines in one read; none when the
// file is missing, unreadable or not a regular file. Line n of them, or
// defaut when it is absent or empty.
std::vector<std::string> lire_parametres(const std::string& fichier);
std::string parametre_defaut(const std::vector<std::string>& lignes, int n, const std::string& defaut);

enum class TEcritureParametre { faite, echouee, ligne_hors_limite };

// Stores value as line n of a file of max_parametre lines, keeping the other
// lines as they were (any value: it is coded, see code_parametre). The new file replaces the old one in a single rename, so an
// interruption leaves either the old file or the new one, never a truncated one.
// A line number above max_parametre stores nothing and leaves the file alone,
// and so does a file whose lines could not all be read whole (past the size
// bound, or a line cut): writing it back would shorten lines kept for others.
TEcritureParametre ecrire_parametre(const std::string& valeur, const std::string& fichier, int n);

// Several lines (number, value) stored in one replacement of the file.
TEcritureParametre ecrire_parametres(const std::vector<std::pair<int, std::string>>& valeurs,
                                     const std::string& fichier);

// What the user is told when a line number above max_parametre is asked for:
// its key and argument, and its French text.
TMessage modele_max_parametre();
std::string message_max_parametre();

std::string bool_vers_texte(bool b);
bool texte_vers_bool(std::string_view texte);

// A file written elsewhere may be in the single-byte code page of its system:
// texts that are not valid UTF-8 are read as Windows-1252.
bool est_utf8(std::string_view octets);
std::string windows_1252_vers_utf8(std::string_view octets);
