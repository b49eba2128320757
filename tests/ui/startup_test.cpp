// Start-up as the application does it: the first window comes up without the web engine,
// which only printing loads, and without the OpenGL context the web engine shares; the context
// and the application's icon follow once the window has been painted.

#include "app/StartupTuning.h"
#include "ui/document/DULODocument.h"
#include "ui/document/DocumentController.h"
#include "ui/document/DuloApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        DuloApplication::describe(*qApp, QStringLiteral("0.0.test"));
        StartupTuning::apply();
        QDir(DuloApplication::recoveryFolder()).removeRecursively();
    }

    void firstWindowWithoutWebEngine()
    {
        DuloApplication application;
        application.start({});
        const QList<DULODocument *> windows = application.controller().documents();
        QCOMPARE(windows.size(), 1);
        QVERIFY(QApplication::windowIcon().isNull());
        // Said before the application was made, as the web engine needs, but not yet created.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        QOpenGLContext *shared = QOpenGLContext::globalShareContext();
        QVERIFY(shared);
        QVERIFY(!shared->isValid());
        QVERIFY(QTest::qWaitForWindowExposed(windows.front()));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("WebEngine"), "Qt WebEngine was loaded at start-up");
    }

    void filesNamedOnTheCommandLineOpen()
    {
        QTemporaryDir folder;
        DuloApplication application;
        // A file that cannot be read leaves a new project open after its alert; here the
        // alert would need a user, so only a good file is tried.
        const QString path = folder.filePath(QStringLiteral("plan.dulo"));
        {
            DuloApplication writer;
            writer.start({});
            DULODocument *document = writer.controller().documents().front();
            QVERIFY(document->saveToFile(path));
        }
        application.start({path});
        const QList<DULODocument *> windows = application.controller().documents();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.front()->filePath(), path);
    }
};

int main(int argc, char *argv[])
{
    StartupTuning::beforeApplication();
    QApplication application(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "startup_test.moc"
