// SPDX-License-Identifier: GPL-3.0-or-later
// A replay draws the picture the session drew, byte for byte; its pace keeps
// quick strokes quick and shrinks long pauses.
#include <gtest/gtest.h>

#include "session.h"

namespace {

TEST(Rejeu, RedonneLImageOctetPourOctet)
{
    for (const int taille : {48, 31}) {
        SCOPED_TRACE(taille);
        const TBitmap depart = session::fond(taille, taille);
        session::TSession s(depart);
        session::dessine_tout(s, taille);
        ASSERT_FALSE(session::pareilles(depart, s.image));

        TBitmap b = depart;
        TCanvas c(b);
        // The pen and generator a replay starts with are not the session's.
        c.Pen.Width = 33;
        const TTablesQuart tables;
        for (const TEnregistrement& e : s.enregistrements)
            rejoue(c, e, tables);
        EXPECT_TRUE(session::pareilles(s.image, b));
    }
}

TEST(Rejeu, CoutCroitAvecLesCopies)
{
    TReplication r = session::replication({1, 1}, {9, 9}, 20);
    auto cout = [](const TReplication& r) { return cout_rejeu({0, TEnrReplication{{}, 0, r}}); };
    const std::int64_t simple = cout(r);
    r.symetrie.petales = 60;
    const std::int64_t petales = cout(r);
    r.copie.nb_clones = 5;
    r.copie.ombre_1 = true;
    r.largeur_ombre = std::string("12");
    const std::int64_t ombres = cout(r);
    EXPECT_LT(simple, petales);
    EXPECT_LT(petales, ombres);
    r.symetrie.petales = std::numeric_limits<std::int32_t>::max();
    r.symetrie.tours = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(cout(r), std::int64_t{1} << 50);
}

TEST(Rejeu, Calendrier)
{
    struct Cas {
        const char* nom;
        std::vector<std::int64_t> temps;
        std::int64_t duree;
        std::vector<std::int64_t> attendu;
    };
    const Cas cas[] = {
        {"vite, en temps reel", {100, 116, 132, 148}, 20000, {0, 16, 32, 48}},
        {"une longue pause retrecit", {0, 10, 60000, 60010}, 20000, {0, 10, 260, 270}},
        {"trop long: accelere", {0, 200, 400, 600, 800}, 400, {0, 100, 200, 300, 400}},
        {"un seul", {5}, 20000, {0}},
        {"aucun", {}, 20000, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(calendrier(c.temps, c.duree, 250), c.attendu);
    }
}

}  // namespace
