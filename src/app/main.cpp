#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/form1.h"
#include "widgets/vcl.h"

int main(int argc, char** argv)
{
    // Placing the pointer needs X11: under Wayland, go through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    // Names the per-user data folder, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("trazel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trazel-48.png")));
    // Qt's own texts (file dialog, colour dialog) in French, as the rest of
    // the program.
    QTranslator traduction;
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
    charge_police_interface();
    QApplication::setFont(police_boites(11));

    TForm1 fenetre;
    fenetre.showFullScreen();
    return QApplication::exec();
}
