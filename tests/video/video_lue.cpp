// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_lue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

struct TFermeEntree {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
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

// The standard's inverse, in doubles: independent of the encoder's own
// fixed-point forward conversion.
std::uint32_t rgb_de_yuv(int y, int u, int v)
{
    constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;
    const double l = (y - 16) / 219.0, pb = (u - 128) / 224.0, pr = (v - 128) / 224.0;
    const double r = l + 2 * (1 - kr) * pr, b = l + 2 * (1 - kb) * pb, g = (l - kr * r - kb * b) / kg;
    auto octet = [](double c) { return static_cast<std::uint32_t>(std::clamp(std::lround(c * 255), 0L, 255L)); };
    return 0xFF000000u | octet(r) << 16 | octet(g) << 8 | octet(b);
}

TBitmap image_de(const AVFrame& f, std::int32_t facteur, int& ecart_blocs)
{
    TBitmap image(f.width / facteur, f.height / facteur);
    for (std::int32_t y = 0; y < image.Height(); ++y)
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            const std::uint8_t* l = f.data[0] + static_cast<std::ptrdiff_t>(y) * facteur * f.linesize[0] + x * facteur;
            if (facteur == 2) {
                const int a = l[0], b = l[1], c = l[f.linesize[0]], d = l[f.linesize[0] + 1];
                ecart_blocs = std::max(ecart_blocs, std::max({a, b, c, d}) - std::min({a, b, c, d}));
            }
            const int u = f.data[1][static_cast<std::ptrdiff_t>(y) * f.linesize[1] + x];
            const int v = f.data[2][static_cast<std::ptrdiff_t>(y) * f.linesize[2] + x];
            image.ScanLine(y)[x] = rgb_de_yuv(l[0], u, v);
        }
    return image;
}

std::string nom_ou_vide(const char* n) { return n ? n : "?"; }

}  // namespace

TVideoLue lit_video(const std::string& chemin, const std::vector<std::int64_t>& a_garder, std::int32_t facteur,
                    std::string* erreur, const char* nom_decodeur)
{
    TVideoLue lue;
    auto echoue = [&](const char* quoi) {
        if (erreur)
            *erreur = quoi;
        return lue;
    };
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, chemin.c_str(), nullptr, nullptr) < 0)
        return echoue("avformat_open_input");
    std::unique_ptr<AVFormatContext, TFermeEntree> entree(f);
    if (avformat_find_stream_info(f, nullptr) < 0)
        return echoue("avformat_find_stream_info");
    const AVCodec* decodeur = nullptr;
    const int indice = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, &decodeur, 0);
    if (indice < 0 || !decodeur)
        return echoue("no video stream");
    if (nom_decodeur && !(decodeur = avcodec_find_decoder_by_name(nom_decodeur)))
        return echoue("no such decoder");
    const AVStream* flux = f->streams[indice];
    std::unique_ptr<AVCodecContext, TLibereCodec> codec(avcodec_alloc_context3(decodeur));
    avcodec_parameters_to_context(codec.get(), flux->codecpar);
    codec->thread_count = 1;
    if (avcodec_open2(codec.get(), decodeur, nullptr) < 0)
        return echoue("avcodec_open2");

    lue.conteneur = f->iformat->name;
    lue.codec = avcodec_get_name(flux->codecpar->codec_id);
    lue.profil = flux->codecpar->profile;
    lue.largeur = flux->codecpar->width;
    lue.hauteur = flux->codecpar->height;
    lue.images_par_seconde = av_q2d(flux->avg_frame_rate);
    lue.couleurs = nom_ou_vide(av_color_range_name(flux->codecpar->color_range)) + "/" +
                   nom_ou_vide(av_color_space_name(flux->codecpar->color_space)) + "/" +
                   nom_ou_vide(av_color_primaries_name(flux->codecpar->color_primaries)) + "/" +
                   nom_ou_vide(av_color_transfer_name(flux->codecpar->color_trc));
    const double tic = av_q2d(flux->time_base);

    std::unique_ptr<AVFrame, TLibereImage> image(av_frame_alloc());
    std::unique_ptr<AVFrame, TLibereImage> derniere(av_frame_alloc());
    std::unique_ptr<AVPacket, TLiberePaquet> paquet(av_packet_alloc());
    std::int64_t temps_avant = AV_NOPTS_VALUE;
    auto recoit = [&]() {
        while (avcodec_receive_frame(codec.get(), image.get()) == 0) {
            if (lue.images == 0)
                lue.format_pixels = nom_ou_vide(av_get_pix_fmt_name(static_cast<AVPixelFormat>(image->format)));
            const std::int64_t temps = image->best_effort_timestamp;
            if (temps_avant != AV_NOPTS_VALUE && std::abs((temps - temps_avant) * tic - 1.0 / 30) > tic)
                lue.temps_reguliers = false;
            temps_avant = temps;
            if (std::find(a_garder.begin(), a_garder.end(), lue.images) != a_garder.end())
                lue.gardees.push_back(image_de(*image, facteur, lue.ecart_blocs));
            av_frame_unref(derniere.get());
            av_frame_move_ref(derniere.get(), image.get());
            ++lue.images;
        }
    };
    while (av_read_frame(f, paquet.get()) >= 0) {
        if (paquet->stream_index == indice) {
            lue.tailles_paquets.push_back(paquet->size);
            avcodec_send_packet(codec.get(), paquet.get());
        }
        av_packet_unref(paquet.get());
        recoit();
    }
    avcodec_send_packet(codec.get(), nullptr);
    recoit();
    if (lue.images > 0 && std::find(a_garder.begin(), a_garder.end(), -1) != a_garder.end())
        lue.gardees.push_back(image_de(*derniere, facteur, lue.ecart_blocs));
    return lue;
}

TEcart ecart_max(const TBitmap& a, const TBitmap& b)
{
    TEcart e;
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return {-1, 0, 0};
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            for (int decalage : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((a.ScanLine(y)[x] >> decalage) & 0xFF) -
                                       static_cast<int>((b.ScanLine(y)[x] >> decalage) & 0xFF));
                if (d > e.ecart)
                    e = {d, x, y};
            }
    return e;
}
