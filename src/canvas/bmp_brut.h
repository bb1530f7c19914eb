#pragma once

// Plain uncompressed BMP files for tools and tests; the program's own
// picture files go through its file layer.

#include <string>

class TBitmap;

// 24 bits, bottom-up, rows padded to 4 bytes. False when the file cannot be written.
bool ecrit_bmp24(const std::string& chemin, const TBitmap& image);

// 24- or 32-bit BI_RGB, either row order; keeps the 24 colour bits.
// False (image untouched) when the file is missing or not of that kind.
bool lit_bmp(const std::string& chemin, TBitmap& image);
