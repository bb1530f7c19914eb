#pragma once

#include <cstdint>
#include <string>

class TBitmap;

// Writes `image` as a 24-bit uncompressed bottom-up BMP. The file is written
// beside `chemin` under a temporary name and then renamed over it, so an
// interrupted write leaves the previous file whole. Throws std::runtime_error
// with the French message shown to the user when the file cannot be written.
void ecrit_bmp(const TBitmap& image, const std::string& chemin);

enum class TLectureBmp : std::uint8_t { lue, pas_de_fichier, autre_format };

// Copies a BMP file unscaled onto `image` with its top-left corner at (0, 0),
// clipped to the picture. Only the common uncompressed layouts (24 or 32 bits,
// 40-byte header, either row order) are read here; for any other content,
// including a damaged or truncated file, nothing is drawn and autre_format is
// returned so that the caller can try a general reader. A missing name and
// anything but a regular file (a FIFO, a device) give pas_de_fichier without
// blocking. Throws std::runtime_error when the file cannot be opened or read.
TLectureBmp lit_bmp(TBitmap& image, const std::string& chemin);
