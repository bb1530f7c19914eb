// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the reference images and what the tests wrote; the writer is the
// program's own (files/bmp.h).

#include <string>

class TBitmap;

// 24- or 32-bit BI_RGB, either row order, into a picture of the file's size;
// keeps the 24 colour bits. False (image untouched) when the file is missing
// or not of that kind.
bool lit_fichier_bmp(const std::string& chemin, TBitmap& image);
