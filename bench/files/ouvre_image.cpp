// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one picture file as the open dialog does, onto a picture of the
// screen's size, and tells the time it took and the peak memory of the
// process (to be read beside /usr/bin/time -v). With --cree, makes the test
// picture first, in a process of its own, so that its memory is not counted:
//
//     ouvre_image --cree /tmp/grand.png 12000 9000
//     ouvre_image /tmp/grand.png 1920 1080
#include <sys/resource.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "canvas/bitmap.h"
#include "files/bmp.h"
#include "files/lecture_image.h"

namespace {

// A picture whose neighbouring pixels differ, as a drawing's do, saved as
// its name's extension says (.bmp by our writer, else by Qt's).
int cree(const char* chemin, int largeur, int hauteur)
{
    const std::string nom = chemin;
    if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".bmp") == 0) {
        TBitmap b(largeur, hauteur);
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < largeur; ++x)
                b.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 7 + (y << 9));
        ecrit_bmp(b, nom);
        return 0;
    }
    QImage q(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y) {
        auto* ligne = reinterpret_cast<std::uint32_t*>(q.scanLine(y));
        for (int x = 0; x < largeur; ++x)
            ligne[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 7 + (y << 9));
    }
    return q.save(QString::fromLocal8Bit(chemin)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool creation = argc == 5 && std::strcmp(argv[1], "--cree") == 0;
    if (argc != 4 && !creation) {
        std::fprintf(stderr, "usage: %s [--cree] fichier largeur hauteur\n", argv[0]);
        return 2;
    }
    char** a = argv + (creation ? 2 : 1);
    const int largeur = std::atoi(a[1]), hauteur = std::atoi(a[2]);
    if (creation)
        return cree(a[0], largeur, hauteur);

    TBitmap image(largeur, hauteur);
    const auto debut = std::chrono::steady_clock::now();
    try {
        lit_image(image, a[0]);
    } catch (const std::exception& e) {
        std::printf("refusé : %s\n", e.what());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    rusage r {};
    ::getrusage(RUSAGE_SELF, &r);
    std::printf("ouvert en %.0f ms, pic de mémoire %ld Mio (l'image affichée : %lld Mio)\n", ms, r.ru_maxrss / 1024,
                static_cast<long long>(largeur) * hauteur * 4 >> 20);
    return 0;
}
