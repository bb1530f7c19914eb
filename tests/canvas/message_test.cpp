// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "canvas/message.h"

namespace {

struct TCasModele {
    const char* modele;
    std::vector<std::string> arguments;
    const char* attendu;
};

class ModeleRempli : public ::testing::TestWithParam<TCasModele> {};

TEST_P(ModeleRempli, ArgumentsEnPlace)
{
    const TCasModele& c = GetParam();
    EXPECT_EQ(remplit_modele(c.modele, c.arguments), c.attendu);
}

const TCasModele cas[] = {
    {"'%1' n'est pas une valeur entière correcte", {"abc"}, "'abc' n'est pas une valeur entière correcte"},
    {"%1 x %2 pixels", {"640", "480"}, "640 x 480 pixels"},
    {"%2 puis %1", {"a", "b"}, "b puis a"},
    {"%1 et %1", {"x"}, "x et x"},
    // An argument is not read again: what it holds stays.
    {"%1 / %2", {"%2", "b"}, "%2 / b"},
    {"sans argument %1", {}, "sans argument %1"},
    {"100 % et %0 et %", {"a"}, "100 % et %0 et %"},
    {"", {"a"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cas, ModeleRempli, ::testing::ValuesIn(cas));

TEST(MessageTraduisible, LeTexteEstLeFrancaisRempli)
{
    const EMessage e({"fichiers", "Impossible de créer le fichier \"%1\"", {"/a/b.bmp"}});
    EXPECT_STREQ(e.what(), "Impossible de créer le fichier \"/a/b.bmp\"");
    EXPECT_EQ(e.message().contexte, "fichiers");
    EXPECT_EQ(e.message().modele, "Impossible de créer le fichier \"%1\"");
    EXPECT_EQ(e.message().arguments, std::vector<std::string>{"/a/b.bmp"});
}

}  // namespace
