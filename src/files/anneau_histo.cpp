/*
 * Works out the history ring's slot numbers, file names and label text from the arguments alone,
 * keeping no state.
 */
#include "files/anneau_histo.h"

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
    // Slots 0 to 9 give ~100.bmp to ~109.bmp.
    return rep_programme + "/~" + std::to_string(num + 100) + ".bmp";
}

std::string texte_histo(int num, int max)
{
    return std::to_string(num) + "/" + std::to_string(max);
}
