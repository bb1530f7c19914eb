#include "widgets/garde.h"

#include <QtGlobal>

namespace {
std::function<void(const QString&)>& boite_erreur()
{
    static std::function<void(const QString&)> boite;
    return boite;
}
}

void definir_boite_erreur(std::function<void(const QString&)> boite) { boite_erreur() = std::move(boite); }

void montre_erreur(const QString& message)
{
    // The box itself must not throw back into the guard that called it.
    try {
        if (boite_erreur())
            boite_erreur()(message);
        else
            qWarning("%s", qUtf8Printable(message));
    } catch (...) {
        qWarning("%s", qUtf8Printable(message));
    }
}
