// SPDX-License-Identifier: GPL-3.0-or-later
// The box the guard shows its messages in, set by the window; without one
// they go to Qt's warnings.
#include "widgets/garde.h"

#include <QtGlobal>

namespace {
std::function<void(const QString&)>& boite_erreur()
{
    static std::function<void(const QString&)> boite;
    return boite;
}

QString texte_boite_erreur(const QString& message)
{
    if (message.isEmpty() || message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}
}

void definir_boite_erreur(std::function<void(const QString&)> boite) { boite_erreur() = std::move(boite); }

void montre_erreur(const QString& message)
{
    const QString texte = texte_boite_erreur(message);
    // The box itself must not throw back into the guard that called it.
    try {
        if (boite_erreur())
            boite_erreur()(texte);
        else
            qWarning("%s", qUtf8Printable(texte));
    } catch (...) {
        qWarning("%s", qUtf8Printable(texte));
    }
}
