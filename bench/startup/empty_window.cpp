// The yardstick: a Qt Widgets program that shows an empty main window.
#include "FirstWindowProbe.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FirstWindowProbe probe(application);
    QMainWindow window;
    window.resize(1100, 780);
    window.show();
    return application.exec();
}
