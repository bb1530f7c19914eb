// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's file: blocks whole or dropped, a torn tail cut off, a
// damaged or foreign file refused, key frames back to the same pixels.
#include <gtest/gtest.h>

#include "journal/fichier_journal.h"
#include "session.h"

namespace {

constexpr int L = 37, H = 23;  // odd: rows of any length

struct Journal {
    std::string octets = code_entete({L, H});
    std::vector<std::size_t> fins;
    void ajoute(const std::string& bloc)
    {
        octets += bloc;
        fins.push_back(octets.size());
    }
};

std::string bloc_de(const std::vector<TEnregistrement>& v)
{
    std::string o;
    for (const TEnregistrement& e : v)
        code(e, o);
    return code_bloc_enregistrements(o);
}

Journal exemple()
{
    session::TSession s(session::fond(L, H));
    session::dessine_tout(s, H);
    Journal j;
    j.ajoute(code_bloc_image(session::fond(L, H), 0, TRaisonImage::nouvelle));
    const auto& e = s.enregistrements;
    j.ajoute(bloc_de({e.begin(), e.begin() + 4}));
    j.ajoute(bloc_de({e.begin() + 4, e.end()}));
    j.ajoute(code_bloc_image(s.image, 900, TRaisonImage::historique));
    return j;
}

TEST(FichierJournal, BlocsEtImages)
{
    const Journal j = exemple();
    const TJournalLu lu = indexe_journal(j.octets);
    ASSERT_EQ(lu.etat, TEtatJournal::lu);
    EXPECT_EQ(lu.entete.largeur, L);
    EXPECT_EQ(lu.entete.hauteur, H);
    ASSERT_EQ(lu.blocs.size(), 4u);
    EXPECT_EQ(lu.blocs[0].genre, TGenreBloc::image);
    EXPECT_EQ(lu.blocs[1].genre, TGenreBloc::enregistrements);
    EXPECT_EQ(lu.blocs[3].temps_ms, 900);
    EXPECT_EQ(lu.blocs[3].raison, TRaisonImage::historique);
    EXPECT_EQ(lu.fin, j.octets.size());

    TBitmap image;
    ASSERT_TRUE(lit_image(j.octets, lu.blocs[0], lu.entete, image));
    EXPECT_TRUE(session::pareilles(image, session::fond(L, H)));
    std::vector<TEnregistrement> e;
    ASSERT_TRUE(lit_enregistrements(j.octets, lu.blocs[2], e));
    EXPECT_FALSE(e.empty());
}

// A kill may cut the file anywhere: what is read is the whole blocks before
// the cut, and the next block is written where they end.
TEST(FichierJournal, QueueArracheeOteeAuDernierBlocEntier)
{
    const Journal j = exemple();
    for (std::size_t n = 0; n <= j.octets.size(); n += (n < 200 ? 1 : 97)) {
        const TJournalLu lu = indexe_journal(std::string_view(j.octets).substr(0, n));
        const std::size_t entiers = std::upper_bound(j.fins.begin(), j.fins.end(), n) - j.fins.begin();
        ASSERT_EQ(lu.blocs.size(), entiers) << n;
        ASSERT_EQ(lu.fin, entiers ? j.fins[entiers - 1] : (n >= taille_entete_journal ? taille_entete_journal : 0)) << n;
    }
}

TEST(FichierJournal, OctetAbimeArreteLeJournalLa)
{
    const Journal j = exemple();
    for (std::size_t p = taille_entete_journal; p < j.octets.size(); p += 7) {
        std::string o = j.octets;
        o[p] = static_cast<char>(o[p] ^ 0x5A);
        const TJournalLu lu = indexe_journal(o);
        // The blocks before the damaged one stay; none after it is read.
        const std::size_t avant = std::upper_bound(j.fins.begin(), j.fins.end(), p) - j.fins.begin();
        ASSERT_EQ(lu.blocs.size(), avant) << p;
    }
}

TEST(FichierJournal, EnteteRefusee)
{
    struct Cas {
        const char* nom;
        std::string octets;
        TEtatJournal etat;
    };
    std::string autre = code_entete({L, H});
    autre[4] = 2;
    std::string immense = code_entete({L, H});
    immense.replace(8, 4, std::string("\x00\x00\x01\x00", 4));
    const Cas cas[] = {
        {"vide", "", TEtatJournal::vide},
        {"entete seule", code_entete({L, H}), TEtatJournal::vide},
        {"etranger", "BM" + std::string(30, '\0'), TEtatJournal::etranger},
        {"autre version", autre, TEtatJournal::autre_version},
        {"largeur nulle", code_entete({0, H}), TEtatJournal::etranger},
        {"trop large", immense, TEtatJournal::etranger},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(indexe_journal(c.octets).etat, c.etat);
    }
}

// A payload whose CRC holds but which is not what it claims to be.
TEST(FichierJournal, ContenuMalFormeRefuseALaLecture)
{
    Journal j;
    j.ajoute(code_bloc_enregistrements("pas des enregistrements"));
    TBitmap petite(L - 1, H);
    j.ajoute(code_bloc_image(petite, 0, TRaisonImage::nouvelle));  // another size than the header's
    const TJournalLu lu = indexe_journal(j.octets);
    ASSERT_EQ(lu.blocs.size(), 2u);
    std::vector<TEnregistrement> e;
    EXPECT_FALSE(lit_enregistrements(j.octets, lu.blocs[0], e));
    TBitmap image;
    EXPECT_FALSE(lit_image(j.octets, lu.blocs[1], lu.entete, image));
    EXPECT_FALSE(lit_image(j.octets, lu.blocs[0], lu.entete, image));
}

}  // namespace
