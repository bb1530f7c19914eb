// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/coloriage.h"

#include "canvas/arrondi.h"

#include <algorithm>
#include <limits>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/regions.h"
#include "canvas/rop.h"

namespace {

constexpr std::int32_t pas_ligne = 25;

// Sample coordinates stay within a few steps of the picture; 64 bits keep
// any cursor or centre from wrapping.
std::int32_t point(std::int64_t v) { return sature(v); }

template <class F, class... A>
void appelle(const F& f, A... args)
{
    if (f)
        f(args...);
}

// The points go to the caller, which draws on the canvas.
struct TParPixels {
    TCanvas& canvas;
    const TActionsColoriage& a;

    TColor pixel(TPoint p) const { return canvas.Pixel(p.x, p.y); }
    void remet(TPoint p, TColor couleur) { a.remet_point(p, couleur); }
    void ecrit() {}
    void prevoit(std::int64_t) {}
};

// What floods and labels cost, in pixels of a plain flood (a long run's
// pixel): a flood pays for each run it paints besides its pixels; labelling
// pays for each pixel and each run of the picture, and the region path's
// work after it (writing the filled regions, finding neighbours) grows with
// the runs too. Measured by bench_canvas (floods of one long run, and of a
// run a pixel) and bench_coloriage (labelling pictures of few and of one run
// a pixel).
constexpr std::int64_t cout_run_remplissage = 100;
constexpr std::int64_t cout_pixel_etiquetage = 4;
constexpr std::int64_t cout_run_etiquetage = 60;

// What labelling the picture costs, runs counted on one row in sixteen.
std::int64_t cout_etiquetage(const TBitmap& image)
{
    constexpr std::int32_t pas = 16;
    const std::int32_t W = image.Width(), H = image.Height();
    std::int64_t runs = 0, lignes = 0;
    for (std::int32_t y = std::min(pas / 2, H - 1); y < H && W > 0; y += pas, ++lignes) {
        const std::uint32_t* p = image.ScanLine(y);
        std::int64_t changements = 0;
        for (std::int32_t x = 1; x < W; ++x)
            changements += ((p[x] ^ p[x - 1]) & 0xFFFFFFu) != 0;
        runs += 1 + changements;
    }
    if (lignes > 0)
        runs = runs * H / lignes;
    return cout_pixel_etiquetage * W * H + cout_run_etiquetage * runs;
}

// What tells a picture from one put in its place: the pixels of a new
// bitmap are allocated while the old one still holds its own.
struct TEmpreinte {
    const std::uint32_t* pixels;
    std::int32_t largeur, hauteur;

    explicit TEmpreinte(const TBitmap& b) : pixels(b.data()), largeur(b.Width()), hauteur(b.Height()) {}
    bool operator==(const TEmpreinte&) const = default;
};

// The points' floods, played by the scan: on the pixels while they are
// small, on the regions once they cost about what labelling the picture
// would. The canvas gets the regions' pixels when the picture is shown and
// at the end. A picture put in the canvas's place by one of the caller's
// steps takes the labels with it: the scan starts again on the pixels of
// the new one, as if it had begun there.
struct TParRemplissages {
    TParRemplissages(TCanvas& c, const TActionsColoriage& actions, TBilanColoriage& b, std::int64_t s)
        : canvas(c), a(actions), bilan(b), seuil(s), empreinte(c.Bitmap())
    {
        repart();
    }

    TCanvas& canvas;
    const TActionsColoriage& a;
    TBilanColoriage& bilan;
    const std::int64_t seuil;  // pixels flooded before labelling; below 0, as the scan judges
    TEmpreinte empreinte;
    std::int64_t depart = 0;        // pixels flooded before this picture
    std::int64_t cout = 0;          // of the floods on this picture
    std::int64_t points_avant = 0;  // points visited before this picture
    std::int64_t prevus = 0;        // points the scan will visit
    std::int64_t etiquetage = -1;   // what labelling costs, once worked out
    TRegions regions;
    bool etiquetee = false, essayee = false;
    std::int64_t fusions = 0, octets = 0;  // of the labels dropped before

    void prevoit(std::int64_t points) { prevus = points; }
    void repart()
    {
        depart = bilan.peints;
        cout = 0;
        points_avant = bilan.points;
        etiquetage = -1;
    }
    // Once the floods so far, or those the rest of the scan would flood at
    // the pace so far, cost what labelling does: a large region flooded
    // once is flooded again by every later point that lands in it.
    bool temps_d_etiqueter()
    {
        if (seuil >= 0)
            return bilan.peints - depart >= seuil;
        const std::int64_t faits = std::max<std::int64_t>(bilan.points - 1 - points_avant, 0);
        double attendu = static_cast<double>(cout);
        if (faits > 0)
            attendu = std::max(attendu, static_cast<double>(cout) / static_cast<double>(faits)
                                            * static_cast<double>(std::max<std::int64_t>(prevus - faits, 1)));
        const TBitmap& b = canvas.Bitmap();
        if (attendu < static_cast<double>(cout_pixel_etiquetage * b.Width() * b.Height()))
            return false;
        if (etiquetage < 0)
            etiquetage = cout_etiquetage(b);
        return attendu >= static_cast<double>(etiquetage);
    }
    // Before anything is read from the labels or written from them.
    void suit()
    {
        const TEmpreinte e(canvas.Bitmap());
        if (e == empreinte)
            return;
        empreinte = e;
        bilan_regions();
        fusions = bilan.fusions;
        octets = bilan.octets;
        regions = TRegions();
        etiquetee = essayee = false;
        repart();
    }
    void bilan_regions()
    {
        if (!etiquetee)
            return;
        bilan.fusions = fusions + static_cast<std::int64_t>(regions.fusions());
        bilan.octets = std::max(octets, static_cast<std::int64_t>(regions.octets()));
    }

    TColor pixel(TPoint p)
    {
        suit();
        if (!etiquetee)
            return canvas.Pixel(p.x, p.y);
        if (p.x < 0 || p.y < 0 || p.x >= regions.Width() || p.y >= regions.Height())
            return clNone;
        return couleur_de_pixel(regions.valeur(p.x, p.y));
    }
    // As the segment rendering floods "peind tant que" at each copy: not
    // where the copy's pixel holds the point's colour, nor off the picture,
    // nor where the pen mode leaves the region's colour as it is.
    void remet(TPoint p, TColor couleur)
    {
        suit();
        if (!essayee && temps_d_etiqueter()) {
            essayee = true;
            etiquetee = regions.etiquette(canvas.Bitmap());
            if (etiquetee && !bilan.par_regions) {
                bilan.par_regions = true;
                bilan.bascule = bilan.remis;
            }
        }
        const TRemplissages r = a.remplissages(p, couleur);
        suit();
        if (etiquetee) {
            const TRop rop = rop_de(r.mode, pixel_de_couleur(r.brosse));
            for (const TPoint q : r.points) {
                const TColor sous = pixel(q);
                if (sous == couleur || sous == clNone)
                    continue;
                const std::uint32_t avant = pixel_de_couleur(sous), apres = rop(avant);
                if (((apres ^ avant) & 0xFFFFFFu) != 0)
                    regions.remplit(q.x, q.y, apres);
            }
            return;
        }
        // The caller's pen and brush are left as they were.
        const TPenMode mode = canvas.Pen.Mode;
        const TBrush brosse = canvas.Brush;
        canvas.Pen.Mode = r.mode;
        canvas.Brush = {r.brosse, bsSolid};
        for (const TPoint q : r.points) {
            const TColor sous = canvas.Pixel(q.x, q.y);
            if (sous != couleur && sous != clNone) {
                const TBilanRemplissage f = canvas.FloodFillCompte(q.x, q.y, sous, fsSurface);
                bilan.peints += f.pixels;
                cout += f.pixels + cout_run_remplissage * f.runs;
            }
        }
        canvas.Pen.Mode = mode;
        canvas.Brush = brosse;
    }
    void ecrit()
    {
        suit();
        if (etiquetee)
            regions.ecrit(canvas.Bitmap());
    }
};

// The steps from debut to fin, both included.
std::int64_t points_de(std::int64_t debut, std::int64_t fin, std::int64_t pas)
{
    return debut > fin ? 0 : (fin - debut) / pas + 1;
}

template <class S>
void balaye(S& s, TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
            const TActionsColoriage& a, TBilanColoriage& bilan)
{
    // Read at every use: a step of the caller may put another picture in
    // the canvas's place, and the scan goes on over that one.
    auto largeur = [&canvas] { return std::int64_t{canvas.Bitmap().Width()}; };
    auto hauteur = [&canvas] { return std::int64_t{canvas.Bitmap().Height()}; };
    bool change = false;
    auto remet = [&](TPoint p) {
        s.remet(p, coul_peinture);
        ++bilan.remis;
        change = true;
    };
    // The picture is shown as the window's clock says, with what the scan holds back.
    auto montre = [&] {
        if (change && a.repeint_du && a.repeint_du()) {
            s.ecrit();
            a.repeint();
            change = false;
        }
    };

    if (bilan.balayage == TBalayage::ligne) {
        bilan.pas = pas_ligne;
        const TPoint c = a.curseur();
        // % truncates towards zero: a negative cursor gives a negative offset.
        const std::int64_t y = std::int64_t{r.centre_y} - c.y % pas_ligne;
        s.prevoit(points_de(c.x % pas_ligne, largeur(), pas_ligne));
        appelle(a.rangee, 100);
        for (std::int64_t x = c.x % pas_ligne; x <= largeur(); x += pas_ligne) {
            coul_peinture = a.couleur_aleatoire();
            appelle(a.montre_peinture, coul_peinture);
            const TPoint p{point(x), point(y)};
            ++bilan.points;
            if (s.pixel(p) != coul_peinture) {
                remet(p);
                coul_peinture = s.pixel(p);
            }
            appelle(a.colonne, pourcentage(x + pas_ligne, largeur() + 10));
            montre();
        }
        return;
    }

    const std::int32_t pas = 100 + alea.Random(50);
    bilan.pas = pas;
    TPoint c = a.curseur();
    std::int64_t y = c.y % pas;
    s.prevoit(points_de(y, hauteur() + 10, pas) * points_de(c.x % pas, largeur() + 10, pas));
    while (y <= hauteur() + 10) {
        for (std::int64_t x = c.x % pas; x <= largeur() + 10; x += pas) {
            coul_peinture = a.couleur_aleatoire();
            const TPoint p{point(x), point(y)};
            ++bilan.points;
            const TColor sous = s.pixel(p);
            if (sous != coul_peinture && sous != r.coul_crayon)
                remet(p);
            appelle(a.colonne, pourcentage(x + pas, largeur() + 10));
            montre();
            if (a.arret_demande && a.arret_demande()) {
                bilan.arrete = true;
                return;
            }
        }
        y += pas;
        appelle(a.rangee, pourcentage(y, hauteur() + 10));
        c = a.curseur();
    }
}

}  // namespace

TBalayage balayage_pour(std::int32_t symetrie)
{
    return symetrie == 0 || symetrie == 1 ? TBalayage::ligne : TBalayage::grille;
}

std::int32_t pourcentage(std::int64_t suivant, std::int64_t total)
{
    if (total <= 0)
        return 100;
    // Exact: the quotient and twice the remainder decide, ties going to even.
    const std::int64_t n = 100 * suivant;
    std::int64_t q = n / total, r = n % total;
    if (r < 0) {
        --q;
        r += total;
    }
    if (2 * r > total || (2 * r == total && q % 2 != 0))
        ++q;
    return static_cast<std::int32_t>(std::min<std::int64_t>(q, 100));
}

TBilanColoriage coloriage(TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
                          const TActionsColoriage& a)
{
    TBilanColoriage bilan;
    coloriage(canvas, r, alea, coul_peinture, a, bilan);
    return bilan;
}

void coloriage(TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
               const TActionsColoriage& a, TBilanColoriage& bilan)
{
    bilan = TBilanColoriage{};
    bilan.balayage = balayage_pour(r.symetrie);
    if (!a.remplissages) {
        TParPixels s{canvas, a};
        balaye(s, canvas, r, alea, coul_peinture, a, bilan);
        return;
    }
    TParRemplissages s{canvas, a, bilan, r.seuil_regions};
    // Whatever the scan has filled reaches the canvas, also when a point's
    // stroke fails midway.
    struct TFin {
        TParRemplissages& s;
        ~TFin()
        {
            s.ecrit();
            s.bilan_regions();
        }
    } fin{s};
    balaye(s, canvas, r, alea, coul_peinture, a, bilan);
}
