#include "settings/parametres.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TLecture { lu, absent, illisible };

// Reads the whole file. A missing file and an unreadable one are told apart:
// the writer must not replace a file whose kept lines it could not read.
TLecture lit_fichier(const std::string& fichier, std::string& contenu)
{
    contenu.clear();
    int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? TLecture::absent : TLecture::illisible;
    char tampon[4096];
    for (;;) {
        ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return TLecture::illisible;
        }
        contenu.append(tampon, static_cast<size_t>(n));
    }
    ::close(fd);
    return TLecture::lu;
}

bool ecrit_tout(int fd, const std::string& octets)
{
    size_t fait = 0;
    while (fait < octets.size()) {
        ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        fait += static_cast<size_t>(n);
    }
    return true;
}

mode_t droits_du_nouveau_fichier(const std::string& fichier)
{
    struct stat st;
    if (::stat(fichier.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

// Writes into a temporary file of the same directory, then renames it over the
// target: readers and a later run see either the old file or the whole new one.
bool remplace_fichier(const std::string& fichier, const std::string& octets)
{
    std::string temporaire = fichier + ".XXXXXX";
    int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ecrit_tout(fd, octets)
              && ::fchmod(fd, droits_du_nouveau_fichier(fichier)) == 0
              && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporaire.c_str(), fichier.c_str()) == 0;
    if (!ok)
        ::unlink(temporaire.c_str());
    return ok;
}

} // namespace

std::vector<std::string> decoupe_lignes(std::string_view contenu, int max_lignes)
{
    constexpr char ctrl_z = 0x1A;
    std::vector<std::string> lignes;
    size_t i = 0;
    while (static_cast<int>(lignes.size()) < max_lignes && i < contenu.size() && contenu[i] != ctrl_z) {
        size_t debut = i;
        while (i < contenu.size() && contenu[i] != '\r' && contenu[i] != ctrl_z)
            ++i;
        lignes.emplace_back(contenu.substr(debut, i - debut));
        if (i < contenu.size() && contenu[i] == '\r') {
            ++i;
            if (i < contenu.size() && contenu[i] == '\n')
                ++i;
        }
    }
    return lignes;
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

std::string lire_parametre(const std::string& fichier, int n)
{
    if (n < 1)
        return {};
    std::string contenu;
    if (lit_fichier(fichier, contenu) != TLecture::lu)
        return {};
    auto lignes = decoupe_lignes(contenu, n);
    return static_cast<int>(lignes.size()) < n ? std::string() : lignes[n - 1];
}

std::string lire_parametre_defaut(const std::string& fichier, int n, const std::string& defaut)
{
    std::string texte = lire_parametre(fichier, n);
    return texte.empty() ? defaut : texte;
}

std::vector<std::string> lire_parametres(const std::string& fichier)
{
    std::string contenu;
    if (lit_fichier(fichier, contenu) != TLecture::lu)
        return {};
    return decoupe_lignes(contenu, max_parametre);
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
    std::string contenu;
    switch (lit_fichier(fichier, contenu)) {
    case TLecture::lu: {
        auto anciennes = decoupe_lignes(contenu, max_parametre);
        std::copy(anciennes.begin(), anciennes.end(), lignes.begin());
        break;
    }
    case TLecture::absent:
        break;
    case TLecture::illisible:
        // Rewriting now would lose the lines it keeps for others.
        return TEcritureParametre::echouee;
    }
    for (const auto& [n, valeur] : valeurs)
        lignes[n - 1] = valeur;
    return remplace_fichier(fichier, assemble_lignes(lignes)) ? TEcritureParametre::faite
                                                               : TEcritureParametre::echouee;
}

std::string message_max_parametre()
{
    return " max_parametre = " + std::to_string(max_parametre) + "\n augmenter ce nombre dans le source...";
}

std::string bool_vers_texte(bool b)
{
    return b ? "true" : "false";
}

bool texte_vers_bool(std::string_view texte)
{
    return texte == "true";
}
