// SPDX-License-Identifier: GPL-3.0-or-later
// A replication drawn in xor and drawn again from its record leaves the
// bitmap exactly as it was, whatever was drawn at random; and the record's
// drawing is the one trace_symetrique makes.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "stroke/nombre.h"
#include "stroke/replication.h"

namespace {

constexpr int L = 32, H = 32;

TBitmap fond()
{
    TBitmap b(L, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            b.ScanLine(y)[x] = pixel_de_couleur(RGB(x * 8, y * 8, (x ^ y) * 8));
    return b;
}

bool pareilles(const TBitmap& a, const TBitmap& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(std::uint32_t) * L * H) == 0;
}

TReplication bande()
{
    TReplication r;
    r.p1 = {9, 20};
    r.p2 = {23, 11};
    r.mode = pmXor;
    r.couleur = RGB(200, 90, 30);
    r.largeur = 3;
    r.epaisseur_aleatoire = true;
    r.symetrie.symetrie = symRosace;
    r.symetrie.petales = 5;
    r.symetrie.centre_x = 16;
    r.symetrie.centre_y = 16;
    r.copie.epaisseur_aleatoire = true;
    r.copie.ombre_1 = true;
    r.largeur_ombre = std::string(1, '4');
    r.copie.coul_crayon = r.couleur;
    r.copie.nb_clones = 3;
    r.copie.largeur_ecran = L;
    return r;
}

// Draws r as the window draws a preview: from the pen's width and the
// generator as they are, the record kept even when a copy fails.
TApercuTrace dessine_apercu(TCanvas& c, const TReplication& r, TAleatoire& alea, bool* echec = nullptr)
{
    TApercuTrace a{r, c.Pen.Width, alea.graine(), {}};
    prepare_crayon(c, r, alea);
    try {
        trace_copies(c, r, alea, &a.zone);
    } catch (const EConvertError&) {
        if (!echec)
            throw;
        *echec = true;
    }
    return a;
}

TEST(Replication, BandeAleatoireEffaceeParSonEnregistrement)
{
    struct Cas {
        const char* nom;
        TCouleursCopies couleurs;
        bool crayon;  // the darkening of "crayon"
        const char* largeur_ombre;
    };
    const Cas cas[] = {
        {"ombre et clones", ccUnies, false, "4"},
        {"crayon assombri, arc-en-ciel", ccArcEnCiel, true, "4"},
        {"fondu, vitrail", ccFondu, false, "2"},
        {"ombre illisible", ccUnies, false, "x"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TBitmap b = fond();
        const TBitmap avant = b;
        TCanvas c(b);
        c.Pen.Width = 7;
        TAleatoire alea(2027);
        TReplication r = bande();
        r.couleurs = k.couleurs;
        r.copie.crayon = k.crayon;
        r.largeur_ombre = k.largeur_ombre;
        if (k.couleurs == ccFondu)
            r.symetrie.symetrie = symVitrail;

        bool echec = false;
        const TApercuTrace a = dessine_apercu(c, r, alea, &echec);
        const bool illisible = std::strcmp(k.largeur_ombre, "x") == 0;
        ASSERT_EQ(echec, illisible);
        ASSERT_NE(pareilles(avant, b), !illisible) << "the band shows";
        const TPen apres_dessin = c.Pen;
        const std::uint32_t graine = alea.graine();

        // Whatever the pen and the generator have done since.
        c.Pen.Width = 40;
        c.Pen.Color = clWhite;
        rejoue(c, a);
        EXPECT_TRUE(pareilles(avant, b));
        EXPECT_EQ(alea.graine(), graine) << "the erasing draws no lot";
        EXPECT_EQ(c.Pen.Width, apres_dessin.Width) << "the pen as the drawing left it";
        EXPECT_EQ(c.Pen.Color, apres_dessin.Color);
    }
}

// The zone a preview records covers every pixel it changed.
TEST(Replication, ZoneCouvreLaBande)
{
    TBitmap b = fond();
    const TBitmap avant = b;
    TCanvas c(b);
    TAleatoire alea(7);
    const TApercuTrace a = dessine_apercu(c, bande(), alea);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            if (b.ScanLine(y)[x] != avant.ScanLine(y)[x]) {
                EXPECT_TRUE(x >= a.zone.Left && x < a.zone.Right && y >= a.zone.Top && y < a.zone.Bottom)
                    << x << ", " << y;
            }
}

}  // namespace
