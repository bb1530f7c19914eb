// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The time-lapse video of a picture's making: frames of the picture's own size
// encoded at 30 frames a second, H.264 in MP4 or VP9 in WebM, written to an
// open file. No Qt: FFmpeg's libraries only, in this process.

#include <cstdint>
#include <functional>
#include <string>

class TBitmap;

enum class TFormatVideo : std::uint8_t { mp4, webm };

// Gives the next frame into `image` (always the same size, 0xFFRRGGBB
// pixels); false when there is none left. The image keeps what the previous
// call left in it, so a source may draw only what changed.
using TSourceImages = std::function<bool(TBitmap& image)>;

// Called after each frame with the frames done and the frames expected (never
// fewer than those done); true to go on, false to stop.
using TProgression = std::function<bool(std::int64_t faites, std::int64_t prevues)>;

enum class TFinVideo : std::uint8_t { faite, arretee, echec };

struct TOptionsVideo {
    // Encoder threads; 0 is one per processor, 8 at most.
    std::int32_t fils = 0;
};

// The largest picture taken: each side up to 4096 and 4096 × 2304 pixels
// in all (3840 × 2160, 2160 × 3840 and 4096 × 2160 fit).
inline constexpr std::int32_t cote_video_max = 4096;
inline constexpr std::int64_t pixels_video_max = 4096LL * 2304;

// Encodes the frames into `fd`, a new, empty, seekable file open for writing,
// which the caller names only when the result is `faite` (a stop or a failure
// leaves a partial file that the caller drops). `prevues` is the number of
// frames the caller expects, for the progression only. `message` receives a
// short French line for the user on a failure, which is also the key of its
// translations under the context "video". The source and the
// progression are called on the calling thread; what they throw reaches the
// caller, everything of FFmpeg's freed.
TFinVideo ecrit_video(int fd, TFormatVideo format, std::int32_t largeur, std::int32_t hauteur,
                      const TSourceImages& source, std::int64_t prevues,
                      const TProgression& progression, std::string* message = nullptr,
                      const TOptionsVideo& options = {});
