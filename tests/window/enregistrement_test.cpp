// SPDX-License-Identifier: GPL-3.0-or-later
// Save and open through the dialog doubles, and the quick save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"

namespace {

class Enregistrement : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.montre();
        f.souris->deplacements.clear();
        // A picture whose pixels all differ from their neighbours.
        TBitmap& b = image();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                b.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 7 + y * 131);
    }

    // As the user does it, through the error boundary.
    void clic(TPanel* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }
    void f12()
    {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
    }

    TBitmap& image() { return f->Image1->Bitmap(); }
    QString rep() { return f.dossier.path() + QLatin1Char('/'); }
    TPictureDialogTest& sauver() { return *f.doubles.sauver_image; }
    TPictureDialogTest& ouvrir() { return *f.doubles.ouvrir_image; }
    void cree(const QString& nom)
    {
        QFile fichier(rep() + nom);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    void ecrit_prm(const QByteArray& lignes)
    {
        QFile prm(rep() + QStringLiteral("trazel.prm"));
        ASSERT_TRUE(prm.open(QIODevice::WriteOnly));
        prm.write(lignes);
    }

    // The picture that the file holds, read at the screen's size over black.
    TBitmap relu(const QString& chemin)
    {
        TBitmap b(image().Width(), image().Height());
        std::fill(b.data(), b.data() + b.Width() * b.Height(), 0xFF000000u);
        EXPECT_EQ(lit_bmp(b, QFile::encodeName(chemin).toStdString()), TLectureBmp::lue);
        return b;
    }
    bool meme_image(const TBitmap& b)
    {
        return b.Width() == image().Width() && b.Height() == image().Height()
            && std::memcmp(b.data(), image().data(), sizeof(std::uint32_t) * b.Width() * b.Height()) == 0;
    }

    FenetreDeTest f;
};

TEST_F(Enregistrement, LeDialogueProposeLePremierNomLibre)
{
    ASSERT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("image.bmp"));
    cree(QStringLiteral("image.bmp"));
    cree(QStringLiteral("image_1.bmp"));
    f->masquage_arme = true;
    clic(f->Panel7);  // cancelled
    ASSERT_EQ(sauver().ouvertures, 1);
    EXPECT_EQ(sauver().noms_proposes, QStringList{QStringLiteral("image_2.bmp")});
    EXPECT_EQ(sauver().Title, QStringLiteral(" enregistre l'image image_2.bmp"));
    EXPECT_EQ(sauver().dossiers_initiaux, QStringList{rep()});
    EXPECT_EQ(sauver().DefaultExt, QStringLiteral("bmp"));
    EXPECT_EQ(sauver().Filter, QStringLiteral("images (*.bmp)|*.bmp|images PNG (*.png)|*.png|vidéos MP4 (*.mp4)|*.mp4|"
                                              "vidéos WebM (*.webm)|*.webm"));
    EXPECT_FALSE(f->masquage_arme);
    EXPECT_EQ(QDir(rep()).entryList(QDir::Files).size(), 3);  // with the journal
}

// The proposal never leaves the last directory, whatever the generic name.
TEST_F(Enregistrement, NomGeneriqueAvecSeparateursOuPoints)
{
    struct TCas {
        const char* generique;
        const char* propose;
    };
    for (TCas c : {TCas{"../evasion.bmp", ".._evasion.bmp"}, TCas{"/etc/x", "_etc_x"}, TCas{"..", "__"},
                   TCas{".", "_"}}) {
        SCOPED_TRACE(c.generique);
        f->Edit_nom_generique->SetText(QString::fromUtf8(c.generique));
        clic(f->Panel7);
        EXPECT_EQ(sauver().noms_proposes.last(), QString::fromUtf8(c.propose));
    }
}

TEST_F(Enregistrement, SauveLeBmpEtRetientSonRepertoire)
{
    ASSERT_TRUE(QDir(rep()).mkpath(QStringLiteral("sous")));
    const QString sous = rep() + QStringLiteral("sous/");
    ASSERT_FALSE(sous.contains(QLatin1Char('.')));
    sauver().reponses = {sous + QStringLiteral("dessin")};
    f->masquage_arme = true;
    clic(f->Panel7);
    EXPECT_TRUE(meme_image(relu(sous + QStringLiteral("dessin.bmp"))));  // ".bmp" added: no dot anywhere
    EXPECT_EQ(f->Label_rep->Caption(), sous);
    EXPECT_FALSE(f->masquage_arme);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());

    // Both dialogs now start there.
    clic(f->Panel7);
    clic(f->Panel5);
    EXPECT_EQ(sauver().dossiers_initiaux.last(), sous);
    EXPECT_EQ(ouvrir().dossiers_initiaux.last(), sous);
}

TEST_F(Enregistrement, UnPointDansLeCheminSuffitPourNePasAjouterBmp)
{
    ASSERT_TRUE(QDir(rep()).mkpath(QStringLiteral("a.b")));
    sauver().reponses = {rep() + QStringLiteral("a.b/dessin")};
    clic(f->Panel7);
    EXPECT_TRUE(meme_image(relu(rep() + QStringLiteral("a.b/dessin"))));
    EXPECT_FALSE(QFile::exists(rep() + QStringLiteral("a.b/dessin.bmp")));
}

// A name ending in ".png", in any case, gives a PNG; any other name a BMP.
TEST_F(Enregistrement, PngSelonLeNomChoisi)
{
    for (const char* nom : {"dessin.png", "DESSIN2.PNG", "photo.jpg"}) {
        SCOPED_TRACE(nom);
        const QString chemin = rep() + QString::fromLatin1(nom);
        sauver().reponses = {chemin};
        clic(f->Panel7);
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QByteArray debut = fichier.read(4);
        if (chemin.endsWith(QStringLiteral(".jpg"))) {
            EXPECT_TRUE(debut.startsWith("BM"));
            continue;
        }
        EXPECT_EQ(debut, QByteArray("\x89PNG"));
        const QImage relue = QImage(chemin).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(relue.size(), QSize(image().Width(), image().Height()));
        for (int y = 0; y < relue.height(); ++y)
            ASSERT_EQ(std::memcmp(relue.constScanLine(y), image().ScanLine(y), 4 * relue.width()), 0) << y;
    }
    EXPECT_EQ(QDir(rep()).entryList(QDir::Files).size(), 4);  // and the journal; no temporary file left
}

TEST_F(Enregistrement, EcritureImpossibleMontreLErreurSeulement)
{
    const QString chemin = rep() + QStringLiteral("absent/dessin.bmp");
    sauver().reponses = {chemin};
    f->masquage_arme = true;
    clic(f->Panel7);
    EXPECT_EQ(f.messages->erreurs, QStringList{QStringLiteral("Impossible de créer le fichier \"%1\".").arg(chemin)});
    EXPECT_EQ(f->Label_rep->Caption(), rep());
    EXPECT_TRUE(f->masquage_arme);
    EXPECT_TRUE(f.messages->messages.isEmpty());
}

// Unscaled at the top-left corner, clipped; the rest of the picture, the
// history, the last directory and the auto-hide are left alone.
TEST_F(Enregistrement, OuvrirDessineEnHautAGauche)
{
    TBitmap petit(10, 5);
    std::fill(petit.data(), petit.data() + 50, 0xFFFF0000u);
    ecrit_bmp(petit, QFile::encodeName(rep() + QStringLiteral("petit.bmp")).toStdString());
    QImage grand(image().Width() + 30, image().Height() + 20, QImage::Format_RGB32);
    grand.fill(QColor(0, 0, 255));
    ASSERT_TRUE(grand.save(rep() + QStringLiteral("grand.png")));

    const std::uint32_t dehors = image().ScanLine(5)[10];
    f->masquage_arme = true;
    ouvrir().reponses = {rep() + QStringLiteral("petit.bmp")};
    clic(f->Panel5);
    EXPECT_EQ(image().ScanLine(4)[9], 0xFFFF0000u);
    EXPECT_EQ(image().ScanLine(5)[10], dehors);
    EXPECT_EQ(ouvrir().DefaultExt, QStringLiteral("bmp"));
    EXPECT_EQ(ouvrir().dossiers_initiaux, QStringList{rep()});
    for (const char* motif : {"*.bmp", "*.png", "*.jpg"})
        EXPECT_TRUE(ouvrir().Filter.contains(QLatin1String(motif))) << motif;

    ouvrir().reponses = {rep() + QStringLiteral("grand.png")};
    clic(f->Panel5);
    EXPECT_EQ(image().Width(), f.ecran->Width());
    EXPECT_TRUE(std::all_of(image().data(), image().data() + image().Width() * image().Height(),
                            [](std::uint32_t p) { return p == 0xFF0000FFu; }));
    EXPECT_EQ(num_histo, -1);
    EXPECT_EQ(f->Label_rep->Caption(), rep());
    EXPECT_TRUE(f->masquage_arme);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// Refused with the error box, at once, and the picture is unchanged: what is
// not a regular file, and what no reader understands.
TEST_F(Enregistrement, OuvrirRefuseSansAttendre)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(rep() + QStringLiteral("tube.bmp")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(rep()).mkdir(QStringLiteral("dossier.bmp")));
    QFile texte(rep() + QStringLiteral("texte.png"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image");
    texte.close();
    const TBitmap avant = image();
    for (const char* nom : {"tube.bmp", "dossier.bmp", "texte.png", "absent.bmp"}) {
        SCOPED_TRACE(nom);
        f.messages->erreurs.clear();
        ouvrir().reponses = {rep() + QString::fromLatin1(nom)};
        clic(f->Panel5);
        EXPECT_EQ(f.messages->erreurs.size(), 1);
        EXPECT_TRUE(std::memcmp(avant.data(), image().data(), 4 * avant.Width() * avant.Height()) == 0);
    }
}

TEST_F(Enregistrement, OuvrirAnnuleNeChangeRien)
{
    const TBitmap avant = image();
    clic(f->Panel5);
    EXPECT_EQ(ouvrir().ouvertures, 1);
    EXPECT_TRUE(std::memcmp(avant.data(), image().data(), 4 * avant.Width() * avant.Height()) == 0);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

class SauvegardeImmediate : public Enregistrement {
protected:
    QString svg() { return rep() + QStringLiteral("/SVG-F12/"); }
    QString message(int n, const QString& chemin)
    {
        return QStringLiteral("   %1%2 ======== image enregistrée dans\n\n%3\n")
            .arg(n)
            .arg(n == 1 ? QStringLiteral(" ère ") : QStringLiteral(" ème"), chemin);
    }
};

TEST_F(SauvegardeImmediate, NumerosSuccessifsEtMessage)
{
    ecrit_prm("10\r\n0\r\n0\r\nfalse\r\n4227327\r\n/ailleurs/\r\nartiste\r\n");
    f->charge_parametres();
    f.souris->pos = {17, 23};
    clic(f->Panel15);
    f12();
    // Closing the box reads no file again: the name typed since is the next one.
    f->Edit_nom_generique->SetText(QStringLiteral("paysage"));
    f12();
    EXPECT_EQ(f.messages->messages,
              (QStringList{message(1, svg() + QStringLiteral("artiste(1).bmp")),
                           message(2, svg() + QStringLiteral("artiste(2).bmp")),
                           message(1, svg() + QStringLiteral("paysage(1).bmp"))}));
    EXPECT_TRUE(meme_image(relu(svg() + QStringLiteral("artiste(2).bmp"))));
    // The pointer under the box, then back where it was.
    EXPECT_EQ(f.souris->deplacements,
              (std::vector<TPoint>{{683, 434}, {17, 23}, {683, 434}, {17, 23}, {683, 434}, {17, 23}}));
    // The dialogs keep their own last directory, and so does the parameter file.
    EXPECT_EQ(f->Label_rep->Caption(), QStringLiteral("/ailleurs/"));
    clic(f->Panel7);
    clic(f->Panel5);
    EXPECT_EQ(sauver().dossiers_initiaux, QStringList{QStringLiteral("/ailleurs/")});
    EXPECT_EQ(ouvrir().dossiers_initiaux, QStringList{QStringLiteral("/ailleurs/")});
    f->sauve_parametres();
    QFile prm(rep() + QStringLiteral("trazel.prm"));
    ASSERT_TRUE(prm.open(QIODevice::ReadOnly));
    EXPECT_EQ(prm.readAll().split('\n').value(5), QByteArray("/ailleurs/\r"));
}

TEST_F(SauvegardeImmediate, TrousEtNomParDefaut)
{
    ASSERT_TRUE(QDir(rep()).mkdir(QStringLiteral("SVG-F12")));
    cree(QStringLiteral("SVG-F12/image.bmp(1).bmp"));
    cree(QStringLiteral("SVG-F12/image.bmp(3).bmp"));
    ASSERT_TRUE(QDir(rep()).mkdir(QStringLiteral("SVG-F12/image.bmp(2).bmp")));  // taken too
    f12();
    EXPECT_EQ(f.messages->messages, QStringList{message(4, svg() + QStringLiteral("image.bmp(4).bmp"))});
    EXPECT_EQ(f->Label_rep->Caption(), rep());
}

TEST_F(SauvegardeImmediate, NomGeneriqueResteDansLeDossier)
{
    for (const char* nom : {"../../evasion", ".."}) {
        SCOPED_TRACE(nom);
        f->Edit_nom_generique->SetText(QString::fromLatin1(nom));
        f12();
    }
    EXPECT_EQ(QDir(svg()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".._.._evasion(1).bmp"), QStringLiteral("__(1).bmp")}));
    EXPECT_EQ(QDir(rep()).entryList(QDir::Files), QStringList{QStringLiteral("trazel.jnl")});
}

TEST_F(SauvegardeImmediate, DossierImpossibleACreer)
{
    cree(QStringLiteral("SVG-F12"));  // a file in the folder's place
    f->Edit3->SetText(QStringLiteral("77"));
    f12();
    EXPECT_EQ(f.messages->messages, QStringList{QStringLiteral("Impossible de créer ") + rep() + QStringLiteral("/SVG-F12")});
    EXPECT_TRUE(f.souris->deplacements.empty());
    EXPECT_EQ(f->Label_rep->Caption(), rep());
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("77"));
    EXPECT_EQ(QDir(rep()).entryList(QDir::Files), (QStringList{QStringLiteral("SVG-F12"), QStringLiteral("trazel.jnl")}));
}

// A name too long for the file system: the error box only.
TEST_F(SauvegardeImmediate, FichierImpossibleAEcrire)
{
    f->Edit_nom_generique->SetText(QString(300, QLatin1Char('a')));
    f->Edit3->SetText(QStringLiteral("77"));
    f12();
    ASSERT_EQ(f.messages->erreurs.size(), 1);
    EXPECT_TRUE(f.messages->erreurs[0].startsWith(QStringLiteral("Impossible de créer le fichier")));
    EXPECT_TRUE(f.messages->messages.isEmpty());
    EXPECT_TRUE(f.souris->deplacements.empty());
    EXPECT_EQ(f->Label_rep->Caption(), rep());
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("77"));
    EXPECT_EQ(QDir(svg()).entryList(QDir::Files), QStringList{});
}

}  // namespace
