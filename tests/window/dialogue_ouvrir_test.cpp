// The window with Qt's own open dialog: where each "Ouvrir" starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "quand_modal.h"
#include "widgets/bords.h"

namespace {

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

}  // namespace
