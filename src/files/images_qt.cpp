// SPDX-License-Identifier: GPL-3.0-or-later
// PNG writing and the open dialog's list of formats, through QtGui's image
// readers and writers.
#include "files/images_qt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <stdexcept>
#include <string>

#include "canvas/bitmap.h"
#include "files/acces_fichier.h"

void ecrit_png(const TBitmap& image, const QString& chemin)
{
    // The canvas's pixels are already in this layout: no copy.
    const QImage vue(reinterpret_cast<const uchar*>(image.data()), image.Width(), image.Height(),
                     static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGB32);
    // Encoded first, then written as the BMP files are: one replacement that
    // leaves protected files, and names that are no regular file, alone.
    QByteArray png;
    QBuffer tampon(&png);
    const bool encode = tampon.open(QIODevice::WriteOnly) && QImageWriter(&tampon, "PNG").write(vue);
    const std::string nom = QFile::encodeName(chemin).toStdString();
    if (!encode
        || remplace_fichier(nom, [&](int fd) { return ecrit_tout(fd, png.constData(), static_cast<std::size_t>(png.size())); },
                            TDurabilite::sur_disque)
               != TRemplacement::fait)
        erreur_creation(chemin.toStdString());
}

QString filtre_images_lisibles()
{
    QStringList motifs, entrees;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString nom = QString::fromLatin1(format);
        const QString motif = QStringLiteral("*.") + nom.toLower();
        motifs << motif;
        entrees << nom.toUpper() + QLatin1Char('|') + motif;
    }
    // Last, any name: a picture without extension is known by its content.
    return QCoreApplication::translate("images", "Toutes les images") + QLatin1Char('|') + motifs.join(QLatin1Char(';'))
         + QLatin1Char('|') + entrees.join(QLatin1Char('|')) + QLatin1Char('|')
         + QCoreApplication::translate("images", "Tous les fichiers") + QStringLiteral("|*");
}
