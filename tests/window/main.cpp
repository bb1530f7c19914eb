// GoogleTest entry for the window tests: one QApplication on the offscreen
// platform for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

#include "widgets/vcl.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    charge_police_interface();
    QApplication::setFont(police(11));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
