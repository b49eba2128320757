// The document windows as the controller makes them: their "Untitled" numbers, and where they
// open and how large.

#include "DocumentFixture.h"

#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString title(DULODocument *document)
{
    return document->windowTitle().remove(QStringLiteral("[*]"));
}

void writeProject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QByteArray::fromStdString(getXMLString(DULOWorkbook())));
}

} // namespace

class DocumentWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void untitledNumbersHaveNoGaps();
    void aWindowForAFileTakesNoNumber();
    void theNextWindowOpensWhereTheLastOneClosed();
    void aSecondWindowOpensBelowAndRightOfTheNewest();
    void aSecondWindowStaysOnTheScreen();

    void cleanup();
};

void DocumentWindowsTest::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DULODocument *>(window))
            delete window;
    }
}

void DocumentWindowsTest::untitledNumbersHaveNoGaps()
{
    DocumentFixture f;
    DULODocument *first = f.controller.newDocument();
    DULODocument *second = f.controller.newDocument();
    DULODocument *third = f.controller.newDocument();
    QCOMPARE(title(first), QStringLiteral("Untitled"));
    QCOMPARE(title(second), QStringLiteral("Untitled 2"));
    QCOMPARE(title(third), QStringLiteral("Untitled 3"));

    // A closed window's number is free again, and the lowest free number comes first.
    QVERIFY(second->close());
    QVERIFY(first->close());
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled"));
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled 2"));
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled 4"));

    // A project saved to a file gives its number back too.
    QVERIFY(third->saveToFile(f.path(QStringLiteral("silo.dulo"))));
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled 3"));
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void DocumentWindowsTest::aWindowForAFileTakesNoNumber()
{
    DocumentFixture f;
    const QString plan = f.path(QStringLiteral("plan.dulo"));
    const QString barn = f.path(QStringLiteral("barn.dulo"));
    writeProject(plan);
    writeProject(barn);

    QVERIFY(f.controller.openFile(plan));
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled"));
    // Opened over an untouched new window, the file takes the window, and the window's number
    // is free again.
    DULODocument *untouched = f.controller.newDocument();
    QCOMPARE(title(untouched), QStringLiteral("Untitled 2"));
    QCOMPARE(f.controller.openFile(barn, untouched), untouched);
    QCOMPARE(title(f.controller.newDocument()), QStringLiteral("Untitled 2"));
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void DocumentWindowsTest::theNextWindowOpensWhereTheLastOneClosed()
{
    DocumentFixture f;
    DULODocument *window = f.controller.newDocument();
    const QRect available = window->screen()->availableGeometry();
    const QRect placed(available.topLeft() + QPoint(30, 20), window->size());
    window->setGeometry(placed);
    QVERIFY(window->close());
    QVERIFY(!f.preferences.windowGeometry().isEmpty());

    // The next start reads the same settings.
    f.settings.sync();
    QSettings settings(f.settings.fileName(), QSettings::IniFormat);
    dulo::Preferences preferences(settings);
    DocumentServices services = f.controller.services();
    DocumentController next(DocumentServices{preferences, services.recentFiles, services.filePanels,
                                             services.recoveryStore, services.makeAlerts});
    DULODocument *reopened = next.newDocument();
    QCOMPARE(reopened->geometry(), placed);
}

void DocumentWindowsTest::aSecondWindowOpensBelowAndRightOfTheNewest()
{
    DocumentFixture f;
    DULODocument *first = f.controller.newDocument();
    const QRect available = first->screen()->availableGeometry();
    first->move(available.topLeft() + QPoint(10, 10));
    DULODocument *second = f.controller.newDocument();
    QCOMPARE(second->pos(), first->pos() + QPoint(24, 24));
    QCOMPARE(second->size(), first->size());
    // From the newest open window, whichever window asked.
    QCOMPARE(f.controller.newDocument(nullptr)->pos(), second->pos() + QPoint(24, 24));
}

void DocumentWindowsTest::aSecondWindowStaysOnTheScreen()
{
    DocumentFixture f;
    DULODocument *first = f.controller.newDocument();
    const QRect available = first->screen()->availableGeometry();
    const QSize size = first->frameGeometry().size();
    // Right at the bottom right corner: there is no room below or to the right.
    first->move(available.x() + available.width() - size.width(),
                available.y() + available.height() - size.height());
    DULODocument *second = f.controller.newDocument(first);
    QCOMPARE(second->pos(), available.topLeft());
}

int main(int argc, char *argv[])
{
    // A screen as large as a desktop's, so that the window fits with room to spare (the
    // offscreen platform's own is 800 pixels square, smaller than the window).
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(configuration));
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 2560, "height": 1440}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuration));

    QApplication application(argc, argv);
    DocumentWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "documentwindows_test.moc"
