// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files: beside the executable when it may
// write there and is not installed, else in the user's data folder.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/form1.h"
#include "settings/repertoire.h"
#include "widgets/chemins.h"

QString cherche_rep_programme(const QString& dossier)
{
    std::string rep = dossier.isEmpty() ? repertoire_executable() : octets_du_chemin(dossier);
    if (rep.empty())
        rep = octets_du_chemin(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    if (!repertoire_d_installation(rep) && repertoire_inscriptible(rep))
        return chemin_des_octets(rep);

    // An installed program does not write beside itself (root could): settings,
    // history and quick saves go to the user's data directory instead.
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!donnees.isEmpty() && QDir().mkpath(donnees))
        return QDir::cleanPath(donnees) + QLatin1Char('/');
    return chemin_des_octets(rep);
}
