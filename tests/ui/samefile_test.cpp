// One project file and more than one window on it: another program, or another copy of the
// application, writes the file while a window has it open. The other program is played by the
// test writing the file behind the window's back; the other copy of the application is a child
// process, since the locks that mark a file open belong to a process.

#include "DocumentFixture.h"

#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"
#include "ui/document/ProjectDocument.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QUndoStack>

#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr const char *kHoldArgument = "--open-and-hold";
const QString kChangedQuestion =
    QStringLiteral("The file has been changed by another program. Do you want to overwrite it?");

std::string projectNamed(const std::string &name, int worksheets = 1)
{
    DULOWorkbook workbook;
    workbook.projectName = name;
    for (int i = 1; i < worksheets; ++i)
        workbook.addWorksheetsObject(
            std::make_shared<DULOWorksheet>("Worksheet " + std::to_string(i + 1)));
    return getXMLString(workbook);
}

void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool holdsName(const QString &path, const char *name)
{
    return fileBytes(path).contains(QByteArray("<ProjectName>") + name + "</ProjectName>");
}

QLineEdit *projectName(DULODocument *document)
{
    return document->findChild<QLineEdit *>(QStringLiteral("projectName"));
}

void type(DULODocument *document, const QString &text)
{
    QTest::keyClicks(projectName(document), text);
}

// The child: another copy of the application opens the file, says "open" and keeps it open
// until its standard input ends; "refused" when it was asked about the file or could not open
// it.
int openAndHold(const QString &locks, const QString &path)
{
    DocumentFixture f;
    f.controller.setFileLockFolder(locks);
    DULODocument *document = f.controller.openFile(path);
    if (!document || !f.alerts.requests.empty()) {
        std::cout << "refused" << std::endl;
        return 1;
    }
    std::cout << "open" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// Another copy of the application with the file open, until it is stopped or killed.
class OtherCopy
{
public:
    OtherCopy(const QString &locks, const QString &path)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QLatin1String(kHoldArgument), locks, path});
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(30000);
        m_said = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~OtherCopy() { stop(); }

    // Whether it opened the file without being asked about it.
    bool opened() const { return m_said == QStringLiteral("open"); }
    void stop()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // Dies holding the lock, as in a crash.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
    QString m_said;
};

} // namespace

class SameFileTest : public QObject
{
    Q_OBJECT

private slots:
    void saveAsksWhenTheFileChangedOnDisk_data();
    void saveAsksWhenTheFileChangedOnDisk();
    void saveDoesNotAskWhenNothingIsLost_data();
    void saveDoesNotAskWhenNothingIsLost();
    void twoCopiesOfTheApplicationSaveInTurn();
    void anUntouchedWindowOffersToReload_data();
    void anUntouchedWindowOffersToReload();
    void aWindowWithChangesIsAskedOnlyWhenItSaves();
    void theReloadQuestionWaitsForAnOpenDialog();
    void aFileOpenInAnotherCopyIsOpenedOnlyWhenAsked_data();
    void aFileOpenInAnotherCopyIsOpenedOnlyWhenAsked();
    void theLockFollowsTheWindow();

    void cleanup();
};

void SameFileTest::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DULODocument *>(window))
            delete window;
    }
}

void SameFileTest::saveAsksWhenTheFileChangedOnDisk_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("fileHoldsMine");
    QTest::newRow("overwrite") << 0 << true << true;
    QTest::newRow("save as") << 1 << true << false;
    QTest::newRow("cancel") << 2 << false << false;
}

void SameFileTest::saveAsksWhenTheFileChangedOnDisk()
{
    QFETCH(int, button);
    QFETCH(bool, saved);
    QFETCH(bool, fileHoldsMine);
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    DULODocument *document = f.controller.openFile(path);
    type(document, QStringLiteral(" mine"));
    writeFile(path, projectNamed("Theirs"));

    f.panels.savePaths = {f.path(QStringLiteral("farm mine"))};
    f.alerts.answer(button);
    QCOMPARE(document->save(), saved);

    QCOMPARE(f.alerts.messages(), QStringList{kChangedQuestion});
    const dulo::AlertRequest &asked = f.alerts.requests.front();
    QCOMPARE(asked.buttons, (std::vector<std::string>{"Overwrite", "Save As...", "Cancel"}));
    QVERIFY(QString::fromStdString(asked.informativeText).contains(QStringLiteral("farm.dulo")));
    QCOMPARE(holdsName(path, "Original mine"), fileHoldsMine);
    QCOMPARE(holdsName(path, "Theirs"), !fileHoldsMine);
    QCOMPARE(document->isWindowModified(), !saved);
    if (button == 1) {
        QCOMPARE(document->filePath(), f.path(QStringLiteral("farm mine.dulo")));
        QVERIFY(holdsName(document->filePath(), "Original mine"));
    }
    if (saved) {
        // What the window saved is what it knows the file by now: the next save just saves.
        type(document, QStringLiteral(" again"));
        QVERIFY(document->save());
        QCOMPARE(f.alerts.requests.size(), std::size_t{1});
    }
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void SameFileTest::saveDoesNotAskWhenNothingIsLost_data()
{
    QTest::addColumn<QString>("behind");
    QTest::newRow("untouched") << QString();
    QTest::newRow("written again with the same bytes") << QStringLiteral("same");
    QTest::newRow("removed") << QStringLiteral("remove");
}

void SameFileTest::saveDoesNotAskWhenNothingIsLost()
{
    QFETCH(QString, behind);
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("farm.dulo"));
    const std::string original = projectNamed("Original");
    writeFile(path, original);
    DULODocument *document = f.controller.openFile(path);
    type(document, QStringLiteral(" mine"));
    if (behind == QStringLiteral("same")) {
        QTest::qWait(20); // a time of its own
        writeFile(path, original);
    } else if (behind == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(document->save());
    QVERIFY(f.alerts.requests.empty());
    QVERIFY(holdsName(path, "Original mine"));
}

void SameFileTest::twoCopiesOfTheApplicationSaveInTurn()
{
    QTemporaryDir jobs;
    const QString path = jobs.filePath(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    DocumentFixture first;
    DocumentFixture second;
    DULODocument *one = first.controller.openFile(path);
    DULODocument *two = second.controller.openFile(path);
    type(one, QStringLiteral(" by one"));
    type(two, QStringLiteral(" by two"));
    QVERIFY(one->save());

    // The second is asked, and keeps its changes unsaved rather than lose the first's.
    second.alerts.answer(2);
    QVERIFY(!two->save());
    QCOMPARE(second.alerts.messages(), QStringList{kChangedQuestion});
    QVERIFY(holdsName(path, "Original by one"));
    QVERIFY(two->isWindowModified());
}

void SameFileTest::anUntouchedWindowOffersToReload_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("reload") << 0;
    QTest::newRow("keep") << 1;
}

void SameFileTest::anUntouchedWindowOffersToReload()
{
    QFETCH(int, button);
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    DULODocument *document = f.controller.openFile(path);
    // A change taken back: nothing unsaved, but a step in the history.
    type(document, QStringLiteral("x"));
    document->project().undo();
    QVERIFY(!document->isWindowModified());
    QCOMPARE(document->project().undoStack()->count(), 1);

    f.alerts.answer(button);
    writeFile(path, projectNamed("Theirs", 2));
    QTRY_COMPARE(f.alerts.requests.size(), std::size_t{1});
    QCOMPARE(f.alerts.messages(),
             QStringList{QStringLiteral("\u201cfarm.dulo\u201d has been changed by another "
                                        "program. Do you want to reload it?")});
    QCOMPARE(f.alerts.requests.front().buttons, (std::vector<std::string>{"Reload", "Keep"}));

    if (button == 0) {
        QCOMPARE(document->workbook().projectName, std::string("Theirs"));
        QCOMPARE(document->workbook().worksheets.size(), std::size_t{2});
        QCOMPARE(document->project().undoStack()->count(), 0);
        QVERIFY(!document->isWindowModified());
        // The file as reloaded is the file the window knows: saving it asks nothing.
        type(document, QStringLiteral(" and mine"));
        QVERIFY(document->save());
        QCOMPARE(f.alerts.requests.size(), std::size_t{1});
        QVERIFY(holdsName(path, "Theirs and mine"));
    } else {
        QCOMPARE(document->workbook().projectName, std::string("Original"));
        // Not asked again about the same change; asked before a save writes over it.
        QTest::qWait(3 * dulo::FileWatch::kSettleMilliseconds);
        QCOMPARE(f.alerts.requests.size(), std::size_t{1});
        f.alerts.answer(2);
        QVERIFY(!document->save());
        QCOMPARE(f.alerts.messages().last(), kChangedQuestion);
        QVERIFY(holdsName(path, "Theirs"));
    }
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void SameFileTest::aWindowWithChangesIsAskedOnlyWhenItSaves()
{
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    DULODocument *document = f.controller.openFile(path);
    type(document, QStringLiteral(" mine"));
    writeFile(path, projectNamed("Theirs"));
    QTest::qWait(5 * dulo::FileWatch::kSettleMilliseconds);
    QVERIFY(f.alerts.requests.empty());
    QCOMPARE(document->workbook().projectName, std::string("Original mine"));

    f.alerts.answer(0);
    QVERIFY(document->save());
    QCOMPARE(f.alerts.messages(), QStringList{kChangedQuestion});
    QVERIFY(holdsName(path, "Original mine"));
}

void SameFileTest::theReloadQuestionWaitsForAnOpenDialog()
{
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    DULODocument *document = f.controller.openFile(path);
    // A dialog the user is busy with, such as a file panel.
    auto *dialog = new QDialog(document);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QTRY_VERIFY(QApplication::activeModalWidget() == dialog);

    f.alerts.answer(0);
    writeFile(path, projectNamed("Theirs"));
    QTest::qWait(5 * dulo::FileWatch::kSettleMilliseconds);
    QVERIFY(f.alerts.requests.empty());

    dialog->close();
    QTRY_COMPARE(f.alerts.requests.size(), std::size_t{1});
    QCOMPARE(document->workbook().projectName, std::string("Theirs"));
}

void SameFileTest::aFileOpenInAnotherCopyIsOpenedOnlyWhenAsked_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("open anyway") << 0;
    QTest::newRow("cancel") << 1;
}

void SameFileTest::aFileOpenInAnotherCopyIsOpenedOnlyWhenAsked()
{
    QFETCH(int, button);
    QTemporaryDir folder;
    const QString locks = folder.filePath(QStringLiteral("locks"));
    const QString path = folder.filePath(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));
    OtherCopy other(locks, path);
    QVERIFY(other.opened());

    DocumentFixture f;
    f.controller.setFileLockFolder(locks);
    f.alerts.answer(button);
    DULODocument *document = f.controller.openFile(path);
    QCOMPARE(f.alerts.messages(),
             QStringList{QStringLiteral("farm.dulo is open in another window of Dulo Estimator.")});
    const dulo::AlertRequest &asked = f.alerts.requests.front();
    QCOMPARE(asked.buttons, (std::vector<std::string>{"Open Anyway", "Cancel"}));
    QVERIFY(QString::fromStdString(asked.informativeText).contains(QStringLiteral("farm.dulo")));
    QCOMPARE(document != nullptr, button == 0);
    QCOMPARE(f.controller.documents().size(), button == 0 ? 1 : 0);
    if (document)
        QCOMPARE(document->workbook().projectName, std::string("Original"));

    // Once the other copy has closed the file, it opens without a question.
    other.stop();
    if (!document) {
        QVERIFY(f.controller.openFile(path));
        QCOMPARE(f.alerts.requests.size(), std::size_t{1});
    }
}

void SameFileTest::theLockFollowsTheWindow()
{
    QTemporaryDir folder;
    const QString locks = folder.filePath(QStringLiteral("locks"));
    const QString path = folder.filePath(QStringLiteral("farm.dulo"));
    writeFile(path, projectNamed("Original"));

    // A copy that was killed with the file open leaves a lock that is taken over.
    {
        OtherCopy killed(locks, path);
        QVERIFY(killed.opened());
        killed.kill();
    }
    DocumentFixture f;
    f.controller.setFileLockFolder(locks);
    DULODocument *document = f.controller.openFile(path);
    QVERIFY(document);
    QVERIFY(f.alerts.requests.empty());
    QVERIFY(document->project().holdsFileLock());
    QVERIFY(!OtherCopy(locks, path).opened());

    // Saved under another name, the window lets go of the old file and holds the new one.
    const QString renamed = folder.filePath(QStringLiteral("farm 2.dulo"));
    QVERIFY(document->saveToFile(renamed));
    QVERIFY(OtherCopy(locks, path).opened());
    QVERIFY(!OtherCopy(locks, renamed).opened());

    // Closed, it holds nothing.
    QVERIFY(document->close());
    QVERIFY(OtherCopy(locks, renamed).opened());
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kHoldArgument) == 0) {
        QApplication application(argc, argv);
        return openAndHold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication application(argc, argv);
    SameFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "samefile_test.moc"
