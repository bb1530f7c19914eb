// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/langue.h"

namespace {

struct TCasLangue {
    const char* quoi;
    TVariablesLangue variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* attendue;
};

class ChoixDeLaLangue : public ::testing::TestWithParam<TCasLangue> {};

TEST_P(ChoixDeLaLangue, CommeLesProgrammesGettext)
{
    const TCasLangue& c = GetParam();
    EXPECT_EQ(langue_interface(c.variables, {"en", "pt_BR", "sr@latin"}), c.attendue) << c.quoi;
}

const TCasLangue cas[] = {
    {"nothing set: the C locale", {"", "", "", ""}, "fr"},
    {"an English locale", {"", "", "", "en_US.UTF-8"}, "en"},
    {"any English country", {"", "", "", "en_GB"}, "en"},
    {"a French locale", {"", "", "", "fr_FR.UTF-8"}, "fr"},
    {"a language without a translation", {"", "", "", "de_DE.UTF-8"}, "fr"},
    {"LC_ALL first", {"", "fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "fr"},
    {"then LC_MESSAGES", {"", "", "en_GB.UTF-8", "fr_FR.UTF-8"}, "en"},
    {"LANGUAGE over the locale", {"en", "", "", "fr_FR.UTF-8"}, "en"},
    {"LANGUAGE's first language that has a translation", {"de:en:fr", "", "", "fr_FR.UTF-8"}, "en"},
    {"French, the program's own, ends the search", {"de:fr:en", "", "", "en_US.UTF-8"}, "fr"},
    {"LANGUAGE's empty entries are skipped", {"::en", "", "", "de_DE.UTF-8"}, "en"},
    {"LANGUAGE without a language that fits", {"de:it", "", "", "en_US.UTF-8"}, "fr"},
    {"LANGUAGE is not read under C", {"en", "", "", "C"}, "fr"},
    {"nor under POSIX", {"en", "", "", "POSIX"}, "fr"},
    {"nor under an LC_ALL of C", {"en", "C", "", "en_US.UTF-8"}, "fr"},
    {"nor with no locale at all", {"en", "", "", ""}, "fr"},
    {"but it is under C.UTF-8, as glibc reads it", {"en", "", "", "C.UTF-8"}, "en"},
    {"C.UTF-8 alone", {"", "", "", "C.UTF-8"}, "fr"},
    {"C in LANGUAGE stops the search", {"C:en", "", "", "en_US.UTF-8"}, "fr"},
    {"a country's own translation", {"", "", "", "pt_BR.UTF-8"}, "pt_BR"},
    {"not another country's", {"", "", "", "pt_PT.UTF-8"}, "fr"},
    {"a modifier's own translation", {"", "", "", "sr_RS@latin"}, "sr@latin"},
    {"the modifier of a language without one", {"", "", "", "en_US.UTF-8@euro"}, "en"},
};

INSTANTIATE_TEST_SUITE_P(Cas, ChoixDeLaLangue, ::testing::ValuesIn(cas));

}  // namespace
