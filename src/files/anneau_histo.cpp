// SPDX-License-Identifier: GPL-3.0-or-later
// The history ring's slot arithmetic and its files, ~100.bmp to ~109.bmp,
// which the BMP header's reserved field orders across runs.
#include "files/anneau_histo.h"

#include "files/acces_fichier.h"
#include "files/bmp.h"

int slot_pousse(int num)
{
    return (num + 1) % taille_histo;
}

int max_pousse(int max)
{
    return max + 1 > taille_histo - 1 ? taille_histo - 1 : max + 1;
}

int slot_precedent(int num, int max)
{
    --num;
    return num < 0 ? max : num;
}

int slot_suivant(int num, int max)
{
    ++num;
    return num > max ? 0 : num;
}

// Slots 0 to 9 are the files ~100.bmp to ~109.bmp.
std::string chemin_histo(const std::string& rep_programme, int num)
{
    // Slots 0 to 9 give ~100.bmp to ~109.bmp.
    return rep_programme + "/~" + std::to_string(num + 100) + ".bmp";
}

std::string texte_histo(int num, int max)
{
    return std::to_string(num) + "/" + std::to_string(max);
}

void nettoie_rep_programme(const std::string& rep_programme)
{
    for (int num = 0; num < taille_histo; ++num)
        retire_noms_rapides(chemin_histo(rep_programme, num));
    retire_restes(rep_programme);
}

// Numbers wrap round after four billion pushes: newer is within half the
// range ahead.
TAnneauTrouve anneau_trouve(const std::string& rep_programme)
{
    TAnneauTrouve a;
    for (int num = 0; num < taille_histo; ++num) {
        const std::uint32_t s = reserve_bmp(chemin_histo(rep_programme, num));
        if (s == 0)
            continue;
        a.max = num;
        if (a.num < 0 || static_cast<std::int32_t>(s - a.sequence) > 0) {
            a.num = num;
            a.sequence = s;
        }
    }
    return a;
}

bool slot_entier(const std::string& rep_programme, int num)
{
    return num >= 0 && num < taille_histo && reserve_bmp(chemin_histo(rep_programme, num)) != 0;
}

std::uint32_t sequence_suivante(std::uint32_t sequence)
{
    return sequence + 1 == 0 ? 1 : sequence + 1;
}
