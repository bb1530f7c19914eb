// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "canvas/aleatoire.h"
#include "sound/tons.h"

namespace {

// Keeps every tone handed to the device.
class TEnregistreur : public TSortieSon {
public:
    std::vector<TWaveformSamples> tons;
    std::vector<TFormatOnde> formats;
    int echecs_a_venir = 0;

    void joue(const TFormatOnde& format, const TWaveformSamples& e, std::stop_token) override
    {
        if (echecs_a_venir > 0) {
            --echecs_a_venir;
            throw std::bad_alloc();
        }
        formats.push_back(format);
        tons.push_back(e);
    }
};

std::string contenu(std::FILE* f)
{
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

TFormatOnde format_pret()
{
    TFormatOnde f;
    prepare_format_onde(f);
    return f;
}

TEST(FormatOnde, ChampsDerives)
{
    const TFormatOnde f = format_pret();
    EXPECT_EQ(f.wFormatTag, 1);
    EXPECT_EQ(f.nChannels, 1);
    EXPECT_EQ(f.nSamplesPerSec, 44100u);
    EXPECT_EQ(f.wBitsPerSample, 32);
    EXPECT_EQ(f.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(f.nBlockAlign, 4);
    EXPECT_EQ(f.cbSize, 0);
}

// Durations whose exact product ends in a half, and both ends of the range.
TEST(Ton, NombreDEchantillons)
{
    const struct {
        int ms;
        std::size_t n;
    } cas[] = {{20, 882},  {25, 1102}, {35, 1544}, {45, 1985}, {55, 2426},
               {65, 2866}, {75, 3308}, {85, 3748}, {95, 4190}, {99, 4366}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(nombre_echantillons(c.ms, 44100), c.n);
    }
}

TEST(Ton, SinusDepuisZeroSousLaCrete)
{
    const TFormatOnde f = format_pret();
    TWaveformSamples e;
    for (int frequence : {120, 440, 5119}) {
        SCOPED_TRACE(frequence);
        synthetise_ton(frequence, 99, 0.5, f, e);
        ASSERT_EQ(e.size(), 4366u);
        EXPECT_EQ(e[0], 0);
        std::int64_t max = 0;
        for (std::int32_t v : e)
            max = std::max<std::int64_t>(max, std::llabs(v));
        EXPECT_LE(max, 1073741824);
        EXPECT_GT(max, 1073741824LL * 99 / 100);
    }
    // The second sample of a 440 Hz tone: sin(2 pi 440 / 44100) x (2^31 - 1) / 2.
    synthetise_ton(440, 20, 0.5, f, e);
    EXPECT_EQ(e[1], 67268126);
    // A shorter tone shrinks the samples to its own length.
    EXPECT_EQ(e.size(), 882u);
}

// Replays the draws with a twin generator: the frequency is drawn before the
// duration. The seeds include the first ones giving the fewest and the most
// tones (10 and 39; never 40).
TEST(Melodie, TiragesDansLOrdre)
{
    std::vector<std::uint32_t> graines;
    for (std::uint32_t g = 0; g < 12; ++g)
        graines.push_back(g);
    for (int voulu : {0, 29}) {
        std::uint32_t g = 0;
        while (TAleatoire(g).Random(30) != voulu)
            ++g;
        graines.push_back(g);
    }
    std::vector<int> comptes;
    for (std::uint32_t graine : graines) {
        SCOPED_TRACE(graine);
        TAleatoire alea(graine), jumeau(graine);
        TEnregistreur sortie;
        TMusique m;
        const TMelodie melodie = compose_melodie(m, alea);
        joue_melodie(melodie, sortie, stdout);

        const int nb = jumeau.Random(30) + 10;
        ASSERT_EQ(static_cast<int>(sortie.tons.size()), nb);
        comptes.push_back(nb);
        TWaveformSamples attendu;
        for (int k = 0; k < nb; ++k) {
            const int frequence = jumeau.Random(5000) + 120;
            const int duree = jumeau.Random(80) + 20;
            synthetise_ton(frequence, duree, 0.5, format_pret(), attendu);
            ASSERT_EQ(sortie.tons[k], attendu) << "tone " << k;
            EXPECT_EQ(sortie.formats[k].nBlockAlign * sortie.tons[k].size(), 4 * attendu.size());
        }
        EXPECT_EQ(alea.graine(), jumeau.graine()) << "no other draw";
        EXPECT_EQ(m.echantillons, attendu) << "the last tone's samples stay";
    }
    EXPECT_EQ(comptes[comptes.size() - 2], 10);
    EXPECT_EQ(comptes.back(), 39);
}

// A failing tone is reported on one line and the melody goes on; nothing is
// read back.
TEST(Melodie, ErreurSignaleeEtMelodieContinue)
{
    std::FILE* rapport = std::tmpfile();
    ASSERT_NE(rapport, nullptr);
    TAleatoire alea(7), jumeau(7);
    TEnregistreur sortie;
    sortie.echecs_a_venir = 2;
    TMusique m;
    joue_melodie(compose_melodie(m, alea), sortie, rapport);
    EXPECT_EQ(static_cast<int>(sortie.tons.size()), jumeau.Random(30) + 10 - 2);
    EXPECT_EQ(contenu(rapport), "EOutOfMemory: std::bad_alloc\nEOutOfMemory: std::bad_alloc\n");
    std::fclose(rapport);
}

TEST(Melodie, SansEchantillons)
{
    std::FILE* rapport = std::tmpfile();
    ASSERT_NE(rapport, nullptr);
    TEnregistreur sortie;
    TMusique m;
    joue_echantillons(m.format_onde, m.echantillons, sortie, rapport);
    EXPECT_TRUE(sortie.tons.empty());
    EXPECT_EQ(contenu(rapport), "Error: No audio has been created yet.\n");
    std::fclose(rapport);
}

}  // namespace
