#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

#include "fenetre.h"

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

// A slot left by an earlier run is drawn by a redo right after start-up.
TEST_F(Historique, AvanceAuDemarrageLitLeFichierDUneSessionPrecedente)
{
    remplit(vert);
    f->wb();
    num_histo = -1;
    max_histo = -1;
    remplit(rouge);
    f->affiche_fic_suivant();
    EXPECT_EQ(num_histo, 0);
    EXPECT_TRUE(uniforme(vert));
}

// Pictures of another size are drawn unscaled at the top-left corner, and
// any BMP the user puts in a slot loads, palettes included.
TEST_F(Historique, FichierPlusPetitEnPaletteDessineEnHautAGauche)
{
    QImage petite(3, 2, QImage::Format_Indexed8);
    petite.setColorTable({qRgb(0, 0, 255)});
    petite.fill(0);
    ASSERT_TRUE(petite.save(slot(0), "BMP"));
    max_histo = 0;
    num_histo = 0;
    remplit(rouge);
    f->affiche_fic_suivant();
    EXPECT_EQ(image().ScanLine(0)[0], bleu);
    EXPECT_EQ(image().ScanLine(1)[2], bleu);
    EXPECT_EQ(image().ScanLine(0)[3], rouge);
    EXPECT_EQ(image().ScanLine(2)[0], rouge);
}

TEST_F(Historique, FichierIlliblePasseParLaBoiteDErreur)
{
    QFile abime(slot(0));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("pas une image");
    abime.close();
    max_histo = 3;
    num_histo = 1;
    f->Label9->SetCaption("avant");
    remplit(rouge);
    try {
        f->Panel11->Click();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Image bitmap incorrecte");
    }
    EXPECT_EQ(num_histo, 0);  // the slot has moved all the same
    EXPECT_EQ(label9(), "avant");
    EXPECT_TRUE(uniforme(rouge));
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
