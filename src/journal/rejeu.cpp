// SPDX-License-Identifier: GPL-3.0-or-later
// A record drawn again on a canvas, what its replay costs, the end of a
// journal rebuilt within a budget, and the timetable of a replay.
#include "journal/rejeu.h"

#include <algorithm>

#include "canvas/aleatoire.h"
#include "canvas/canvas.h"
#include "stroke/nombre.h"
#include "stroke/replication.h"
#include "stroke/trace_copie.h"

namespace {

struct TRejoue {
    TCanvas& canvas;
    const TTablesQuart& tables;

    void operator()(const TEnrReplication& r) const
    {
        TAleatoire alea(r.graine);
        prepare_crayon(canvas, r.replication, alea);
        try {
            trace_copies(canvas, r.replication, alea);
        } catch (const EConvertError&) {
            // It failed there in the window too, after the same pixels.
        }
    }
    void operator()(const TEnrPoint& p) const
    {
        canvas.Ellipse(p.boite.Left, p.boite.Top, p.boite.Right, p.boite.Bottom);
    }
    void operator()(const TEnrArc& a) const
    {
        TOmbreDelie ombre;
        ombre.ombre_1 = a.ombre_1;
        ombre.ombre_2 = a.ombre_2;
        const std::int32_t w = a.largeur_ombre;
        ombre.largeur_ombre = [w] { return w; };
        tracer_delie(canvas, a.p1, a.p2, a.p3, a.mode, a.couleur, a.largeur, ombre, TTableQuart(tables.sin),
                     TTableQuart(tables.cos));
    }
};

std::int64_t sature(long double v)
{
    return v > 4e18L ? std::int64_t{4'000'000'000'000'000'000} : static_cast<std::int64_t>(v);
}

}  // namespace

void rejoue(TCanvas& canvas, const TEnregistrement& e, const TTablesQuart& tables)
{
    std::visit(
        [&](const auto& appel) {
            applique(canvas, appel.etat);
            TRejoue{canvas, tables}(appel);
        },
        e.appel);
}

std::int64_t cout_rejeu(const TEnregistrement& e)
{
    if (const auto* r = std::get_if<TEnrReplication>(&e.appel)) {
        const TReplication& t = r->replication;
        const TReglagesSymetrie& s = t.symetrie;
        long double copies = symetrie_tournante(s.symetrie)
                                 ? static_cast<long double>(s.petales) * std::max(s.tours, 0) * (copies_en_miroir(s) ? 2 : 1)
                                 : 4;
        const TClones c = clones(t.copie.nb_clones, t.copie.largeur_ecran);
        long double lignes = 2.0L * c.h + 1;
        if (t.copie.ombre_1 || t.copie.ombre_2) {
            std::int32_t w = 0;
            try {
                w = lire_entier(t.largeur_ombre, t.copie.separateur_decimal);
            } catch (const EConvertError&) {
            }
            lignes *= std::max(w, 1);
        }
        const long double largeur = std::clamp<long double>(std::max(t.largeur, r->etat.crayon.Width), 1, 1 << 16);
        return sature(copies * (lignes + 1) * largeur);
    }
    if (const auto* a = std::get_if<TEnrArc>(&e.appel)) {
        const long double w = std::clamp(a->largeur_ombre, 1, 1 << 16);
        return sature(nb_points_delie * w * std::clamp(std::max(a->largeur, 1), 1, 1 << 16));
    }
    return 1;
}

std::optional<TFinJournal> fin_du_journal(std::string_view octets, const TJournalLu& j, std::int64_t budget)
{
    std::size_t depart = j.blocs.size();
    for (std::size_t i = j.blocs.size(); i-- > 0;)
        if (j.blocs[i].genre == TGenreBloc::image) {
            depart = i;
            break;
        }
    if (depart == j.blocs.size())
        return std::nullopt;
    TFinJournal f;
    if (!lit_image(octets, j.blocs[depart], j.entete, f.image))
        return std::nullopt;
    f.temps_ms = j.blocs[depart].temps_ms;
    TCanvas canvas(f.image);
    const TTablesQuart tables;
    for (std::size_t i = depart + 1; i < j.blocs.size(); ++i) {
        std::vector<TEnregistrement> e;
        const bool lu = lit_enregistrements(octets, j.blocs[i], e);
        for (const TEnregistrement& r : e) {
            budget -= cout_rejeu(r);
            if (budget < 0)
                return f;
            rejoue(canvas, r, tables);
            f.temps_ms = std::max(f.temps_ms, r.temps_ms);
        }
        if (!lu)
            return f;
    }
    f.entier = true;
    return f;
}

std::vector<std::int64_t> calendrier(const std::vector<std::int64_t>& temps, std::int64_t duree, std::int64_t pause_max)
{
    std::vector<std::int64_t> t(temps.size());
    std::int64_t cumul = 0;
    for (std::size_t i = 1; i < temps.size(); ++i) {
        cumul += std::clamp<std::int64_t>(temps[i] - temps[i - 1], 0, pause_max);
        t[i] = cumul;
    }
    if (cumul > duree && cumul > 0)
        for (std::int64_t& v : t)
            v = static_cast<std::int64_t>(static_cast<long double>(v) * duree / cumul);
    return t;
}
