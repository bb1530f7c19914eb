// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "painting/coloriage.h"

class TForm1;

// What the window's last random colouring did: which scan, how many points,
// whether and when its floods moved to the picture's regions. Written as
// the scan goes, so a colouring that ended on an error leaves it too.
extern TBilanColoriage bilan_dernier_coloriage;

// The pixels the window's colouring floods itself before it labels the
// picture and plays its floods on the regions; below 0, as the scan judges
// (what the program does; tests choose when the floods move).
extern std::int64_t seuil_regions_coloriage;

// How often the progress labels are painted and the stop button looked for
// while the colouring runs: below 0, once per screen frame (what the
// program does); 0, after every point (tests that watch every value).
extern std::int64_t cadence_coloriage_ns;

// Asked by a resize of the window: while the window's random colouring runs
// (the grid scan takes events between its points), its picture stays until
// the colouring has ended and pushed it into the history, and the new
// picture of the resize comes then, as an event of its own. Gives true when
// the new picture is held back so.
bool coloriage_retient_nouvelle_image(const TForm1& f);
