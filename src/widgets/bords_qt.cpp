// SPDX-License-Identifier: GPL-3.0-or-later
// The real edges: Qt's screen, pointer, message boxes, colour dialog and
// file dialogs, each made to behave as the window expects of the platform's.
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "widgets/bords.h"

namespace {

// The primary screen: Qt gives its place and size in logical pixels, the
// place being its device pixels' as well.
QScreen* ecran_qt() { return QGuiApplication::primaryScreen(); }
TEchelle echelle_ecran() { return {ecran_qt()->devicePixelRatio()}; }

class TEcranQt : public TEcran {
public:
    int Width() const override { return echelle_ecran().pixel(LargeurLogique()); }
    int Height() const override { return echelle_ecran().pixel(HauteurLogique()); }
    int LargeurLogique() const override { return ecran_qt()->geometry().width(); }
    int HauteurLogique() const override { return ecran_qt()->geometry().height(); }
    TCursor Cursor() const override { return curseur_; }
    void SetCursor(TCursor c) override
    {
        if (c == curseur_)
            return;
        if (curseur_ != crDefault)
            QApplication::restoreOverrideCursor();
        curseur_ = c;
        switch (c) {
        case crDefault: break;
        case crArrow: QApplication::setOverrideCursor(Qt::ArrowCursor); break;
        case crCross: QApplication::setOverrideCursor(Qt::CrossCursor); break;
        case crHourGlass: QApplication::setOverrideCursor(Qt::WaitCursor); break;
        }
    }

private:
    TCursor curseur_ = crDefault;
};

// Qt reads and puts the pointer at whole logical positions only: at a scale
// of 2 on even device pixels, at 1.5 on two device pixels in three. The
// pointer goes to the nearest of them, and is read where Qt says it put it.
class TSourisQt : public TSouris {
public:
    TPoint CursorPos() const override
    {
        const QPoint o = ecran_qt()->geometry().topLeft();
        const QPoint p = QCursor::pos() - o;
        const TEchelle e = echelle_ecran();
        return {o.x() + e.pixel_du_pointeur(p.x()), o.y() + e.pixel_du_pointeur(p.y())};
    }
    void SetCursorPos(int x, int y) override
    {
        const QPoint o = ecran_qt()->geometry().topLeft();
        const TEchelle e = echelle_ecran();
        QCursor::setPos(ecran_qt(), o.x() + e.logique(x - o.x()), o.y() + e.logique(y - o.y()));
    }
};

// The window a box or a dialog opens over: the box already open, else the
// program's window. Not Qt's active window: there is none once a box of the
// program has closed (no activation comes back under a bare X server, and a
// window manager may send it late), and a box without a parent is a window
// of its own, which a window manager may keep under the full-screen picture,
// out of sight while it holds the program.
QWidget* parent_des_boites()
{
    if (QWidget* boite = QApplication::activeModalWidget())
        return boite;
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (QWidget* w : fenetres)
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return QApplication::activeWindow();
}

// A window manager shortens a title that does not fit its bar ("Confi...ation"
// over "Quitter ?"): a box is made wide enough for its title in bold, beside
// the bar's icon and buttons.
constexpr int place_barre_titre = 160;

int largeur_pour_titre(const QMessageBox& boite)
{
    QFont gras = boite.font();
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(boite.windowTitle()) + place_barre_titre;
}

void montre(QMessageBox& boite)
{
    if (auto* grille = qobject_cast<QGridLayout*>(boite.layout()))
        grille->addItem(new QSpacerItem(largeur_pour_titre(boite), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        grille->rowCount(), 0, 1, grille->columnCount());
    boite.exec();
}

class TBoitesMessageQt : public TBoitesMessage {
public:
    void ShowMessage(const QString& texte) override
    {
        QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Trazel"), texte, QMessageBox::Ok,
                          parent_des_boites());
        montre(boite);
    }
    bool Confirmation(const QString& texte) override
    {
        QMessageBox boite(QMessageBox::Question, QCoreApplication::translate("TBoitesMessage", "Confirmation"), texte,
                          QMessageBox::NoButton, parent_des_boites());
        QPushButton* oui = boite.addButton(QCoreApplication::translate("TBoitesMessage", "&Oui"), QMessageBox::YesRole);
        QPushButton* non = boite.addButton(QCoreApplication::translate("TBoitesMessage", "&Non"), QMessageBox::NoRole);
        boite.setDefaultButton(oui);
        boite.setEscapeButton(non);
        montre(boite);
        return boite.clickedButton() == oui;
    }
    void Erreur(const QString& texte) override
    {
        QMessageBox boite(QMessageBox::Critical, QStringLiteral("Trazel"), texte, QMessageBox::Ok,
                          parent_des_boites());
        montre(boite);
    }
};

// Qt fills its two rows of custom colours column by column; slots A to P go
// row by row, A to H on the first row.
int index_qt(int slot) { return (slot % 8) * 2 + slot / 8; }

class TColorDialogQt : public TColorDialog {
public:
    bool Execute() override
    {
        // Qt keeps custom colours per process and stores an added one at once:
        // put ours in, and back again when the dialog is cancelled.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(index_qt(i), couleur_qt(couleur_perso(CustomColors, i)));
        QColorDialog dialogue(couleur_qt(Color), parent_des_boites());
        dialogue.setOption(QColorDialog::DontUseNativeDialog);
        const bool ok = dialogue.exec() == QDialog::Accepted;
        if (ok) {
            Color = couleur_de_qt(dialogue.selectedColor());
            QStringList entrees;
            for (int i = 0; i < 16; ++i) {
                const TColor c = couleur_de_qt(QColorDialog::customColor(index_qt(i)));
                entrees << QStringLiteral("Color") + QChar(u'A' + i) + QLatin1Char('=')
                               + QString::number(c, 16).rightJustified(6, QLatin1Char('0')).toUpper();
            }
            CustomColors = entrees;
        } else {
            for (int i = 0; i < 16; ++i)
                QColorDialog::setCustomColor(index_qt(i), couleur_qt(couleur_perso(CustomColors, i)));
        }
        return ok;
    }
};

// "Bitmaps (*.bmp)|*.bmp|Tous|*.*" becomes Qt's ";;"-separated form, where
// each name ends with its patterns in parentheses.
QString filtre_qt(const QString& filtre)
{
    const QStringList morceaux = filtre.split(QLatin1Char('|'));
    QStringList noms;
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
        QString motifs = morceaux[i + 1];
        motifs.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that shows its patterns already keeps them once.
        const QString entre_parentheses = QStringLiteral(" (") + motifs + QLatin1Char(')');
        noms << (morceaux[i].endsWith(entre_parentheses) ? morceaux[i] : morceaux[i] + entre_parentheses);
    }
    return noms.join(QStringLiteral(";;"));
}

// Qt's file dialog with the platform's ways with extensions. An open takes
// a name typed without extension as it is when a file of that name is there
// (a picture is known by its content), with the default extension otherwise;
// Qt alone would always add it. A save's default extension follows the entry
// chosen in the list of types.
class TDialogueFichier : public QFileDialog {
public:
    TDialogueFichier(const TPictureDialog& d, TSensDialogue sens)
        : QFileDialog(parent_des_boites(), d.Title, d.InitialDir, filtre_qt(d.Filter)), extension_(d.DefaultExt)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setDefaultSuffix(extension_);
        if (sens == TSensDialogue::enregistrer) {
            setAcceptMode(QFileDialog::AcceptSave);
            setFileMode(QFileDialog::AnyFile);
            connect(this, &QFileDialog::filterSelected, this, &TDialogueFichier::suit_le_filtre);
            return;
        }
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
        // The files the list of types leaves out are greyed, not hidden: Qt
        // refuses a typed name it cannot find in its list.
        if (auto* modele = findChild<QFileSystemModel*>())
            modele->setNameFilterDisables(true);
        if (auto* nom = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(nom, &QLineEdit::textChanged, this, &TDialogueFichier::suit_le_nom);
    }

private:
    // "images PNG (*.png)" gives png; an entry without one plain extension
    // gives the default one back.
    void suit_le_filtre(const QString& entree)
    {
        const qsizetype debut = entree.lastIndexOf(QLatin1Char('('));
        const QString motif = entree.mid(debut + 1).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(')'));
        const QString suffixe = motif.mid(2);
        const bool simple = debut >= 0 && motif.startsWith(QStringLiteral("*.")) && !suffixe.isEmpty()
                         && !suffixe.contains(QLatin1Char('*')) && !suffixe.contains(QLatin1Char('?'));
        setDefaultSuffix(simple ? suffixe : extension_);
    }

    void suit_le_nom(const QString& tape)
    {
        const bool tel_quel = !QFileInfo(tape).fileName().contains(QLatin1Char('.'))
                           && QFileInfo(directory().filePath(tape)).isFile();
        const QString suffixe = tel_quel ? QString() : extension_;
        if (suffixe == defaultSuffix())
            return;
        setDefaultSuffix(suffixe);
        // Qt weighs the typed name again, with the new extension, only there.
        setFileMode(fileMode());
    }

    QString extension_;
};

class TPictureDialogQt : public TPictureDialog {
public:
    explicit TPictureDialogQt(TSensDialogue sens) : sens_(sens) {}
    bool Execute() override
    {
        TDialogueFichier dialogue(*this, sens_);
        if (!FileName.isEmpty())
            dialogue.selectFile(FileName);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return false;
        FileName = dialogue.selectedFiles().constFirst();
        return true;
    }

private:
    TSensDialogue sens_;
};

}  // namespace

TBords bords_qt()
{
    TBords b;
    b.ecran = std::make_unique<TEcranQt>();
    b.souris = std::make_unique<TSourisQt>();
    b.messages = std::make_unique<TBoitesMessageQt>();
    b.couleur1 = std::make_unique<TColorDialogQt>();
    b.couleur2 = std::make_unique<TColorDialogQt>();
    b.ouvrir_image = std::make_unique<TPictureDialogQt>(TSensDialogue::ouvrir);
    b.sauver_image = std::make_unique<TPictureDialogQt>(TSensDialogue::enregistrer);
    return b;
}
