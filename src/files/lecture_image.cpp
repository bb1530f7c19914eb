#include "files/lecture_image.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <stdexcept>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "files/acces_fichier.h"
#include "files/decodeur_bmp.h"

namespace {

TBitmap lis_par_qt(TFichierLu& f, std::int32_t largeur_max, std::int32_t hauteur_max)
{
    // Qt reads the descriptor already opened and checked, not the name again.
    QFile fichier;
    if (!fichier.open(f.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw ELectureFlux();
    QImageReader lecteur(&fichier);
    lecteur.setDecideFormatFromContent(true);
    const QByteArray format = lecteur.format();
    // A file Qt takes for a BMP without the signature is no BMP of ours.
    if (format.isEmpty() || format == "bmp")
        throw EImageIncorrecte();

    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty())
        throw EImageIncorrecte();
    const QRect dessin(0, 0, std::min(taille.width(), largeur_max), std::min(taille.height(), hauteur_max));
    const bool partiel = lecteur.supportsOption(QImageIOHandler::ClipRect);
    const QSize decode = partiel ? dessin.size() : taille;
    if (static_cast<std::int64_t>(decode.width()) * decode.height() * 4 > plafond_decodage_octets)
        throw std::bad_alloc();
    if (partiel)
        lecteur.setClipRect(dessin);
    lecteur.setAllocationLimit(static_cast<int>(plafond_decodage_octets >> 20));

    QImage q = lecteur.read();
    if (q.isNull())
        throw EImageIncorrecte();
    q = q.convertToFormat(QImage::Format_RGB32);
    TBitmap b(std::min(q.width(), dessin.width()), std::min(q.height(), dessin.height()));
    for (int y = 0; y < b.Height(); ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
        std::copy(s, s + b.Width(), b.ScanLine(y));
    }
    return b;
}

}

void lit_image(TBitmap& image, const std::string& chemin)
{
    TFichierLu f(chemin);
    if (!f.ouvert())
        erreur_ouverture(chemin);
    std::uint8_t debut[2] = {};
    if (f.taille() >= 2 && !f.lit(0, debut, 2))
        throw ELectureFlux();
    if (signature_bmp(debut, f.taille() >= 2 ? 2 : 0)) {
        dessine_bmp(f, image);
        return;
    }
    // Decoded whole before the picture is touched.
    TCanvas(image).Draw(0, 0, lis_par_qt(f, image.Width(), image.Height()));
}
