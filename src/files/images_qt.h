// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Qt adds to the picture files beyond BMP: PNG writing, and the list of
// the formats it reads. QtGui only; no QApplication is needed.
#include <QString>

class TBitmap;

// Writes `image` as a PNG file, in one replacement of the file as ecrit_bmp
// does (a protected file or a name that is no regular file stays as it was).
// Throws std::runtime_error when it is not written.
void ecrit_png(const TBitmap& image, const QString& chemin);

// The open dialog's filter ("name|*.a;*.b|..."): all the pictures Qt reads,
// then one entry per format, then every file.
QString filtre_images_lisibles();
