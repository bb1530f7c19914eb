// SPDX-License-Identifier: GPL-3.0-or-later
// The two translators, the program's and Qt's, installed and taken away
// together.
#include "widgets/traduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct TTraducteurs {
    std::unique_ptr<QTranslator> programme, qt;
    QString langue = QStringLiteral("fr");
};

TTraducteurs& traducteurs()
{
    static TTraducteurs t;
    return t;
}

std::unique_ptr<QTranslator> charge(const QString& fichier, const QString& dossier)
{
    auto t = std::make_unique<QTranslator>();
    if (!t->load(fichier, dossier))
        return nullptr;
    QCoreApplication::installTranslator(t.get());
    return t;
}

}  // namespace

QStringList langues_traduites()
{
    QStringList langues;
    const QStringList fichiers = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("trazel_*.qm")}, QDir::Files);
    // The name without "trazel_" (7 characters) and ".qm" (3).
    for (const QString& f : fichiers)
        langues << f.mid(7, f.size() - 7 - 3);
    return langues;
}

void retire_langue()
{
    TTraducteurs& t = traducteurs();
    t.programme.reset();
    t.qt.reset();
    t.langue = QStringLiteral("fr");
}

void installe_langue(const QString& langue)
{
    TTraducteurs& t = traducteurs();
    retire_langue();
    const bool traduite = langues_traduites().contains(langue);
    t.langue = traduite ? langue : QStringLiteral("fr");
    if (traduite)
        t.programme = charge(QStringLiteral("trazel_") + langue, QStringLiteral(":/i18n"));
    t.qt = charge(QStringLiteral("qtbase_") + t.langue, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString langue_installee() { return traducteurs().langue; }

QString traduit(const TMessage& m)
{
    const QString modele = QCoreApplication::translate(m.contexte.c_str(), m.modele.c_str());
    const QByteArray utf8 = modele.toUtf8();
    const std::string texte = remplit_modele(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                             m.arguments);
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}
