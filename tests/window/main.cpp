// GoogleTest entry for the window tests: one QApplication on the offscreen
// platform for the whole run, with HOME and the XDG folders in a scratch
// directory (Qt writes its own settings there).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "widgets/vcl.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison(QDir::tempPath() + QStringLiteral("/trazel-fenetre-XXXXXX"));
    if (!maison.isValid())
        return 1;
    const QByteArray racine = QFile::encodeName(maison.path());
    qputenv("HOME", racine);
    qputenv("XDG_CONFIG_HOME", racine + "/.config");
    qputenv("XDG_DATA_HOME", racine + "/.local/share");
    qputenv("XDG_CACHE_HOME", racine + "/.cache");
    QDir().mkpath(maison.path() + QStringLiteral("/run"));
    QFile::setPermissions(maison.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", racine + "/run");

    QApplication application(argc, argv);
    charge_police_interface();
    QApplication::setFont(police_boites(11));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
