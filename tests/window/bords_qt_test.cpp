// SPDX-License-Identifier: GPL-3.0-or-later
// The real edges, with Qt's own dialogs opened modally and answered from
// their event loop: boxes' titles, buttons and keys; the colour dialog's
// custom colours.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "quand_modal.h"
#include "widgets/bords.h"

namespace {

// Room for the title in bold beside a window manager's icon and three buttons.
void titre_en_entier(QMessageBox* b)
{
    b->adjustSize();
    QFont gras = b->font();
    gras.setBold(true);
    EXPECT_GE(b->width(), QFontMetrics(gras).horizontalAdvance(b->windowTitle()) + 150) << b->windowTitle().toStdString();
}

QStringList textes_des_boutons(QMessageBox* b)
{
    QStringList t;
    for (QAbstractButton* bouton : b->buttons())
        t << bouton->text();
    return t;
}

TEST(BordsQt, BoitesDeMessage)
{
    TBords bords = bords_qt();

    bool vue = false;
    quand_modal<QMessageBox>([&](QMessageBox* b) {
        vue = true;
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Trazel"));
        EXPECT_EQ(b->text(), QStringLiteral("Sauvegarde dans /tmp/x/"));
        EXPECT_EQ(b->icon(), QMessageBox::NoIcon);
        titre_en_entier(b);
        ASSERT_EQ(b->buttons().size(), 1);
        EXPECT_EQ(b->standardButton(b->buttons().front()), QMessageBox::Ok);
        b->buttons().front()->click();
    });
    bords.messages->ShowMessage(QStringLiteral("Sauvegarde dans /tmp/x/"));
    EXPECT_TRUE(vue);

    vue = false;
    quand_modal<QMessageBox>([&](QMessageBox* b) {
        vue = true;
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Trazel"));
        EXPECT_EQ(b->text(), QStringLiteral("'abc' n'est pas une valeur entière correcte."));
        EXPECT_EQ(b->icon(), QMessageBox::Critical);
        titre_en_entier(b);
        ASSERT_EQ(b->buttons().size(), 1);
        EXPECT_EQ(b->standardButton(b->buttons().front()), QMessageBox::Ok);
        b->buttons().front()->click();
    });
    bords.messages->Erreur(QStringLiteral("'abc' n'est pas une valeur entière correcte."));
    EXPECT_TRUE(vue);

    // The question: Oui and Non, Oui by default, Escape answers Non.
    struct Reponse {
        const char* nom;
        std::function<void(QMessageBox*)> geste;
        bool oui;
    };
    const Reponse reponses[] = {
        {"clic sur Oui", [](QMessageBox* b) { b->defaultButton()->click(); }, true},
        {"clic sur Non", [](QMessageBox* b) { b->escapeButton()->click(); }, false},
        {"Entree", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true},
        {"Echap", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {"touche n", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_N, Qt::AltModifier); }, false},
    };
    for (const Reponse& r : reponses) {
        SCOPED_TRACE(r.nom);
        vue = false;
        quand_modal<QMessageBox>([&](QMessageBox* b) {
            vue = true;
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Confirmation"));
            EXPECT_EQ(b->text(), QStringLiteral("Quitter ?"));
            EXPECT_EQ(b->icon(), QMessageBox::Question);
            titre_en_entier(b);
            EXPECT_EQ(textes_des_boutons(b), (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
            ASSERT_NE(b->defaultButton(), nullptr);
            ASSERT_NE(b->escapeButton(), nullptr);
            EXPECT_EQ(b->defaultButton()->text(), QStringLiteral("&Oui"));
            EXPECT_EQ(b->escapeButton()->text(), QStringLiteral("&Non"));
            r.geste(b);
        });
        EXPECT_EQ(bords.messages->Confirmation(QStringLiteral("Quitter ?")), r.oui);
        EXPECT_TRUE(vue);
    }
}

// Slots A to P, each its own colour.
QStringList seize_couleurs()
{
    QStringList l;
    for (int i = 0; i < 16; ++i)
        l << QStringLiteral("Color%1=%2").arg(QChar(u'A' + i)).arg(QString::number(0x102030 + i * 0x010101, 16).toUpper());
    return l;
}

TColor couleur_du_slot(int i) { return 0x102030 + i * 0x010101; }

// Qt lays its 16 custom colours out in two rows filled column by column.
int index_qt(int slot) { return (slot % 8) * 2 + slot / 8; }

TEST(BordsQt, DialogueDeCouleurAnnuleRemetLesCouleursPerso)
{
    TBords bords = bords_qt();
    TColorDialog& d = *bords.couleur1;
    d.Color = RGB(10, 200, 30);
    d.CustomColors = seize_couleurs();
    bool vue = false;
    quand_modal<QColorDialog>([&](QColorDialog* q) {
        vue = true;
        EXPECT_TRUE(q->testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_EQ(couleur_de_qt(q->currentColor()), RGB(10, 200, 30));
        // A to H along the first row, I to P along the second.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(couleur_de_qt(QColorDialog::customColor(index_qt(i))), couleur_du_slot(i)) << i;
        EXPECT_EQ(index_qt(1), 2);
        EXPECT_EQ(index_qt(8), 1);
        // Qt keeps a colour added to the custom ones at once, even when the
        // dialog is then cancelled.
        QColorDialog::setCustomColor(0, QColor(255, 0, 255));
        q->setCurrentColor(QColor(1, 1, 1));
        q->reject();
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(vue);
    EXPECT_EQ(d.Color, RGB(10, 200, 30));
    EXPECT_EQ(d.CustomColors, seize_couleurs());
    EXPECT_EQ(couleur_de_qt(QColorDialog::customColor(0)), couleur_du_slot(0));
}

TEST(BordsQt, DialogueDeCouleurConfirmeEcritLeChoixEtLesCouleursPerso)
{
    TBords bords = bords_qt();
    TColorDialog& d = *bords.couleur1;
    d.Color = clBlack;
    d.CustomColors = seize_couleurs();
    quand_modal<QColorDialog>([&](QColorDialog* q) {
        EXPECT_EQ(couleur_de_qt(q->currentColor()), clBlack);
        QColorDialog::setCustomColor(index_qt(2), QColor(1, 2, 3));
        q->setCurrentColor(QColor(10, 20, 30));
        q->accept();
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.Color, RGB(10, 20, 30));
    QStringList attendues = seize_couleurs();
    attendues[2] = QStringLiteral("ColorC=030201");
    EXPECT_EQ(d.CustomColors, attendues);

    // The next dialog opens on that colour and those custom colours.
    quand_modal<QColorDialog>([&](QColorDialog* q) {
        EXPECT_EQ(couleur_de_qt(q->currentColor()), RGB(10, 20, 30));
        EXPECT_EQ(couleur_de_qt(QColorDialog::customColor(index_qt(2))), RGB(1, 2, 3));
        q->reject();
    });
    EXPECT_FALSE(d.Execute());
}

TEST(BordsQt, DialoguesDImage)
{
    TBords bords = bords_qt();
    TPictureDialog& s = *bords.sauver_image;
    s.Title = QStringLiteral(" enregistre l'image image_1.bmp");
    s.Filter = QStringLiteral("images (*.bmp)|*.bmp|Tous|*.*;*.bmp");
    s.DefaultExt = QStringLiteral("bmp");
    s.InitialDir = QDir::tempPath();
    s.FileName = QStringLiteral("image_1.bmp");
    quand_modal<QFileDialog>([&](QFileDialog* q) {
        EXPECT_EQ(q->windowTitle(), QStringLiteral(" enregistre l'image image_1.bmp"));
        EXPECT_TRUE(q->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(q->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(q->defaultSuffix(), QStringLiteral("bmp"));
        // Each name shows its patterns once, as Qt reads them from the name.
        EXPECT_EQ(q->nameFilters(), (QStringList{QStringLiteral("images (*.bmp)"), QStringLiteral("Tous (*.* *.bmp)")}));
        auto* nom = q->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        EXPECT_EQ(nom->text(), QStringLiteral("image_1.bmp"));
        nom->setText(QStringLiteral("rosace"));
        QTest::keyClick(nom, Qt::Key_Return);
    });
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(s.FileName, QDir::tempPath() + QStringLiteral("/rosace.bmp"));

    TPictureDialog& o = *bords.ouvrir_image;
    o.InitialDir = QDir::tempPath();
    quand_modal<QFileDialog>([&](QFileDialog* q) {
        EXPECT_EQ(q->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(q->fileMode(), QFileDialog::ExistingFile);
        q->reject();
    });
    EXPECT_FALSE(o.Execute());
}

}  // namespace
