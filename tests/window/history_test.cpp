// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include "fenetre.h"
#include "files/bmp.h"
#include "widgets/chemins.h"

namespace {

class Historique : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }

    TBitmap& image() { return f->Image1->Bitmap(); }
    void remplit(std::uint32_t pixel) { std::fill(image().data(), image().data() + taille(), pixel); }
    std::size_t taille() { return static_cast<std::size_t>(image().Width()) * image().Height(); }
    bool uniforme(std::uint32_t pixel)
    {
        return std::all_of(image().data(), image().data() + taille(), [&](std::uint32_t p) { return p == pixel; });
    }
    QString slot(int n) { return f.dossier.path() + QStringLiteral("//~%1.bmp").arg(n + 100); }
    QString label9() { return f->Label9->Caption(); }

    FenetreDeTest f;
};

constexpr std::uint32_t rouge = 0xFFFF0000u, vert = 0xFF00FF00u, bleu = 0xFF0000FFu;

}

TEST_F(Historique, PousseesPuisRetourEtAvance)
{
    remplit(rouge);
    f->wb();
    EXPECT_TRUE(QFile::exists(slot(0)));
    EXPECT_EQ(fic_histo, slot(0));
    EXPECT_EQ(f->Label8->Caption(), "-1/-1");
    EXPECT_EQ(label9(), " -> 0/0");
    EXPECT_EQ(f->Label6->Caption(), "save " + slot(0));

    remplit(vert);
    f->wb();
    EXPECT_TRUE(QFile::exists(slot(1)));
    remplit(bleu);  // drawn but not pushed

    f->Panel11->Click();
    EXPECT_TRUE(uniforme(rouge));
    EXPECT_EQ(f->Label8->Caption(), "1/1");
    EXPECT_EQ(label9(), "!! -> 0/1");
    EXPECT_EQ(fic_histo, slot(0));

    f->Panel13->Click();
    EXPECT_TRUE(uniforme(vert));
    EXPECT_EQ(label9(), " -> 1/1");

    f->Panel13->Click();  // wraps to slot 0
    EXPECT_TRUE(uniforme(rouge));
    EXPECT_EQ(label9(), " -> 0/1");
    EXPECT_TRUE(f->Label6->isHidden() && f->Label8->isHidden() && f->Label9->isHidden());
}

TEST_F(Historique, OnzePousseesRecouvrentLePremierSlot)
{
    for (std::uint32_t i = 0; i < 11; ++i) {
        remplit(0xFF000000u | i);
        f->wb();
    }
    EXPECT_EQ(num_histo, 0);
    EXPECT_EQ(max_histo, 9);
    f->affiche_fic_precedent();
    EXPECT_TRUE(uniforme(0xFF000009u));  // the tenth push
    f->affiche_fic_suivant();
    EXPECT_TRUE(uniforme(0xFF00000Au));  // the eleventh, in slot 0
    EXPECT_EQ(QDir(f.dossier.path()).entryList(QDir::Files).size(), 11);  // the ring and the journal
}

TEST_F(Historique, RetourAuDemarrageNeFaitRien)
{
    remplit(rouge);
    f->affiche_fic_precedent();
    EXPECT_EQ(num_histo, -1);
    EXPECT_EQ(fic_histo, slot(-1));
    EXPECT_TRUE(fic_histo.endsWith("//~99.bmp"));
    EXPECT_TRUE(uniforme(rouge));
    EXPECT_EQ(label9(), "!! -> -1/-1");
}

// A picture of the ring's of another size (a run on another screen) is drawn
// unscaled at the top-left corner; a BMP of anyone else's put in a slot, a
// torn file or a missing one are stepped over, never shown, never an error.
TEST_F(Historique, AutreTailleDessineeEnHautAGaucheEtFichiersEtrangersEnjambes)
{
    TBitmap petite(3, 2);
    std::fill(petite.data(), petite.data() + 6, bleu);
    ecrit_bmp(petite, octets_du_chemin(slot(2)), TDurabilite::sur_disque, 7);
    QImage etrangere(3, 2, QImage::Format_Indexed8);
    etrangere.setColorTable({qRgb(0, 255, 0)});
    etrangere.fill(0);
    ASSERT_TRUE(etrangere.save(slot(0), "BMP"));
    ecrit_bmp(petite, octets_du_chemin(slot(1)), TDurabilite::sur_disque, 8);
    QFile::resize(slot(1), QFileInfo(slot(1)).size() - 1);  // torn
    max_histo = 3;
    num_histo = 1;
    remplit(rouge);
    f->Panel11->Click();  // 0 foreign, then 3 missing, then 2
    EXPECT_EQ(num_histo, 2);
    EXPECT_EQ(label9(), "!! -> 2/3");
    EXPECT_EQ(image().ScanLine(0)[0], bleu);
    EXPECT_EQ(image().ScanLine(1)[2], bleu);
    EXPECT_EQ(image().ScanLine(0)[3], rouge);
    EXPECT_EQ(image().ScanLine(2)[0], rouge);
    remplit(rouge);
    f->Panel13->Click();  // 3 missing, 0 foreign, 1 torn: back to 2
    EXPECT_EQ(num_histo, 2);
    EXPECT_EQ(image().ScanLine(0)[0], bleu);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// The ring outlives the run: the next one steps back through its pictures,
// newest first, and its first push goes after the newest.
TEST_F(Historique, LAnneauSurvitALaSession)
{
    for (std::uint32_t couleur : {rouge, vert, bleu}) {
        remplit(couleur);
        f->wb();
    }
    remplit(rouge);
    f->wb();
    remplit(vert);
    f->wb();  // slots 0 to 4: red, green, blue, red, green
    const QString dossier = f.dossier.path() + QLatin1Char('/');
    f.fenetre.reset();

    TBordsTest doubles(800, 600, dossier);
    TForm1 suivante(std::move(doubles.bords));
    suivante.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(num_histo, 4);
    EXPECT_EQ(max_histo, 4);
    auto couleur = [&] { return suivante.Image1->Bitmap().ScanLine(10)[10]; };
    const std::uint32_t attendues[] = {vert, rouge, bleu};
    for (std::uint32_t attendue : attendues) {
        suivante.affiche_fic_precedent();
        EXPECT_EQ(couleur(), attendue);
    }
    EXPECT_EQ(num_histo, 2);
    suivante.wb();
    EXPECT_EQ(num_histo, 3);
    EXPECT_EQ(fic_histo, dossier + QStringLiteral("/~103.bmp"));
}

TEST_F(Historique, EcritureImpossibleLaisseMaxInchange)
{
    f->wb();
    const QString ailleurs = f.dossier.path() + "/absent/";
    rep_programme = ailleurs;
    EXPECT_THROW(f->wb(), std::runtime_error);
    EXPECT_EQ(num_histo, 1);
    EXPECT_EQ(fic_histo, ailleurs + "/~101.bmp");
    EXPECT_EQ(f->Label6->Caption(), "save " + fic_histo);
    EXPECT_EQ(max_histo, 0);
    EXPECT_EQ(label9(), " -> 0/0");
}
