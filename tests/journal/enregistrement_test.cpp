// SPDX-License-Identifier: GPL-3.0-or-later
// The records as bytes: read back to the same bytes, and refused at the
// first byte that no drawing could have written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "session.h"

namespace {

std::vector<TEnregistrement> exemples()
{
    session::TSession s(session::fond(48, 48));
    session::dessine_tout(s, 48);
    return s.enregistrements;
}

std::string octets_de(const std::vector<TEnregistrement>& v)
{
    std::string o;
    for (const TEnregistrement& e : v)
        code(e, o);
    return o;
}

TEST(Enregistrement, RelusAuxMemesOctets)
{
    const std::vector<TEnregistrement> v = exemples();
    const std::string o = octets_de(v);
    std::vector<TEnregistrement> lus;
    ASSERT_TRUE(decode(o, lus));
    ASSERT_EQ(lus.size(), v.size());
    EXPECT_EQ(octets_de(lus), o);
    EXPECT_EQ(lus[3].temps_ms, v[3].temps_ms);
    EXPECT_EQ(std::get<TEnrReplication>(lus[5].appel).replication.largeur_ombre, "5");
}

// Cut anywhere, the records read are exactly the whole ones before the cut.
TEST(Enregistrement, CoupeGardeLesEnregistrementsEntiers)
{
    const std::vector<TEnregistrement> v = exemples();
    std::vector<std::size_t> fins;
    std::string o;
    for (const TEnregistrement& e : v) {
        code(e, o);
        fins.push_back(o.size());
    }
    for (std::size_t n = 0; n < o.size(); ++n) {
        std::vector<TEnregistrement> lus;
        const bool entier = decode(std::string_view(o).substr(0, n), lus);
        const std::size_t attendus = std::upper_bound(fins.begin(), fins.end(), n) - fins.begin();
        ASSERT_EQ(lus.size(), attendus) << n;
        ASSERT_EQ(entier, n == 0 || (attendus > 0 && fins[attendus - 1] == n)) << n;
    }
}

TEST(Enregistrement, ValeursQuAucunTraitNeDonneRefusees)
{
    const TEnregistrement modele = exemples()[1];
    struct Cas {
        const char* nom;
        void (*abime)(TEnregistrement&);
    };
    const Cas cas[] = {
        {"mode 16", [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).replication.mode = TPenMode(16); }},
        {"couleur sur 32 bits",
         [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).replication.couleur = 0x01000000; }},
        {"facteur infini",
         [](TEnregistrement& e) {
             std::get<TEnrReplication>(e.appel).replication.symetrie.facteur = std::numeric_limits<double>::infinity();
         }},
        {"facteur NaN",
         [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).replication.symetrie.facteur = std::nan(""); }},
        {"zero petale", [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).replication.symetrie.petales = 0; }},
        {"couleurs des copies 3",
         [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).replication.couleurs = TCouleursCopies(3); }},
        {"style de brosse 2", [](TEnregistrement& e) { std::get<TEnrReplication>(e.appel).etat.brosse.Style = TBrushStyle(2); }},
        {"temps negatif", [](TEnregistrement& e) { e.temps_ms = -1; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEnregistrement e = modele;
        c.abime(e);
        std::string o;
        code(modele, o);
        code(e, o);
        std::vector<TEnregistrement> lus;
        EXPECT_FALSE(decode(o, lus));
        EXPECT_EQ(lus.size(), 1u);
    }
    // A kind that does not exist.
    std::string o;
    code(modele, o);
    o[8] = 9;
    std::vector<TEnregistrement> lus;
    EXPECT_FALSE(decode(o, lus));
}

}  // namespace
