// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/doublures.h"

#include <QGuiApplication>
#include <QScreen>

TEchelle TEcranTest::echelle_qt()
{
    if (qGuiApp == nullptr || QGuiApplication::primaryScreen() == nullptr)
        return {};
    return {QGuiApplication::primaryScreen()->devicePixelRatio()};
}

TBordsTest::TBordsTest(int largeur, int hauteur, const QString& repertoire)
{
    auto e = std::make_unique<TEcranTest>(largeur, hauteur);
    auto s = std::make_unique<TSourisTest>();
    auto m = std::make_unique<TBoitesMessageTest>();
    auto c1 = std::make_unique<TColorDialogTest>();
    auto c2 = std::make_unique<TColorDialogTest>();
    auto o = std::make_unique<TPictureDialogTest>();
    auto v = std::make_unique<TPictureDialogTest>();
    ecran = e.get();
    souris = s.get();
    messages = m.get();
    couleur1 = c1.get();
    couleur2 = c2.get();
    ouvrir_image = o.get();
    sauver_image = v.get();
    bords.ecran = std::move(e);
    bords.souris = std::move(s);
    bords.messages = std::move(m);
    bords.couleur1 = std::move(c1);
    bords.couleur2 = std::move(c2);
    bords.ouvrir_image = std::move(o);
    bords.sauver_image = std::move(v);
    bords.repertoire_programme = repertoire;
}
