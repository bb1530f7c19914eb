// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records of a small session, and the pictures they are drawn on: shared by
// the journal's tests.
#include <cstring>
#include <vector>

#include "canvas/aleatoire.h"
#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "journal/enregistrement.h"
#include "journal/rejeu.h"
#include "stroke/nombre.h"
#include "stroke/replication.h"

namespace session {

// A picture whose neighbouring pixels differ, so that any stray pixel shows.
inline TBitmap fond(int l, int h)
{
    TBitmap b(l, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            b.ScanLine(y)[x] = pixel_de_couleur(RGB(x * 5, y * 7, (x * y) % 251));
    return b;
}

inline bool pareilles(const TBitmap& a, const TBitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height()
        && std::memcmp(a.data(), b.data(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

inline TReplication replication(TPoint p1, TPoint p2, int centre)
{
    TReplication r;
    r.p1 = p1;
    r.p2 = p2;
    r.mode = pmCopy;
    r.couleur = RGB(220, 120, 40);
    r.largeur = 3;
    r.symetrie.petales = 6;
    r.symetrie.centre_x = centre;
    r.symetrie.centre_y = centre;
    r.copie.coul_crayon = r.couleur;
    r.copie.coul_peinture = RGB(30, 200, 250);
    r.copie.nb_clones = 1;
    r.copie.largeur_ecran = 2 * centre;
    return r;
}

// The session's calls, each given as it is drawn in the window: a record
// made of the canvas as the call finds it, then the call itself.
struct TSession {
    TBitmap image;
    TCanvas canvas{image};
    TAleatoire alea{20270105};
    TTablesQuart tables;
    std::vector<TEnregistrement> enregistrements;
    std::int64_t temps = 0;

    explicit TSession(TBitmap depart) : image(std::move(depart)) {}

    void trace(const TReplication& r)
    {
        TEnrReplication e{etat_de(canvas), alea.graine(), r};
        enregistrements.push_back({temps += 16, e});
        prepare_crayon(canvas, r, alea);
        try {
            trace_copies(canvas, r, alea);
        } catch (const EConvertError&) {
            // The window shows its box; what was drawn stays.
        }
    }
    void point(TRect boite, TPenMode mode)
    {
        canvas.Pen.Mode = mode;
        enregistrements.push_back({temps += 16, TEnrPoint{etat_de(canvas), boite}});
        canvas.Ellipse(boite.Left, boite.Top, boite.Right, boite.Bottom);
    }
    void arc(TEnrArc a)
    {
        a.etat = etat_de(canvas);
        enregistrements.push_back({temps += 40, a});
        TOmbreDelie ombre{a.ombre_1, a.ombre_2, [w = a.largeur_ombre] { return w; }};
        tracer_delie(canvas, a.p1, a.p2, a.p3, a.mode, a.couleur, a.largeur, ombre, TTableQuart(tables.sin),
                     TTableQuart(tables.cos));
    }
};

// Every kind of call, in every way the window draws them: symmetries, random
// thickness, shadows, clones, fills, the copies' colours, pen modes, dots and
// arcs.
inline void dessine_tout(TSession& s, int taille)
{
    const int c = taille / 2;
    TReplication r = replication({c + 3, c - 9}, {c + 20, c + 5}, c);
    s.trace(r);
    r.epaisseur_aleatoire = r.copie.epaisseur_aleatoire = true;
    r.copie.crayon = true;
    for (int i = 0; i < 4; ++i) {
        r.p1 = r.p2;
        r.p2 = {c - 15 + 9 * i, c + 18 - 11 * i};
        s.trace(r);
    }
    r.symetrie.symetrie = symVitrail;
    r.copie.ombre_1 = true;
    r.largeur_ombre = std::string(1, '5');
    r.copie.nb_clones = 3;
    r.mode = pmXor;
    s.trace(r);
    r.symetrie.symetrie = symQuatreQuarts;
    r.copie.ombre_1 = false;
    r.copie.ombre_2 = true;
    r.couleurs = ccArcEnCiel;
    r.mode = pmMergeNotPen;
    s.trace(r);
    r.couleurs = ccFondu;
    r.symetrie.symetrie = symRosace;
    r.symetrie.tours = 3;
    r.symetrie.facteur = 0.9;
    r.mode = pmNotXor;
    s.trace(r);
    r.largeur_ombre = std::string(1, 'x');  // a shadow width that cannot be read
    s.trace(r);
    s.point({c - 2, c - 2, c + 2, c + 2}, pmXor);
    s.point({4, 4, 8, 8}, pmCopy);
    // Fills: over what the strokes drew, in both styles.
    TReplication f = replication({c, c}, {c + 1, c + 1}, c);
    f.copie.peindre = acPeindTantQue;
    s.trace(f);
    f.copie.peindre = acPeindJusqua;
    f.p2 = {3, taille - 3};
    s.trace(f);
    TEnrArc a;
    a.p1 = {2, taille - 4};
    a.p2 = {c, 3};
    a.p3 = {taille - 3, c};
    a.couleur = RGB(250, 250, 0);
    a.largeur = 2;
    s.arc(a);
    a.ombre_1 = true;
    a.largeur_ombre = 4;
    a.p2 = {c + 4, c - 12};
    s.arc(a);
}

}  // namespace session
