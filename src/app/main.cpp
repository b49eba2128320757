#include "app/StartupTuning.h"
#include "ui/document/DuloApplication.h"
#include "ui/document/GuardedApplication.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    // The web engine that prints reports is loaded when it is first needed; it shares its
    // OpenGL contexts with the application's, which Qt wants said before the application is
    // (StartupTuning.h says how that stays out of the way of the first window).
    StartupTuning::beforeApplication();
    // A window action that runs out of memory is stopped with an alert, not the program.
    GuardedApplication application(argc, argv);
    DuloApplication::describe(application, QStringLiteral(DULO_VERSION));
    StartupTuning::apply();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Estimates walls built from insulated concrete forms."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Project files (.dulo) to open."),
                                 QStringLiteral("[file.dulo...]"));
    parser.process(application);

    DuloApplication dulo;
    dulo.start(parser.positionalArguments());
    return application.exec();
}
