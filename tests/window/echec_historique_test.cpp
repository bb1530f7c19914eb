// SPDX-License-Identifier: GPL-3.0-or-later
// A history push that cannot be written: its error box shows above the
// window, whatever box came before it, and once for a run of strokes that
// fail alike.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "fenetre.h"
#include "quand_modal.h"
#include "widgets/garde.h"

namespace {

void f12(FenetreDeTest& f)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(f->windowHandle(), &appui);
}

// A push as a stroke's release makes it, under the error boundary.
void pousse(FenetreDeTest& f)
{
    sous_garde([&] { f->wb(); });
}

}  // namespace

// The quick save's message first: once it is closed Qt has no active window
// any more, and a box given none as its parent is a window of its own, which
// a window manager keeps under the full-screen picture.
TEST(EchecHistorique, LaBoiteAppartientALaFenetreApresUneAutreBoite)
{
    FenetreDeTest f;
    f.montre();
    f->Messages = bords_qt().messages;
    bool message = false;
    quand_modal<QMessageBox>([&](QMessageBox* b) {
        message = true;
        b->buttons().front()->click();
    });
    f12(f);
    ASSERT_TRUE(message);

    rep_programme = f.dossier.path() + QStringLiteral("/absent/");
    QString texte;
    const QWidget* parent = nullptr;
    const QWindow* parent_systeme = nullptr;
    quand_modal<QMessageBox>([&](QMessageBox* b) {
        texte = b->text();
        parent = b->parentWidget();
        parent_systeme = b->windowHandle()->transientParent();
        b->buttons().front()->click();
    });
    pousse(f);
    EXPECT_EQ(texte, QStringLiteral("Impossible de créer le fichier \"%1\".").arg(fic_histo));
    EXPECT_EQ(parent, f.fenetre.get());
    EXPECT_EQ(parent_systeme, f->windowHandle());
}

// One box for a run of pushes that fail for the same reason; another once a
// push has succeeded, or when the reason changes. The pushes that fail
// unreported leave the ring as a reported failure does.
TEST(EchecHistorique, UneBoiteParSuiteDEchecsPareils)
{
    FenetreDeTest f;
    f.montre();
    const QString dossier = rep_programme;
    const auto erreurs = [&] { return f.messages->erreurs.size(); };

    pousse(f);
    ASSERT_EQ(erreurs(), 0);

    rep_programme = f.dossier.path() + QStringLiteral("/absent/");
    for (int i = 0; i < 3; ++i)
        pousse(f);
    EXPECT_EQ(erreurs(), 1);
    EXPECT_EQ(num_histo, 3);
    EXPECT_EQ(max_histo, 0);
    EXPECT_EQ(f->Label9->Caption(), QStringLiteral(" -> 0/0"));

    rep_programme = dossier;
    pousse(f);
    EXPECT_EQ(erreurs(), 1);
    EXPECT_EQ(max_histo, 1);
    rep_programme = f.dossier.path() + QStringLiteral("/absent/");
    pousse(f);
    EXPECT_EQ(erreurs(), 2) << "a push succeeded in between";

    // Folders in every slot: another reason, in the folder that is there.
    rep_programme = dossier;
    for (int n = 100; n < 110; ++n) {
        const QString slot = QStringLiteral("~%1.bmp").arg(n);
        QFile::remove(dossier + slot);
        ASSERT_TRUE(QDir(dossier).mkdir(slot));
    }
    pousse(f);
    const QString slot = fic_histo;
    pousse(f);
    EXPECT_EQ(erreurs(), 3);
    EXPECT_TRUE(f.messages->erreurs.last().contains(slot));
}
