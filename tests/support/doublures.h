// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "widgets/bords.h"

// Test doubles of the platform edges: fixed screen, recorded pointer, scripted
// answers to boxes and dialogs. Tests keep raw pointers to them before handing
// the TBords to the window.

// A screen of largeur x hauteur logical pixels at a scale: by default the
// one Qt runs at (QT_SCALE_FACTOR), which the window's own pixels follow.
class TEcranTest : public TEcran {
public:
    TEcranTest(int largeur, int hauteur) : TEcranTest(largeur, hauteur, echelle_qt()) {}
    TEcranTest(int largeur, int hauteur, TEchelle echelle) : largeur_(largeur), hauteur_(hauteur), echelle_(echelle) {}
    int Width() const override { return echelle_.pixel(largeur_); }
    int Height() const override { return echelle_.pixel(hauteur_); }
    int LargeurLogique() const override { return largeur_; }
    int HauteurLogique() const override { return hauteur_; }
    TCursor Cursor() const override { return curseur_; }
    void SetCursor(TCursor c) override { curseur_ = c; }
    TEchelle Echelle() const { return echelle_; }

    // The primary screen's device pixels per logical pixel; 1 without an
    // application.
    static TEchelle echelle_qt();

private:
    int largeur_, hauteur_;
    TEchelle echelle_;
    TCursor curseur_ = crDefault;
};

// The pointer where it was last put, in device pixels.
class TSourisTest : public TSouris {
public:
    TPoint CursorPos() const override { return pos; }
    void SetCursorPos(int x, int y) override
    {
        pos = {x, y};
        deplacements.push_back(pos);
    }
    TPoint pos{};
    std::vector<TPoint> deplacements;
};

class TBoitesMessageTest : public TBoitesMessage {
public:
    void ShowMessage(const QString& texte) override { messages << texte; }
    bool Confirmation(const QString& texte) override
    {
        questions << texte;
        if (reponses.empty())
            return false;
        const bool r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void Erreur(const QString& texte) override { erreurs << texte; }

    QStringList messages, questions, erreurs;
    std::deque<bool> reponses;  // answers to Confirmation; No when empty
};

class TColorDialogTest : public TColorDialog {
public:
    bool Execute() override
    {
        ++ouvertures;
        couleurs_a_l_ouverture.push_back(Color);
        if (reponses.empty() || !reponses.front()) {
            if (!reponses.empty())
                reponses.pop_front();
            return false;
        }
        Color = *reponses.front();
        reponses.pop_front();
        return true;
    }
    int ouvertures = 0;
    std::vector<TColor> couleurs_a_l_ouverture;
    std::deque<std::optional<TColor>> reponses;  // nullopt cancels; cancel when empty
};

class TPictureDialogTest : public TPictureDialog {
public:
    bool Execute() override
    {
        ++ouvertures;
        dossiers_initiaux << InitialDir;
        noms_proposes << FileName;
        if (reponses.empty() || !reponses.front()) {
            if (!reponses.empty())
                reponses.pop_front();
            return false;
        }
        FileName = *reponses.front();
        reponses.pop_front();
        return true;
    }
    int ouvertures = 0;
    QStringList dossiers_initiaux, noms_proposes;
    std::deque<std::optional<QString>> reponses;  // nullopt cancels; cancel when empty
};

// A full set of doubles with raw views on them.
struct TBordsTest {
    TBordsTest(int largeur, int hauteur, const QString& repertoire);
    TBords bords;
    TEcranTest* ecran;
    TSourisTest* souris;
    TBoitesMessageTest* messages;
    TColorDialogTest* couleur1;
    TColorDialogTest* couleur2;
    TPictureDialogTest* ouvrir_image;
    TPictureDialogTest* sauver_image;
};
