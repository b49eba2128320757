// For comparison: the empty main window with one line of text in it, which is the least a
// window showing any text pays for (the font configuration, the font, the first glyphs).
#include "FirstWindowProbe.h"

#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FirstWindowProbe probe(application);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Project:")));
    window.resize(1100, 780);
    window.show();
    return application.exec();
}
