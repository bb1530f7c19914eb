// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's fonts: Liberation Sans Narrow where it is listed or can be
// loaded from the Liberation packages' folders, else the normal face narrowed.
#include <QFontDatabase>
#include <QStringList>

#include "widgets/vcl.h"

namespace {

const QString etroite = QStringLiteral("Liberation Sans Narrow");
const QString normale = QStringLiteral("Liberation Sans");
constexpr int largeur_etroite = 82;  // the narrow face's glyphs, against the normal face's

// Whether the narrow face is there; worked out again after fonts are loaded.
int& etroite_connue()
{
    static int etat = -1;
    return etat;
}

bool etroite_presente()
{
    if (etroite_connue() < 0)
        etroite_connue() = QFontDatabase::families().contains(etroite) ? 1 : 0;
    return etroite_connue() == 1;
}

// A face at a width in hundredths of the normal face's. Qt stretches a face
// to the width asked for, measured from the face's own (75 for the narrow
// one), so the narrow face is asked at its own width or less; without it the
// normal face is narrowed as much.
QFont face(int pixels, TStyleTexte style, int largeur)
{
    QFont f(etroite_presente() ? etroite : normale);
    f.setPixelSize(pixels);
    f.setBold(style == TStyleTexte::gras);
    f.setStretch(etroite_presente() ? QFont::Condensed * largeur / largeur_etroite : largeur);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

}  // namespace

void charge_police_interface()
{
    const QStringList familles = QFontDatabase::families();
    if (familles.contains(etroite) && familles.contains(normale)) {
        etroite_connue() = 1;
        return;
    }
    const QStringList fichiers = {
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"),
    };
    for (const QString& f : fichiers)
        QFontDatabase::addApplicationFont(f);
    etroite_connue() = -1;
}

QFont police(int pixels, TStyleTexte style) { return face(pixels, style, largeur_etroite); }

QFont police_chiffres(int pixels) { return face(pixels, TStyleTexte::normal, 71); }

QFont police_boites(int pixels)
{
    QFont f(normale);
    f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}
