#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <new>

// The one error boundary: every entry from Qt into the program (event, click,
// timer tick) runs under sous_garde. An exception ends the handler and its
// message is shown in the error box; nothing crosses into Qt.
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
        montre_erreur(QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        montre_erreur(QString::fromUtf8(e.what()));
    } catch (...) {
        montre_erreur(QStringLiteral("Erreur inconnue"));
    }
}
