// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding: FFmpeg's muxer and encoder set up for H.264 or VP9, each
// frame converted only where it changed, and a frame the same as the one
// before sent as VP9's one-byte repeat where the stream allows it.
#include "video/video.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include "canvas/bitmap.h"
#include "canvas/message.h"
#include "video/conversion_yuv.h"
#include "video/plan_video.h"
#include "video/sortie_fd.h"

namespace {

constexpr int images_par_seconde = 30;

const char* const message_memoire = TEXTE_FR("video", "Mémoire insuffisante pour la vidéo.");
const char* const message_ecriture = TEXTE_FR("video", "Écriture du fichier vidéo impossible.");
const char* const message_disque_plein = TEXTE_FR("video", "Écriture du fichier vidéo impossible : disque plein.");

// A failure carries the user's line; nothing else leaves the encoding.
struct TEchec {
    const char* message;
};

struct TLibereFormat {
    void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct TLibereCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct TLibereImage {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct TLiberePaquet {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// FFmpeg's notices (the encoders' statistics at the end) are not the user's.
void tait_journal_ffmpeg()
{
    static const bool fait = [] {
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)fait;
}

// Settings suited to a time-lapse of a drawing: flat colours, sharp edges,
// most of a frame the same as the one before, the last one held 3 seconds.
// The fastest preset: a frame that barely changes is mostly skipped blocks,
// which cost the same at any effort; CABAC back on, for a fifth less size
// for a tenth more time. Doubled 4:2:0 is lossy (the profiles that players
// take have no lossless mode): a constant quantizer of 4 keeps every channel
// of a drawing within 5 levels of the picture, 2 of them the YUV rounding's,
// where 8 gives 7 for an eighth less size. 4:4:4 is High 4:4:4 Predictive
// anyway, whose lossless mode gives the colours back as they went in.
void regle_h264(AVDictionary** d, const TPlanVideo& plan)
{
    av_dict_set(d, "preset", "ultrafast", 0);
    av_dict_set(d, "x264-params", "cabac=1", 0);
    av_dict_set(d, "qp", plan.echantillonnage == TEchantillonnage::yuv444 ? "0" : "4", 0);
}

// Lossless: VP9's lowest lossy quantizers still move edge pixels by 15 levels
// or more. Real-time mode at its fastest, no look-ahead, tuned for screens.
void regle_vp9(AVDictionary** d, int fils)
{
    av_dict_set(d, "deadline", "realtime", 0);
    av_dict_set(d, "cpu-used", "8", 0);
    av_dict_set(d, "lossless", "1", 0);
    av_dict_set(d, "tune-content", "screen", 0);
    av_dict_set(d, "aq-mode", "0", 0);
    av_dict_set(d, "lag-in-frames", "0", 0);
    av_dict_set(d, "auto-alt-ref", "0", 0);
    av_dict_set(d, "row-mt", "1", 0);
    av_dict_set(d, "tile-columns", fils > 1 ? "2" : "0", 0);
}

class TEncodage {
public:
    TEncodage(int fd, TFormatVideo format, const TPlanVideo& plan, int fils)
        : sortie_(fd), format_(format)
    {
        if (!sortie_.avio())
            throw TEchec{message_memoire};
        AVFormatContext* f = nullptr;
        if (avformat_alloc_output_context2(&f, nullptr, format == TFormatVideo::mp4 ? "mp4" : "webm", nullptr) < 0 || !f)
            throw TEchec{message_memoire};
        conteneur_.reset(f);
        conteneur_->pb = sortie_.avio();
        conteneur_->flags |= AVFMT_FLAG_CUSTOM_IO;

        const char* nom = format == TFormatVideo::mp4 ? "libx264" : "libvpx-vp9";
        const AVCodec* codec = avcodec_find_encoder_by_name(nom);
        if (!codec)
            throw TEchec{message_codec_absent()};
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_)
            throw TEchec{message_memoire};
        AVCodecContext* c = codec_.get();
        c->width = plan.largeur;
        c->height = plan.hauteur;
        c->pix_fmt = plan.echantillonnage == TEchantillonnage::yuv444 ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
        c->time_base = {1, images_par_seconde};
        c->framerate = {images_par_seconde, 1};
        c->sample_aspect_ratio = {1, 1};
        c->gop_size = 10 * images_par_seconde;
        c->color_range = AVCOL_RANGE_MPEG;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_primaries = AVCOL_PRI_BT709;
        // The pixels are sRGB: players that manage colour show them unchanged.
        c->color_trc = AVCOL_TRC_IEC61966_2_1;
        // A chroma sample is the colour of its whole 2 × 2 block.
        c->chroma_sample_location = plan.echantillonnage == TEchantillonnage::yuv444 ? AVCHROMA_LOC_UNSPECIFIED : AVCHROMA_LOC_CENTER;
        if (conteneur_->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

        c->thread_count = fils;
        AVDictionary* d = nullptr;
        if (format == TFormatVideo::mp4)
            regle_h264(&d, plan);
        else
            regle_vp9(&d, fils);
        const int ouvert = avcodec_open2(c, codec, &d);
        av_dict_free(&d);
        if (ouvert < 0)
            throw TEchec{ouvert == AVERROR(ENOMEM) ? message_memoire : message_codec_refus()};

        flux_ = avformat_new_stream(conteneur_.get(), nullptr);
        if (!flux_ || avcodec_parameters_from_context(flux_->codecpar, c) < 0)
            throw TEchec{message_memoire};
        flux_->time_base = c->time_base;
        flux_->avg_frame_rate = c->framerate;
        flux_->r_frame_rate = c->framerate;
        if (avformat_write_header(conteneur_.get(), nullptr) < 0)
            throw TEchec{message_sortie()};

        image_.reset(av_frame_alloc());
        paquet_.reset(av_packet_alloc());
        if (!image_ || !paquet_)
            throw TEchec{message_memoire};
        image_->width = c->width;
        image_->height = c->height;
        image_->format = c->pix_fmt;
        image_->color_range = c->color_range;
        image_->colorspace = c->colorspace;
        image_->color_primaries = c->color_primaries;
        image_->color_trc = c->color_trc;
        image_->chroma_location = c->chroma_sample_location;
        if (av_frame_get_buffer(image_.get(), 0) < 0)
            throw TEchec{message_memoire};
    }

    // The planes of the next frame, with what the previous frame left there.
    TPlansYuv plans()
    {
        if (av_frame_make_writable(image_.get()) < 0)
            throw TEchec{message_memoire};
        TPlansYuv p;
        for (int i = 0; i < 3; ++i) {
            p.plan[i] = image_->data[i];
            p.pas[i] = image_->linesize[i];
        }
        return p;
    }

    void envoie(std::int64_t numero)
    {
        image_->pts = numero;
        ++envoyees_;
        pousse(image_.get());
    }

    // A frame the same as the one before, when the stream can say so without
    // coding it: VP9's one-byte frame that shows a reference again. With no
    // look-ahead and no hidden frames, each frame VP9's encoder has given back
    // is in the first reference slot, the one it refreshes at every frame.
    bool repete(std::int64_t numero)
    {
        if (format_ != TFormatVideo::webm || envoyees_ == 0 || recus_ != envoyees_)
            return false;
        if (av_new_packet(paquet_.get(), 1) < 0)
            throw TEchec{message_memoire};
        const int profil = codec_->pix_fmt == AV_PIX_FMT_YUV444P ? 1 : 0;
        // frame_marker 2, profile's low then high bit, show_existing_frame 1,
        // frame_to_show_map_idx 0.
        paquet_->data[0] = static_cast<std::uint8_t>(0x80 | (profil & 1) << 5 | (profil >> 1) << 4 | 0x08);
        paquet_->pts = paquet_->dts = numero;
        paquet_->duration = 1;
        ecrit_paquet();
        return true;
    }

    void termine()
    {
        pousse(nullptr);
        if (av_write_trailer(conteneur_.get()) < 0)
            throw TEchec{message_sortie()};
        avio_flush(sortie_.avio());
        if (sortie_.erreur() || sortie_.avio()->error < 0)
            throw TEchec{message_sortie()};
    }

private:
    void pousse(const AVFrame* image)
    {
        int e = avcodec_send_frame(codec_.get(), image);
        if (e < 0)
            throw TEchec{e == AVERROR(ENOMEM) ? message_memoire : message_codec_refus()};
        for (;;) {
            e = avcodec_receive_packet(codec_.get(), paquet_.get());
            if (e == AVERROR(EAGAIN) || e == AVERROR_EOF)
                return;
            if (e < 0)
                throw TEchec{e == AVERROR(ENOMEM) ? message_memoire : message_codec_refus()};
            ++recus_;
            if (paquet_->duration == 0)
                paquet_->duration = 1;
            ecrit_paquet();
        }
    }

    void ecrit_paquet()
    {
        av_packet_rescale_ts(paquet_.get(), codec_->time_base, flux_->time_base);
        paquet_->stream_index = flux_->index;
        const int e = av_interleaved_write_frame(conteneur_.get(), paquet_.get());
        if (e < 0 || sortie_.erreur())
            throw TEchec{message_sortie()};
    }

    const char* message_codec_absent() const
    {
        return format_ == TFormatVideo::mp4 ? TEXTE_FR("video", "Encodeur vidéo H.264 indisponible.")
                                            : TEXTE_FR("video", "Encodeur vidéo VP9 indisponible.");
    }
    const char* message_codec_refus() const
    {
        return format_ == TFormatVideo::mp4 ? TEXTE_FR("video", "Erreur de l'encodeur vidéo H.264.")
                                            : TEXTE_FR("video", "Erreur de l'encodeur vidéo VP9.");
    }
    const char* message_sortie() const { return sortie_.erreur() == ENOSPC ? message_disque_plein : message_ecriture; }

    // Declared first: freed last, after the muxer that writes through it.
    TSortieFd sortie_;
    TFormatVideo format_;
    std::unique_ptr<AVFormatContext, TLibereFormat> conteneur_;
    std::unique_ptr<AVCodecContext, TLibereCodec> codec_;
    std::unique_ptr<AVFrame, TLibereImage> image_;
    std::unique_ptr<AVPacket, TLiberePaquet> paquet_;
    AVStream* flux_ = nullptr;
    std::int64_t envoyees_ = 0, recus_ = 0;  // frames to the encoder, packets back
};

// Beyond 8 threads the encoders gain little and their frames in flight cost
// memory (a doubled full-HD frame is 12 MB).
int fils_encodeur(std::int32_t demandes)
{
    if (demandes > 0)
        return std::min(demandes, 64);
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// A descriptor that cannot take the file is refused before any encoding.
bool fd_utilisable(int fd)
{
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux < 0 || (drapeaux & O_ACCMODE) == O_RDONLY)
        return false;
    return ::lseek(fd, 0, SEEK_CUR) >= 0;
}

// Converts what differs from the previous frame, and keeps it; false when
// nothing does. A stroke touches a few pixels of many rows: each row is
// converted from its first to its last changed block of 64 pixels.
bool convertit_changements(const TBitmap& image, TBitmap& precedente, bool premiere, std::int32_t facteur,
                           const TPlansYuv& plans)
{
    constexpr std::int32_t bloc = 64;
    const std::int32_t largeur = image.Width();
    bool change = false;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        const std::uint32_t* nouv = image.ScanLine(y);
        std::uint32_t* anc = precedente.ScanLine(y);
        auto differe = [&](std::int32_t x) {
            const std::int32_t n = std::min(bloc, largeur - x);
            return std::memcmp(nouv + x, anc + x, static_cast<std::size_t>(n) * sizeof(std::uint32_t)) != 0;
        };
        std::int32_t x0 = 0, x1 = largeur;
        if (!premiere) {
            while (x0 < largeur && !differe(x0))
                x0 += bloc;
            if (x0 >= largeur)
                continue;
            std::int32_t dernier = (largeur - 1) / bloc * bloc;
            while (!differe(dernier))
                dernier -= bloc;
            x1 = std::min(largeur, dernier + bloc);
        }
        convertit_ligne(image, y, x0, x1, facteur, plans);
        std::memcpy(anc + x0, nouv + x0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
        change = true;
    }
    return change;
}

TFinVideo encode(int fd, TFormatVideo format, std::int32_t largeur, std::int32_t hauteur, const TSourceImages& source,
                 std::int64_t prevues, const TProgression& progression, int fils)
{
    const std::optional<TPlanVideo> plan = plan_video(format, largeur, hauteur);
    if (!plan)
        throw TEchec{TEXTE_FR("video", "Taille d'image impossible pour une vidéo.")};
    if (!fd_utilisable(fd))
        throw TEchec{message_ecriture};
    tait_journal_ffmpeg();
    TEncodage encodage(fd, format, *plan, fils);
    TBitmap image(largeur, hauteur), precedente(largeur, hauteur);
    std::int64_t faites = 0;
    while (source(image)) {
        if (image.Width() != largeur || image.Height() != hauteur)
            throw TEchec{TEXTE_FR("video", "Image de taille inattendue pour la vidéo.")};
        const bool change = convertit_changements(image, precedente, faites == 0, plan->facteur, encodage.plans());
        if (change || !encodage.repete(faites))
            encodage.envoie(faites);
        ++faites;
        if (!progression(faites, std::max(prevues, faites)))
            return TFinVideo::arretee;
    }
    if (faites == 0)
        throw TEchec{TEXTE_FR("video", "Aucune image pour la vidéo.")};
    encodage.termine();
    return TFinVideo::faite;
}

}  // namespace

TFinVideo ecrit_video(int fd, TFormatVideo format, std::int32_t largeur, std::int32_t hauteur,
                      const TSourceImages& source, std::int64_t prevues, const TProgression& progression,
                      std::string* message, const TOptionsVideo& options)
{
    const char* echec = nullptr;
    try {
        return encode(fd, format, largeur, hauteur, source, prevues, progression, fils_encodeur(options.fils));
    } catch (const TEchec& e) {
        echec = e.message;
    } catch (const std::bad_alloc&) {
        echec = message_memoire;
    }
    if (message)
        *message = echec;
    return TFinVideo::echec;
}
