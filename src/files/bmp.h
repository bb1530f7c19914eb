#pragma once

#include <cstdint>
#include <string>

class TBitmap;

// Writes `image` as a 24-bit uncompressed bottom-up BMP. The file is written
// beside `chemin` under a temporary name and then renamed over it, so an
// interrupted write leaves the previous file whole. Throws std::runtime_error
// with the French message shown to the user when the file cannot be written.
void ecrit_bmp(const TBitmap& image, const std::string& chemin);

enum class TLectureBmp : std::uint8_t { lue, pas_de_fichier };

// Draws a BMP file of any variant unscaled onto `image` with its top-left
// corner at (0, 0), clipped to the picture (see decode_bmp). A missing name
// and anything but a regular file (a FIFO, a device) give pas_de_fichier
// without blocking, and nothing is drawn. A file that is not a readable BMP
// throws EImageIncorrecte, one that cannot be read ELectureFlux or
// std::runtime_error; the picture is then unchanged.
TLectureBmp lit_bmp(TBitmap& image, const std::string& chemin);
