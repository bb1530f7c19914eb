// SPDX-License-Identifier: GPL-3.0-or-later
// The making played again from a journal: from its last new picture, through
// every event in its order, to the picture it ends on, whatever moments the
// replay is asked to show.
#include <gtest/gtest.h>

#include "journal/lecteur_journal.h"
#include "session.h"

namespace {

constexpr int T = 41;

std::string journal_de(const std::vector<std::pair<TBitmap, TRaisonImage>>& images,
                       const std::vector<std::vector<TEnregistrement>>& traits)
{
    std::string o = code_entete({T, T});
    for (std::size_t i = 0; i < images.size(); ++i) {
        o += code_bloc_image(images[i].first, static_cast<std::int64_t>(1000 * i), images[i].second);
        std::string e;
        for (const TEnregistrement& r : traits[i])
            code(r, e);
        o += code_bloc_enregistrements(e);
    }
    return o;
}

TEST(LecteurJournal, JoueDepuisLaDerniereImageNeuveJusquALaFin)
{
    // An old drawing, then a new picture and what was drawn on it.
    session::TSession ancien(session::fond(T, T));
    session::dessine_tout(ancien, T);
    TBitmap neuve(T, T);
    session::TSession s(neuve);
    session::dessine_tout(s, T);
    for (TEnregistrement& e : s.enregistrements)
        e.temps_ms += 5000;
    const std::string octets = journal_de({{session::fond(T, T), TRaisonImage::nouvelle}, {neuve, TRaisonImage::nouvelle}},
                                          {ancien.enregistrements, s.enregistrements});

    TLecteurJournal l;
    ASSERT_TRUE(l.charge(octets, 20000));
    TBitmap b;
    l.avance(0, b);
    EXPECT_TRUE(session::pareilles(b, neuve)) << "it starts on the last new picture";
    EXPECT_FALSE(l.fini());
    // Moment by moment, or all at once: the same end.
    for (std::int64_t t = 1; !l.fini(); t += 7)
        l.avance(t, b);
    EXPECT_TRUE(session::pareilles(b, s.image));
    TLecteurJournal d;
    ASSERT_TRUE(d.charge(octets, 20000));
    TBitmap c;
    d.avance(d.duree(), c);
    EXPECT_TRUE(d.fini());
    EXPECT_TRUE(session::pareilles(c, s.image));
}

// Behind its time, a replay jumps to the last whole picture due: a history
// step, say, that draws over everything before it.
TEST(LecteurJournal, EnRetardSauteALImageDue)
{
    session::TSession s(session::fond(T, T));
    session::dessine_tout(s, T);
    TBitmap historique = session::fond(T, T);
    historique.ScanLine(3)[4] = 0xFF123456u;
    const std::string octets =
        journal_de({{session::fond(T, T), TRaisonImage::nouvelle}, {historique, TRaisonImage::historique}},
                   {s.enregistrements, {}});
    TLecteurJournal l;
    ASSERT_TRUE(l.charge(octets, 20000));
    TBitmap b;
    l.avance(l.duree(), b);
    EXPECT_TRUE(session::pareilles(b, historique));
    EXPECT_TRUE(l.fini());
}

TEST(LecteurJournal, RienAJouerSansImage)
{
    TLecteurJournal l;
    EXPECT_FALSE(l.charge(code_entete({T, T}), 20000));
    EXPECT_FALSE(l.charge("", 20000));
    std::string e;
    code(TEnregistrement{}, e);
    EXPECT_FALSE(l.charge(code_entete({T, T}) + code_bloc_enregistrements(e), 20000));
}

}  // namespace
