#include <QFontDatabase>
#include <QStringList>

#include "widgets/vcl.h"

namespace {
const QString famille = QStringLiteral("Liberation Sans");
}

void charge_police_interface()
{
    if (QFontDatabase::families().contains(famille))
        return;
    const QStringList fichiers = {
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"),
    };
    for (const QString& f : fichiers)
        QFontDatabase::addApplicationFont(f);
}

QFont police(int pixels, TStyleTexte style)
{
    QFont f(famille);
    f.setPixelSize(pixels);
    f.setBold(style == TStyleTexte::gras);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}
