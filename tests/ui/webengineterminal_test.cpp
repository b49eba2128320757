// What the terminal shows when a report first goes through the web engine: nothing, unless
// DULO_DEBUG_WEBENGINE asks for the engine's own words. The engine starts once in a process, so
// each case is a fresh run of this program that exports a report, as the first Export PDF
// of a session does.
#include "platform/ReportOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr char kWritePdf[] = "--write-pdf";

// What the offscreen platform the tests run on adds, having no OpenGL; on a desktop the engine
// finds its graphics and says neither.
const QStringList kOffscreenWarnings = {
    QStringLiteral("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context "
                   "creation failed."),
    QStringLiteral("No suitable graphics backend found"),
};

// The lines of `text` but blank ones and those of the offscreen platform.
QStringList saidBesidesTheOffscreenPlatform(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (!kOffscreenWarnings.contains(line))
            lines.append(line);
    }
    return lines;
}

// The child's part: one page through the web engine module into `pdfPath`.
int writeOnePage(const QString &pdfPath)
{
    QString error;
    dulo::ReportOutput *output = dulo::reportOutput(&error);
    if (!output) {
        std::fprintf(stdout, "no web engine module: %s\n", qPrintable(error));
        return 2;
    }
    const QString page = QFileInfo(pdfPath).absolutePath() + QStringLiteral("/page.html");
    QFile html(page);
    if (!html.open(QIODevice::WriteOnly))
        return 2;
    html.write("<!DOCTYPE html><html><body><div class=\"page\">Footing drain</div></body></html>");
    html.close();
    error = output->writePdf({QUrl::fromLocalFile(page)}, pdfPath,
                             [](int, int, const QString &) { return true; });
    if (!error.isEmpty()) {
        std::fprintf(stdout, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

class WebEngineTerminalTest : public QObject
{
    Q_OBJECT

private slots:
    void theFirstExportKeepsTheTerminalQuiet_data()
    {
        QTest::addColumn<QString>("debug");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("as it comes") << QString() << true;
        QTest::newRow("debug variable off") << QStringLiteral("0") << true;
        QTest::newRow("debug variable on") << QStringLiteral("1") << false;
    }
    void theFirstExportKeepsTheTerminalQuiet()
    {
        QFETCH(QString, debug);
        QFETCH(bool, quiet);
        if (!dulo::reportOutput())
            QSKIP("this build has no web engine module");

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A runtime folder of the user's own, so that Qt has nothing to say about a missing
        // one: what is left is the web engine's.
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        environment.remove(QStringLiteral("DULO_DEBUG_WEBENGINE"));
        if (!debug.isEmpty())
            environment.insert(QStringLiteral("DULO_DEBUG_WEBENGINE"), debug);

        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kWritePdf), pdf});
        QVERIFY(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(out + err));
        QVERIFY(QFileInfo(pdf).size() > 0);
        if (quiet) {
            QCOMPARE(saidBesidesTheOffscreenPlatform(err), QStringList());
            QCOMPARE(out, QString());
        } else {
            QVERIFY2(err.contains(QLatin1String("qt.webenginecontext")), qPrintable(err));
            // Chromium will not sandbox root: the engine says it is off.
            if (::geteuid() == 0)
                QVERIFY2(err.contains(QLatin1String("Sandboxing disabled by user.")),
                         qPrintable(err));
        }
    }
};

// As the application's own main does: the web engine shares the application's OpenGL
// contexts, which must be said before the application object is made.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kWritePdf) == 0)
        return writeOnePage(QString::fromLocal8Bit(argv[2]));
    WebEngineTerminalTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "webengineterminal_test.moc"
