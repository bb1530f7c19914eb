// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's reader on any bytes: the picture it ends on comes whole or
// not at all, within the work it is allowed, and a replay from it never
// reads past what it was given.
#include <cstdint>
#include <string>
#include <string_view>

#include "journal/fichier_journal.h"
#include "journal/lecteur_journal.h"
#include "journal/rejeu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const TJournalLu j = indexe_journal(octets);
    // Pictures of a fuzzer's size: what costs time is the replay, bounded.
    if (j.etat != TEtatJournal::lu || std::int64_t{j.entete.largeur} * j.entete.hauteur > (1 << 16))
        return 0;
    fin_du_journal(octets, j, std::int64_t{1} << 20);
    for (const TBloc& b : j.blocs) {
        std::vector<TEnregistrement> e;
        lit_enregistrements(octets, b, e);
        std::int64_t cout = 0;
        for (const TEnregistrement& r : e)
            cout += cout_rejeu(r);
        if (cout > (std::int64_t{1} << 20))
            return 0;
    }
    TLecteurJournal l;
    if (l.charge(std::string(octets), 20000)) {
        TBitmap image;
        l.avance(l.duree(), image);
    }
    return 0;
}
