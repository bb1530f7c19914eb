#include "widgets/bords.h"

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
