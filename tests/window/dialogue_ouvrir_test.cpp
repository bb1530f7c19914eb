// SPDX-License-Identifier: GPL-3.0-or-later
// The window with Qt's own open and save dialogs: where each "Ouvrir"
// starts, how a name without extension opens, and the save's PNG entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "quand_modal.h"
#include "widgets/bords.h"

namespace {

// Qt's own box for a name it refuses, should one come: closed, and the
// dialog with it, so that the test goes on.
void ferme_si_refuse(QFileDialog* q)
{
    auto* minuterie = new QTimer(q);
    QObject::connect(minuterie, &QTimer::timeout, q, [q] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "refused: " << b->text().toStdString();
            b->reject();
            q->reject();
        }
    });
    minuterie->start(5);
}

// Every "Ouvrir" starts in the last directory, also after a file was opened
// from another folder.
TEST(DialogueOuvrir, ToujoursDansLeDernierRepertoire)
{
    FenetreDeTest f;
    f.montre();
    f->OpenPictureDialog1 = bords_qt().ouvrir_image;
    const QString rep = f.dossier.path() + QLatin1Char('/');
    ASSERT_EQ(f->Label_rep->Caption(), rep);
    ASSERT_TRUE(QDir(rep).mkpath(QStringLiteral("ailleurs")));
    TBitmap petit(4, 3);
    std::fill(petit.data(), petit.data() + 12, 0xFF00FF00u);
    ecrit_bmp(petit, QFile::encodeName(rep + QStringLiteral("ailleurs/petit.bmp")).toStdString());

    const QString attendu = QDir(rep).canonicalPath();
    for (int ouverture = 0; ouverture < 3; ++ouverture) {
        SCOPED_TRACE(ouverture);
        QString depart;
        quand_modal<QFileDialog>([&](QFileDialog* q) {
            depart = q->directory().canonicalPath();
            auto* nom = q->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nom, nullptr);
            nom->setText(rep + QStringLiteral("ailleurs/petit.bmp"));
            QTest::keyClick(nom, Qt::Key_Return);
        });
        QTest::mouseClick(f->Panel5, Qt::LeftButton);
        EXPECT_EQ(depart.toStdString(), attendu.toStdString());
        EXPECT_EQ(f->Image1->Bitmap().ScanLine(2)[3], 0xFF00FF00u) << "the file was opened";
        f->Image1->Bitmap().ScanLine(2)[3] = 0xFF000000u;
    }
    EXPECT_EQ(f->Label_rep->Caption(), rep);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// A name typed without extension opens the file of that name, whatever it
// holds; the default extension serves when no such file is there. The list
// can show files of any name. Typed once the dialog has read the folder, as
// a user does: Qt weighs the name against its list.
TEST(DialogueOuvrir, NomSansExtensionOuvertSelonSonContenu)
{
    FenetreDeTest f;
    f.montre();
    f->OpenPictureDialog1 = bords_qt().ouvrir_image;
    const QString rep = f.dossier.path() + QLatin1Char('/');
    QImage vert(4, 3, QImage::Format_RGB32);
    vert.fill(QColor(0, 255, 0));
    ASSERT_TRUE(vert.save(rep + QStringLiteral("dessin"), "PNG"));
    TBitmap bleu(5, 2);
    std::fill(bleu.data(), bleu.data() + 10, 0xFF0000FFu);
    ecrit_bmp(bleu, QFile::encodeName(rep + QStringLiteral("photo.bmp")).toStdString());

    struct TCas {
        const char* tape;
        QPoint point;
        std::uint32_t couleur;
    };
    for (const TCas& c : {TCas{"dessin", {3, 2}, 0xFF00FF00u}, TCas{"photo", {4, 1}, 0xFF0000FFu}}) {
        SCOPED_TRACE(c.tape);
        QStringList filtres;
        quand_modal<QFileDialog>([&](QFileDialog* q) {
            filtres = q->nameFilters();
            auto* nom = q->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nom, nullptr);
            auto* boutons = q->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(boutons, nullptr);
            QPushButton* ouvrir = boutons->button(QDialogButtonBox::Open);
            ASSERT_NE(ouvrir, nullptr);
            const auto* modele = q->findChild<QFileSystemModel*>();
            const bool lu = modele && QTest::qWaitFor([&] { return modele->index(rep + QStringLiteral("photo.bmp")).isValid(); });
            nom->setText(QString::fromLatin1(c.tape));
            if (!lu || !QTest::qWaitFor([&] { return ouvrir->isEnabled(); })) {
                ADD_FAILURE() << "the dialog refuses the name";
                q->reject();
                return;
            }
            ferme_si_refuse(q);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        QTest::mouseClick(f->Panel5, Qt::LeftButton);
        EXPECT_EQ(f->Image1->Bitmap().ScanLine(c.point.y())[c.point.x()], c.couleur);
        EXPECT_EQ(filtres.value(filtres.size() - 1), QStringLiteral("Tous les fichiers (*)"));
    }
    EXPECT_TRUE(f.messages->erreurs.isEmpty()) << f.messages->erreurs.join(QLatin1Char('\n')).toStdString();
}

// The save offers PNG beside BMP, and the making as a video, MP4 or WebM;
// BMP first, and the default extension follows the entry chosen.
TEST(DialogueSauver, EntreePngALaSuiteDuBmp)
{
    FenetreDeTest f;
    f.montre();
    f->SavePictureDialog1 = bords_qt().sauver_image;
    const QString rep = f.dossier.path() + QLatin1Char('/');
    struct TEntree {
        const char* entree;
        const char* fichier;
        QByteArray debut;  // where the file's signature starts, and what it is
        int decalage;
    };
    const TEntree entrees[] = {
        {"images (*.bmp)", "dessin.bmp", "BM", 0},
        {"images PNG (*.png)", "dessin.png", "\x89PNG", 0},
        {"vidéos MP4 (*.mp4)", "dessin.mp4", "ftyp", 4},
        {"vidéos WebM (*.webm)", "dessin.webm", "\x1a\x45\xdf\xa3", 0},
    };
    for (const TEntree& e : entrees) {
        const char* entree = e.entree;
        SCOPED_TRACE(entree);
        QStringList filtres;
        QString suffixe;
        quand_modal<QFileDialog>([&](QFileDialog* q) {
            filtres = q->nameFilters();
            suffixe = q->defaultSuffix();
            auto* types = q->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            const int i = types->findText(QString::fromUtf8(entree));
            ASSERT_GE(i, 0);
            // Chosen as with the keyboard: the list tells the dialog.
            while (types->currentIndex() < i)
                QTest::keyClick(types, Qt::Key_Down);
            auto* nom = q->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nom, nullptr);
            nom->setText(QStringLiteral("dessin"));
            ferme_si_refuse(q);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        QTest::mouseClick(f->Panel7, Qt::LeftButton);
        EXPECT_EQ(filtres, (QStringList{QStringLiteral("images (*.bmp)"), QStringLiteral("images PNG (*.png)"),
                                        QStringLiteral("vidéos MP4 (*.mp4)"), QStringLiteral("vidéos WebM (*.webm)")}));
        EXPECT_EQ(suffixe, QStringLiteral("bmp"));
        QFile ecrit(rep + QString::fromLatin1(e.fichier));
        ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
        EXPECT_EQ(ecrit.read(16).mid(e.decalage, e.debut.size()), e.debut);
    }
    EXPECT_TRUE(f.messages->erreurs.isEmpty()) << f.messages->erreurs.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
