// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replays a drawing script: one command a line (size, clear, pen, brush,
// moveto, lineto, ellipse, fillrect, floodfill, pixel), `#` for comments,
// colours as RRGGBB. The same scripts rendered the reference images.
//   size W H | clear RRGGBB | pen WIDTH MODE RRGGBB [clear] |
//   brush solid RRGGBB | brush clear | moveto X Y | lineto X Y |
//   ellipse L T R B | fillrect L T R B | floodfill X Y RRGGBB surface|border |
//   pixel X Y (read: the colour is printed)

#include "canvas/bitmap.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// A malformed line; what() is "LINE: explanation".
class TErreurScript : public std::runtime_error {
public:
    TErreurScript(int ligne, const std::string& message)
        : std::runtime_error(std::to_string(ligne) + ": " + message), ligne_(ligne) {}
    int ligne() const { return ligne_; }

private:
    int ligne_;
};

struct TResultatScript {
    TBitmap image;
    std::vector<std::string> lectures;  // each `pixel` read: RRGGBB, or none outside
};

TResultatScript execute_script(std::istream& entree);
