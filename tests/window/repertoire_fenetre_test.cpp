// SPDX-License-Identifier: GPL-3.0-or-later
// A program folder the program cannot write to: its parameter file and
// history live in the user's data folder, which Label_rep shows.
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

QByteArray lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// A window whose program sits in the given folder.
struct FenetreInstallee {
    explicit FenetreInstallee(const QString& dossier) : doubles(1366, 768, dossier)
    {
        fenetre = std::make_unique<TForm1>(std::move(doubles.bords));
        fenetre->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    TBordsTest doubles;
    std::unique_ptr<TForm1> fenetre;
};

TEST(RepertoireDuProgramme, DossierNonInscriptibleRemplaceParLeDossierDeDonnees)
{
    QTemporaryDir racine;
    ecrit(racine.path() + QStringLiteral("/fichier"), "pas un dossier");
    QDir().mkpath(racine.path() + QStringLiteral("/lecture-seule"));
    QFile::setPermissions(racine.path() + QStringLiteral("/lecture-seule"),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    struct Cas {
        const char* nom;
        QString dossier;
    };
    std::vector<Cas> cas = {
        // Even root does not write into an installation folder, nor under a file.
        {"dossier d'installation", QStringLiteral("/usr/lib/trazel-essai-absent/")},
        {"sous un fichier", racine.path() + QStringLiteral("/fichier/prog/")},
    };
    // Root writes into a read-only folder anyway: that case needs a user.
    if (::geteuid() != 0)
        cas.push_back({"dossier en lecture seule", racine.path() + QStringLiteral("/lecture-seule/")});

    const QString donnees = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + '/';
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QDir(donnees).removeRecursively();
        QDir().mkpath(donnees);
        // Thickness 7, trace type "points", the panel in blue; no folder of
        // the last picture saved yet.
        ecrit(donnees + QStringLiteral("trazel.prm"), "7\r\n3\r\n0\r\nfalse\r\n16711680\r\n\r\nfleur.bmp\r\n");

        FenetreInstallee f(c.dossier);
        EXPECT_EQ(rep_programme, donnees);
        EXPECT_EQ(f.fenetre->Label_rep->Caption(), donnees);
        EXPECT_EQ(f.fenetre->Edit3->Text(), QStringLiteral("7"));
        EXPECT_EQ(f.fenetre->RadioGroup_type_trace->ItemIndex(), 3);
        EXPECT_EQ(f.fenetre->Panel1->Color(), 0xFF0000u);
        EXPECT_EQ(f.fenetre->Edit_nom_generique->Text(), QStringLiteral("fleur.bmp"));

        f.fenetre->wb();
        EXPECT_TRUE(QFile::exists(donnees + QStringLiteral("~100.bmp")));
        f.fenetre->Edit3->SetText(QStringLiteral("12"));
        f.fenetre->sauve_parametres();
        const QList<QByteArray> lignes = lit(donnees + QStringLiteral("trazel.prm")).split('\n');
        ASSERT_GE(lignes.size(), 7);
        EXPECT_EQ(lignes[0], "12\r");
        EXPECT_EQ(lignes[5], QFile::encodeName(donnees) + '\r');
        EXPECT_FALSE(QFile::exists(c.dossier + QStringLiteral("trazel.prm")));
        EXPECT_TRUE(f.doubles.messages->erreurs.isEmpty());
    }
    QDir(donnees).removeRecursively();
    QFile::setPermissions(racine.path() + QStringLiteral("/lecture-seule"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(RepertoireDuProgramme, DossierInscriptibleGarde)
{
    FenetreDeTest f;
    f.montre();
    EXPECT_EQ(rep_programme, f.dossier.path() + '/');
    EXPECT_EQ(f->Label_rep->Caption(), rep_programme);
}

}  // namespace
