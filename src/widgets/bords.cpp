// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic between logical and device pixels, and the reading of the
// custom colour entries: the parts of the edges that need no display.
#include "widgets/bords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Fractions of a device pixel that Qt's own conversions leave: far below a
// pixel, far above double rounding.
constexpr double marge_arrondi = 1e-6;

int en_int(double v)
{
    return static_cast<int>(std::clamp(v, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

int TEchelle::pixel(double logique) const { return en_int(std::floor(logique * facteur + marge_arrondi)); }

int TEchelle::logique(int pixel) const { return en_int(std::round(pixel / facteur)); }

int TEchelle::pixel_du_pointeur(int logique) const { return en_int(std::round(logique * facteur)); }

TRect TEchelle::couvre(TRect r) const
{
    return {en_int(std::floor(r.Left / facteur + marge_arrondi)), en_int(std::floor(r.Top / facteur + marge_arrondi)),
            en_int(std::ceil(r.Right / facteur - marge_arrondi)), en_int(std::ceil(r.Bottom / facteur - marge_arrondi))};
}

TRect TEchelle::dedans(TRect r) const
{
    return {en_int(std::ceil(r.Left / facteur - marge_arrondi)), en_int(std::ceil(r.Top / facteur - marge_arrondi)),
            en_int(std::floor(r.Right / facteur + marge_arrondi)),
            en_int(std::floor(r.Bottom / facteur + marge_arrondi))};
}

TRect TEchelle::pixels(TRect r) const
{
    return {pixel(r.Left), pixel(r.Top), en_int(std::ceil(r.Right * facteur - marge_arrondi)),
            en_int(std::ceil(r.Bottom * facteur - marge_arrondi))};
}

QPoint TEchelle::point_logique(TPoint p) const
{
    return {en_int(std::floor((p.x + 0.5) / facteur)), en_int(std::floor((p.y + 0.5) / facteur))};
}

TColor couleur_perso(const QStringList& entrees, int slot)
{
    const QString nom = QStringLiteral("Color") + QChar(u'A' + slot);
    for (const QString& e : entrees) {
        const qsizetype egal = e.indexOf(QLatin1Char('='));
        if (egal < 0 || e.left(egal).compare(nom, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const uint v = e.mid(egal + 1).trimmed().toUInt(&ok, 16);
        if (ok)
            return v & 0xFFFFFFu;
    }
    return clWhite;
}
