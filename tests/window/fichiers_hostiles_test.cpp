// SPDX-License-Identifier: GPL-3.0-or-later
// What lies beside the program under the parameter file's and the history's
// names, as the window meets it: FIFOs, other code pages, odd line numbers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

QString chemin(FenetreDeTest& f, const QString& nom)
{
    return f.dossier.path() + QLatin1Char('/') + nom;
}

void ecrit(const QString& fichier, const QByteArray& octets)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray lit(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool est_fifo(const QString& fichier)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(fichier).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

QByteArray vingt_lignes(QList<QByteArray> lignes)
{
    lignes.resize(20);
    return lignes.join("\r\n") + "\r\n";
}

// A blocking open would hang the whole run: end it instead.
struct Minuterie {
    Minuterie() { ::alarm(30); }
    ~Minuterie() { ::alarm(0); }
};

}

// A FIFO named like the parameter file counts as no file: start-up, every
// activation and the save go on at once, and the FIFO stays.
TEST(FichiersHostiles, FifoAuNomDuFichierDeParametres)
{
    Minuterie minuterie;
    FenetreDeTest f;
    const QString prm = chemin(f, QStringLiteral("trazel.prm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(prm).constData(), 0644), 0);
    f.montre();
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("image.bmp"));

    f->ShowMessage(QStringLiteral("message"));  // activation again
    f->sauve_parametres();
    EXPECT_TRUE(est_fifo(prm));
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// Undo onto a FIFO named like a slot draws nothing and reports nothing.
TEST(FichiersHostiles, FifoAuNomDUnSlot)
{
    Minuterie minuterie;
    FenetreDeTest f;
    f.montre();
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin(f, QStringLiteral("~99.bmp"))).constData(), 0644), 0);
    TBitmap& image = f->Image1->Bitmap();
    std::fill(image.data(), image.data() + static_cast<std::size_t>(image.Width()) * image.Height(), 0xFF00FF00u);
    f->affiche_fic_precedent();
    EXPECT_EQ(num_histo, -1);
    EXPECT_EQ(f->Label9->Caption(), QStringLiteral("!! -> -1/-1"));
    EXPECT_EQ(image.ScanLine(0)[0], 0xFF00FF00u);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// A file from a single-byte system is read in its code page, the euro and
// the typographic quote included; a file in UTF-8 is read as UTF-8.
TEST(FichiersHostiles, CodePageWindows1252)
{
    struct Cas {
        const char* nom;
        QByteArray ligne6, ligne7;
        QString repertoire, nom_generique;
    };
    const Cas cas[] = {
        {"windows-1252", "C:\\\x8Cuvres\\", "\x80 l\x92\xE9t\xE9.bmp",
         QStringLiteral("C:\\Œuvres\\"), QStringLiteral("€ l’été.bmp")},
        {"utf-8", "/\xC5\x93uvres/", "\xE2\x82\xAC.bmp", QStringLiteral("/œuvres/"), QStringLiteral("€.bmp")},
        // One line that is not UTF-8 decides for the whole file.
        {"melange", "/\xC3\xA9/", "\xE9.bmp", QStringLiteral("/Ã©/"), QStringLiteral("é.bmp")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreDeTest f;
        ecrit(chemin(f, QStringLiteral("trazel.prm")), vingt_lignes({"", "", "", "", "", c.ligne6, c.ligne7}));
        f.montre();
        EXPECT_EQ(f->Label_rep->Caption(), c.repertoire);
        EXPECT_EQ(f->Edit_nom_generique->Text(), c.nom_generique);
    }
}

// Lines 8 to 20 are kept as found and written back: a byte of another code
// page there must not make the settings saved in UTF-8 read as Windows-1252.
TEST(FichiersHostiles, LesLignesGardeesNeDecidentPasDuCodage)
{
    FenetreDeTest f;
    ecrit(chemin(f, QStringLiteral("trazel.prm")),
          vingt_lignes({"", "", "", "", "", "/\xC3\xA9/", "\xC3\xA9.bmp", "", "", "", "", "\xE9"}));
    f.montre();
    EXPECT_EQ(f->Label_rep->Caption(), QStringLiteral("/é/"));
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("é.bmp"));
}

// The conversion error quotes the line whole, as its user wrote it: in the
// old code page, and past a NUL byte.
TEST(FichiersHostiles, ErreurDeConversionCiteLaLigneEntiere)
{
    struct Cas {
        QByteArray ligne2;
        QString message;
    };
    const Cas cas[] = {
        {"\x80", QStringLiteral("'€' n'est pas une valeur entière correcte.")},
        {QByteArray("1\0" "2", 3), QStringLiteral("'1\u24002' n'est pas une valeur entière correcte.")},
    };
    for (const auto& c : cas) {
        FenetreDeTest f;
        ecrit(chemin(f, QStringLiteral("trazel.prm")), vingt_lignes({"", c.ligne2}));
        f.montre();
        EXPECT_EQ(f.messages->erreurs, QStringList{c.message});
    }
}

TEST(FichiersHostiles, LigneAuDelaDuMaximumMontreLeMessage)
{
    FenetreDeTest f;
    const QString prm = chemin(f, QStringLiteral("trazel.prm"));
    const QByteArray avant = vingt_lignes({"33", "1"});
    ecrit(prm, avant);
    f.montre();
    f->Edit3->SetText(QStringLiteral("2"));
    f->Edit1->setFocus();

    f->ecrire_parametre(QStringLiteral("x"), prm, 21);
    EXPECT_EQ(f.messages->messages,
              QStringList{QStringLiteral(" max_parametre = 20\n augmenter ce nombre dans le source...")});
    EXPECT_EQ(lit(prm), avant) << "nothing stored";
    EXPECT_EQ(f->focusWidget(), f->Edit2) << "the box was one of the program's: activation ran";
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("2"));

    f->ecrire_parametre(QStringLiteral("x"), prm, 20);
    EXPECT_EQ(f.messages->messages.size(), 1);
    EXPECT_TRUE(lit(prm).endsWith("\r\nx\r\n"));
}

// Links in the program folder: a link to a regular file is written through,
// anything else is left alone, silently for the parameter file and with the
// error report for a history slot.
TEST(FichiersHostiles, LiensDansLeDossierDuProgramme)
{
    FenetreDeTest f;
    QTemporaryDir ailleurs;
    const QString prm = chemin(f, QStringLiteral("trazel.prm"));
    const QString cible = ailleurs.path() + QStringLiteral("/reglages.prm");
    ecrit(cible, vingt_lignes({"1", "", "", "", "", "", "", "note"}));
    ASSERT_TRUE(QFile::link(cible, prm));
    const QString slot0 = chemin(f, QStringLiteral("~100.bmp"));
    const QString image0 = ailleurs.path() + QStringLiteral("/historique.bmp");
    ecrit(image0, "ancien");
    ASSERT_TRUE(QFile::link(image0, slot0));
    ASSERT_TRUE(QFile::link(ailleurs.path(), chemin(f, QStringLiteral("~101.bmp"))));
    f.montre();
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("1")) << "read through the link";

    f->Edit3->SetText(QStringLiteral("7"));
    f->sauve_parametres();
    EXPECT_EQ(QFileInfo(prm).symLinkTarget(), cible);
    EXPECT_TRUE(lit(cible).startsWith("7\r\n"));
    EXPECT_TRUE(lit(cible).contains("\r\nnote\r\n"));

    f->wb();
    EXPECT_EQ(QFileInfo(slot0).symLinkTarget(), image0);
    EXPECT_TRUE(lit(image0).startsWith("BM"));
    EXPECT_EQ(max_histo, 0);

    // A link to a folder in slot 1: the push is reported and not counted.
    EXPECT_THROW(f->wb(), std::runtime_error);
    EXPECT_EQ(max_histo, 0);
    EXPECT_EQ(QFileInfo(chemin(f, QStringLiteral("~101.bmp"))).symLinkTarget(), ailleurs.path());
    EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files).size(), 2) << "nothing written into the folder";

    // A link to a device as parameter file: left alone, silently.
    ASSERT_TRUE(QFile::remove(prm));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), prm));
    f->sauve_parametres();
    EXPECT_EQ(QFileInfo(prm).symLinkTarget(), QStringLiteral("/dev/null"));
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
    EXPECT_TRUE(f.messages->messages.isEmpty());
}

// Pictures saved through the dialog follow the same rules: through a link to
// a regular file, the error box for a link to anything else.
TEST(FichiersHostiles, SauvegardeParUnLien)
{
    FenetreDeTest f;
    f.montre();
    QTemporaryDir ailleurs;
    const QString cible = ailleurs.path() + QStringLiteral("/dessin.bmp");
    ecrit(cible, "ancien");
    const QString lien = chemin(f, QStringLiteral("lien.bmp"));
    ASSERT_TRUE(QFile::link(cible, lien));
    const QString nul = chemin(f, QStringLiteral("nul.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), nul));

    f.doubles.sauver_image->reponses = {lien, nul};
    QTest::mouseClick(f->Panel7, Qt::LeftButton);
    EXPECT_TRUE(lit(cible).startsWith("BM"));
    EXPECT_EQ(QFileInfo(lien).symLinkTarget(), cible);
    EXPECT_EQ(f->Label_rep->Caption(), f.dossier.path() + QLatin1Char('/')) << "the folder of the name chosen";

    QTest::mouseClick(f->Panel7, Qt::LeftButton);
    EXPECT_EQ(f.messages->erreurs,
              QStringList{QStringLiteral("Impossible de créer le fichier \"%1\".").arg(nul)});
    EXPECT_EQ(QFileInfo(nul).symLinkTarget(), QStringLiteral("/dev/null"));
}
