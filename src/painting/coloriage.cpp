#include "painting/coloriage.h"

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
std::int32_t point(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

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
};

// The floods are played on the regions; the canvas gets their pixels when
// the picture is shown and at the end.
struct TParRegions {
    TCanvas& canvas;
    const TActionsColoriage& a;
    TRegions& regions;

    TColor pixel(TPoint p)
    {
        if (p.x < 0 || p.y < 0 || p.x >= regions.Width() || p.y >= regions.Height())
            return clNone;
        return couleur_de_pixel(regions.valeur(p.x, p.y));
    }
    // As the segment rendering floods "peind tant que" at each copy: not
    // where the copy's pixel holds the point's colour, nor off the picture,
    // nor where the pen mode leaves the region's colour as it is.
    void remet(TPoint p, TColor couleur)
    {
        const TRemplissages r = a.remplissages(p, couleur);
        const TRop rop = rop_de(r.mode, pixel_de_couleur(r.brosse));
        for (const TPoint q : r.points) {
            const TColor sous = pixel(q);
            if (sous == couleur || sous == clNone)
                continue;
            const std::uint32_t avant = pixel_de_couleur(sous), apres = rop(avant);
            if (((apres ^ avant) & 0xFFFFFFu) != 0)
                regions.remplit(q.x, q.y, apres);
        }
    }
    void ecrit() { regions.ecrit(canvas.Bitmap()); }
};

// Pictures of more than one run for every two pixels (photographs, noise)
// are coloured on their pixels: their regions are small, so are the floods,
// and the labels, 16 bytes a run, would outweigh twice the picture.
constexpr std::int64_t pixels_par_run_min = 2;

template <class S>
void balaye(S& s, TCanvas& canvas, const TReglagesColoriage& r, TAleatoire& alea, TColor& coul_peinture,
            const TActionsColoriage& a, TBilanColoriage& bilan)
{
    const std::int64_t largeur = canvas.Bitmap().Width(), hauteur = canvas.Bitmap().Height();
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
        appelle(a.rangee, 100);
        for (std::int64_t x = c.x % pas_ligne; x <= largeur; x += pas_ligne) {
            coul_peinture = a.couleur_aleatoire();
            appelle(a.montre_peinture, coul_peinture);
            const TPoint p{point(x), point(y)};
            ++bilan.points;
            if (s.pixel(p) != coul_peinture) {
                remet(p);
                coul_peinture = s.pixel(p);
            }
            appelle(a.colonne, pourcentage(x + pas_ligne, largeur + 10));
            montre();
        }
        return;
    }

    const std::int32_t pas = 100 + alea.Random(50);
    bilan.pas = pas;
    TPoint c = a.curseur();
    std::int64_t y = c.y % pas;
    while (y <= hauteur + 10) {
        for (std::int64_t x = c.x % pas; x <= largeur + 10; x += pas) {
            coul_peinture = a.couleur_aleatoire();
            const TPoint p{point(x), point(y)};
            ++bilan.points;
            const TColor sous = s.pixel(p);
            if (sous != coul_peinture && sous != r.coul_crayon)
                remet(p);
            appelle(a.colonne, pourcentage(x + pas, largeur + 10));
            montre();
            if (a.arret_demande && a.arret_demande()) {
                bilan.arrete = true;
                return;
            }
        }
        y += pas;
        appelle(a.rangee, pourcentage(y, hauteur + 10));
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
    bilan.balayage = balayage_pour(r.symetrie);
    const TBitmap& image = canvas.Bitmap();
    TRegions regions;
    if (a.remplissages
        && regions.etiquette(image, static_cast<std::size_t>(std::int64_t{image.Width()} * image.Height() / pixels_par_run_min
                                                             + image.Height()))) {
        bilan.par_regions = true;
        TParRegions s{canvas, a, regions};
        // Whatever the scan has filled reaches the canvas, also when a
        // point's stroke fails midway.
        struct TFin {
            TParRegions& s;
            TBilanColoriage& bilan;
            ~TFin()
            {
                s.ecrit();
                bilan.fusions = static_cast<std::int64_t>(s.regions.fusions());
                bilan.octets = static_cast<std::int64_t>(s.regions.octets());
            }
        } fin{s, bilan};
        balaye(s, canvas, r, alea, coul_peinture, a, bilan);
    } else {
        TParPixels s{canvas, a};
        balaye(s, canvas, r, alea, coul_peinture, a, bilan);
    }
    return bilan;
}
