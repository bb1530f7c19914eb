#include "files/anneau_histo.h"

#include "files/acces_fichier.h"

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

std::string chemin_histo(const std::string& rep_programme, int num)
{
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
