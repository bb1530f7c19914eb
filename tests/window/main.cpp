// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest entry for the window tests: one QApplication on the offscreen
// platform for the whole run, with HOME and the XDG folders in a scratch
// directory (Qt writes its own settings there).
#include <gtest/gtest.h>

#include "environnement.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison(QDir::tempPath() + QStringLiteral("/trazel-fenetre-XXXXXX"));
    if (!maison.isValid())
        return 1;
    installe_maison(maison);

    QApplication application(argc, argv);
    installe_polices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
