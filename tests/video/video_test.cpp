// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "video/video.h"
#include "video_lue.h"

namespace {

constexpr std::uint32_t fond = 0xFF3060A0u;
// Lines one pixel wide, colours that 4:2:0 chroma would smear the most.
constexpr std::uint32_t couleurs_lignes[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u,
                                             0xFFFF00FFu, 0xFF00FFFFu, 0xFFFFFFFFu, 0xFF000000u};

// A new file in the build tree, removed at the end of the test.
class TFichierTemporaire {
public:
    TFichierTemporaire()
    {
        chemin_ = std::string(TRAZEL_TEST_OUT) + "/videoXXXXXX";
        fd_ = ::mkstemp(chemin_.data());
    }
    ~TFichierTemporaire()
    {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(chemin_.c_str());
    }
    int fd() const { return fd_; }
    const std::string& chemin() const { return chemin_; }
    std::int64_t taille() const
    {
        struct stat s {};
        return ::fstat(fd_, &s) == 0 ? s.st_size : -1;
    }

private:
    std::string chemin_;
    int fd_ = -1;
};

// The picture after `traits` lines: vertical lines 4 pixels apart, then
// horizontal ones, each on the background, so that every line has neighbours
// of the background's colour on both sides.
TBitmap image_apres(std::int32_t largeur, std::int32_t hauteur, int traits)
{
    TBitmap image(largeur, hauteur);
    for (std::int32_t y = 0; y < hauteur; ++y)
        for (std::int32_t x = 0; x < largeur; ++x)
            image.ScanLine(y)[x] = fond;
    for (int t = 0; t < traits; ++t) {
        const std::uint32_t c = couleurs_lignes[t % 8];
        if (t < 4)
            for (std::int32_t y = 0; y < hauteur; ++y)
                image.ScanLine(y)[2 + 4 * t] = c;
        else
            for (std::int32_t x = 18; x < largeur; ++x)
                image.ScanLine(2 + 4 * (t - 4))[x] = c;
    }
    return image;
}

struct TEcriture {
    TFinVideo fin = TFinVideo::echec;
    std::string message;
    std::vector<std::pair<std::int64_t, std::int64_t>> progressions;
};

// Frames 0 .. traits: the background, then one more line each; then `tenues`
// copies of the last.
TEcriture ecrit(int fd, TFormatVideo format, std::int32_t largeur, std::int32_t hauteur, int traits, int tenues,
                std::int64_t arret_apres = -1)
{
    TEcriture e;
    int donnees = 0;
    const TSourceImages source = [&](TBitmap& image) {
        if (donnees > traits + tenues)
            return false;
        image = image_apres(largeur, hauteur, std::min(donnees, traits));
        ++donnees;
        return true;
    };
    const TProgression progression = [&](std::int64_t faites, std::int64_t prevues) {
        e.progressions.emplace_back(faites, prevues);
        return faites != arret_apres;
    };
    e.fin = ecrit_video(fd, format, largeur, hauteur, source, traits + tenues + 1, progression, &e.message, {1});
    return e;
}

std::string nom_format(TFormatVideo f) { return f == TFormatVideo::mp4 ? "Mp4" : "Webm"; }

struct TCasVideo {
    TFormatVideo format;
    std::int32_t largeur, hauteur;
    const char* codec;
    int profil;  // H.264 Main 77, High 4:4:4 Predictive 244; VP9 profile 1
    const char* pixels;
    std::int32_t facteur;  // of the coded frames
    int tolerance;         // per channel, against the source picture
};

void PrintTo(const TCasVideo& c, std::ostream* os) { *os << nom_format(c.format) << c.largeur << "x" << c.hauteur; }

class VideoRelue : public testing::TestWithParam<TCasVideo> {};

// Each channel of every pixel of the last frame, the lines' and their
// neighbours' alike, within the tolerance of the picture: 2 levels is the
// rounding of the YUV samples alone (lossless coding); the doubled 4:2:0 of
// H.264 adds its quantizer's error.
TEST_P(VideoRelue, ImagesTailleCadenceEtCouleurs)
{
    const TCasVideo& c = GetParam();
    constexpr int traits = 8, tenues = 4;
    TFichierTemporaire fichier;
    const TEcriture e = ecrit(fichier.fd(), c.format, c.largeur, c.hauteur, traits, tenues);
    ASSERT_EQ(e.fin, TFinVideo::faite) << e.message;
    ASSERT_EQ(e.progressions.size(), static_cast<std::size_t>(traits + tenues + 1));
    const std::pair<std::int64_t, std::int64_t> derniere{traits + tenues + 1, traits + tenues + 1};
    EXPECT_EQ(e.progressions.back(), derniere);

    std::string erreur;
    const TVideoLue lue = lit_video(fichier.chemin(), {3, traits, -1}, c.facteur, &erreur);
    ASSERT_EQ(erreur, "");
    EXPECT_EQ(lue.conteneur, c.format == TFormatVideo::mp4 ? "mov,mp4,m4a,3gp,3g2,mj2" : "matroska,webm");
    EXPECT_EQ(lue.codec, c.codec);
    EXPECT_EQ(lue.profil, c.profil);
    EXPECT_EQ(lue.format_pixels, c.pixels);
    EXPECT_EQ(lue.largeur, c.largeur * c.facteur);
    EXPECT_EQ(lue.hauteur, c.hauteur * c.facteur);
    EXPECT_EQ(lue.images, traits + tenues + 1);
    EXPECT_DOUBLE_EQ(lue.images_par_seconde, 30.0);
    EXPECT_TRUE(lue.temps_reguliers);
    EXPECT_EQ(lue.couleurs, "tv/bt709/bt709/iec61966-2-1");
    // Whole pixels: the four luma samples of a doubled pixel agree.
    EXPECT_LE(lue.ecart_blocs, c.tolerance);

    ASSERT_EQ(lue.gardees.size(), 3u);
    const TBitmap finale = image_apres(c.largeur, c.hauteur, traits);
    const TEcart milieu = ecart_max(lue.gardees[0], image_apres(c.largeur, c.hauteur, 3));
    EXPECT_LE(milieu.ecart, c.tolerance) << "frame 3 at " << milieu.x << "," << milieu.y;
    for (std::size_t i = 1; i < 3; ++i) {
        const TEcart fin = ecart_max(lue.gardees[i], finale);
        EXPECT_LE(fin.ecart, c.tolerance) << "frame " << i << " at " << fin.x << "," << fin.y;
    }
    // The same, said of the lines: each keeps its colour, and the pixels
    // beside it keep the background's.
    const TBitmap& relue = lue.gardees[2];
    auto proche = [&](std::int32_t x, std::int32_t y, std::uint32_t attendu) {
        const std::uint32_t p = relue.ScanLine(y)[x];
        for (int d : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> d) & 0xFF) - static_cast<int>((attendu >> d) & 0xFF)) > c.tolerance)
                return false;
        return true;
    };
    const std::int32_t y = c.hauteur / 2 + 1;
    for (int t = 0; t < 4; ++t) {
        const std::int32_t x = 2 + 4 * t;
        EXPECT_TRUE(proche(x, y, couleurs_lignes[t])) << "line " << t;
        EXPECT_TRUE(proche(x - 1, y, fond)) << "left of line " << t;
        EXPECT_TRUE(proche(x + 1, y, fond)) << "right of line " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoRelue,
    testing::Values(TCasVideo{TFormatVideo::mp4, 37, 23, "h264", 77, "yuv420p", 2, 4},
                    TCasVideo{TFormatVideo::webm, 37, 23, "vp9", 1, "yuv444p", 1, 2},
                    // Beyond the doubled frames' size limit: 4:4:4, lossless.
                    TCasVideo{TFormatVideo::mp4, 2049, 25, "h264", 244, "yuv444p", 1, 2},
                    TCasVideo{TFormatVideo::webm, 2049, 25, "vp9", 1, "yuv444p", 1, 2},
                    // The common screen: 4K frames, a second or so.
                    TCasVideo{TFormatVideo::mp4, 1920, 1080, "h264", 77, "yuv420p", 2, 4}),
    [](const auto& i) { return nom_format(i.param.format) + std::to_string(i.param.largeur) + "x" + std::to_string(i.param.hauteur); });

// Frames that repeat the one before, at the end and between changes, come
// back as the pictures they repeat, through FFmpeg's decoder and libvpx's.
TEST(Video, ImagesRepeteesRelues)
{
    constexpr std::int32_t largeur = 21, hauteur = 11;
    const int traits_par_image[] = {0, 1, 1, 1, 2, 3, 3, 4, 4, 4, 4};
    constexpr int n = static_cast<int>(std::size(traits_par_image));
    TFichierTemporaire fichier;
    int donnees = 0;
    const TFinVideo fin = ecrit_video(
        fichier.fd(), TFormatVideo::webm, largeur, hauteur,
        [&](TBitmap& image) {
            if (donnees == n)
                return false;
            image = image_apres(largeur, hauteur, traits_par_image[donnees++]);
            return true;
        },
        n, [](std::int64_t, std::int64_t) { return true; }, nullptr, {1});
    ASSERT_EQ(fin, TFinVideo::faite);
    std::vector<std::int64_t> toutes(n);
    for (int i = 0; i < n; ++i)
        toutes[static_cast<std::size_t>(i)] = i;
    for (const char* decodeur : {static_cast<const char*>(nullptr), "libvpx-vp9"}) {
        SCOPED_TRACE(decodeur ? decodeur : "vp9");
        std::string erreur;
        const TVideoLue lue = lit_video(fichier.chemin(), toutes, 1, &erreur, decodeur);
        ASSERT_EQ(erreur, "");
        EXPECT_EQ(lue.images, n);
        EXPECT_TRUE(lue.temps_reguliers);
        ASSERT_EQ(lue.gardees.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            EXPECT_LE(ecart_max(lue.gardees[static_cast<std::size_t>(i)], image_apres(largeur, hauteur, traits_par_image[i])).ecart, 2)
                << "frame " << i;
        // A repeat costs one byte.
        ASSERT_EQ(lue.tailles_paquets.size(), static_cast<std::size_t>(n));
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(lue.tailles_paquets[static_cast<std::size_t>(i)] == 1, traits_par_image[i] == traits_par_image[i - 1])
                << "frame " << i;
    }
}

class ParFormat : public testing::TestWithParam<TFormatVideo> {};

// The user's stop: the encoding ends at once, nothing more is asked of the
// source.
TEST_P(ParFormat, ArretDemande)
{
    TFichierTemporaire fichier;
    const TEcriture e = ecrit(fichier.fd(), GetParam(), 16, 16, 8, 4, 3);
    EXPECT_EQ(e.fin, TFinVideo::arretee);
    EXPECT_EQ(e.message, "");
    ASSERT_EQ(e.progressions.size(), 3u);
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(e.progressions[static_cast<std::size_t>(i)], std::make_pair(i + 1, std::int64_t{13}));
}

// The frames expected are the caller's guess: the count never goes below the
// frames done.
TEST_P(ParFormat, PrevuesJamaisSousFaites)
{
    TFichierTemporaire fichier;
    int donnees = 0;
    std::vector<std::int64_t> prevues;
    const TFinVideo fin = ecrit_video(
        fichier.fd(), GetParam(), 8, 8, [&](TBitmap&) { return donnees++ < 5; }, 2,
        [&](std::int64_t faites, std::int64_t p) {
            prevues.push_back(p);
            return faites > 0;
        },
        nullptr, {1});
    EXPECT_EQ(fin, TFinVideo::faite);
    EXPECT_EQ(prevues, (std::vector<std::int64_t>{2, 2, 3, 4, 5}));
}

// Descriptors that cannot take the file: refused at once (read only, a pipe
// whose reader is gone, none at all) or failing on the way (a full disk).
TEST_P(ParFormat, DescripteurEnEchec)
{
    struct TCas {
        const char* nom;
        int fd;
        const char* message;
    };
    TFichierTemporaire fichier;
    const int lecture = ::open(fichier.chemin().c_str(), O_RDONLY);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    ::close(tube[0]);
    const int plein = ::open("/dev/full", O_WRONLY);
    const TCas cas[] = {
        {"LectureSeule", lecture, "Écriture du fichier vidéo impossible."},
        {"TubeFerme", tube[1], "Écriture du fichier vidéo impossible."},
        {"Aucun", -1, "Écriture du fichier vidéo impossible."},
        {"DisquePlein", plein, "Écriture du fichier vidéo impossible : disque plein."},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.fd == plein && plein < 0)
            continue;
        const TEcriture e = ecrit(c.fd, GetParam(), 16, 16, 4, 2);
        EXPECT_EQ(e.fin, TFinVideo::echec);
        EXPECT_EQ(e.message, c.message);
    }
    EXPECT_EQ(fichier.taille(), 0);
    for (int fd : {lecture, tube[1], plein})
        if (fd >= 0)
            ::close(fd);
}

TEST_P(ParFormat, SourcesIncorrectes)
{
    TFichierTemporaire fichier;
    std::string message;
    const auto sans_fin = [](std::int64_t, std::int64_t) { return true; };
    EXPECT_EQ(ecrit_video(fichier.fd(), GetParam(), 8, 8, [](TBitmap&) { return false; }, 0, sans_fin, &message),
              TFinVideo::echec);
    EXPECT_EQ(message, "Aucune image pour la vidéo.");
    EXPECT_EQ(ecrit_video(
                  fichier.fd(), GetParam(), 8, 8,
                  [](TBitmap& image) {
                      image.SetSize(9, 8);
                      return true;
                  },
                  1, sans_fin, &message),
              TFinVideo::echec);
    EXPECT_EQ(message, "Image de taille inattendue pour la vidéo.");
    for (std::int32_t largeur : {0, 4097})
        EXPECT_EQ(ecrit_video(fichier.fd(), GetParam(), largeur, 8, [](TBitmap&) { return true; }, 1, sans_fin, &message),
                  TFinVideo::echec);
    EXPECT_EQ(message, "Taille d'image impossible pour une vidéo.");
    // No message asked for: the failure alone.
    EXPECT_EQ(ecrit_video(fichier.fd(), GetParam(), 0, 8, [](TBitmap&) { return true; }, 1, sans_fin), TFinVideo::echec);
}

// The source's own failure goes to the caller, FFmpeg's state freed on the way.
TEST_P(ParFormat, ExceptionDeLaSource)
{
    TFichierTemporaire fichier;
    int donnees = 0;
    EXPECT_THROW(ecrit_video(
                     fichier.fd(), GetParam(), 16, 16,
                     [&](TBitmap& image) {
                         if (donnees == 3)
                             throw std::runtime_error("journal");
                         image = image_apres(16, 16, donnees++);
                         return true;
                     },
                     5, [](std::int64_t, std::int64_t) { return true; }),
                 std::runtime_error);
}

// One pixel, and sizes of a few pixels, odd ones included.
TEST_P(ParFormat, TaillesExtremes)
{
    struct TTaille {
        std::int32_t largeur, hauteur;
    };
    for (const TTaille t : {TTaille{1, 1}, TTaille{3, 1}, TTaille{1, 5}}) {
        SCOPED_TRACE(testing::Message() << t.largeur << "x" << t.hauteur);
        TFichierTemporaire fichier;
        int donnees = 0;
        const TFinVideo fin = ecrit_video(
            fichier.fd(), GetParam(), t.largeur, t.hauteur,
            [&](TBitmap& image) {
                for (std::int32_t y = 0; y < image.Height(); ++y)
                    for (std::int32_t x = 0; x < image.Width(); ++x)
                        image.ScanLine(y)[x] = couleurs_lignes[(x + y + donnees) % 8];
                return donnees++ < 3;
            },
            3, [](std::int64_t, std::int64_t) { return true; }, nullptr, {1});
        ASSERT_EQ(fin, TFinVideo::faite);
        const std::int32_t f = GetParam() == TFormatVideo::mp4 ? 2 : 1;
        std::string erreur;
        const TVideoLue lue = lit_video(fichier.chemin(), {-1}, f, &erreur);
        EXPECT_EQ(lue.images, 3);
        EXPECT_EQ(lue.largeur, t.largeur * f);
        EXPECT_EQ(lue.hauteur, t.hauteur * f);
    }
}

INSTANTIATE_TEST_SUITE_P(Video, ParFormat, testing::Values(TFormatVideo::mp4, TFormatVideo::webm),
                         [](const auto& i) { return nom_format(i.param); });

}  // namespace
