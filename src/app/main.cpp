#include "app/StartupTuning.h"
#include "platform/ReportOutput.h"
#include "ui/document/DuloApplication.h"
#include "ui/document/GuardedApplication.h"
#include "ui/pages/AfterFirstPaint.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

namespace {

// --check-install: once the first window has been painted, loads the printing module as the
// first print would and says which file it loaded, then quits; 1 when it does not load or no
// window comes up. It shows that an installation, wherever it was unpacked, finds its own parts.
void checkInstallAfterStart()
{
    AfterFirstPaint::run(nullptr, [] {
        QString error;
        if (dulo::reportOutput(&error)) {
            QTextStream(stdout) << "printing module: " << dulo::reportOutputFile() << '\n';
            QCoreApplication::exit(0);
        } else {
            QTextStream(stderr) << "dulo-estimator: " << error << '\n';
            QCoreApplication::exit(1);
        }
    });
    QTimer::singleShot(60000, qApp, [] {
        QTextStream(stderr) << "dulo-estimator: the first window was not painted in a minute\n";
        QCoreApplication::exit(1);
    });
}

} // namespace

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
    const QCommandLineOption checkInstall(
        QStringLiteral("check-install"),
        QStringLiteral("Open the first window, load the printing module, print which file it "
                       "loaded and quit (status 1 when it does not load)."));
    parser.addOption(checkInstall);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Project files (.dulo) to open."),
                                 QStringLiteral("[file.dulo...]"));
    parser.process(application);

    DuloApplication dulo;
    dulo.start(parser.positionalArguments());
    if (parser.isSet(checkInstall))
        checkInstallAfterStart();
    return application.exec();
}
