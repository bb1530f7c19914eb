// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths between the window's texts and the system's calls: the bytes of a
// name as the file system takes them, and back.
#include <QFile>
#include <QString>

#include <string>

inline std::string octets_du_chemin(const QString& chemin)
{
    return QFile::encodeName(chemin).toStdString();
}

inline QString chemin_des_octets(const std::string& octets)
{
    return QFile::decodeName(octets.c_str());
}
