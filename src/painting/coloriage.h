// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas/types.h"

class TAleatoire;
class TCanvas;

// The random colouring of the whole picture walks sample points and, at each
// point whose pixel differs from a fresh random colour, hands the point on to
// be filled (by the symmetry, as a one-point stroke).
enum class TBalayage : std::uint8_t {
    ligne,   // one row at the symmetry centre, every 25 pixels
    grille,  // the whole picture, every 100 to 149 pixels, with a stop button
};

// "rosace" (0) and "vitrail" (1) scan a line; every other item, and no
// selection, the grid.
TBalayage balayage_pour(std::int32_t symetrie);

// The progress shown after a step: 100 * suivant / total to the nearest
// integer, halves to even, at most 100. total is at least 1.
std::int32_t pourcentage(std::int64_t suivant, std::int64_t total);

// Where the copies of one handed-on point flood, in order, and the pen mode
// and brush colour of those floods ("peind tant que": each floods the region
// under its point unless the point already holds the point's colour).
struct TRemplissages {
    std::vector<TPoint> points;
    TPenMode mode = pmCopy;
    TColor brosse = clBlack;
};

struct TReglagesColoriage {
    std::int32_t symetrie = 4;     // the symmetry item, which chooses the scan
    std::int32_t centre_y = 0;     // the line scan's row is at most 24 pixels above it
    TColor coul_crayon = clGreen;  // the grid scan never starts a fill on it
    // Where the points are flooded, the scan floods the pixels itself until
    // its floods have painted this many pixels, then labels the picture and
    // plays the rest on its regions. Below 0, about what labelling costs.
    std::int64_t seuil_regions = -1;
};

// What the scan asks of its caller, step by step. Every member but the
// three first may be left empty.
struct TActionsColoriage {
    // The mouse pointer's screen position: read once for the line scan and
    // the grid's first row, then at the end of every grid row for the next.
    std::function<TPoint()> curseur;
    // A new random paint colour, drawn before every sample point.
    std::function<TColor()> couleur_aleatoire;
    // The point handed on with the paint colour; whatever it draws is read
    // back from the canvas.
    std::function<void(TPoint, TColor)> remet_point;
    // The line scan shows every new colour on the paint swatch.
    std::function<void(TColor)> montre_peinture;
    // Column percentage after every point, row percentage after every grid
    // row (and 100 before the line scan's first point).
    std::function<void(std::int32_t)> colonne;
    std::function<void(std::int32_t)> rangee;
    // Asked after every grid point: true ends the scan at once.
    std::function<bool()> arret_demande;

    // Where the points are flooded: given the point and its colour, does all
    // that handing the point on does but the floods, and says where they go;
    // remet_point is then not used. The scan floods the pixels itself while
    // the floods are small. Once they have cost about what labelling the
    // picture would, it plays them on the picture's regions, where a fill
    // costs little whatever its area, and writes the pixels when the picture
    // is shown and at the end. Pictures of too many small regions stay on
    // the pixels.
    std::function<TRemplissages(TPoint, TColor)> remplissages;
    // Asked after a point when the picture has changed since it was last
    // shown: true has it shown now, by repeint, once its pixels are written.
    std::function<bool()> repeint_du;
    std::function<void()> repeint;
};

struct TBilanColoriage {
    TBalayage balayage = TBalayage::grille;
    std::int32_t pas = 0;     // 25, or the grid's random step
    std::int32_t points = 0;  // sample points visited
    std::int32_t remis = 0;   // points handed on
    bool arrete = false;      // the grid scan was stopped
    bool par_regions = false; // the fills moved to the regions
    std::int32_t bascule = -1; // points handed on before they did
    std::int64_t peints = 0;  // pixels the scan flooded itself
    std::int64_t fusions = 0; // regions joined by a fill
    std::int64_t octets = 0;  // the regions' memory at its peak
};

// The whole scan. coul_peinture is the caller's paint colour: it takes each
// new random colour before its point is handed on (whoever fills reads it
// there), and after a point the line scan stores the colour now found at the
// point, "no colour" (clNone) outside the picture. The grid's step comes from
// alea before anything else is drawn. Both paths leave the same picture.
// A step of the caller may put a new bitmap in the canvas, made while the
// old one still holds its pixels (as the window's new picture is): the scan
// goes on over that one, to its edges, and labels made of the old one are
// dropped. Nothing but remet_point draws into the picture meanwhile.
TBilanColoriage coloriage(TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
                          const TActionsColoriage& a);
// The same, keeping its account in bilan as it goes: when a step of the
// caller fails, bilan still tells what the scan did before.
void coloriage(TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
               const TActionsColoriage& a, TBilanColoriage& bilan);
