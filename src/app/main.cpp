#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/form1.h"
#include "widgets/vcl.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt's own texts (file dialog, colour dialog) in French, as the rest of
    // the program.
    QTranslator traduction;
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
    charge_police_interface();
    QApplication::setFont(police(11));

    TForm1 fenetre;
    fenetre.showFullScreen();
    return QApplication::exec();
}
