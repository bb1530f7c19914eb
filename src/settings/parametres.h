#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parameter file: a short text file of numbered lines beside the program.
// Texts are bytes as they stand in the file; the window decides their encoding.

inline constexpr int max_parametre = 20;

// Splits the file's bytes into lines: a line ends at CR, an LF right after the
// CR belongs to the line end, a lone LF is an ordinary character, and Ctrl-Z
// (0x1A) ends the file. Stops after max_lignes lines.
std::vector<std::string> decoupe_lignes(std::string_view contenu, int max_lignes);

// The lines as the program writes them: each one followed by CR LF.
std::string assemble_lignes(const std::vector<std::string>& lignes);

// Line n (from 1), or "" when the file is missing, unreadable or shorter.
std::string lire_parametre(const std::string& fichier, int n);
std::string lire_parametre_defaut(const std::string& fichier, int n, const std::string& defaut);

// The first max_parametre lines in one read; none when the file is missing or
// unreadable. Line n of them, or defaut when it is absent or empty.
std::vector<std::string> lire_parametres(const std::string& fichier);
std::string parametre_defaut(const std::vector<std::string>& lignes, int n, const std::string& defaut);

enum class TEcritureParametre { faite, echouee, ligne_hors_limite };

// Stores value as line n of a file of max_parametre lines, keeping the other
// lines. The new file replaces the old one in a single rename, so an
// interruption leaves either the old file or the new one, never a truncated one.
// A line number above max_parametre stores nothing and leaves the file alone.
TEcritureParametre ecrire_parametre(const std::string& valeur, const std::string& fichier, int n);

// Several lines (number, value) stored in one replacement of the file.
TEcritureParametre ecrire_parametres(const std::vector<std::pair<int, std::string>>& valeurs,
                                     const std::string& fichier);

// What the user is told when a line number above max_parametre is asked for.
std::string message_max_parametre();

std::string bool_vers_texte(bool b);
bool texte_vers_bool(std::string_view texte);
