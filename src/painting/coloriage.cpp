#include "painting/coloriage.h"

#include <algorithm>
#include <limits>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"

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
    const std::int64_t largeur = canvas.Bitmap().Width(), hauteur = canvas.Bitmap().Height();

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
            if (canvas.Pixel(p.x, p.y) != coul_peinture) {
                a.remet_point(p, coul_peinture);
                ++bilan.remis;
                coul_peinture = canvas.Pixel(p.x, p.y);
            }
            appelle(a.colonne, pourcentage(x + pas_ligne, largeur + 10));
        }
        return bilan;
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
            const TColor sous = canvas.Pixel(p.x, p.y);
            if (sous != coul_peinture && sous != r.coul_crayon) {
                a.remet_point(p, coul_peinture);
                ++bilan.remis;
            }
            appelle(a.colonne, pourcentage(x + pas, largeur + 10));
            if (a.arret_demande && a.arret_demande()) {
                bilan.arrete = true;
                return bilan;
            }
        }
        y += pas;
        appelle(a.rangee, pourcentage(y, hauteur + 10));
        c = a.curseur();
    }
    return bilan;
}
