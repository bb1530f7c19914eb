// The history ring: every stroke pushes the picture into one of ten files
// beside the program, and undo and redo step through them in a circle.
#include <QFile>
#include <QImage>

#include <stdexcept>

#include "app/form1.h"
#include "canvas/bitmap.h"
#include "files/anneau_histo.h"
#include "files/bmp.h"

namespace {

QString texte(int num, int max)
{
    return QString::fromStdString(texte_histo(num, max));
}

QString chemin_du_slot(int num)
{
    return QFile::decodeName(chemin_histo(QFile::encodeName(rep_programme).toStdString(), num).c_str());
}

// Any BMP the plain reader leaves aside (palettes, compression, other
// headers) goes through Qt's reader; its alpha channel is ignored.
TBitmap lis_par_qt(const QString& nom)
{
    QImage q;
    if (!q.load(nom, "BMP"))
        throw std::runtime_error("Image bitmap incorrecte");
    if (q.format() != QImage::Format_RGB32 && q.format() != QImage::Format_ARGB32)
        q = q.convertToFormat(QImage::Format_ARGB32);
    TBitmap b(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(q.constScanLine(y));
        std::uint32_t* d = b.ScanLine(y);
        for (int x = 0; x < q.width(); ++x)
            d[x] = src[x] | 0xFF000000u;
    }
    return b;
}

}

void TForm1::wb()
{
    Label8->SetCaption(texte(num_histo, max_histo));
    num_histo = slot_pousse(num_histo);
    fic_histo = chemin_du_slot(num_histo);
    Label6->SetCaption(QStringLiteral("save ") + fic_histo);
    ecrit_bmp(Image1->Bitmap(), QFile::encodeName(fic_histo).toStdString());
    max_histo = max_pousse(max_histo);
    Label9->SetCaption(QStringLiteral(" -> ") + texte(num_histo, max_histo));
}

void TForm1::affiche_fic_precedent()
{
    Label8->SetCaption(texte(num_histo, max_histo));
    num_histo = slot_precedent(num_histo, max_histo);
    fic_histo = chemin_du_slot(num_histo);
    lire_bmp(fic_histo);
    Label9->SetCaption(QStringLiteral("!! -> ") + texte(num_histo, max_histo));
}

void TForm1::affiche_fic_suivant()
{
    Label8->SetCaption(texte(num_histo, max_histo));
    num_histo = slot_suivant(num_histo, max_histo);
    fic_histo = chemin_du_slot(num_histo);
    lire_bmp(fic_histo);
    Label9->SetCaption(QStringLiteral(" -> ") + texte(num_histo, max_histo));
}

// Draws the file unscaled at the top-left corner: a smaller picture leaves
// the rest as it was, a larger one is clipped. A missing file draws nothing.
void TForm1::lire_bmp(const QString& nom)
{
    switch (lit_bmp(Image1->Bitmap(), QFile::encodeName(nom).toStdString())) {
    case TLectureBmp::lue:
        break;
    case TLectureBmp::pas_de_fichier:
        return;  // nor a FIFO or a device of that name: nothing to draw
    case TLectureBmp::autre_format:
        Image1->Canvas().Draw(0, 0, lis_par_qt(nom));
        break;
    }
    Image1->Invalidate();
}

void TForm1::Panel11Click(TObject*)
{
    affiche_fic_precedent();
}

void TForm1::Panel13Click(TObject*)
{
    affiche_fic_suivant();
}
