#include "files/images_qt.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

#include <stdexcept>
#include <string>

#include "canvas/bitmap.h"

void ecrit_png(const TBitmap& image, const QString& chemin)
{
    // The canvas's pixels are already in this layout: no copy.
    const QImage vue(reinterpret_cast<const uchar*>(image.data()), image.Width(), image.Height(),
                     static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGB32);
    // QSaveFile writes under a temporary name and renames on commit.
    QSaveFile fichier(chemin);
    bool ok = fichier.open(QIODevice::WriteOnly);
    if (ok) {
        QImageWriter ecrivain(&fichier, "PNG");
        ok = ecrivain.write(vue);
    }
    if (!ok || !fichier.commit()) {
        std::string message = "Impossible de créer le fichier \"";
        message += chemin.toStdString();
        message += '"';
        throw std::runtime_error(message);
    }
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
    return QStringLiteral("Toutes les images|") + motifs.join(QLatin1Char(';')) + QLatin1Char('|')
         + entrees.join(QLatin1Char('|'));
}
