// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file whose read fails midway, through the window: the open and
// the history steps leave the picture as it was, and the box says so.
//
// The reads of the file are this executable's own: pread is defined here,
// stands before the C library's for the code under test, and hands each call
// on to it unless the call reads the armed file past the armed byte.

// The checked inline forms of the C library would clash with the
// definitions below.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"

namespace {

enum class TPanne : std::uint8_t { aucune, erreur, coupure };

// Both threads of a load read the file.
std::atomic<TPanne> panne{TPanne::aucune};
std::atomic<ino_t> inode_en_panne{0};
std::atomic<off_t> octet_en_panne{0};

using TPread = ssize_t (*)(int, void*, size_t, off_t);

ssize_t lit(const char* nom, int fd, void* octets, size_t n, off_t position)
{
    static const auto reel_pread = reinterpret_cast<TPread>(::dlsym(RTLD_NEXT, "pread"));
    static const auto reel_pread64 = reinterpret_cast<TPread>(::dlsym(RTLD_NEXT, "pread64"));
    const TPread reel = std::strcmp(nom, "pread") == 0 ? reel_pread : reel_pread64;
    struct stat st {};
    const off_t limite = octet_en_panne.load();
    if (panne.load() == TPanne::aucune || ::fstat(fd, &st) != 0 || st.st_ino != inode_en_panne.load()
        || position + static_cast<off_t>(n) <= limite)
        return reel(fd, octets, n, position);
    if (panne.load() == TPanne::erreur) {
        errno = EIO;
        return -1;
    }
    // Cut there: what comes before still reads.
    return position < limite ? reel(fd, octets, static_cast<size_t>(limite - position), position) : 0;
}

}  // namespace

extern "C" ssize_t pread(int fd, void* octets, size_t n, off_t position)
{
    return lit("pread", fd, octets, n, position);
}

extern "C" ssize_t pread64(int fd, void* octets, size_t n, off_t position)
{
    return lit("pread64", fd, octets, n, position);
}

namespace {

struct TArme {
    TArme(const QString& fichier, TPanne p)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(fichier).constData(), &st), 0);
        inode_en_panne = st.st_ino;
        octet_en_panne = static_cast<off_t>(st.st_size / 2);
        panne = p;
    }
    ~TArme() { panne = TPanne::aucune; }
};

}  // namespace

// A picture as large as the window, which two threads load; the read fails
// in the middle of its rows, by an error of the disk or a file cut meanwhile.
TEST(LectureInterrompue, LImageResteCommeElleEtaitEtLaBoiteLeDit)
{
    struct TCas {
        const char* nom;
        TPanne panne;
        bool historique;  // a step back through the history, or the open dialog
    };
    const TCas cas[] = {
        {"ouvrir, erreur", TPanne::erreur, false},
        {"ouvrir, fichier coupe", TPanne::coupure, false},
        {"historique, erreur", TPanne::erreur, true},
        {"historique, fichier coupe", TPanne::coupure, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreDeTest f;
        f.montre();
        TBitmap& image = f->Image1->Bitmap();
        TBitmap autre(image.Width(), image.Height());
        for (int y = 0; y < autre.Height(); ++y)
            for (int x = 0; x < autre.Width(); ++x)
                autre.ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131);
        const QString fichier = c.historique ? f.dossier.path() + QStringLiteral("//~100.bmp")
                                             : f.dossier.path() + QStringLiteral("/autre.bmp");
        // Numbered as the ring numbers its own files.
        ecrit_bmp(autre, QFile::encodeName(fichier).toStdString(), TDurabilite::sur_disque, 1);
        std::fill(image.data(), image.data() + static_cast<std::size_t>(image.Width()) * image.Height(), 0xFF204060u);
        const TBitmap avant = image;
        f->Label9->SetCaption(QStringLiteral("avant"));
        {
            const TArme arme(fichier, c.panne);
            if (c.historique) {
                max_histo = 1;
                num_histo = 1;
                QTest::mouseClick(f->Panel11, Qt::LeftButton);
            } else {
                f.doubles.ouvrir_image->reponses = {fichier};
                QTest::mouseClick(f->Panel5, Qt::LeftButton);
            }
        }
        EXPECT_EQ(f.messages->erreurs,
                  QStringList{QStringLiteral("Erreur de lecture du flux : l'image n'a pas été modifiée.")});
        EXPECT_TRUE(std::equal(avant.data(), avant.data() + static_cast<std::size_t>(avant.Width()) * avant.Height(),
                               image.data()));
        EXPECT_EQ(f->Label9->Caption(), QStringLiteral("avant"));
    }
}
