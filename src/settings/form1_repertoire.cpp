#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/form1.h"
#include "settings/repertoire.h"

QString cherche_rep_programme(const QString& dossier)
{
    std::string rep = dossier.isEmpty() ? repertoire_executable() : QFile::encodeName(dossier).toStdString();
    if (rep.empty())
        rep = QFile::encodeName(QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
    if (!repertoire_d_installation(rep) && repertoire_inscriptible(rep))
        return QFile::decodeName(rep.c_str());

    // An installed program does not write beside itself (root could): settings,
    // history and quick saves go to the user's data directory instead.
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!donnees.isEmpty() && QDir().mkpath(donnees))
        return QDir::cleanPath(donnees) + QLatin1Char('/');
    return QFile::decodeName(rep.c_str());
}
