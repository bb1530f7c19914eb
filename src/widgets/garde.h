// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The error boundary between Qt and the program.
#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>
#include <new>

#include "canvas/message.h"
#include "widgets/traduction.h"

// The one error boundary: every entry from Qt into the program (event, click,
// timer tick) runs under sous_garde. An exception ends the handler and its
// message is shown in the error box, translated when it carries its key
// (EMessage); nothing crosses into Qt.
void definir_boite_erreur(std::function<void(const QString&)> boite);
// Shows the message as the platform's error report does: with a final "."
// when it has none (the exception's own text is left as it is).
void montre_erreur(const QString& message);

template <class F>
void sous_garde(F&& f) noexcept
{
    try {
        f();
    } catch (const std::bad_alloc&) {
        montre_erreur(QCoreApplication::translate("garde", "Mémoire insuffisante"));
    } catch (const EMessage& e) {
        montre_erreur(traduit(e.message()));
    } catch (const std::exception& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    } catch (...) {
        montre_erreur(QCoreApplication::translate("garde", "Erreur inconnue"));
    }
}
