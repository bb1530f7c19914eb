// SPDX-License-Identifier: GPL-3.0-or-later
// A journal written out as a canvas script and drawn by the script's
// interpreter gives the picture the journal's replay gives.
#include <gtest/gtest.h>

#include <sstream>

#include "canvas/script.h"
#include "journal/fichier_journal.h"
#include "journal/script_journal.h"
#include "session.h"

namespace {

TEST(ScriptJournal, LeScriptRedessineLaSession)
{
    constexpr int T = 33;
    session::TSession s(session::fond(T, T));
    session::dessine_tout(s, T);
    std::string o = code_entete({T, T}) + code_bloc_image(session::fond(T, T), 0, TRaisonImage::nouvelle);
    std::string e;
    for (const TEnregistrement& r : s.enregistrements)
        code(r, e);
    o += code_bloc_enregistrements(e);

    std::ostringstream script;
    ASSERT_TRUE(journal_en_script(o, script));
    std::istringstream entree(script.str());
    const TResultatScript r = execute_script(entree);
    EXPECT_TRUE(session::pareilles(r.image, s.image));
    EXPECT_NE(script.str().find("floodfill"), std::string::npos);
    EXPECT_NE(script.str().find("pmMergeNotPen"), std::string::npos);

    std::ostringstream rien;
    EXPECT_FALSE(journal_en_script(code_entete({T, T}), rien));
    EXPECT_TRUE(rien.str().empty());
}

}  // namespace
