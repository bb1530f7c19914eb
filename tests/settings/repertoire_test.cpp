#include "settings/repertoire.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>

namespace {

TEST(RepertoireProgramme, DossierDeLExecutable)
{
    const std::string rep = repertoire_executable();
    ASSERT_FALSE(rep.empty());
    EXPECT_EQ(rep.back(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(rep + "settings_tests"));
}

TEST(RepertoireProgramme, Inscriptible)
{
    DossierTemporaire dossier;
    EXPECT_TRUE(repertoire_inscriptible(dossier.chemin() + "/"));
    EXPECT_FALSE(repertoire_inscriptible(dossier / "absent/"));
    EXPECT_FALSE(repertoire_inscriptible(""));
}

} // namespace
