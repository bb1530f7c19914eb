// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Our own BMP writing and reading of the picture, for the history ring, the
// saves and the pictures opened.
#include <cstdint>
#include <string>

#include "files/acces_fichier.h"

class TBitmap;

// Writes `image` as a 24-bit uncompressed bottom-up BMP, in one replacement
// of the file (remplace_fichier): an interrupted write leaves the previous
// file whole, a file its user may not write stays as it was, and a name that
// is neither a regular file nor a link to one is left alone. Written on disk
// unless the caller asks for the quick way (the history slots). Throws
// std::runtime_error with the French message shown to the user when the file
// is not written.
// `reserve` goes into the header's reserved field, which readers leave
// alone: the history ring numbers its files there.
void ecrit_bmp(const TBitmap& image, const std::string& chemin, TDurabilite durabilite = TDurabilite::sur_disque,
               std::uint32_t reserve = 0);

// The reserved field of a whole BMP file as ecrit_bmp writes them (24-bit,
// its size the one its header gives); 0 for anything else: a missing,
// torn or foreign file.
std::uint32_t reserve_bmp(const std::string& chemin);

// Writes `image` as a new BMP file, on disk, under the first numbered name
// made from `chemin` (nom_fichier_numerote) that is still free when the file
// takes it: a number taken meanwhile by another program gives the next one.
// Gives the path; `numero` receives its number. Throws as ecrit_bmp.
std::string ecrit_bmp_numerote(const TBitmap& image, const std::string& chemin, int& numero);

enum class TLectureBmp : std::uint8_t { lue, pas_de_fichier };

// Draws a BMP file of any variant unscaled onto `image` with its top-left
// corner at (0, 0), clipped to the picture (see dessine_bmp, which may give
// `image` other pixel memory). A missing name and anything but a regular
// file (a FIFO, a device) give pas_de_fichier without blocking, and nothing
// is drawn. A file that is not a readable BMP throws EImageIncorrecte, one
// that cannot be read, from the start or midway, ELectureFlux or
// std::runtime_error; the picture is then unchanged.
TLectureBmp lit_bmp(TBitmap& image, const std::string& chemin);
