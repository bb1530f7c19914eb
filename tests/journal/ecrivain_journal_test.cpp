// SPDX-License-Identifier: GPL-3.0-or-later
// The journal written on its thread: read back whole, continued after a
// torn tail, cut at a key frame when it grows too large, and, after a
// failed write, dropping records until a key frame makes it whole again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/ecrivain_journal.h"
#include "session.h"

namespace {

constexpr int T = 40;

std::string lit(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The picture a journal ends on: its last key frame and the records after.
TBitmap fin_du_journal(const std::string& octets)
{
    const TJournalLu j = indexe_journal(octets);
    TBitmap b;
    std::size_t depart = 0;
    for (std::size_t i = 0; i < j.blocs.size(); ++i)
        if (j.blocs[i].genre == TGenreBloc::image)
            depart = i;
    EXPECT_TRUE(lit_image(octets, j.blocs.at(depart), j.entete, b));
    TCanvas c(b);
    const TTablesQuart tables;
    for (std::size_t i = depart + 1; i < j.blocs.size(); ++i) {
        std::vector<TEnregistrement> e;
        EXPECT_TRUE(lit_enregistrements(octets, j.blocs[i], e));
        for (const TEnregistrement& r : e)
            rejoue(c, r, tables);
    }
    return b;
}

class EcrivainJournal : public ::testing::Test {
protected:
    // One folder a test: CTest runs them side by side.
    std::filesystem::path dossier = std::filesystem::path(TRAZEL_TEST_OUT)
                                    / ("journal-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string chemin = (dossier / "trazel.jnl").string();
    EcrivainJournal()
    {
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
    }
};

TEST_F(EcrivainJournal, ReluEntierEtRepris)
{
    session::TSession s(session::fond(T, T));
    {
        auto w = TEcrivainJournal::ouvre(chemin, {T, T});
        ASSERT_TRUE(w);
        w->image(s.image, 0, TRaisonImage::nouvelle);
        session::dessine_tout(s, T);
        for (std::size_t i = 0; i < s.enregistrements.size(); ++i) {
            w->ajoute(s.enregistrements[i]);
            if (i % 3 == 2)
                w->pousse(i % 2 == 0);
        }
    }
    std::string octets = lit(chemin);
    EXPECT_TRUE(session::pareilles(fin_du_journal(octets), s.image));

    // Torn in its last block, then continued: the lost block's strokes are
    // gone, and what follows reads.
    const TJournalLu j = indexe_journal(octets);
    ASSERT_GE(j.blocs.size(), 3u);
    std::filesystem::resize_file(chemin, j.blocs.back().debut + 5);
    const TJournalLu dechire = indexe_journal(lit(chemin));
    EXPECT_EQ(dechire.blocs.size(), j.blocs.size() - 1);
    {
        auto w = TEcrivainJournal::ouvre(chemin, {T, T}, dechire.fin);
        ASSERT_TRUE(w);
        w->image(s.image, 5000, TRaisonImage::reprise);
        w->attend();
    }
    octets = lit(chemin);
    const TJournalLu repris = indexe_journal(octets);
    EXPECT_EQ(repris.blocs.size(), j.blocs.size());
    EXPECT_EQ(repris.fin, octets.size());
    EXPECT_EQ(repris.blocs.back().raison, TRaisonImage::reprise);
}

TEST_F(EcrivainJournal, CoupeAUneImageQuandIlGrandit)
{
    session::TSession s(session::fond(T, T));
    constexpr std::uint64_t maximum = 24 << 10;
    auto w = TEcrivainJournal::ouvre(chemin, {T, T}, std::nullopt, maximum);
    ASSERT_TRUE(w);
    w->image(s.image, 0, TRaisonImage::nouvelle);
    for (int tour = 0; tour < 60; ++tour) {
        session::dessine_tout(s, T);
        for (const TEnregistrement& e : s.enregistrements)
            w->ajoute(e);
        s.enregistrements.clear();
        w->pousse(false);
        if (tour % 5 == 4)
            w->image(s.image, s.temps, TRaisonImage::reprise);
        w->attend();
        ASSERT_LE(std::filesystem::file_size(chemin), maximum + 4096);
    }
    w->attend();
    const std::string octets = lit(chemin);
    const TJournalLu j = indexe_journal(octets);
    ASSERT_EQ(j.etat, TEtatJournal::lu);
    EXPECT_EQ(j.blocs.front().genre, TGenreBloc::image);
    EXPECT_EQ(j.fin, octets.size());
    EXPECT_TRUE(session::pareilles(fin_du_journal(octets), s.image));
}

// The file may not grow (a full disk): the failure is told once, the
// records after it wait for a key frame, which makes the journal whole.
TEST_F(EcrivainJournal, EcritureRateeAttendUneImage)
{
    session::TSession s(session::fond(T, T));
    auto w = TEcrivainJournal::ouvre(chemin, {T, T});
    ASSERT_TRUE(w);
    w->image(s.image, 0, TRaisonImage::nouvelle);
    w->attend();
    const auto taille = std::filesystem::file_size(chemin);

    struct sigaction ignore{}, avant{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &avant);
    rlimit limite{}, ancienne{};
    getrlimit(RLIMIT_FSIZE, &ancienne);
    limite = ancienne;
    limite.rlim_cur = taille + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    session::dessine_tout(s, T);
    for (const TEnregistrement& e : s.enregistrements)
        w->ajoute(e);
    w->pousse(true);
    w->attend();
    EXPECT_EQ(w->echec(), EFBIG);
    EXPECT_EQ(w->echec(), 0) << "told once";
    EXPECT_TRUE(w->attend_une_image());
    EXPECT_EQ(std::filesystem::file_size(chemin), taille) << "nothing torn left";
    setrlimit(RLIMIT_FSIZE, &ancienne);
    sigaction(SIGXFSZ, &avant, nullptr);

    s.enregistrements.clear();
    session::dessine_tout(s, T);
    for (const TEnregistrement& e : s.enregistrements)
        w->ajoute(e);
    w->pousse(true);  // dropped: the strokes before it are missing
    w->image(s.image, s.temps, TRaisonImage::reprise);
    w->attend();
    EXPECT_FALSE(w->attend_une_image());
    const std::string octets = lit(chemin);
    EXPECT_EQ(indexe_journal(octets).blocs.size(), 2u);
    EXPECT_TRUE(session::pareilles(fin_du_journal(octets), s.image));
}

TEST_F(EcrivainJournal, DossierInterditRefuse)
{
    EXPECT_FALSE(TEcrivainJournal::ouvre((dossier / "absent" / "trazel.jnl").string(), {T, T}));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
