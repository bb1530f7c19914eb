// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory under the system's temporary folder, removed with its contents.
class DossierTemporaire {
public:
    DossierTemporaire()
    {
        std::string modele = (std::filesystem::temp_directory_path() / "trazel-test-XXXXXX").string();
        if (::mkdtemp(modele.data()))
            chemin_ = modele;
    }
    ~DossierTemporaire()
    {
        std::error_code ignore;
        if (!chemin_.empty())
            std::filesystem::remove_all(chemin_, ignore);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::string& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

inline void ecrit_octets(const std::string& fichier, const std::string& octets)
{
    std::ofstream(fichier, std::ios::binary) << octets;
}

inline std::string lit_octets(const std::string& fichier)
{
    std::ifstream f(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
