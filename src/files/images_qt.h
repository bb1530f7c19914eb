#pragma once

#include <QString>

class TBitmap;

// What Qt adds to the picture files beyond BMP: PNG writing, and the list of
// the formats it reads. QtGui only; no QApplication is needed.

// Writes `image` as a PNG file. As for BMP, the new file takes the name only
// once it is whole. Throws std::runtime_error when it cannot be written.
void ecrit_png(const TBitmap& image, const QString& chemin);

// The open dialog's filter ("name|*.a;*.b|..."): all the pictures Qt reads,
// then one entry per format.
QString filtre_images_lisibles();
