// SPDX-License-Identifier: GPL-3.0-or-later
// The replay's reader: the events from the last new picture on (from the
// first whole picture when there is none), each with its moment, and the
// picture brought forward to a given time.
#include "journal/lecteur_journal.h"

#include <optional>

bool TLecteurJournal::charge(std::string octets, std::int64_t duree)
{
    octets_ = std::move(octets);
    j_ = indexe_journal(octets_);
    evenements_.clear();
    moments_.clear();
    suivant_ = 0;
    bloc_lu_ = UINT32_MAX;  // no block read yet
    std::size_t depart = j_.blocs.size();
    for (std::size_t i = 0; i < j_.blocs.size(); ++i)
        if (j_.blocs[i].genre == TGenreBloc::image
            && (depart == j_.blocs.size() || j_.blocs[i].raison == TRaisonImage::nouvelle))
            depart = i;
    if (depart == j_.blocs.size())
        return false;
    std::vector<std::int64_t> temps;
    std::int64_t dernier = 0;
    for (std::size_t i = depart; i < j_.blocs.size(); ++i) {
        const TBloc& b = j_.blocs[i];
        if (b.genre == TGenreBloc::image) {
            evenements_.push_back({static_cast<std::uint32_t>(i), -1});
            dernier = std::max(dernier, b.temps_ms);
            temps.push_back(dernier);
            continue;
        }
        std::vector<TEnregistrement> e;
        const bool lu = lit_enregistrements(octets_, b, e);
        for (std::size_t k = 0; k < e.size(); ++k) {
            evenements_.push_back({static_cast<std::uint32_t>(i), static_cast<std::int32_t>(k)});
            dernier = std::max(dernier, e[k].temps_ms);
            temps.push_back(dernier);
        }
        if (!lu)
            break;
    }
    moments_ = calendrier(temps, duree);
    return true;
}

void TLecteurJournal::prend_bloc(std::uint32_t b)
{
    if (b == bloc_lu_)
        return;
    enregistrements_.clear();
    lit_enregistrements(octets_, j_.blocs[b], enregistrements_);
    bloc_lu_ = b;
}

void TLecteurJournal::avance(std::int64_t t, TBitmap& image)
{
    // The last whole picture due: what comes before it does not show.
    std::optional<std::size_t> saut;
    for (std::size_t i = suivant_; i < evenements_.size() && moments_[i] <= t; ++i)
        if (evenements_[i].rang < 0)
            saut = i;
    if (saut) {
        if (!lit_image(octets_, j_.blocs[evenements_[*saut].bloc], j_.entete, image))
            image.SetSize(j_.entete.largeur, j_.entete.hauteur);
        suivant_ = *saut + 1;
    }
    TCanvas canvas(image);
    for (; suivant_ < evenements_.size() && moments_[suivant_] <= t; ++suivant_) {
        const TEvenement& e = evenements_[suivant_];
        prend_bloc(e.bloc);
        if (static_cast<std::size_t>(e.rang) < enregistrements_.size())
            rejoue(canvas, enregistrements_[static_cast<std::size_t>(e.rang)], tables_);
    }
}
