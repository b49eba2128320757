// Dulo Estimator's start-up, as src/app/main.cpp runs it, up to its first window.
#include "FirstWindowProbe.h"

#include "ui/document/DuloApplication.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FirstWindowProbe probe(application);
    DuloApplication::describe(application, QStringLiteral("bench"));
    DuloApplication dulo;
    dulo.start({});
    return application.exec();
}
