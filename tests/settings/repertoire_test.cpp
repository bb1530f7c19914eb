// SPDX-License-Identifier: GPL-3.0-or-later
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

TEST(RepertoireProgramme, DossiersDInstallation)
{
    for (const char* rep : {"/usr/bin/", "/usr/local/bin/", "/opt/trazel/bin/"}) {
        SCOPED_TRACE(rep);
        EXPECT_TRUE(repertoire_d_installation(rep));
    }
    for (const char* rep : {"/home/anne/trazel/", "/usr", "/usrlocal/", "/tmp/opt/", "", "/"}) {
        SCOPED_TRACE(rep);
        EXPECT_FALSE(repertoire_d_installation(rep));
    }
}

} // namespace
