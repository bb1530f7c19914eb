// SPDX-License-Identifier: GPL-3.0-or-later
// F5: settings drawn through the controls; Shift+F5 gives the last ones back.
// And the help memo's lines for the function keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "fenetre.h"
#include "stroke/symetrie.h"

namespace {

class Surprise : public ::testing::Test {
protected:
    void SetUp() override { f.montre(); }

    void touche(int cle, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    // What the panel shows, as the user reads it.
    struct TPanneau {
        int symetrie, type_trace, coul_type, clic;
        bool spirale, ombre_1, ombre_2;
        QString petales, tours, facteur, clones, largeur_ombre, epaisseur;
        bool operator==(const TPanneau&) const = default;
    };
    TPanneau panneau()
    {
        return {f->RadioGroup_symetrie->ItemIndex(), f->RadioGroup_type_trace->ItemIndex(),
                f->RadioGroup_coul_type->ItemIndex(), f->RadioGroup_peindre_dessiner->ItemIndex(),
                f->CheckBox_spirale->Checked(),       f->CheckBox_ombre_1->Checked(),
                f->CheckBox_ombre_2->Checked(),       f->Edit1->Text(),
                f->Edit4->Text(),                     f->Edit5->Text(),
                f->Edit6->Text(),                     f->Edit7->Text(),
                f->Edit3->Text()};
    }
    // The field's number within its range, and its arrows at the same place.
    static void dans(const TEdit* champ, const TUpDown* fleches, int min, int max)
    {
        bool ok = false;
        const int v = champ->Text().toInt(&ok);
        ASSERT_TRUE(ok) << champ->Text().toStdString();
        EXPECT_GE(v, min);
        EXPECT_LE(v, max);
        EXPECT_EQ(fleches->Position(), v);
    }

    // The test stroke of a draw, through the picture's own mouse events as
    // the trace type takes them: two clicks with a movement between for a
    // line, else a press, movements and a release.
    void trait_d_essai(TPoint a, TPoint b)
    {
        TImage* im = f->Image1;
        const int type = f->RadioGroup_type_trace->ItemIndex();
        if (type == 1 || type == 4) {
            im->OnMouseDown(im, mbLeft, {.Left = true}, a.x, a.y);
            im->OnMouseUp(im, mbLeft, {}, a.x, a.y);
            im->OnMouseMove(im, {}, b.x, b.y);
            im->OnMouseDown(im, mbLeft, {.Left = true}, b.x, b.y);
            im->OnMouseUp(im, mbLeft, {}, b.x, b.y);
            return;
        }
        im->OnMouseDown(im, mbLeft, {.Left = true}, a.x, a.y);
        for (int i = 1; i <= 4; ++i)
            im->OnMouseMove(im, {.Left = true}, a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
        im->OnMouseUp(im, mbLeft, {}, b.x, b.y);
    }
    // A pixel that shows: its channels differ from the background's by 128
    // or more in all.
    bool se_voit(std::uint32_t pixel)
    {
        const TColor c = couleur_de_pixel(pixel), fond = f->coul_fond;
        return std::abs(GetRValue(c) - GetRValue(fond)) + std::abs(GetGValue(c) - GetGValue(fond))
                   + std::abs(GetBValue(c) - GetBValue(fond))
               >= 128;
    }
    // The places, apart from one another, where the middle of a copy of the
    // stroke a -> b has a pixel that shows near it.
    std::size_t copies_qui_se_voient(TPoint a, TPoint b)
    {
        const TBitmap& image = f->Image1->Bitmap();
        const bool ombre = f->CheckBox_ombre_1->Checked() || f->CheckBox_ombre_2->Checked();
        const int marge = f->Edit3->Text().toInt() / 2 + (ombre ? f->Edit7->Text().toInt() : 0) + 3;
        std::vector<TPoint> vues;
        for (const TCopie& c : copies_symetriques(a, b, f->reglages_symetrie())) {
            const TPoint m{static_cast<int>(std::lround((c.x1 + c.x2) / 2)), static_cast<int>(std::lround((c.y1 + c.y2) / 2))};
            bool vue = false;
            for (int y = std::max(m.y - marge, 0); y <= std::min(m.y + marge, image.Height() - 1) && !vue; ++y)
                for (int x = std::max(m.x - marge, 0); x <= std::min(m.x + marge, image.Width() - 1) && !vue; ++x)
                    vue = se_voit(image.ScanLine(y)[x]);
            const bool ailleurs = std::all_of(vues.begin(), vues.end(), [&](TPoint v) {
                return std::max(std::abs(v.x - m.x), std::abs(v.y - m.y)) > 2 * marge;
            });
            if (vue && ailleurs)
                vues.push_back(m);
        }
        return vues.size();
    }

    FenetreDeTest f;
};

// A surprise is a picture worth keeping: the stroke drawn after each of 200
// draws shows in two copies at least, in a colour that stands out from the
// background (black, or white every other draw), and a fifth at least of
// the pixels it changed show; with a chosen pen that begins too dark to
// show, and random thickness every third draw.
TEST_F(Surprise, ChaqueTirageDonneUnTraitQuiSeVoit)
{
    f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie"
    f->coul_crayon = RGB(30, 20, 10);
    const TPoint a{f.ecran->Width() / 2 + 120, f.ecran->Height() / 2 - 170};
    const TPoint b{f.ecran->Width() / 2 + 200, f.ecran->Height() / 2 - 110};
    generateur().semer(20250105);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        nouvelle_image_fond(i % 2 ? clWhite : clBlack);
        f->CheckBox_epaisseur->SetChecked(i % 3 == 0);
        touche(Qt::Key_F5);
        SCOPED_TRACE(f->Image1->TexteAnnonce().toStdString());
        trait_d_essai(a, b);
        EXPECT_GE(copies_qui_se_voient(a, b), 2u);
        // No nearly black smudge: a shadow's ramp mostly shows too.
        const TBitmap& image = f->Image1->Bitmap();
        const std::uint32_t fond = pixel_de_couleur(f->coul_fond);
        int changes = 0, vus = 0;
        for (const std::uint32_t* p = image.data(); p != image.data() + image.Width() * image.Height(); ++p)
            if (*p != fond) {
                ++changes;
                vus += se_voit(*p);
            }
        EXPECT_GE(5 * vus, changes);
    }
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

TEST_F(Surprise, ChaqueValeurDansSaPlageEtSurLePanneau)
{
    generateur().semer(20240611);
    std::set<int> symetries, types, coul_types, ombres;
    bool spirale_vue = false;
    const TColor crayon = f->coul_crayon;
    const TPenMode mode = f->mode_crayon;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        touche(Qt::Key_F5);
        const int s = f->RadioGroup_symetrie->ItemIndex();
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 4);
        symetries.insert(s);
        types.insert(f->RadioGroup_type_trace->ItemIndex());
        coul_types.insert(f->RadioGroup_coul_type->ItemIndex());
        dans(f->Edit1, f->UpDown1, 2, 48);
        dans(f->Edit6, f->UpDown5, 1, 5);
        EXPECT_EQ(nb_clones, f->Edit6->Text().toInt());  // the field's handler ran
        dans(f->Edit7, f->UpDown6, 1, 100);
        dans(f->Edit3, f->UpDown2, 1, 30);
        EXPECT_FALSE(f->CheckBox_ombre_1->Checked() && f->CheckBox_ombre_2->Checked());
        ombres.insert(f->CheckBox_ombre_1->Checked() + 2 * f->CheckBox_ombre_2->Checked());
        if (f->CheckBox_spirale->Checked()) {
            EXPECT_TRUE(symetrie_tournante(s));
            spirale_vue = true;
            dans(f->Edit4, f->UpDown3, 1, 10);
            dans(f->Edit5, f->UpDown4, 10, 1000);
            // The last copy lands between about 2 % and 30 % of the way out.
            const double dernier = std::pow(f->Edit5->Text().toInt() / 1000.0,
                                            f->Edit1->Text().toInt() * f->Edit4->Text().toInt());
            EXPECT_GT(dernier, 0.015);
            EXPECT_LT(dernier, 0.35);
        }
        EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
    }
    EXPECT_EQ(symetries, (std::set<int>{0, 1, 2, 3}));  // never "unique"
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 4}));      // never "points" nor "délié elliptique"
    EXPECT_EQ(coul_types, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(ombres, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(spirale_vue);
    // Left alone: the pen colour, which shows on the black picture, and the
    // mode.
    EXPECT_EQ(f->coul_crayon, crayon);
    EXPECT_EQ(f->mode_crayon, mode);
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

TEST_F(Surprise, MemeGraineMemesReglages)
{
    generateur().semer(7);
    touche(Qt::Key_F5);
    const TPanneau premier = panneau();
    touche(Qt::Key_F5);
    generateur().semer(7);
    touche(Qt::Key_F5);
    EXPECT_EQ(panneau(), premier);
}

// A pen that does not show on the background is drawn anew, one that shows;
// Shift+F5 gives the old one back.
TEST_F(Surprise, UnCrayonQuiNeSeVoitPasEstTireEtRendu)
{
    generateur().semer(3);
    f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie"
    f->coul_crayon = RGB(10, 10, 10);
    f->Panel_crayon->SetColor(f->coul_crayon);
    touche(Qt::Key_F5);
    const TColor c = f->coul_crayon;
    EXPECT_GE(GetRValue(c) + GetGValue(c) + GetBValue(c), 128);
    EXPECT_EQ(f->Panel_crayon->Color(), c);
    EXPECT_EQ(f->Panel9->Color(), c);
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(f->coul_crayon, RGB(10, 10, 10));
    EXPECT_EQ(f->Panel_crayon->Color(), RGB(10, 10, 10));
    EXPECT_EQ(f->Panel9->Color(), RGB(10, 10, 10));
    // A pen that shows stays, and Shift+F5 leaves it.
    f->coul_crayon = RGB(200, 200, 40);
    touche(Qt::Key_F5);
    EXPECT_EQ(f->coul_crayon, RGB(200, 200, 40));
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(f->coul_crayon, RGB(200, 200, 40));
}

TEST_F(Surprise, MajF5RendLesReglagesDAvantUneFois)
{
    f->Edit3->SetText(QStringLiteral("abc"));  // whatever a field held comes back as it was
    const TPanneau depart = panneau();
    touche(Qt::Key_F5, Qt::ShiftModifier);  // nothing to give back yet
    EXPECT_EQ(panneau(), depart);
    touche(Qt::Key_F5);
    EXPECT_NE(panneau(), depart);
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(panneau(), depart);

    touche(Qt::Key_F5);
    const TPanneau premier = panneau();
    touche(Qt::Key_F5);
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(panneau(), premier);
    touche(Qt::Key_F5, Qt::ShiftModifier);  // one step only
    EXPECT_EQ(panneau(), premier);
}

// Shift+F5 gives back the arrows' stored positions with the texts: a text
// outside the arrows' range then steps from the position it had before F5,
// not from F5's number.
TEST_F(Surprise, MajF5RendAussiLaPositionDesFleches)
{
    struct TCas {
        TEdit* champ;
        TUpDown* fleches;
        int position;
        const char* texte;
        const char* apres;
    } const cas[] = {
        {f->Edit1, f->UpDown1, 1, "150", "2"},  {f->Edit3, f->UpDown2, 7, "200", "8"},
        {f->Edit4, f->UpDown3, 3, "0", "4"},    {f->Edit5, f->UpDown4, 10, "5000", "11"},
        {f->Edit6, f->UpDown5, 2, "-5", "3"},   {f->Edit7, f->UpDown6, 4, "x", "5"},
    };
    // A draw that sets the spiral's fields too.
    for (std::uint32_t graine = 1;; ++graine) {
        ASSERT_LT(graine, 100u);
        for (const TCas& c : cas) {
            c.fleches->SetPosition(c.position);
            c.champ->SetText(QString::fromLatin1(c.texte));
        }
        generateur().semer(graine);
        touche(Qt::Key_F5);
        if (f->CheckBox_spirale->Checked())
            break;
    }
    touche(Qt::Key_F5, Qt::ShiftModifier);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(c.champ->Text(), QString::fromLatin1(c.texte));
        EXPECT_EQ(c.fleches->Position(), c.position);
        c.fleches->Click(btNext);
        EXPECT_EQ(c.champ->Text(), QString::fromLatin1(c.apres));
    }
}

// In a fill mode the trace type stays, so the fill mode does too.
TEST_F(Surprise, UnModeDeRemplissageReste)
{
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    ASSERT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
    for (int i = 0; i < 10; ++i) {
        touche(Qt::Key_F5);
        EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
        EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 0);
    }
}

// F3, F4 and F5 are off at start-up and leave the parameter file as it would
// be without them.
TEST_F(Surprise, EtatsHorsDuFichierDeParametres)
{
    EXPECT_FALSE(f->constellation);
    EXPECT_EQ(f->couleurs_copies, ccUnies);
    const QString prm = f.dossier.path() + QStringLiteral("/trazel.prm");
    f->sauve_parametres();
    QFile sans(prm);
    ASSERT_TRUE(sans.open(QIODevice::ReadOnly));
    const QByteArray attendu = sans.readAll();
    sans.close();
    touche(Qt::Key_F3);
    touche(Qt::Key_F4);
    f->sauve_parametres();
    QFile avec(prm);
    ASSERT_TRUE(avec.open(QIODevice::ReadOnly));
    EXPECT_EQ(avec.readAll(), attendu);
}

// The keys have no control of their own to show what they switched: a line
// over the picture says it for a moment, on screen only.
TEST_F(Surprise, UneAnnonceDitCeQueLaToucheAChange)
{
    generateur().semer(7);
    const std::vector<std::uint32_t> avant(f->Image1->Bitmap().data(),
                                           f->Image1->Bitmap().data() + f->Image1->Bitmap().Width() * f->Image1->Bitmap().Height());
    struct TCas {
        int cle;
        Qt::KeyboardModifiers m;
        QString annonce;
    };
    const TCas cas[] = {
        {Qt::Key_F5, Qt::ShiftModifier, QStringLiteral("Aucune surprise à reprendre")},
        {Qt::Key_F3, Qt::NoModifier, QStringLiteral("Constellation : montrée")},
        {Qt::Key_F3, Qt::NoModifier, QStringLiteral("Constellation : cachée")},
        {Qt::Key_F4, Qt::NoModifier, QStringLiteral("Couleurs des copies : arc-en-ciel")},
        {Qt::Key_F4, Qt::NoModifier, QStringLiteral("Couleurs des copies : fondu")},
        {Qt::Key_F4, Qt::NoModifier, QStringLiteral("Couleurs des copies : unies")},
        {Qt::Key_F5, Qt::ShiftModifier, QStringLiteral("Aucune surprise à reprendre")},
    };
    for (const TCas& c : cas) {
        touche(c.cle, c.m);
        EXPECT_EQ(f->Image1->TexteAnnonce(), c.annonce);
    }
    // F5 names what it drew, in the panel's own words.
    touche(Qt::Key_F5);
    const QString surprise = f->Image1->TexteAnnonce();
    EXPECT_TRUE(surprise.startsWith(QStringLiteral("Surprise : ") + f->RadioGroup_symetrie->Items().value(f->RadioGroup_symetrie->ItemIndex())))
        << surprise.toStdString();
    EXPECT_TRUE(surprise.endsWith(f->RadioGroup_type_trace->Items().value(f->RadioGroup_type_trace->ItemIndex())))
        << surprise.toStdString();
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(f->Image1->TexteAnnonce(), QStringLiteral("Réglages d'avant la surprise"));

    // On screen over the black picture, never in it; gone after a moment.
    const auto lumineux_en_haut = [&] {
        const QImage vue = f->Image1->grab(QRect(0, 0, f->Image1->width(), 60)).toImage();
        int n = 0;
        for (int y = 0; y < vue.height(); ++y)
            for (int x = 0; x < vue.width(); ++x)
                n += (vue.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    };
    EXPECT_GT(lumineux_en_haut(), 100);
    EXPECT_TRUE(std::equal(avant.begin(), avant.end(), f->Image1->Bitmap().data()));
    for (int i = 0; i < 100 && !f->Image1->TexteAnnonce().isEmpty(); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(f->Image1->TexteAnnonce().isEmpty());
    EXPECT_EQ(lumineux_en_haut(), 0);
}

// While the generic name is typed, the three keys still do their work, and
// the name and its focus stay as they were.
TEST_F(Surprise, LesTroisTouchesPendantLaSaisieDuNom)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenetre.get()));
    f->Edit_nom_generique->setFocus();
    ASSERT_TRUE(f->Edit_nom_generique->hasFocus());
    const QString nom = f->Edit_nom_generique->Text();
    const TPanneau depart = panneau();
    touche(Qt::Key_F3);
    touche(Qt::Key_F4);
    touche(Qt::Key_F5);
    EXPECT_TRUE(f->constellation);
    EXPECT_EQ(f->couleurs_copies, ccArcEnCiel);
    EXPECT_NE(panneau(), depart);
    touche(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(panneau(), depart);
    EXPECT_EQ(f->Edit_nom_generique->Text(), nom);
    EXPECT_TRUE(f->Edit_nom_generique->hasFocus());
}

TEST_F(Surprise, LAideNommeLesTroisTouches)
{
    const QStringList lignes = f->Memo1->Lines();
    ASSERT_EQ(lignes.size(), 36);
    EXPECT_EQ(lignes[0], QStringLiteral("  Echap ou F1=> sortie"));
    EXPECT_EQ(lignes[30], QStringLiteral("la touche ²  permet de remettre à 1 le type de coloriage"));
    EXPECT_EQ(lignes[31], QStringLiteral("F3 : constellation, où tomberont les copies du prochain trait"));
    EXPECT_EQ(lignes[32], QStringLiteral("F4 : couleurs des copies : unies, arc-en-ciel, fondu"));
    EXPECT_EQ(lignes[33], QStringLiteral("F5 : réglages surprise, Maj+F5 : retour aux précédents"));
    EXPECT_EQ(lignes[34], QStringLiteral("F6 : rejouer la fabrication de l'image (une touche l'arrête)"));
    EXPECT_EQ(lignes[35], QStringLiteral("F7 : vidéo de la fabrication dans \\SVG-F12 (.mp4)"));
    EXPECT_EQ(f->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

}  // namespace
