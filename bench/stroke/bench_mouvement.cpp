// SPDX-License-Identifier: GPL-3.0-or-later
// One mouse move of a freehand stroke: the replication of a short segment on
// a 1920x1080 picture, against QPainter drawing the same lines (aliased, same
// widths and colours) on a QImage of the same size. Fenetre runs the same
// move through the window's mouse handler, control reads included, and with
// each copy in its own colour (F4).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/arrondi.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/ombre.h"
#include "app/form1.h"
#include "stroke/symetrie.h"
#include "stroke/trace_copie.h"
#include "support/doublures.h"

namespace {

constexpr std::int32_t L = 1920, H = 1080;
constexpr TPoint p1{L / 2 + 200, H / 2 + 150}, p2{L / 2 + 206, H / 2 + 154};
// The left button held through the stroke.
constexpr TShiftState gauche{.Left = true};

enum TEffet { plein, ombre, clones3 };

struct TCas {
    bool spirale;
    TEffet effet;
    TCouleursCopies couleurs = ccUnies;  // the window's F4
};

TReglagesSymetrie symetrie(const TCas& c)
{
    TReglagesSymetrie s;
    s.symetrie = symRosace;
    s.centre_x = L / 2;
    s.centre_y = H / 2;
    s.petales = 24;
    if (c.spirale) {
        s.tours = 20;
        s.facteur = 0.975;
    }
    return s;
}

TReglagesCopie reglages(const TCas& c)
{
    TReglagesCopie r;
    r.largeur_ecran = L;
    r.ombre_1 = c.effet == ombre;
    r.largeur_ombre = "12";
    r.nb_clones = c.effet == clones3 ? 3 : 1;
    return r;
}

// What the stroke engine does for one move: pen set up, then every copy.
void mouvement(TCanvas& canvas, const TCas& c)
{
    const TReglagesCopie r = reglages(c);
    TColor couleur = clGreen;
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Color = couleur;
    canvas.Pen.Width = 10;
    for (const TCopie& copie : copies_symetriques(p1, p2, symetrie(c)))
        trace_copie(canvas, copie, couleur, r, generateur());
}

struct TLigne {
    QLine l;
    int largeur;
    QRgb couleur;
};

// The same lines, listed for QPainter.
std::vector<TLigne> lignes(const TCas& c)
{
    const TReglagesCopie r = reglages(c);
    std::vector<TLigne> v;
    for (const TCopie& copie : copies_symetriques(p1, p2, symetrie(c))) {
        for (std::int32_t dk : decalages_clones(r.nb_clones, L)) {
            const int xa = arrondi(copie.x1 + dk), ya = arrondi(copie.y1);
            const int xb = arrondi(copie.x2 + dk), yb = arrondi(copie.y2);
            if (c.effet != ombre) {
                v.push_back({QLine(xa, ya, xb, yb), 10, qRgb(0, 128, 0)});
                continue;
            }
            for (int i = 0; i < 12; ++i) {
                const double m = facteur_ombre(i, 12, true, false);
                v.push_back({QLine(xa + i, ya + i, xb + i, yb + i), 2, qRgb(0, arrondi(128 * m), 0)});
            }
        }
    }
    return v;
}

void Trazel(benchmark::State& state, TCas c)
{
    TBitmap image(L, H);
    TCanvas canvas(image);
    canvas.Brush.Color = clBlack;
    canvas.FillRect({0, 0, L, H});
    for (auto _ : state) {
        mouvement(canvas, c);
        benchmark::DoNotOptimize(image.data());
    }
}

void Qpainter(benchmark::State& state, TCas c)
{
    QImage image(L, H, QImage::Format_RGB32);
    image.fill(Qt::black);
    const std::vector<TLigne> v = lignes(c);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const TLigne& l : v) {
            p.setPen(QPen(QColor(l.couleur), l.largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(l.l);
        }
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

// The copies alone: the geometry that every move works out before drawing.
void Copies(benchmark::State& state, TCas c)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(copies_symetriques(p1, p2, symetrie(c)));
}
BENCHMARK_CAPTURE(Copies, rosace24, TCas{false, plein})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Copies, spirale480, TCas{true, plein})->Unit(benchmark::kMicrosecond);

// The window of every Fenetre case, closed by main() while the application
// still exists.
std::unique_ptr<TForm1>& fenetre_ouverte()
{
    static std::unique_ptr<TForm1> f;
    return f;
}

// The window at start-up on a 1920x1080 screen, its panel set for the case.
TForm1& fenetre(const TCas& c)
{
    static QTemporaryDir dossier;
    std::unique_ptr<TForm1>& f = fenetre_ouverte();
    if (!f) {
        TBordsTest doubles(L, H, dossier.path() + QLatin1Char('/'));
        f = std::make_unique<TForm1>(std::move(doubles.bords));
        f->show();
        QCoreApplication::processEvents();
    }
    f->RadioGroup_symetrie->SetItemIndex(symRosace);
    f->RadioGroup_type_trace->SetItemIndex(0);
    f->RadioGroup_peindre_dessiner->SetItemIndex(acDessiner);
    f->Edit1->SetText(QStringLiteral("24"));
    f->Edit3->SetText(QStringLiteral("10"));
    f->CheckBox_epaisseur->SetChecked(false);
    f->CheckBox_spirale->SetChecked(c.spirale);
    f->Edit4->SetText(QStringLiteral("20"));
    f->Edit5->SetText(QStringLiteral("975"));
    f->CheckBox_ombre_1->SetChecked(c.effet == ombre);
    f->Edit7->SetText(QStringLiteral("12"));
    f->Edit6->SetText(c.effet == clones3 ? QStringLiteral("3") : QStringLiteral("1"));
    nb_clones = c.effet == clones3 ? 3 : 1;
    f->centre_x = L / 2;
    f->centre_y = H / 2;
    f->mode_crayon = pmCopy;
    f->couleurs_copies = c.couleurs;
    return *f;
}

void Fenetre(benchmark::State& state, TCas c)
{
    TForm1& f = fenetre(c);
    f.FormMouseDown(f.Image1, mbLeft, gauche, p1.x, p1.y);
    bool aller = true;
    for (auto _ : state) {
        const TPoint p = aller ? p2 : p1;
        f.FormMouseMove(f.Image1, gauche, p.x, p.y);
        aller = !aller;
    }
    f.trace_en_cours = false;
}

}  // namespace

#define CAS(nom, spirale, effet)                                                                    \
    BENCHMARK_CAPTURE(Trazel, nom, TCas{spirale, effet})->Unit(benchmark::kMicrosecond)->Repetitions(5) \
        ->ReportAggregatesOnly(true);                                                               \
    BENCHMARK_CAPTURE(Fenetre, nom, TCas{spirale, effet})->Unit(benchmark::kMicrosecond)->Repetitions(5) \
        ->ReportAggregatesOnly(true);                                                               \
    BENCHMARK_CAPTURE(Qpainter, nom, TCas{spirale, effet})->Unit(benchmark::kMicrosecond)->Repetitions(5) \
        ->ReportAggregatesOnly(true);

CAS(rosace24, false, plein)
CAS(rosace24_ombre1, false, ombre)
CAS(rosace24_clones3, false, clones3)
CAS(spirale480, true, plein)
CAS(spirale480_ombre1, true, ombre)
CAS(spirale480_clones3, true, clones3)
// Each copy in its own colour (F4).
BENCHMARK_CAPTURE(Fenetre, rosace24_arc_en_ciel, TCas{false, plein, ccArcEnCiel})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Fenetre, spirale480_arc_en_ciel, TCas{true, plein, ccArcEnCiel})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Fenetre, spirale480_fondu, TCas{true, plein, ccFondu})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fenetre_ouverte().reset();
    return 0;
}
