// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter file's bytes: lines ended by CR, Ctrl-Z as the end, escapes
// for those bytes in the values, reads within bounds, and writes that replace
// the whole file at once.
#include "settings/parametres.h"

#include "files/acces_fichier.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char ctrl_z = 0x1A;
constexpr char echappement = '\0';

enum class TLecture { lu, absent, illisible };

// Reads the first lines of the file, within the size bound. A missing file
// and an unreadable one are told apart: the writer must not replace a file
// whose kept lines it could not read. Anything but a regular file is left
// unread, so a FIFO or a device never holds the program.
TLecture lit_fichier(const std::string& fichier, TDecoupage& decoupage)
{
    decoupage = {};
    const TFichierLu f(fichier);
    switch (f.etat()) {
    case TOuverture::ouvert:
        break;
    case TOuverture::absent:
        return TLecture::absent;
    case TOuverture::pas_ordinaire:
    case TOuverture::refuse:
        return TLecture::illisible;
    }
    // One byte past the bound tells whether the file goes on.
    std::string contenu(taille_max_parametres + 1, '\0');
    const std::int64_t n = f.lit_au_plus(0, contenu.data(), contenu.size());
    if (n < 0)
        return TLecture::illisible;
    const bool suite = static_cast<std::size_t>(n) > taille_max_parametres;
    contenu.resize(std::min(static_cast<std::size_t>(n), taille_max_parametres));
    decoupage = decoupe_parametres(contenu, max_parametre, suite);
    return TLecture::lu;
}

} // namespace

TDecoupage decoupe_parametres(std::string_view contenu, int max_lignes, bool suite)
{
    TDecoupage d;
    size_t i = 0;
    bool fin_du_texte = false;  // the text ran out before the lines asked for
    while (static_cast<int>(d.lignes.size()) < max_lignes) {
        if (i >= contenu.size()) {
            fin_du_texte = true;
            break;
        }
        if (contenu[i] == ctrl_z)
            break;
        size_t debut = i;
        while (i < contenu.size() && contenu[i] != '\r' && contenu[i] != ctrl_z)
            ++i;
        size_t longueur = i - debut;
        if (longueur > longueur_max_parametre) {
            // Never inside a character: continuation bytes of the one that
            // begins before the bound stay with it.
            longueur = longueur_max_parametre;
            while (longueur < i - debut && longueur < longueur_max_parametre + 3
                   && (static_cast<unsigned char>(contenu[debut + longueur]) & 0xC0) == 0x80)
                ++longueur;
            d.entier = false;
        }
        d.lignes.emplace_back(contenu.substr(debut, longueur));
        if (i < contenu.size() && contenu[i] == '\r') {
            ++i;
            if (i < contenu.size() && contenu[i] == '\n')
                ++i;
        } else if (i >= contenu.size()) {
            fin_du_texte = true;  // the last line may go on in the file
        }
    }
    if (fin_du_texte && suite)
        d.entier = false;
    return d;
}

std::vector<std::string> decoupe_lignes(std::string_view contenu, int max_lignes)
{
    return decoupe_parametres(contenu, max_lignes, false).lignes;
}

std::string assemble_lignes(const std::vector<std::string>& lignes)
{
    std::string octets;
    for (const auto& ligne : lignes) {
        octets += ligne;
        octets += "\r\n";
    }
    return octets;
}

std::string code_parametre(std::string_view valeur)
{
    std::string r;
    r.reserve(valeur.size());
    for (const char c : valeur) {
        const char code = c == '\r' ? 'r' : c == ctrl_z ? 'z' : c == echappement ? '0' : 0;
        if (code) {
            r += echappement;
            r += code;
        } else {
            r += c;
        }
    }
    return r;
}

std::string decode_parametre(std::string_view ligne)
{
    std::string r;
    r.reserve(ligne.size());
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const char suite = ligne[i] == echappement && i + 1 < ligne.size() ? ligne[i + 1] : 'x';
        if (suite == 'r' || suite == 'z' || suite == '0') {
            r += suite == 'r' ? '\r' : suite == 'z' ? ctrl_z : echappement;
            ++i;
        } else {
            r += ligne[i];
        }
    }
    return r;
}

std::string lire_parametre(const std::string& fichier, int n)
{
    if (n < 1)
        return {};
    TDecoupage d;
    if (n > max_parametre || lit_fichier(fichier, d) != TLecture::lu)
        return {};
    return static_cast<int>(d.lignes.size()) < n ? std::string() : decode_parametre(d.lignes[n - 1]);
}

std::string lire_parametre_defaut(const std::string& fichier, int n, const std::string& defaut)
{
    std::string texte = lire_parametre(fichier, n);
    return texte.empty() ? defaut : texte;
}

std::vector<std::string> lire_parametres(const std::string& fichier)
{
    TDecoupage d;
    if (lit_fichier(fichier, d) != TLecture::lu)
        return {};
    for (std::string& ligne : d.lignes)
        ligne = decode_parametre(ligne);
    return std::move(d.lignes);
}

std::string parametre_defaut(const std::vector<std::string>& lignes, int n, const std::string& defaut)
{
    if (n < 1 || static_cast<size_t>(n) > lignes.size() || lignes[n - 1].empty())
        return defaut;
    return lignes[n - 1];
}

TEcritureParametre ecrire_parametre(const std::string& valeur, const std::string& fichier, int n)
{
    return ecrire_parametres({{n, valeur}}, fichier);
}

TEcritureParametre ecrire_parametres(const std::vector<std::pair<int, std::string>>& valeurs,
                                     const std::string& fichier)
{
    for (const auto& [n, valeur] : valeurs) {
        if (n > max_parametre)
            return TEcritureParametre::ligne_hors_limite;
        if (n < 1)
            return TEcritureParametre::echouee;
    }

    std::vector<std::string> lignes(max_parametre);
    TDecoupage anciennes;
    switch (lit_fichier(fichier, anciennes)) {
    case TLecture::lu:
        // Lines that could not be read whole would be written back shortened.
        if (!anciennes.entier)
            return TEcritureParametre::echouee;
        std::copy(anciennes.lignes.begin(), anciennes.lignes.end(), lignes.begin());
        break;
    case TLecture::absent:
        break;
    case TLecture::illisible:
        // Rewriting now would lose the lines it keeps for others.
        return TEcritureParametre::echouee;
    }
    // The lines kept are written back as they were found, the new values coded.
    for (const auto& [n, valeur] : valeurs)
        lignes[n - 1] = code_parametre(valeur);
    // Readers and a later run see either the old file or the whole new one;
    // a protected file, or a link to anything but a regular file, stays.
    const std::string octets = assemble_lignes(lignes);
    return remplace_fichier(fichier, [&](int fd) { return ecrit_tout(fd, octets.data(), octets.size()); }, TDurabilite::sur_disque)
                   == TRemplacement::fait
               ? TEcritureParametre::faite
               : TEcritureParametre::echouee;
}

TMessage modele_max_parametre()
{
    return {"parametres", TEXTE_FR("parametres", " max_parametre = %1\n augmenter ce nombre dans le source..."),
            {std::to_string(max_parametre)}};
}

std::string message_max_parametre() { return modele_max_parametre().texte(); }

std::string bool_vers_texte(bool b)
{
    return b ? "true" : "false";
}

bool texte_vers_bool(std::string_view texte)
{
    return texte == "true";
}

bool est_utf8(std::string_view octets)
{
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const size_t n = octets.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t suite;
        unsigned min, point;
        if (c >= 0xC2 && c <= 0xDF)
            suite = 1, min = 0x80, point = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            suite = 2, min = 0x800, point = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            suite = 3, min = 0x10000, point = c & 0x07;
        else
            return false;
        if (n - i <= suite)
            return false;
        for (size_t k = 1; k <= suite; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            point = point << 6 | (p[i + k] & 0x3F);
        }
        if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

std::string windows_1252_vers_utf8(std::string_view octets)
{
    // 0x80-0x9F; the five unassigned bytes keep their own code point, as the
    // system's conversion does.
    static constexpr char16_t c1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string r;
    r.reserve(octets.size() * 2);
    for (const char o : octets) {
        const auto b = static_cast<unsigned char>(o);
        const char16_t c = b >= 0x80 && b <= 0x9F ? c1[b - 0x80] : b;
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}
