// SPDX-License-Identifier: GPL-3.0-or-later
// The window's random colouring, whose floods are played on the picture's
// regions, against the same scan handing every point to the stroke engine
// (trace_symetrique), which floods the pixels: same picture, same random
// draws, same pen, brush and swatches afterwards, same error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "fenetre.h"
#include "painting/coloriage.h"
#include "painting/form1_coloriage.h"

namespace {

constexpr int L = 320, H = 220;

struct Reglage {
    const char* nom;
    int symetrie;
    bool spirale = false;
    const char* tours = "2";
    bool epaisseur = false;  // random pen width: a draw per point
    TPenMode mode = pmCopy;
    int coul_type = 0;
    // Pixels flooded before the floods move to the regions, or as the scan
    // judges; either way they get there.
    std::int64_t seuil = -1;
};

// What a colouring leaves behind.
struct Etat {
    TBitmap image;
    TColor coul_peinture, crayon, panel9, peinture;
    TPen pen;
    TBrush brush;
    std::uint32_t graine;
    std::optional<std::string> erreur;
};

class ColoriageRegions : public ::testing::Test {
protected:
    ColoriageRegions() : f(L, H)
    {
        f.montre();
        // Few colours, the pen's among them, so that fills meet their own colour.
        depart = f->Image1->Bitmap();
        TCanvas c(depart);
        c.Brush.Color = clBlack;
        c.FillRect({0, 0, L, H});
        const TColor couleurs[] = {clWhite, f->coul_crayon, clRed, clBlack};
        TAleatoire g(5);
        for (int i = 0; i < 40; ++i) {
            c.Pen.Color = couleurs[g.Random(4)];
            c.Pen.Width = 1 + g.Random(4);
            c.MoveTo(g.Random(L), g.Random(H));
            c.LineTo(g.Random(L), g.Random(H));
        }
        f->centre_x = 140;
        f->centre_y = 95;
        f.souris->pos = {33, 47};
        f->Edit3->SetText(QStringLiteral("2"));
    }

    void prepare(const Reglage& r)
    {
        f->Image1->Canvas().Draw(0, 0, depart);
        f->Image1->Canvas().Pen = TPen{};
        f->Image1->Canvas().Brush = TBrush{RGB(0, 0, 255), bsClear};
        f->RadioGroup_symetrie->SetItemIndex(r.symetrie);
        f->CheckBox_spirale->SetChecked(r.spirale);
        f->Edit4->SetText(QString::fromLatin1(r.tours));
        f->Edit5->SetText(QStringLiteral("950"));
        f->CheckBox_epaisseur->SetChecked(r.epaisseur);
        f->RadioGroup_coul_type->SetItemIndex(r.coul_type);
        f->mode_crayon = r.mode;
        generateur().semer(1234);
    }

    Etat etat(std::optional<std::string> erreur)
    {
        const TCanvas& c = f->Image1->Canvas();
        return {f->Image1->Bitmap(), f->coul_peinture, f->Panel_crayon->Color(), f->Panel9->Color(),
                f->Panel_peinture->Color(), c.Pen, c.Brush, generateur().graine(), std::move(erreur)};
    }

    // The scan with every point handed to the stroke engine, between the
    // selections the colouring makes and puts back.
    Etat par_le_trace()
    {
        const int peindre = f->RadioGroup_peindre_dessiner->ItemIndex();
        const int couleur = f->RadioGroup_couleur_peinture->ItemIndex();
        f->RadioGroup_peindre_dessiner->SetItemIndex(1);
        f->RadioGroup_couleur_peinture->SetItemIndex(0);
        TReglagesColoriage r;
        r.symetrie = f->RadioGroup_symetrie->ItemIndex();
        r.centre_y = f->centre_y;
        r.coul_crayon = f->coul_crayon;
        TActionsColoriage a;
        a.curseur = [this] { return f->Mouse->CursorPos(); };
        a.couleur_aleatoire = [this] { return f->coul_aleatoire(); };
        a.remet_point = [this](TPoint p, TColor k) { f->trace_symetrique(p, p, f->mode_crayon, k); };
        a.montre_peinture = [this](TColor k) { f->Panel_peinture->SetColor(k); };
        std::optional<std::string> erreur;
        try {
            coloriage(f->Image1->Canvas(), r, generateur(), f->coul_peinture, a);
        } catch (const std::exception& e) {
            erreur = e.what();
        }
        f->RadioGroup_peindre_dessiner->SetItemIndex(peindre);
        f->RadioGroup_couleur_peinture->SetItemIndex(couleur);
        return etat(erreur);
    }

    Etat par_la_fenetre(std::int64_t seuil)
    {
        std::optional<std::string> erreur;
        seuil_regions_coloriage = seuil;
        try {
            f->coloriage_aleatoire();
        } catch (const std::exception& e) {
            erreur = e.what();
        }
        seuil_regions_coloriage = -1;
        return etat(erreur);
    }

    FenetreDeTest f;
    TBitmap depart;
};

TEST_F(ColoriageRegions, CommeLeTraceDeChaquePoint)
{
    // The floods of one point or two of "unique" and "miroir vertical" cost
    // less than labelling; the unreadable field ends the scan at its first
    // point, whose labels come first.
    const Reglage reglages[] = {
        {"unique, sur les regions des le debut", 4, false, "2", false, pmCopy, 0, 0},
        {"miroir vertical, sur les regions apres un point", 2, false, "2", false, pmCopy, 0, 1},
        {"4 quarts, epaisseur aleatoire, xor", 3, false, "2", true, pmXor},
        {"rosace en spirale", 0, true},
        {"vitrail, gris, epaisseur aleatoire", 1, false, "2", true, pmCopy, 3},
        {"spirale illisible", 0, true, "x", false, pmCopy, 0, 0},
    };
    for (const Reglage& r : reglages) {
        SCOPED_TRACE(r.nom);
        prepare(r);
        const Etat attendu = par_le_trace();
        prepare(r);
        const Etat obtenu = par_la_fenetre(r.seuil);
        const TBilanColoriage& bilan = bilan_dernier_coloriage;
        EXPECT_TRUE(bilan.par_regions) << "the floods reached the regions";
        if (r.seuil == 0) {
            EXPECT_EQ(bilan.bascule, 0);
        } else if (r.seuil > 0) {
            EXPECT_EQ(bilan.bascule, 1) << "after the first point's floods";
        } else {
            EXPECT_GT(bilan.bascule, 0) << "as the scan judged, after some points on the pixels";
        }
        const TBitmap& a = attendu.image;
        const TBitmap& o = obtenu.image;
        const std::size_t n = static_cast<std::size_t>(a.Width()) * a.Height();
        ASSERT_TRUE(o.Width() == a.Width() && o.Height() == a.Height());
        EXPECT_TRUE(std::equal(a.data(), a.data() + n, o.data())) << "the pictures differ";
        EXPECT_EQ(obtenu.erreur, attendu.erreur);
        EXPECT_EQ(obtenu.graine, attendu.graine) << "the random draws";
        EXPECT_EQ(obtenu.coul_peinture, attendu.coul_peinture);
        EXPECT_EQ(obtenu.crayon, attendu.crayon);
        EXPECT_EQ(obtenu.panel9, attendu.panel9);
        EXPECT_EQ(obtenu.peinture, attendu.peinture);
        EXPECT_EQ(obtenu.pen.Mode, attendu.pen.Mode);
        EXPECT_EQ(obtenu.pen.Color, attendu.pen.Color);
        EXPECT_EQ(obtenu.pen.Width, attendu.pen.Width);
        EXPECT_EQ(obtenu.brush.Color, attendu.brush.Color);
        EXPECT_EQ(obtenu.brush.Style, attendu.brush.Style);
        EXPECT_FALSE(std::equal(a.data(), a.data() + n, depart.data()) && !attendu.erreur) << "nothing was coloured";
    }
}

}  // namespace
