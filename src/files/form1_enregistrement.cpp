// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the save dialog, opening through the open dialog, and the
// quick save into the folder SVG-F12 beside the program.
#include <QDir>
#include <QFileInfo>

#include "app/form1.h"
#include "files/bmp.h"
#include "files/images_qt.h"
#include "files/lecture_image.h"
#include "files/noms_fichiers.h"
#include "video/video.h"
#include "widgets/chemins.h"

namespace {

// Up to and with the last separator.
QString repertoire_de(const QString& chemin)
{
    return chemin.left(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

// The generic name typed by the user, as one name inside a folder.
QString nom_sur(const QString& nom)
{
    return chemin_des_octets(nom_generique_sur(octets_du_chemin(nom)));
}

}  // namespace

QString nom_fichier_unique(const QString& nom)
{
    return chemin_des_octets(
        cherche_nom_libre(octets_du_chemin(Form1->Label_rep->Caption()), octets_du_chemin(nom_sur(nom))));
}

// A chosen name ending in ".png" gives a PNG file, in ".mp4" or ".webm" the
// making of the picture as a video; any other a BMP file.
void TForm1::Panel7Click(TObject*)
{
    TPictureDialog& d = *SavePictureDialog1;
    d.InitialDir = Label_rep->Caption();
    d.DefaultExt = QStringLiteral("bmp");
    // The patterns and their order stay whatever the language: they choose the format.
    d.Filter = tr("images (*.bmp)|*.bmp|images PNG (*.png)|*.png|vidéos MP4 (*.mp4)|*.mp4|vidéos WebM (*.webm)|*.webm");
    d.FileName = nom_fichier_unique(Edit_nom_generique->Text());
    d.Title = tr(" enregistre l'image %1").arg(d.FileName);
    if (d.Execute()) {
        QString nom = d.FileName;
        if (!nom.contains(QLatin1Char('.')))
            nom += QStringLiteral(".bmp");
        // A failed write ends here: the error box, nothing else.
        const bool mp4 = nom.endsWith(QStringLiteral(".mp4"), Qt::CaseInsensitive);
        if (mp4 || nom.endsWith(QStringLiteral(".webm"), Qt::CaseInsensitive)) {
            const std::string chemin = octets_du_chemin(nom);
            const bool faite = video_du_dessin(mp4 ? TFormatVideo::mp4 : TFormatVideo::webm,
                                               [&chemin](const std::function<bool(int)>& ecrivain) {
                                                   const TRemplacement r = remplace_fichier(chemin, ecrivain, TDurabilite::sur_disque);
                                                   if (r == TRemplacement::protege || r == TRemplacement::pas_ordinaire)
                                                       erreur_creation(chemin);
                                                   return r == TRemplacement::fait;
                                               });
            if (faite)
                Label_rep->SetCaption(repertoire_de(nom));
        } else {
            if (nom.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
                ecrit_png(Image1->Bitmap(), nom);
            else
                ecrit_bmp(Image1->Bitmap(), octets_du_chemin(nom));
            Label_rep->SetCaption(repertoire_de(nom));
        }
    }
    _ws();
}

// The picture is drawn unscaled at the top-left corner; nothing enters the
// history until the next stroke.
void TForm1::Panel5Click(TObject*)
{
    TPictureDialog& d = *OpenPictureDialog1;
    d.InitialDir = Label_rep->Caption();
    // The last file opened, a full path, would take the dialog to its own
    // folder instead of the last directory.
    d.FileName.clear();
    d.DefaultExt = QStringLiteral("bmp");
    d.Filter = filtre_images_lisibles();
    if (!d.Execute())
        return;
    lit_image(Image1->Bitmap(), octets_du_chemin(d.FileName));
    Image1->Invalidate();
    image_au_journal(TRaisonImage::ouverte);
}

void TForm1::sauvegarde_immediate()
{
    // rep_programme ends with '/': the doubled separator is expected.
    const QString dossier = rep_programme + QStringLiteral("/SVG-F12");
    if (!QFileInfo(dossier).isDir() && !QDir().mkdir(dossier)) {
        ShowMessage(tr("Impossible de créer %1").arg(dossier));
        return;
    }
    // The number is claimed with the file: another program saving at the
    // same instant gets the next one.
    int numero = 0;
    const QString chemin = chemin_des_octets(ecrit_bmp_numerote(
        Image1->Bitmap(),
        octets_du_chemin(dossier + QLatin1Char('/') + nom_sur(Edit_nom_generique->Text()) + QStringLiteral(".bmp")),
        numero));
    // Label_rep stays the dialogs' last directory: the quick save has its own
    // folder, and the message names the file in full.

    const QString texte = numero == 1 ? tr("   %1 ère  ======== image enregistrée dans\n\n%2\n")
                                      : tr("   %1 ème ======== image enregistrée dans\n\n%2\n");
    const TPoint ancien = Mouse->CursorPos();
    Mouse->SetCursorPos(Screen->Width() / 2, Screen->Height() / 2 + 50);
    ShowMessage(texte.arg(QString::number(numero), chemin));
    Mouse->SetCursorPos(ancien.x, ancien.y);
}

void TForm1::Panel15Click(TObject*)
{
    sauvegarde_immediate();
}
