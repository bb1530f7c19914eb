// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Marks the French model of a message for lupdate, which collects it under
// its context (it reads TEXTE_FR as QT_TRANSLATE_NOOP); the model itself.
#define TEXTE_FR(contexte, modele) modele

// A message for the user made by code that knows nothing of translation:
// the French model, with %1 to %9 where the arguments go, under a context.
// The pair is the key the interface looks the translation up with; the
// French text is the model filled in.
struct TMessage {
    std::string contexte;
    std::string modele;
    std::vector<std::string> arguments;

    std::string texte() const;
};

// Puts the arguments in place of %1 to %9 in one pass, so that an argument
// holding "%2" stays as it is; a %n without an argument, and a % before
// anything else, stay too.
std::string remplit_modele(std::string_view modele, const std::vector<std::string>& arguments);

// An error for the error box: what() is the French text, message() the key
// and its arguments.
class EMessage : public std::runtime_error {
public:
    explicit EMessage(TMessage m) : std::runtime_error(m.texte()), message_(std::move(m)) {}
    const TMessage& message() const { return message_; }

private:
    TMessage message_;
};
