// Dulo Estimator's start-up up to its first window: the same steps as src/app/main.cpp (keep
// the two in step), with the probe that reports the first paint.
#include "FirstWindowProbe.h"

#include "app/StartupTuning.h"
#include "ui/document/DuloApplication.h"

int main(int argc, char *argv[])
{
    StartupTuning::beforeApplication();
    QApplication application(argc, argv);
    FirstWindowProbe probe(application);
    DuloApplication::describe(application, QStringLiteral("bench"));
    StartupTuning::apply();
    DuloApplication dulo;
    dulo.start({});
    return application.exec();
}
