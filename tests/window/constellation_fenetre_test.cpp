// SPDX-License-Identifier: GPL-3.0-or-later
// F3: the marks over the picture, against what the copies draw, and never in
// a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QWindow>

#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "canvas/bitmap.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "stroke/trace_copie.h"

namespace {

constexpr int L = 600, H = 500;
constexpr TColor jaune = RGB(250, 220, 10);

// The region of each paint of the picture, and whether marks were laid then.
class Peintures : public QObject {
public:
    struct TPeinture {
        QRegion region;
        bool marques;
    };
    explicit Peintures(TImage* image) : image_(image) { image->installEventFilter(this); }
    std::vector<TPeinture> vues;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == image_ && e->type() == QEvent::Paint)
            vues.push_back({static_cast<QPaintEvent*>(e)->region(), !image_->Marques().empty()});
        return false;
    }

private:
    TImage* image_;
};

class Constellation : public ::testing::Test {
protected:
    Constellation() : f(L, H)
    {
        f.montre();
        f->RadioGroup_couleur_crayon->SetItemIndex(1);  // "choisie": the colour stays after a stroke
        f->coul_crayon = jaune;
        f->Edit3->SetText(QStringLiteral("3"));
    }

    void touche(int cle, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent appui(QEvent::KeyPress, cle, m);
        QCoreApplication::sendEvent(f->windowHandle(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, m);
        QCoreApplication::sendEvent(f->windowHandle(), &relache);
    }
    // Through the picture's own mouse events, as the platform gives them.
    void survole(int x, int y) { f->Image1->OnMouseMove(f->Image1, {}, x, y); }
    void clic(int x, int y)
    {
        f->Image1->OnMouseDown(f->Image1, mbLeft, {.Left = true}, x, y);
        f->Image1->OnMouseUp(f->Image1, mbLeft, {}, x, y);
    }
    std::vector<TPoint> points_des_marques()
    {
        std::vector<TPoint> p;
        for (const TMarqueImage& m : f->Image1->Marques())
            p.push_back(m.p);
        return p;
    }
    TBitmap& image() { return f->Image1->Bitmap(); }
    TColor pixel(TPoint p) { return couleur_de_pixel(image().ScanLine(p.y)[p.x]); }
    bool meme_image(const QString& chemin)
    {
        TBitmap b(image().Width(), image().Height());
        if (lit_bmp(b, QFile::encodeName(chemin).toStdString()) != TLectureBmp::lue)
            return false;
        return std::memcmp(b.data(), image().data(), sizeof(std::uint32_t) * b.Width() * b.Height()) == 0;
    }

    FenetreDeTest f;
};

// Each mark sits on the pixel where the copy draws, in the colour it draws
// there: a dot made with a line of zero length at the pointer covers every
// mark's pixel, and nothing of it lies away from a mark. With the rainbow on,
// each mark previews its copy's hue.
TEST_F(Constellation, MarquesSurLesPointsQueDessinentLesCopies)
{
    struct TCas {
        const char* nom;
        int symetrie;
        int type;  // "lignes" or "losanges"
        const char* petales;
        bool spirale;
        const char* clones;
        std::size_t marques;
        std::size_t teintes;  // in the rainbow: a mirror image shares its petal's
    } const cas[] = {
        {"rosace", 0, 1, "5", false, "1", 5, 5},
        {"vitrail", 1, 1, "5", false, "1", 10, 5},
        {"miroir vertical", 2, 1, "5", false, "1", 2, 2},
        {"4 quarts", 3, 1, "5", false, "1", 4, 4},
        {"unique", 4, 1, "5", false, "1", 1, 1},
        {"losanges", 0, 4, "4", false, "1", 8, 4},
        {"spirale", 0, 1, "5", true, "1", 15, 15},
        {"clones", 2, 1, "5", false, "3", 6, 2},
    };
    const TPoint p{372, 190};
    ASSERT_FALSE(f->constellation);
    touche(Qt::Key_F3);
    ASSERT_TRUE(f->constellation);
    for (int etat = ccUnies; etat <= ccArcEnCiel; ++etat, touche(Qt::Key_F4))
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nom << (etat == ccUnies ? "" : ", arc-en-ciel"));
        ASSERT_EQ(f->couleurs_copies, etat);
        f->nouvelle_image();
        f->RadioGroup_symetrie->SetItemIndex(c.symetrie);
        f->RadioGroup_type_trace->SetItemIndex(c.type);
        f->Edit1->SetText(QString::fromUtf8(c.petales));
        f->CheckBox_spirale->SetChecked(c.spirale);
        f->Edit4->SetText(QStringLiteral("3"));
        f->Edit5->SetText(QStringLiteral("800"));
        f->Edit6->SetText(QString::fromUtf8(c.clones));

        survole(p.x, p.y);
        const std::vector<TMarqueImage> marques = f->Image1->Marques();
        EXPECT_EQ(marques.size(), c.marques);
        EXPECT_EQ(f->Image1->CentreMarque(), (TPoint{L / 2, f->centre_y}));
        std::set<TColor> teintes;
        for (const TMarqueImage& m : marques)
            teintes.insert(m.couleur);
        EXPECT_EQ(marques.front().couleur, jaune);
        EXPECT_EQ(teintes.size(), etat == ccUnies ? 1 : c.teintes);
        // The line from p to p, once a band has followed the pointer: a dot
        // of 3 pixels at every copy.
        clic(p.x, p.y);
        survole(p.x, p.y);
        clic(p.x, p.y);
        for (const TMarqueImage& m : marques)
            EXPECT_EQ(pixel(m.p), m.couleur) << m.p.x << ", " << m.p.y;
        for (int y = 0; y < image().Height(); ++y)
            for (int x = 0; x < image().Width(); ++x)
                if (pixel({x, y}) != clBlack) {
                    bool proche = false;
                    for (const TMarqueImage& m : marques)
                        proche = proche || (std::abs(m.p.x - x) <= 1 && std::abs(m.p.y - y) <= 1);
                    ASSERT_TRUE(proche) << "drawn at " << x << ", " << y << " with no mark";
                }
    }
}

TEST_F(Constellation, CacheeBoutonTenuHorsDeLImageEtSansF3)
{
    EXPECT_TRUE(f->Image1->Marques().empty());
    survole(100, 100);
    EXPECT_TRUE(f->Image1->Marques().empty());  // off at start-up
    touche(Qt::Key_F3);
    EXPECT_EQ(f->Image1->Marques().size(), 24u);  // shown at once where the pointer is

    f->Image1->OnMouseDown(f->Image1, mbLeft, {.Left = true}, 100, 100);
    EXPECT_TRUE(f->Image1->Marques().empty());
    EXPECT_FALSE(f->Image1->CentreMarque());
    f->Image1->OnMouseMove(f->Image1, {.Left = true}, 120, 100);
    EXPECT_TRUE(f->Image1->Marques().empty());
    f->Image1->OnMouseUp(f->Image1, mbLeft, {}, 130, 100);
    ASSERT_EQ(f->Image1->Marques().size(), 24u);
    EXPECT_EQ(f->Image1->Marques().front().p, (TPoint{130, 100}));

    f->Image1->OnMouseLeave(f->Image1);
    EXPECT_TRUE(f->Image1->Marques().empty());
    survole(140, 100);
    EXPECT_EQ(f->Image1->Marques().size(), 24u);
    touche(Qt::Key_F3);
    EXPECT_TRUE(f->Image1->Marques().empty());
    EXPECT_FALSE(f->Image1->CentreMarque());
}

// A key changes the settings: the marks follow at once, for the window's own
// commands and for a control that takes the key itself.
TEST_F(Constellation, SuitLesReglagesAussitot)
{
    touche(Qt::Key_F3);
    survole(200, 150);
    ASSERT_EQ(f->Image1->Marques().size(), 24u);
    f->Edit1->setFocus();
    touche(Qt::Key_Up);  // the petal field's arrows: 25
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("25"));
    EXPECT_EQ(f->Image1->Marques().size(), 25u);

    // "délié elliptique" draws once: the pointer and the centre.
    f->RadioGroup_type_trace->SetItemIndex(5);
    survole(210, 150);
    EXPECT_EQ(points_des_marques(), (std::vector<TPoint>{{210, 150}}));
    EXPECT_TRUE(f->Image1->CentreMarque());

    // A field that cannot be read: the pointer alone, and no error meanwhile.
    f->RadioGroup_type_trace->SetItemIndex(0);
    f->Edit1->SetText(QStringLiteral("abc"));
    survole(220, 150);
    EXPECT_EQ(points_des_marques(), (std::vector<TPoint>{{220, 150}}));
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

// Painting modes mark their fill points, in the paint colour and without
// clones; "points" marks the pointer only.
TEST_F(Constellation, PointsDeRemplissageEtPoints)
{
    f->Edit6->SetText(QStringLiteral("3"));
    f->Edit1->SetText(QStringLiteral("6"));
    touche(Qt::Key_F3);
    survole(250, 120);
    EXPECT_EQ(f->Image1->Marques().size(), 18u);
    f->RadioGroup_peindre_dessiner->SetItemIndex(1);
    survole(251, 120);
    ASSERT_EQ(f->Image1->Marques().size(), 6u);
    EXPECT_EQ(f->Image1->Marques()[3].couleur, f->coul_peinture);
    f->RadioGroup_peindre_dessiner->SetItemIndex(0);
    f->RadioGroup_type_trace->SetItemIndex(3);
    survole(252, 120);
    EXPECT_EQ(points_des_marques(), (std::vector<TPoint>{{252, 120}}));
}

// "points" draws its dot with the pen the last replication left: after a
// line in the rainbow, the last copy's colour, not the pen colour. Its mark
// shows that colour, and the dot then drawn there has it.
TEST_F(Constellation, LaMarqueDesPointsALaCouleurDuPoint)
{
    touche(Qt::Key_F3);
    touche(Qt::Key_F4);
    ASSERT_EQ(f->couleurs_copies, ccArcEnCiel);
    f->RadioGroup_type_trace->SetItemIndex(1);  // "lignes"
    clic(200, 150);
    survole(240, 170);
    clic(240, 170);
    const TColor stylo = f->Image1->Canvas().Pen.Color;
    ASSERT_NE(stylo, jaune);
    f->RadioGroup_type_trace->SetItemIndex(3);  // "points"
    const TPoint p{420, 120};
    survole(p.x, p.y);
    ASSERT_EQ(points_des_marques(), (std::vector<TPoint>{p}));
    EXPECT_EQ(f->Image1->Marques().front().couleur, stylo);
    f->Image1->OnMouseDown(f->Image1, mbLeft, {.Left = true}, p.x, p.y);
    f->Image1->OnMouseMove(f->Image1, {.Left = true}, p.x, p.y);
    f->Image1->OnMouseUp(f->Image1, mbLeft, {}, p.x, p.y);
    int points = 0;
    for (int y = p.y - 4; y <= p.y + 4; ++y)
        for (int x = p.x - 4; x <= p.x + 4; ++x)
            if (pixel({x, y}) != clBlack) {
                ++points;
                EXPECT_EQ(pixel({x, y}), stylo) << x << ", " << y;
            }
    EXPECT_GT(points, 0);
}

// On a checkerboard of single pixels a fill paints the one pixel under its
// point, so the painted pixels are exactly the fill points: each has its
// mark, and no mark is left without one.
TEST_F(Constellation, MarquesSurLesPointsDeRemplissage)
{
    struct TCas {
        const char* nom;
        int symetrie;
        bool spirale;
        std::size_t points;
    } const cas[] = {
        {"rosace", 0, false, 7}, {"vitrail", 1, false, 14}, {"miroir vertical", 2, false, 2},
        {"4 quarts", 3, false, 4}, {"unique", 4, false, 1},  {"spirale", 0, true, 21},
    };
    constexpr TColor peinture = RGB(250, 0, 250);
    const TPoint p{433, 171};
    f->Edit1->SetText(QStringLiteral("7"));
    f->Edit4->SetText(QStringLiteral("3"));
    f->Edit5->SetText(QStringLiteral("850"));
    f->Edit6->SetText(QStringLiteral("3"));  // no clones for a fill
    f->RadioGroup_couleur_peinture->SetItemIndex(1);  // "choisie", and "peind tant que"
    f->coul_peinture = peinture;
    ASSERT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 1);
    touche(Qt::Key_F3);
    touche(Qt::Key_F4);  // fills keep the paint colour all the same
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (int y = 0; y < image().Height(); ++y)
            for (int x = 0; x < image().Width(); ++x)
                image().ScanLine(y)[x] = pixel_de_couleur((x + y) % 2 ? RGB(10, 10, 10) : RGB(20, 20, 20));
        f->RadioGroup_symetrie->SetItemIndex(c.symetrie);
        f->CheckBox_spirale->SetChecked(c.spirale);
        survole(p.x, p.y);
        std::set<std::pair<int, int>> marques;
        for (const TMarqueImage& m : f->Image1->Marques()) {
            EXPECT_EQ(m.couleur, peinture);
            marques.insert({m.p.x, m.p.y});
        }
        clic(p.x, p.y);
        std::set<std::pair<int, int>> peints;
        for (int y = 0; y < image().Height(); ++y)
            for (int x = 0; x < image().Width(); ++x)
                if (pixel({x, y}) == peinture)
                    peints.insert({x, y});
        EXPECT_EQ(peints.size(), c.points);
        EXPECT_EQ(marques, peints);
    }
}

// The marks show on screen; the picture, the history file, the quick save
// and the dialog's save hold none of them.
TEST_F(Constellation, JamaisDansLImageNiLesFichiers)
{
    const TBitmap avant = image();
    touche(Qt::Key_F3);
    survole(400, 300);
    ASSERT_EQ(f->Image1->Marques().size(), 24u);
    EXPECT_EQ(std::memcmp(avant.data(), image().data(), sizeof(std::uint32_t) * L * image().Height()), 0);
    const QImage ecran = f->Image1->grab().toImage();
    const TPoint m = f->Image1->Marques()[5].p;
    EXPECT_NE(ecran.pixel(m.x + 4, m.y) & 0xFFFFFFu, 0u) << "the ring is on screen";
    EXPECT_EQ(ecran.pixel(m.x, m.y) & 0xFFFFFFu, 0u) << "the copy's own pixel shows through";

    f->wb();
    EXPECT_TRUE(meme_image(fic_histo));
    touche(Qt::Key_F12);
    const QStringList rapides = QDir(f.dossier.path() + QStringLiteral("/SVG-F12")).entryList(QDir::Files);
    ASSERT_EQ(rapides.size(), 1);
    EXPECT_TRUE(meme_image(f.dossier.path() + QStringLiteral("/SVG-F12/") + rapides.front()));
    f.doubles.sauver_image->reponses = {f.dossier.path() + QStringLiteral("/dessin.bmp")};
    f->Panel7Click(f->Panel7);
    EXPECT_TRUE(meme_image(f.dossier.path() + QStringLiteral("/dessin.bmp")));
    EXPECT_FALSE(f->Image1->Marques().empty());
}

// A move repaints the boxes of the marks that go and come, not the picture.
TEST_F(Constellation, RepeintSeulementLesMarques)
{
    touche(Qt::Key_F3);
    survole(400, 300);
    QCoreApplication::processEvents();
    Peintures peintures(f->Image1);
    survole(404, 301);
    QCoreApplication::processEvents();
    ASSERT_EQ(peintures.vues.size(), 1u);
    const QRegion& r = peintures.vues.front().region;
    std::int64_t aire = 0;
    for (const QRect& z : r)
        aire += std::int64_t{z.width()} * z.height();
    // 24 marks and the centre, each met by at most 3 x 3 cells of 8 pixels,
    // before and after.
    EXPECT_LE(aire, 2 * 25 * 24 * 24);
    for (const TMarqueImage& m : f->Image1->Marques())
        EXPECT_TRUE(r.contains(QRect(m.p.x - rayon_marque, m.p.y - rayon_marque, 2 * rayon_marque + 1, 2 * rayon_marque + 1)));
}

// The random colouring repaints the picture while it runs: without marks.
TEST_F(Constellation, CacheePendantLeColoriage)
{
    touche(Qt::Key_F3);
    survole(300, 200);
    ASSERT_FALSE(f->Image1->Marques().empty());
    Peintures peintures(f->Image1);
    touche(Qt::Key_K);
    ASSERT_FALSE(peintures.vues.empty());
    for (const auto& v : peintures.vues)
        EXPECT_FALSE(v.marques);
    EXPECT_FALSE(f->Image1->Marques().empty());  // back once it is over
}

// The marks' pixels: a ring in the colour, white inside it, black outside,
// the point itself left as it is; cut where the tile ends.
TEST(Surimpression, AnneauEtContours)
{
    std::vector<std::uint32_t> pixels(40 * 30, 0xFF808080u);
    const TTuile t{pixels.data(), 40, 30, 40, {100, 200}};
    pose_marque(t, {{120, 215}, RGB(0, 0, 255)});
    auto en = [&](int x, int y) { return pixels[(y - 200) * 40 + (x - 100)]; };
    EXPECT_EQ(en(120, 215), 0xFF808080u);
    EXPECT_EQ(en(122, 215), 0xFFFFFFFFu);   // radius 2: white
    EXPECT_EQ(en(123, 215), 0xFF0000FFu);   // radius 3 and 4: the ring
    EXPECT_EQ(en(124, 215), 0xFF0000FFu);
    EXPECT_EQ(en(125, 215), 0xFF000000u);   // radius 5: black
    EXPECT_EQ(en(127, 215), 0xFF808080u);   // beyond

    pose_marque(t, {{138, 228}, RGB(0, 0, 255)});  // cut by the tile's corner
    EXPECT_EQ(en(138, 225), 0xFF0000FFu);
    EXPECT_EQ(en(133, 228), 0xFF000000u);
    pose_centre(t, {110, 205});
    EXPECT_EQ(en(110, 205), 0xFFFFFFFFu);
    EXPECT_EQ(en(116, 205), 0xFFFFFFFFu);
    EXPECT_EQ(en(111, 206), 0xFF000000u);
}

// Cells of 8 pixels: boxes give whole cells, each row's runs merged, clipped
// to the picture.
TEST(Surimpression, ZonesDeLaGrille)
{
    TGrilleZones g;
    const std::vector<TRect> zones =
        g.couvre({{3, 3, 10, 9}, {12, 2, 15, 5}, {30, 0, 31, 1}, {35, 20, 40, 22}, {-5, 90, 3, 200}}, 36, 100);
    const std::vector<std::array<int, 4>> attendu = {{0, 0, 16, 8},   {24, 0, 32, 8}, {0, 8, 16, 16},
                                                     {32, 16, 36, 24}, {0, 88, 8, 96}, {0, 96, 8, 100}};
    ASSERT_EQ(zones.size(), attendu.size());
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ((std::array<int, 4>{zones[i].Left, zones[i].Top, zones[i].Right, zones[i].Bottom}), attendu[i]) << i;
    EXPECT_TRUE(g.couvre({}, 36, 100).empty());  // the grid is clean again
}

}  // namespace
