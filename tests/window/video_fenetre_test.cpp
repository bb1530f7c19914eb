// SPDX-License-Identifier: GPL-3.0-or-later
// F7 and the save dialog's video names, through the window: the making of
// the picture as a video whose last frame is the picture (its 1-pixel lines
// in their colours); a stop or a failure names no file and says so.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "../video/video_lue.h"
#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "fenetre.h"
#include "video/plan_video.h"
#include "widgets/chemins.h"

namespace {

constexpr int L = 160, H = 120;
constexpr TShiftState gauche{.Left = true};

class VideoFenetre : public ::testing::Test {
protected:
    VideoFenetre() : f(L, H)
    {
        generateur().semer(11);
        f.montre();
        f->RadioGroup_couleur_crayon->SetItemIndex(1);
        f->Edit1->SetText(QStringLiteral("5"));
        f->Edit3->SetText(QStringLiteral("1"));  // 1-pixel lines
        f->RadioGroup_type_trace->SetItemIndex(0);
        for (int i = 0; i < 3; ++i) {
            f->coul_crayon = RGB(255 * (i == 0), 255 * (i == 1), 255 * (i == 2));
            f->FormMouseDown(f->Image1, mbLeft, gauche, 90 + 10 * i, 60);
            f->FormMouseMove(f->Image1, gauche, 110 + 10 * i, 75);
            f->FormMouseMove(f->Image1, gauche, 120 + 10 * i, 65);
            f->FormMouseUp(f->Image1, mbLeft, {}, 120 + 10 * i, 65);
        }
    }
    void touche(int cle)
    {
        QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    QString svg() { return rep_programme + QStringLiteral("/SVG-F12/"); }

    // The last frame read back against the picture on the screen.
    void derniere_image_comme_l_ecran(const QString& chemin, TFormatVideo format)
    {
        const std::optional<TPlanVideo> plan = plan_video(format, L, H);
        ASSERT_TRUE(plan);
        std::string erreur;
        const TVideoLue v = lit_video(octets_du_chemin(chemin), {-1}, plan->facteur, &erreur);
        ASSERT_TRUE(erreur.empty()) << erreur;
        EXPECT_EQ(v.images_par_seconde, 30);
        EXPECT_GT(v.images, 90) << "the making, then the picture held three seconds";
        ASSERT_EQ(v.gardees.size(), 1u);
        // Whole pixels on every frame, each channel within what the codec
        // keeps: a lossless WebM to the rounding of its colour conversion, an
        // MP4 of doubled pixels to its small quantizer.
        const TEcart e = ecart_max(v.gardees[0], f->Image1->Bitmap());
        EXPECT_LE(e.ecart, format == TFormatVideo::webm ? 2 : 5) << "at " << e.x << ", " << e.y;
    }

    FenetreDeTest f;
};

TEST_F(VideoFenetre, F7EcritLaVideoDansLeDossierDesSauvegardesRapides)
{
    const TBitmap avant = f->Image1->Bitmap();
    touche(Qt::Key_F7);
    const QStringList videos = QDir(svg()).entryList({QStringLiteral("*.mp4")}, QDir::Files);
    ASSERT_EQ(videos.size(), 1);
    ASSERT_EQ(f.messages->messages.size(), 1);
    EXPECT_TRUE(f.messages->messages[0].contains(QStringLiteral(" ======== vidéo enregistrée dans\n\n") + svg() + videos[0]));
    EXPECT_EQ(std::memcmp(avant.data(), f->Image1->Bitmap().data(), sizeof(std::uint32_t) * L * H), 0)
        << "the picture is not touched";
    derniere_image_comme_l_ecran(svg() + videos[0], TFormatVideo::mp4);
    touche(Qt::Key_F7);
    EXPECT_EQ(QDir(svg()).entryList({QStringLiteral("*.mp4")}, QDir::Files).size(), 2) << "numbered as F12 numbers";
}

TEST_F(VideoFenetre, LeDialogueEcritMp4EtWebm)
{
    for (const char* nom : {"film.mp4", "film.webm"}) {
        SCOPED_TRACE(nom);
        const QString chemin = f.dossier.path() + QLatin1Char('/') + QLatin1String(nom);
        f.doubles.sauver_image->reponses.push_back(chemin);
        f->Panel7Click(nullptr);
        ASSERT_TRUE(QFile::exists(chemin));
        derniere_image_comme_l_ecran(chemin, QString(nom).endsWith(QStringLiteral(".mp4")) ? TFormatVideo::mp4
                                                                                            : TFormatVideo::webm);
    }
    EXPECT_TRUE(f.messages->messages.isEmpty());
    EXPECT_EQ(f->Label_rep->Caption(), f.dossier.path() + QLatin1Char('/'));
}

// The stop button, pressed once the encoding runs: no file, and a box says so.
TEST_F(VideoFenetre, ArretEtEchecNeLaissentAucunFichier)
{
    const QPointF p(5, 5);
    QCoreApplication::postEvent(f->Panel_stop, new QMouseEvent(QEvent::MouseButtonPress, p, f->Panel_stop->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f->Panel_stop, new QMouseEvent(QEvent::MouseButtonRelease, p, f->Panel_stop->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    touche(Qt::Key_F7);
    EXPECT_EQ(f.messages->messages, QStringList{QStringLiteral("Vidéo arrêtée : aucun fichier n'a été écrit.")});
    EXPECT_TRUE(QDir(svg()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A folder where nothing can be made.
    f.messages->messages.clear();
    const QString chemin = f.dossier.path() + QStringLiteral("/absent/film.webm");
    f.doubles.sauver_image->reponses.push_back(chemin);
    f->Panel7Click(nullptr);
    ASSERT_EQ(f.messages->messages.size() + f.messages->erreurs.size(), 1);
    EXPECT_FALSE(QFile::exists(chemin));
}

}  // namespace
