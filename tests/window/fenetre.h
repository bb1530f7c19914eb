// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window for the tests: doubles for the screen, pointer, boxes and dialogs,
// and a scratch program directory.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/form1.h"
#include "support/doublures.h"
#include "widgets/traduction.h"

// The interface's language for what follows, then no translation again, as
// the other tests expect.
struct TLangueDeTest {
    explicit TLangueDeTest(const QString& langue) { installe_langue(langue); }
    ~TLangueDeTest() { retire_langue(); }
    TLangueDeTest(const TLangueDeTest&) = delete;
    TLangueDeTest& operator=(const TLangueDeTest&) = delete;
};

struct FenetreDeTest {
    explicit FenetreDeTest(int largeur = 1366, int hauteur = 768)
        : doubles(largeur, hauteur, dossier.path() + QLatin1Char('/'))
    {
        ecran = doubles.ecran;
        souris = doubles.souris;
        messages = doubles.messages;
        couleur1 = doubles.couleur1;
        fenetre = std::make_unique<TForm1>(std::move(doubles.bords));
        // The tests drive the auto-hide through the timers' handlers; real
        // ticks would move the tool panel in the middle of a test.
        fenetre->Timer1.SetEnabled(false);
        fenetre->Timer2.SetEnabled(false);
    }

    // Shows the window as the program does at start-up (first resize, first
    // activation) and lets the queued activation run.
    void montre()
    {
        fenetre->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    TForm1& operator*() { return *fenetre; }
    TForm1* operator->() { return fenetre.get(); }

    QTemporaryDir dossier;
    TBordsTest doubles;
    TEcranTest* ecran;
    TSourisTest* souris;
    TBoitesMessageTest* messages;
    TColorDialogTest* couleur1;
    std::unique_ptr<TForm1> fenetre;
};
