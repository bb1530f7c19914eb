// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The surroundings of a window run without a desktop: HOME and the XDG
// folders in a scratch directory (Qt writes its own settings there), and the
// program's fonts once the application exists.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "widgets/vcl.h"

inline void installe_maison(const QTemporaryDir& maison)
{
    const QByteArray racine = QFile::encodeName(maison.path());
    qputenv("HOME", racine);
    qputenv("XDG_CONFIG_HOME", racine + "/.config");
    qputenv("XDG_DATA_HOME", racine + "/.local/share");
    qputenv("XDG_CACHE_HOME", racine + "/.cache");
    QDir().mkpath(maison.path() + QStringLiteral("/run"));
    QFile::setPermissions(maison.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", racine + "/run");
}

inline void installe_polices()
{
    charge_police_interface();
    QApplication::setFont(police_boites(11));
}
