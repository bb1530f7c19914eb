// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The generated corpus of odd BMP files and its table of expected outcomes
// (see genere_bmp.py).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/bitmap.h"

struct TCasCorpus {
    std::string nom;
    std::optional<TBitmap> attendu;  // nullopt: the file must be refused
    bool comme_qt = false;           // Qt's reader gives the same pixels
};

inline std::string chemin_corpus(const std::string& nom)
{
    return std::string(TRAZEL_CORPUS_BMP) + "/" + nom;
}

inline std::vector<std::uint8_t> octets_du_fichier(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::vector<TCasCorpus> corpus_bmp()
{
    std::vector<TCasCorpus> cas;
    std::ifstream table(chemin_corpus("attendus.txt"));
    std::string ligne;
    while (std::getline(table, ligne)) {
        std::istringstream champs(ligne);
        TCasCorpus c;
        std::string premier;
        champs >> c.nom >> premier;
        if (premier != "erreur") {
            int largeur = std::stoi(premier), hauteur = 0, qt = 0;
            champs >> hauteur >> qt;
            c.comme_qt = qt != 0;
            std::string reste;
            std::getline(champs, reste);
            for (char& o : reste)
                if (o == '/')
                    o = ' ';  // between rows
            std::istringstream pixels(reste);
            TBitmap b(largeur, hauteur);
            for (int y = 0; y < hauteur; ++y)
                for (int x = 0; x < largeur; ++x) {
                    std::string pixel;
                    pixels >> pixel;
                    b.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(std::stoul(pixel, nullptr, 16));
                }
            c.attendu = std::move(b);
        }
        cas.push_back(std::move(c));
    }
    return cas;
}
