#include <QApplication>

#include "app/form1.h"
#include "widgets/vcl.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    charge_police_interface();
    QApplication::setFont(police(11));

    TForm1 fenetre;
    fenetre.showFullScreen();
    return QApplication::exec();
}
