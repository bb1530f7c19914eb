// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring's floods played on the picture's regions give what
// flooding the pixels gives: the same picture, at the end and at every
// repaint, the same points handed on, percentages and paint colours.
#include "painting/coloriage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/regions.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"

namespace {

// Few colours, so that fills meet regions of their own colour; the pen's
// is one of them.
constexpr TColor palette[] = {clBlack, clWhite, clGreen, clRed, RGB(0, 0, 255), RGB(255, 255, 0)};
constexpr std::int32_t nb_couleurs = static_cast<std::int32_t>(std::size(palette));
// Colours that no picture holds, which the fills of some cases bring.
constexpr TColor nouvelles[] = {RGB(0, 128, 128), RGB(128, 0, 128)};

enum TTaille : bool { petite, grande };

// One case, drawn from its seed: a picture of thin and wide lines and
// blocks (large ones have more points, so that the fills can move midway),
// the symmetry and its centre (often off the picture), the pen mode, the
// random colours (some new to the picture), where the cursor lies for each
// row, whether and when the stop comes or the stroke fails, and when the
// fills move from the pixels to the regions.
struct TCas {
    TBitmap image;
    TReglagesSymetrie symetrie;
    TReglagesColoriage reglages;
    TPenMode mode = pmCopy;
    std::int32_t couleurs = 2;  // the random colours come from the first ones of the palette
    std::int32_t en_plus = 0;   // and from that many new ones
    std::vector<TPoint> curseurs;
    int arret_apres = -1;       // grid points before the stop
    int echec_apres = -1;       // handed-on points before a stroke fails
    int repeint_tous = 3;       // repaint due every so many asks
    std::int64_t seuil = -1;    // the scan's threshold for the regions, besides 0
    // After that many points, this picture takes the old one's place.
    int remplace_apres = -1;
    TBitmap remplacante;

    explicit TCas(std::uint32_t graine, TTaille taille = petite)
    {
        TAleatoire g(graine);
        const std::int32_t W = taille == grande ? 150 + g.Random(300) : 8 + g.Random(90);
        const std::int32_t H = taille == grande ? 120 + g.Random(250) : 6 + g.Random(70);
        image.SetSize(W, H);
        TCanvas c(image);
        couleurs = 2 + g.Random(nb_couleurs - 1);
        c.Brush.Color = palette[g.Random(couleurs)];
        c.FillRect({0, 0, W, H});
        for (int i = 0, n = 2 + g.Random(25); i < n; ++i) {
            c.Pen.Color = palette[g.Random(couleurs)];
            c.Pen.Width = g.Random(4) == 0 ? 3 + g.Random(10) : 1;
            c.MoveTo(g.Random(W + 20) - 10, g.Random(H + 20) - 10);
            c.LineTo(g.Random(W + 20) - 10, g.Random(H + 20) - 10);
        }
        symetrie.symetrie = g.Random(6) - 1;  // "none selected" too
        symetrie.losanges = g.Random(4) == 0;
        symetrie.centre_x = g.Random(W + 40) - 20;
        symetrie.centre_y = g.Random(H + 40) - 20;
        symetrie.petales = 1 + g.Random(8);
        if (g.Random(4) == 0) {
            symetrie.tours = g.Random(3);
            symetrie.facteur = 0.7 + g.Random(60) / 100.0;
        }
        reglages.symetrie = symetrie.symetrie;
        reglages.centre_y = symetrie.centre_y;
        reglages.coul_crayon = palette[g.Random(nb_couleurs)];
        const TPenMode modes[] = {pmCopy, pmCopy, pmCopy, pmXor, pmNot, pmNop, pmBlack, pmMerge, pmMaskPenNot};
        mode = modes[g.Random(static_cast<std::int32_t>(std::size(modes)))];
        for (int i = 0; i < 8; ++i)
            curseurs.push_back({g.Random(2 * W + 60) - 60, g.Random(2 * H + 60) - 60});
        if (g.Random(4) == 0)
            arret_apres = 1 + g.Random(6);
        if (g.Random(8) == 0)
            echec_apres = g.Random(5);
        repeint_tous = 1 + g.Random(5);
        // Never, after some floods, or as the scan judges; after some floods
        // on the large pictures.
        const std::int64_t seuils[] = {INT64_MAX, 1 + g.Random(W * H), 1 + g.Random(12 * W * H), -1};
        seuil = seuils[taille == grande ? 1 + g.Random(2) : g.Random(4)];
        if (g.Random(3) == 0)
            en_plus = 1 + g.Random(2);
        // Blocks side by side: regions that touch along a straight edge.
        for (int i = 0, n = g.Random(3) == 0 ? 2 + g.Random(6) : 0; i < n; ++i) {
            const std::int32_t x = g.Random(W), y = g.Random(H);
            c.Brush.Color = palette[g.Random(couleurs)];
            c.FillRect({x, y, x + 1 + g.Random(W), y + 1 + g.Random(H)});
        }
    }
};

// A picture of another size, or of the same, with a few lines, to take the
// case's place after a few points.
void remplace_en_cours(TCas& k, std::uint32_t graine)
{
    TAleatoire g(graine);
    const std::int32_t W = std::max(1, k.image.Width() + g.Random(81) - 40);
    const std::int32_t H = std::max(1, g.Random(3) == 0 ? k.image.Height() : k.image.Height() + g.Random(61) - 30);
    k.remplacante.SetSize(W, H);
    TCanvas c(k.remplacante);
    c.Brush.Color = palette[g.Random(k.couleurs)];
    c.FillRect({0, 0, W, H});
    for (int i = 0, n = g.Random(6); i < n; ++i) {
        c.Pen.Color = palette[g.Random(k.couleurs)];
        c.MoveTo(g.Random(W), g.Random(H));
        c.LineTo(g.Random(W), g.Random(H));
    }
    k.remplace_apres = 1 + g.Random(8);
}

// What one run of the scan shows to the outside.
struct TTrace {
    TBitmap image;
    TBilanColoriage bilan;
    TColor coul_peinture = 0;
    std::vector<TPoint> remis;
    std::vector<TColor> peintures;
    std::vector<std::int32_t> colonnes, rangees;
    std::vector<std::size_t> repeints;  // the picture at each repaint, hashed
    std::uint32_t graine_apres = 0;
    bool echec = false;
    std::size_t remis_au_remplacement = SIZE_MAX;
};

class EchecDuTrait : public std::runtime_error {
public:
    EchecDuTrait() : std::runtime_error("trait") {}
};

// par_regions: the scan plays the floods, moving to the regions after
// seuil pixels flooded.
TTrace colorie(const TCas& k, bool par_regions, std::uint32_t graine, std::int64_t seuil = 0)
{
    TTrace t;
    t.image = k.image;
    TCanvas c(t.image);
    TAleatoire alea(graine);
    TColor coul_peinture = 0x123456;
    std::size_t lectures = 0;
    int questions = 0, demandes = 0;
    TReglagesCopie rc;
    rc.peindre = acPeindTantQue;
    rc.coul_crayon = k.reglages.coul_crayon;

    auto echoue_peut_etre = [&] {
        if (static_cast<int>(t.remis.size()) == k.echec_apres + 1)
            throw EchecDuTrait();
    };
    TActionsColoriage a;
    a.curseur = [&] { return k.curseurs[std::min(lectures++, k.curseurs.size() - 1)]; };
    a.couleur_aleatoire = [&] {
        const std::int32_t i = alea.Random(k.couleurs + k.en_plus);
        return i < k.couleurs ? palette[i] : nouvelles[i - k.couleurs];
    };
    a.remet_point = [&](TPoint p, TColor couleur) {
        t.remis.push_back(p);
        echoue_peut_etre();
        c.Pen.Mode = k.mode;
        rc.coul_peinture = coul_peinture;
        for (const TCopie& copie : copies_symetriques(p, p, k.symetrie))
            trace_copie(c, copie, couleur, rc, alea);
    };
    if (par_regions)
        a.remplissages = [&](TPoint p, TColor) {
            t.remis.push_back(p);
            echoue_peut_etre();
            TRemplissages r;
            for (const TCopie& copie : copies_symetriques(p, p, k.symetrie))
                r.points.push_back({arrondi(copie.x2), arrondi(copie.y2)});
            r.mode = k.mode;
            r.brosse = coul_peinture;
            return r;
        };
    a.montre_peinture = [&](TColor p) { t.peintures.push_back(p); };
    a.colonne = [&](std::int32_t p) {
        t.colonnes.push_back(p);
        // As the window's new picture does: a new bitmap in the canvas's.
        if (static_cast<int>(t.colonnes.size()) == k.remplace_apres) {
            t.image = TBitmap(k.remplacante);
            c = TCanvas(t.image);
            t.remis_au_remplacement = t.remis.size();
        }
    };
    a.rangee = [&](std::int32_t p) { t.rangees.push_back(p); };
    a.arret_demande = [&] { return ++questions == k.arret_apres; };
    a.repeint_du = [&] { return ++demandes % k.repeint_tous == 0; };
    a.repeint = [&] {
        const std::string_view octets(reinterpret_cast<const char*>(t.image.data()),
                                      sizeof(std::uint32_t) * t.image.Width() * t.image.Height());
        t.repeints.push_back(std::hash<std::string_view>{}(octets));
    };
    try {
        TReglagesColoriage reglages = k.reglages;
        reglages.seuil_regions = seuil;
        t.bilan = coloriage(c, reglages, alea, coul_peinture, a);
    } catch (const EchecDuTrait&) {
        t.echec = true;
    }
    t.coul_peinture = coul_peinture;
    t.graine_apres = alea.graine();
    return t;
}

bool memes_pixels(const TBitmap& a, const TBitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height()
        && std::equal(a.data(), a.data() + a.Width() * a.Height(), b.data());
}

// Many small random pictures and some larger ones, every symmetry and both
// scans, stops and failures midway, the fills on the regions from the first
// point and moving there midway or never. The counts at the end make sure
// the seeds reached the cases that matter.
TEST(ColoriageParRegions, MemeResultatQueLesPixels)
{
    int des_le_debut = 0, en_chemin = 0, tard = 0, jamais = 0, avec_fusions = 0, dehors = 0, ligne_sans_couleur = 0,
        arrets = 0, echecs = 0, lignes = 0;
    for (std::uint32_t graine = 1; graine <= 1600; ++graine) {
        SCOPED_TRACE(graine);
        const TCas k(graine, graine > 1500 ? grande : petite);
        const TTrace p = colorie(k, false, graine * 7);
        for (const std::int64_t seuil : {std::int64_t{0}, k.seuil}) {
            SCOPED_TRACE(seuil);
            const TTrace r = colorie(k, true, graine * 7, seuil);
            ASSERT_TRUE(memes_pixels(p.image, r.image));
            ASSERT_EQ(p.remis, r.remis);
            ASSERT_EQ(p.colonnes, r.colonnes);
            ASSERT_EQ(p.rangees, r.rangees);
            ASSERT_EQ(p.peintures, r.peintures);
            ASSERT_EQ(p.repeints, r.repeints);
            ASSERT_EQ(p.coul_peinture, r.coul_peinture);
            ASSERT_EQ(p.graine_apres, r.graine_apres);
            ASSERT_EQ(p.echec, r.echec);
            ASSERT_EQ(p.bilan.points, r.bilan.points);
            ASSERT_EQ(p.bilan.remis, r.bilan.remis);
            ASSERT_EQ(p.bilan.arrete, r.bilan.arrete);
            ASSERT_EQ(p.bilan.pas, r.bilan.pas);

            ASSERT_EQ(r.bilan.par_regions, r.bilan.bascule >= 0);
            ASSERT_TRUE(seuil != 0 || r.bilan.par_regions || r.bilan.remis == 0);
            des_le_debut += r.bilan.bascule == 0 && r.bilan.remis > 0;
            en_chemin += r.bilan.bascule > 0 && r.bilan.bascule < r.bilan.remis;
            tard += r.bilan.bascule >= 3 && r.bilan.bascule < r.bilan.remis;
            jamais += !r.bilan.par_regions && r.bilan.peints > 0;
            avec_fusions += r.bilan.fusions > 0;
            for (const TPoint q : r.remis)
                dehors += q.x < 0 || q.y < 0 || q.x >= k.image.Width() || q.y >= k.image.Height();
            lignes += r.bilan.balayage == TBalayage::ligne;
            ligne_sans_couleur += r.bilan.balayage == TBalayage::ligne && r.coul_peinture == clNone;
            arrets += r.bilan.arrete;
            echecs += r.echec;
        }
    }
    EXPECT_GT(des_le_debut, 200);
    EXPECT_GT(en_chemin, 35);
    EXPECT_GT(tard, 5);
    EXPECT_GT(jamais, 200);
    EXPECT_GT(avec_fusions, 200);
    EXPECT_GT(dehors, 200);
    EXPECT_GT(lignes, 200);
    EXPECT_GT(ligne_sans_couleur, 10);
    EXPECT_GT(arrets, 25);
    EXPECT_GT(echecs, 25);
}

// A picture put in the case's place midway, as a window resize does: the
// labels of the old one go, the scan goes on over the new one and floods it
// as the pixels would, to its own edges.
TEST(ColoriageParRegions, ImageRemplaceeEnCours)
{
    int sur_les_regions = 0, plus_grande = 0, plus_petite = 0;
    for (std::uint32_t graine = 1; graine <= 400; ++graine) {
        SCOPED_TRACE(graine);
        TCas k(graine, graine > 360 ? grande : petite);
        remplace_en_cours(k, graine + 5000);
        const TTrace p = colorie(k, false, graine * 7);
        for (const std::int64_t seuil : {std::int64_t{0}, k.seuil}) {
            SCOPED_TRACE(seuil);
            const TTrace r = colorie(k, true, graine * 7, seuil);
            ASSERT_TRUE(memes_pixels(p.image, r.image));
            ASSERT_EQ(p.remis, r.remis);
            ASSERT_EQ(p.colonnes, r.colonnes);
            ASSERT_EQ(p.rangees, r.rangees);
            ASSERT_EQ(p.repeints, r.repeints);
            ASSERT_EQ(p.coul_peinture, r.coul_peinture);
            ASSERT_EQ(p.graine_apres, r.graine_apres);
            ASSERT_EQ(p.echec, r.echec);
            if (r.remis_au_remplacement != SIZE_MAX && r.bilan.par_regions
                && static_cast<std::size_t>(r.bilan.bascule) < r.remis_au_remplacement) {
                ++sur_les_regions;
                plus_grande += k.remplacante.Width() * k.remplacante.Height() > k.image.Width() * k.image.Height();
                plus_petite += k.remplacante.Width() * k.remplacante.Height() < k.image.Width() * k.image.Height();
            }
        }
    }
    EXPECT_GT(sur_les_regions, 60);
    EXPECT_GT(plus_grande, 25);
    EXPECT_GT(plus_petite, 25);
}

// The pictures that are all edges, in the palette's colours: a comb of
// 1-pixel teeth, a 1-pixel checkerboard, noise of few colours and of many,
// a 1-pixel grid (one region around single pixels, whose list of neighbours
// is long), and the grid with cells of random colours.
enum TBords { peigne, damier, bruit, bruit_vif, grille, grille_bruitee };

void en_bords(TCas& k, TBords genre, TAleatoire& g)
{
    const std::int32_t W = k.image.Width(), H = k.image.Height();
    const std::int32_t ia = g.Random(k.couleurs), ib = (ia + 1 + g.Random(k.couleurs - 1)) % k.couleurs;
    const std::uint32_t a = pixel_de_couleur(palette[ia]), b = pixel_de_couleur(palette[ib]);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            std::uint32_t& p = k.image.ScanLine(y)[x];
            const std::uint32_t au_hasard = pixel_de_couleur(palette[g.Random(k.couleurs)]);
            switch (genre) {
            case peigne: p = y == 0 || x % 2 == 0 ? a : b; break;
            case damier: p = (x + y) % 2 == 0 ? a : b; break;
            case bruit: p = au_hasard; break;
            case bruit_vif: p = 0xFF000000u | static_cast<std::uint32_t>(g.Random(0x1000000)); break;
            case grille: p = x % 2 == 0 || y % 2 == 0 ? a : b; break;
            case grille_bruitee: p = x % 2 == 0 || y % 2 == 0 ? a : au_hasard; break;
            }
        }
}

// On those pictures too, the regions give what the pixels give, with the
// labels from the first point, from the scan's choice and from midway.
TEST(ColoriageParRegions, ImagesToutEnBords)
{
    int sur_les_regions = 0, avec_fusions = 0, sur_les_pixels = 0;
    for (const TBords genre : {peigne, damier, bruit, bruit_vif, grille, grille_bruitee}) {
        for (std::uint32_t graine = 1; graine <= 120; ++graine) {
            SCOPED_TRACE(testing::Message() << "picture " << genre << ", seed " << graine);
            TCas k(graine + 1000 * genre, graine % 3 == 0 ? grande : petite);
            TAleatoire g(graine);
            en_bords(k, genre, g);
            const TTrace p = colorie(k, false, graine * 7);
            for (const std::int64_t seuil : {std::int64_t{0}, std::int64_t{-1}, k.seuil}) {
                SCOPED_TRACE(seuil);
                const TTrace r = colorie(k, true, graine * 7, seuil);
                ASSERT_TRUE(memes_pixels(p.image, r.image));
                ASSERT_EQ(p.remis, r.remis);
                ASSERT_EQ(p.colonnes, r.colonnes);
                ASSERT_EQ(p.rangees, r.rangees);
                ASSERT_EQ(p.peintures, r.peintures);
                ASSERT_EQ(p.repeints, r.repeints);
                ASSERT_EQ(p.coul_peinture, r.coul_peinture);
                ASSERT_EQ(p.graine_apres, r.graine_apres);
                ASSERT_EQ(p.echec, r.echec);
                ASSERT_TRUE(seuil != 0 || r.bilan.par_regions || r.bilan.remis == 0);
                sur_les_regions += r.bilan.par_regions;
                avec_fusions += r.bilan.fusions > 0;
                sur_les_pixels += !r.bilan.par_regions && r.bilan.peints > 0;
            }
        }
    }
    EXPECT_GT(sur_les_regions, 300);
    EXPECT_GT(avec_fusions, 150);
    EXPECT_GT(sur_les_pixels, 30);
}

// Regions are 4-connected: the red pixels at (1, 1) and (0, 2) touch only
// at a corner and stay apart. A fill joins the neighbours that now have its
// colour, and the picture written is what flooding the pixels gives.
TEST(Regions, QuatreConnexesEtFusions)
{
    const char* dessin[] = {
        "wwr.",
        "wrrw",
        "r.ww",
    };
    TBitmap image(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.ScanLine(y)[x] = pixel_de_couleur(dessin[y][x] == 'w' ? clWhite : dessin[y][x] == 'r' ? clRed : clBlack);
    struct Remplissage {
        TPoint p;
        TColor couleur;
        std::size_t fusions;  // after it
    };
    const Remplissage remplissages[] = {
        {{0, 2}, clGreen, 0},
        {{3, 1}, clGreen, 0},
        {{1, 1}, clWhite, 1},  // joins the white top left
        {{1, 2}, clGreen, 3},  // joins both greens
        {{0, 0}, clBlack, 4},  // joins the black top right
    };
    TRegions r;
    ASSERT_TRUE(r.etiquette(image, 12));
    EXPECT_EQ(r.runs(), 9u);
    TBitmap attendu = image;
    TCanvas c(attendu);
    for (const Remplissage& f : remplissages) {
        r.remplit(f.p.x, f.p.y, pixel_de_couleur(f.couleur));
        c.Brush.Color = f.couleur;
        c.FloodFill(f.p.x, f.p.y, c.Pixel(f.p.x, f.p.y), fsSurface);
        EXPECT_EQ(r.fusions(), f.fusions) << f.p.x << "," << f.p.y;
        if (f.p == TPoint{0, 2}) {
            EXPECT_EQ(r.valeur(1, 1), pixel_de_couleur(clRed)) << "the corner does not join";
        }
    }
    r.ecrit(image);
    EXPECT_TRUE(memes_pixels(image, attendu));
    EXPECT_FALSE(r.etiquette(image, 2)) << "too many runs";
}

// Two regions given one colour that no region had: they join where they
// share an edge, straight or not, and stay apart where they meet at a corner
// or lie apart.
TEST(Regions, NouvelleCouleurJointSesSeulesVoisines)
{
    struct Cas {
        std::vector<const char*> dessin;
        TPoint a, b;
        std::size_t fusions;
    };
    const Cas cas[] = {
        {{"aabb", "aabb"}, {0, 0}, {3, 1}, 1},
        {{"aa", "bb"}, {1, 0}, {0, 1}, 1},
        {{"a.", ".b"}, {0, 0}, {1, 1}, 0},
        {{"a.b."}, {0, 0}, {2, 0}, 0},
        {{"aa.", "..b", "bbb"}, {0, 0}, {0, 2}, 0},
        {{"a..", "a.b", "aab"}, {0, 0}, {2, 2}, 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.dessin[0]);
        const std::int32_t W = static_cast<std::int32_t>(std::strlen(k.dessin[0]));
        const std::int32_t H = static_cast<std::int32_t>(k.dessin.size());
        TBitmap image(W, H);
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x)
                image.ScanLine(y)[x] = pixel_de_couleur(k.dessin[y][x] == 'a' ? clRed
                                                        : k.dessin[y][x] == 'b' ? clWhite
                                                                                : clBlack);
        TRegions r;
        ASSERT_TRUE(r.etiquette(image, 100));
        TBitmap attendu = image;
        TCanvas c(attendu);
        c.Brush.Color = clGreen;
        for (const TPoint p : {k.a, k.b}) {
            r.remplit(p.x, p.y, pixel_de_couleur(clGreen));
            c.FloodFill(p.x, p.y, c.Pixel(p.x, p.y), fsSurface);
        }
        EXPECT_EQ(r.fusions(), k.fusions);
        r.ecrit(image);
        EXPECT_TRUE(memes_pixels(image, attendu));
    }
}

}  // namespace
