// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "stroke/nombre.h"

namespace {

struct CasNettoyage {
    const char* texte;
    char32_t separateur;
    const char* propre;
};

TEST(NettoieNombre, Table)
{
    const CasNettoyage cas[] = {
        {"  24  ", U',', "24"},
        {"9 7 5", U',', "975"},
        {"97.5", U',', "97,5"},
        {"1e3", U',', "13"},
        {"1E3", U',', "1E3"},
        {"1.2.3", U',', "1,23"},
        {"12,5", U'.', "12.5"},
        {"1,000", U'.', "1.000"},
        {"1,2.3", U',', "1,2,3"},
        {"abc", U',', ""},
        {"    ", U',', ""},
        {"", U',', ""},
        {"\t12\t", U',', "12"},    // tabs are no spaces, but the filter drops them
        {"+12", U',', "+12"},
        {"1-2", U',', "1-2"},
        {"3*4/5", U',', "3*4/5"},
        {"1\u202f000", U',', "1000"},   // an up-down's thousands separator
        {"1\u00a0000", U',', "1000"},
        {"2.5", U'\u066b', "2\u066b5"},  // a separator outside ASCII is kept whole
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(nettoie_nombre(c.texte, c.separateur), c.propre);
    }
}

TEST(NettoieNombre, TrimSurUnTexteLong)
{
    std::string texte = std::string(10000, ' ') + "42" + std::string(10000, ' ');
    EXPECT_EQ(nettoie_nombre(texte, U','), "42");
}

struct CasLecture {
    const char* texte;
    char32_t separateur;
    bool valide;
    std::int32_t valeur;
};

TEST(LireEntier, ValeursEtErreurs)
{
    const CasLecture cas[] = {
        {" 24 ", U',', true, 24},
        {"9 7 5", U',', true, 975},
        {"1\u202f000", U',', true, 1000},
        {"1e3", U',', true, 13},
        {"+12", U',', true, 12},
        {"-3", U',', true, -3},
        {"2147483647", U',', true, 2147483647},
        {"-2147483648", U',', true, -2147483647 - 1},
        {"97.5", U',', false, 0},
        {"1E3", U',', false, 0},
        {"1-2", U',', false, 0},
        {"1.2.3", U',', false, 0},
        {"12,5", U'.', false, 0},
        {"1,000", U'.', false, 0},
        {"", U',', false, 0},
        {"abc", U',', false, 0},
        {"+", U',', false, 0},
        {"2147483648", U',', false, 0},
        {"-2147483649", U',', false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        if (c.valide)
            EXPECT_EQ(lire_entier(c.texte, c.separateur), c.valeur);
        else
            EXPECT_THROW(lire_entier(c.texte, c.separateur), EConvertError);
    }
}

TEST(LireEntier, MessageCiteLeTexteNettoye)
{
    try {
        lire_entier("97.5", U',');
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'97,5' n'est pas une valeur entière correcte");
    }
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' n'est pas une valeur entière correcte");
    }
}

TEST(NbPetales, JamaisZero)
{
    EXPECT_EQ(nb_petales(" 24 ", U','), 24);
    EXPECT_EQ(nb_petales("0", U','), 1);
    EXPECT_EQ(nb_petales("", U','), 1);
    EXPECT_EQ(nb_petales("abc", U','), 1);
    EXPECT_EQ(nb_petales("-5", U','), -5);
    EXPECT_THROW(nb_petales("2.5", U','), EConvertError);
}

}  // namespace
