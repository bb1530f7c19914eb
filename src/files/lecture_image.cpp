// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file the user chose: BMP through our own decoder, the other
// formats through Qt's readers, under a memory cap taken from /proc/meminfo.
#include "files/lecture_image.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <sys/sysinfo.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "files/acces_fichier.h"
#include "files/decodeur_bmp.h"

namespace {

// What Qt's decoder allocates for one pixel in the format it decodes into;
// the widest it uses when it does not say.
std::uint64_t octets_par_pixel(QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    return static_cast<std::uint64_t>((bits + 7) / 8);
}

TBitmap lis_par_qt(TFichierLu& f, std::int32_t largeur_max, std::int32_t hauteur_max, std::uint64_t plafond)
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
    const std::uint64_t pixels = static_cast<std::uint64_t>(decode.width()) * static_cast<std::uint64_t>(decode.height());
    const std::uint64_t par_pixel = octets_par_pixel(lecteur.imageFormat());
    if (pixels > plafond / par_pixel)
        throw EImageTropGrande(taille.width(), taille.height());
    if (partiel)
        lecteur.setClipRect(dessin);
    // Qt's own limit counts four bytes a pixel whatever the format: let up
    // to what was just allowed, for this read only, since it holds for every
    // picture Qt reads in the program (icons too).
    // That limit is in MiB.
    const int limite = QImageReader::allocationLimit();
    const std::uint64_t qt_par_pixel = std::max<std::uint64_t>(par_pixel, 4);
    const auto besoin = std::min<std::uint64_t>(((pixels >> 20) + 1) * qt_par_pixel, INT_MAX);
    QImageReader::setAllocationLimit(limite == 0 ? 0 : std::max(limite, static_cast<int>(besoin)));
    QImage q = lecteur.read();
    QImageReader::setAllocationLimit(limite);
    if (q.isNull())
        throw EImageIncorrecte();
    // Only the drawn part is converted: the whole picture may be large.
    QImage partie = q.copy(dessin.intersected(q.rect()));
    q = QImage();
    partie = std::move(partie).convertToFormat(QImage::Format_RGB32);
    TBitmap b(partie.width(), partie.height());
    for (int y = 0; y < b.Height(); ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(partie.constScanLine(y));
        std::copy(s, s + b.Width(), b.ScanLine(y));
    }
    return b;
}

}

std::optional<std::uint64_t> plafond_selon_meminfo(std::string_view meminfo)
{
    constexpr std::string_view cle = "MemAvailable:";
    for (std::size_t debut = 0; debut < meminfo.size();) {
        std::size_t fin = meminfo.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = meminfo.size();
        std::string_view ligne = meminfo.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne.substr(0, cle.size()) != cle)
            continue;
        ligne.remove_prefix(cle.size());
        while (!ligne.empty() && ligne.front() == ' ')
            ligne.remove_prefix(1);
        std::uint64_t kio = 0;
        const auto [reste, erreur] = std::from_chars(ligne.data(), ligne.data() + ligne.size(), kio);
        if (erreur != std::errc() || reste == ligne.data() || kio > (UINT64_MAX >> 10))
            return std::nullopt;
        return kio * 1024 / 4 * 3;
    }
    return std::nullopt;
}

std::uint64_t plafond_decodage()
{
    std::ifstream f("/proc/meminfo");
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (const auto p = plafond_selon_meminfo(texte))
        return *p;
    struct sysinfo s {};
    if (::sysinfo(&s) == 0 && s.mem_unit > 0)
        return (static_cast<std::uint64_t>(s.freeram) + s.bufferram) * s.mem_unit / 4 * 3;
    return std::uint64_t{256} << 20;
}

void lit_image(TBitmap& image, const std::string& chemin, std::uint64_t plafond)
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
    TCanvas(image).Draw(0, 0, lis_par_qt(f, image.Width(), image.Height(), plafond));
}
