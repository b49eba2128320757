// Dulo Estimator's start-up up to its first window: the same steps as src/app/main.cpp (keep
// the two in step), with the probe that reports the first paint.
#include "FirstWindowProbe.h"

#include "app/ApplicationWarmUp.h"
#include "app/FontWarmUp.h"
#include "ui/document/DuloApplication.h"

int main(int argc, char *argv[])
{
    FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.wait();
    FirstWindowProbe probe(application);
    DuloApplication::describe(application, QStringLiteral("bench"));
    ApplicationWarmUp warmUp;
    DuloApplication dulo;
    dulo.start({});
    return application.exec();
}
