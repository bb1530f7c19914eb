// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "video/plan_video.h"

namespace {

struct TCasPlan {
    const char* nom;
    TFormatVideo format;
    std::int32_t largeur, hauteur;
    bool double_;  // 4:2:0 of twice the size, else 4:4:4 at the picture's size
};

class Plans : public testing::TestWithParam<TCasPlan> {};

TEST_P(Plans, EchantillonnageEtTaille)
{
    const TCasPlan& c = GetParam();
    const std::optional<TPlanVideo> plan = plan_video(c.format, c.largeur, c.hauteur);
    ASSERT_TRUE(plan);
    const std::int32_t f = c.double_ ? 2 : 1;
    EXPECT_EQ(plan->echantillonnage, c.double_ ? TEchantillonnage::yuv420_double : TEchantillonnage::yuv444);
    EXPECT_EQ(plan->facteur, f);
    EXPECT_EQ(plan->largeur, c.largeur * f);
    EXPECT_EQ(plan->hauteur, c.hauteur * f);
}

INSTANTIATE_TEST_SUITE_P(PlanVideo, Plans,
                         testing::Values(TCasPlan{"Mp4PleineHd", TFormatVideo::mp4, 1920, 1080, true},
                                         TCasPlan{"Mp4Seize10", TFormatVideo::mp4, 1920, 1200, true},
                                         TCasPlan{"Mp4Limite", TFormatVideo::mp4, 2048, 1152, true},
                                         TCasPlan{"Mp4Impaire", TFormatVideo::mp4, 7, 5, true},
                                         TCasPlan{"Mp4UnPixel", TFormatVideo::mp4, 1, 1, true},
                                         TCasPlan{"Mp4Portrait", TFormatVideo::mp4, 1080, 1920, true},
                                         TCasPlan{"Mp4Qhd", TFormatVideo::mp4, 2560, 1440, false},
                                         TCasPlan{"Mp4Uhd", TFormatVideo::mp4, 3840, 2160, false},
                                         TCasPlan{"Mp4Large", TFormatVideo::mp4, 2049, 1000, false},
                                         TCasPlan{"WebmPleineHd", TFormatVideo::webm, 1920, 1080, false},
                                         TCasPlan{"WebmImpaire", TFormatVideo::webm, 7, 5, false},
                                         TCasPlan{"WebmUhdPortrait", TFormatVideo::webm, 2160, 3840, false},
                                         TCasPlan{"WebmMax", TFormatVideo::webm, 4096, 2304, false}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(PlanVideo, TaillesRefusees)
{
    for (TFormatVideo f : {TFormatVideo::mp4, TFormatVideo::webm}) {
        EXPECT_FALSE(plan_video(f, 0, 10));
        EXPECT_FALSE(plan_video(f, 10, 0));
        EXPECT_FALSE(plan_video(f, -1, 10));
        EXPECT_FALSE(plan_video(f, 4097, 100));
        EXPECT_FALSE(plan_video(f, 100, 4097));
        EXPECT_FALSE(plan_video(f, 4096, 2305));
        EXPECT_FALSE(plan_video(f, 3841, 2457));
    }
}

}  // namespace
