// Recovery copies: written while a project has changes, removed once they are saved or given
// up, and offered at the next start after the application died with a window open. The crash
// is a real one: a child process opens a project, makes changes and ends without cleaning up.

#include "DocumentFixture.h"

#include "../support/BusyWorkbook.h"

#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOWorkbook.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The test program doubles as its own child. runChild starts the same executable with one of these
// words as the first argument, and main then calls crashAfterChanges or crashHoldingLock instead
// of running the tests. The child leaves its files in the recovery folder it was given, and the
// parent opens a DocumentFixture on that folder to see what the next start makes of them.
constexpr const char *kCrashArgument = "--crash-after-changes";
constexpr const char *kHoldLockArgument = "--crash-holding-lock";
// Differs from the 1 and 2 that the children return when their preparation fails, so runChild can
// tell a death at the intended point from a child that never got there.
constexpr int kCrashCode = 3;

// Replaces whatever the file held. A file that cannot be opened ends the whole run, so no test
// goes on with input that was never written.
void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison
// with expected content fails instead of needing a check of its own.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looked up by object name at each call, so the window's field has to keep the name projectName
// for these tests to find it.
QLineEdit *projectName(DULODocument *document)
{
    return document->findChild<QLineEdit *>(QStringLiteral("projectName"));
}

// The child: opens the project (or a new one when the path is empty), types a project name,
// lets the recovery timer write its copy, and dies.
int crashAfterChanges(const QString &recoveryFolder, const QString &project)
{
    DocumentFixture f(recoveryFolder);
    DULODocument *document =
        project.isEmpty() ? f.controller.newDocument() : f.controller.openFile(project);
    if (!document)
        return 1;
    projectName(document)->selectAll();
    QTest::keyClicks(projectName(document), QStringLiteral("Edited before the crash"));
    document->findChild<QTimer *>(QStringLiteral("recoveryTimer"))->setInterval(1);
    if (!QTest::qWaitFor([&] { return !document->project().recoveryCopyPath().isEmpty(); }, 5000))
        return 2;
    std::_Exit(kCrashCode);
}

// The child: a window that has had changes holds its slot's lock and dies just as it removes
// its copy, having removed the project but not the name of its file.
int crashHoldingLock(const QString &recoveryFolder)
{
    dulo::RecoveryStore store(recoveryFolder);
    auto slot = store.createSlot();
    // The lock must be held and the copy written before the death means anything. The second
    // argument is the path of the project's own file, which is remembered beside the copy.
    if (!slot->isLocked() || !slot->write("<Workbook/>", QStringLiteral("/tmp/silo.dulo")))
        return 1;
    // Only the project goes. The lock and the .source file stay behind, which is the state that
    // the parent counts before it makes the next start.
    QFile::remove(slot->projectPath());
    std::_Exit(kCrashCode);
}

// Gives bare file names without the folder, so the result can be compared with a slot's id
// followed by .lock.
QStringList locks(const QString &recoveryFolder)
{
    return QDir(recoveryFolder).entryList({QStringLiteral("*.lock")}, QDir::Files);
}

// The permission bits of a file or folder, as the system has them.
unsigned modeOf(const QString &path)
{
    // The word struct is needed because stat is also the name of the function called below.
    struct stat info
    {
    };
    // Zero matches none of the modes the tests expect, so a path that is missing fails the
    // comparison.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The mask drops the bits for the type of file: a folder with st_mode 040700 gives 0700.
    return info.st_mode & 07777;
}

// Files written by this process may grow to `limit` bytes only while it lives: a disk that
// fills up, for this process alone.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Writing past the limit raises SIGXFSZ, which by default kills the process. With the
        // signal ignored the write fails with an error instead, as it would on a full disk.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limited.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the old handler returns, so the limit is never in force while the
    // signal could kill the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit a second time, at the end of its own life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class RecoveryTest : public QObject
{
    Q_OBJECT

private slots:
    void theTimerWritesACopyEveryThirtySeconds();
    void aCopyExistsOnlyWhileThereAreChanges();
    void closingCleanlyLeavesNoCopy_data();
    void closingCleanlyLeavesNoCopy();
    void aCrashIsOfferedAtTheNextStart();
    void anUntitledProjectIsRecoveredUntitled();
    void laterAndDiscard_data();
    void laterAndDiscard();
    void aCopyInUseIsNotOffered();
    void aLockLeftByAKilledWindowIsRemovedAtTheNextStart();
    void anUnreadableCopyIsKept_data();
    void anUnreadableCopyIsKept();
    void theCopyStaysUntilItsReplacementIsWritten();
    void copiesAreForTheUserAlone();
    void aFolderThatCannotBeWrittenIsSaidOnceAndTriedAgain();
    void aProjectTooLargeToOpenAgainIsNeitherCopiedNorSaved();

    // A name that Qt Test reserves: it is called after each test and after each row of a table,
    // also when a check has failed.
    void cleanup();

private:
    // Runs the child with these arguments; it must die as a crash does.
    void runChild(const QStringList &arguments);
    // Runs the child that makes changes to the project (empty: a new one) and dies.
    void crash(const QString &recoveryFolder, const QString &project);
};

// The fixtures are local to the tests and gone by now. A window that is still alive is deleted
// here, so that it cannot show up in the next test. The list of windows is a copy, so deleting
// while going through it does not disturb the loop.
void RecoveryTest::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DULODocument *>(window))
            delete window;
    }
}

void RecoveryTest::runChild(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child alone: it opens its windows without needing a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // What the child writes to its error output appears in that of the test, which helps when the
    // exit code is not the expected one.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // False when the child did not start or is still running after a minute.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), kCrashCode);
}

// An empty project is still passed as an argument of its own. The child then counts four arguments
// with the program's name, which is what main asks for.
void RecoveryTest::crash(const QString &recoveryFolder, const QString &project)
{
    runChild({QLatin1String(kCrashArgument), recoveryFolder, project});
}

void RecoveryTest::theTimerWritesACopyEveryThirtySeconds()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    auto *timer = document->findChild<QTimer *>(QStringLiteral("recoveryTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 30000);

    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    QVERIFY(f.recoveryCopies().isEmpty());
    timer->setInterval(1);
    QTRY_COMPARE(f.recoveryCopies().size(), 1);
    QCOMPARE(fileBytes(document->project().recoveryCopyPath()),
             QByteArray::fromStdString(getXMLString(document->workbook())));
}

void RecoveryTest::aCopyExistsOnlyWhileThereAreChanges()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    document->project().writeRecoveryCopy();
    QVERIFY(f.recoveryCopies().isEmpty());

    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    document->project().writeRecoveryCopy();
    const QString copy = document->project().recoveryCopyPath();
    QCOMPARE(f.recoveryCopies().size(), 1);
    QVERIFY(fileBytes(copy).contains("<ProjectName>Silo</ProjectName>"));

    // Later changes replace the copy; there is still one per window.
    QTest::keyClicks(projectName(document), QStringLiteral(" B"));
    document->project().writeRecoveryCopy();
    QCOMPARE(document->project().recoveryCopyPath(), copy);
    QVERIFY(fileBytes(copy).contains("<ProjectName>Silo B</ProjectName>"));

    // Typing the change away removes the copy, as saving does.
    projectName(document)->selectAll();
    QTest::keyClick(projectName(document), Qt::Key_Backspace);
    document->project().writeRecoveryCopy();
    QVERIFY(f.recoveryCopies().isEmpty());

    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    document->project().writeRecoveryCopy();
    QCOMPARE(f.recoveryCopies().size(), 1);
    QVERIFY(document->saveToFile(f.path(QStringLiteral("silo.dulo"))));
    QVERIFY(f.recoveryCopies().isEmpty());
    QVERIFY(document->project().recoveryCopyPath().isEmpty());
}

void RecoveryTest::closingCleanlyLeavesNoCopy_data()
{
    // The position of the button in the alert that closing brings up, counted from 0.
    QTest::addColumn<int>("button");
    QTest::newRow("save") << 0;
    QTest::newRow("don't save") << 1;
}

void RecoveryTest::closingCleanlyLeavesNoCopy()
{
    QFETCH(int, button);
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("silo.dulo"));
    writeFile(path, getXMLString(DULOWorkbook()));
    DULODocument *document = f.controller.openFile(path);
    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    document->project().writeRecoveryCopy();
    QCOMPARE(f.recoveryCopies().size(), 1);

    f.alerts.answer(button);
    QVERIFY(document->close());
    QVERIFY(f.recoveryCopies().isEmpty());
    QVERIFY(QDir(f.recoveryStore.directory()).entryList(QDir::Files).isEmpty());
}

void RecoveryTest::aCrashIsOfferedAtTheNextStart()
{
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    const QString project = folder.filePath(QStringLiteral("farm.dulo"));
    DULOWorkbook original = makeBusyWorkbook(2, 1);
    const std::string saved = getXMLString(original);
    writeFile(project, saved);

    crash(recovery, project);

    DocumentFixture f(recovery);
    QCOMPARE(f.recoveryCopies().size(), 1);
    const QString leftover = f.recoveryCopies().front();
    f.alerts.answer(0);
    const QList<DULODocument *> recovered = f.controller.offerRecovery();

    QCOMPARE(f.alerts.messages(),
             QStringList{QStringLiteral(
                 "Do you want to recover the unsaved changes to \u201cfarm.dulo\u201d?")});
    QCOMPARE(f.alerts.requests.front().buttons,
             (std::vector<std::string>{"Recover", "Later", "Discard"}));
    QCOMPARE(recovered.size(), 1);
    DULODocument *document = recovered.front();
    QVERIFY(document->isVisible());
    QCOMPARE(document->workbook().projectName, std::string("Edited before the crash"));
    QCOMPARE(document->workbook().worksheets.size(), std::size_t{2});
    QCOMPARE(document->filePath(), project);
    QVERIFY(document->isWindowModified());
    // The file itself was never touched.
    QCOMPARE(fileBytes(project), QByteArray::fromStdString(saved));
    // The window has taken the copy over and written its project in its place.
    QCOMPARE(f.recoveryCopies(), QStringList{leftover});
    QCOMPARE(fileBytes(document->project().recoveryCopyPath()),
             QByteArray::fromStdString(getXMLString(document->workbook())));

    // Saving puts the changes into the project's own file.
    QVERIFY(document->save());
    QVERIFY(f.panels.saveTypes.isEmpty());
    QVERIFY(fileBytes(project).contains("<ProjectName>Edited before the crash</ProjectName>"));
    QVERIFY(f.recoveryCopies().isEmpty());
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void RecoveryTest::anUntitledProjectIsRecoveredUntitled()
{
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    crash(recovery, QString());

    DocumentFixture f(recovery);
    f.alerts.answer(0);
    const QList<DULODocument *> recovered = f.controller.offerRecovery();
    QCOMPARE(f.alerts.messages(),
             QStringList{QStringLiteral(
                 "Do you want to recover the unsaved changes to an untitled project?")});
    QCOMPARE(recovered.size(), 1);
    DULODocument *document = recovered.front();
    QCOMPARE(document->filePath(), QString());
    QCOMPARE(document->workbook().projectName, std::string("Edited before the crash"));
    QVERIFY(document->isWindowModified());
    // Recovered work must not pass for an empty new window, although it has no file either.
    QVERIFY(!document->isUntouched());

    // The path is given without an ending; the document adds .dulo, as the last check shows.
    f.panels.savePaths = {f.path(QStringLiteral("rescued"))};
    QVERIFY(document->save());
    QCOMPARE(document->filePath(), f.path(QStringLiteral("rescued.dulo")));
}

void RecoveryTest::laterAndDiscard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("offeredAgain");
    // With "later" the copy remains and the second start offers it again; with "discard" it is
    // gone and the second start asks nothing.
    QTest::newRow("later") << 1 << true;
    QTest::newRow("discard") << 2 << false;
}

void RecoveryTest::laterAndDiscard()
{
    QFETCH(int, button);
    QFETCH(bool, offeredAgain);

    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    crash(recovery, QString());

    {
        // The inner scope ends the first start before the next begins. Two fixtures alive together
        // would stand for two running copies of the application.
        DocumentFixture f(recovery);
        f.alerts.answer(button);
        QVERIFY(f.controller.offerRecovery().isEmpty());
        QCOMPARE(f.alerts.requests.size(), std::size_t{1});
        QVERIFY(f.controller.documents().isEmpty());
        QCOMPARE(f.recoveryCopies().size(), offeredAgain ? 1 : 0);
    }

    DocumentFixture next(recovery);
    next.alerts.answer(0);
    const QList<DULODocument *> recovered = next.controller.offerRecovery();
    QCOMPARE(recovered.size(), offeredAgain ? 1 : 0);
    // The unsigned literals are needed: the braces refuse an int that is only known at run time.
    QCOMPARE(next.alerts.requests.size(), std::size_t{offeredAgain ? 1u : 0u});
}

void RecoveryTest::aCopyInUseIsNotOffered()
{
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    DocumentFixture running(recovery);
    DULODocument *document = running.controller.newDocument();
    QTest::keyClicks(projectName(document), QStringLiteral("Still open"));
    document->project().writeRecoveryCopy();
    QCOMPARE(running.recoveryCopies().size(), 1);

    // A second copy of the application started meanwhile leaves it alone.
    DocumentFixture second(recovery);
    QVERIFY(second.controller.offerRecovery().isEmpty());
    QVERIFY(second.alerts.requests.empty());
    QCOMPARE(running.recoveryCopies().size(), 1);

    // Files in the folder that are not recovery copies are not offered either.
    writeFile(QDir(recovery).filePath(QStringLiteral("notes.dulo")), "<Workbook/>");
    QVERIFY(second.controller.offerRecovery().isEmpty());
    QVERIFY(second.alerts.requests.empty());
}

void RecoveryTest::aLockLeftByAKilledWindowIsRemovedAtTheNextStart()
{
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    // A window of this program, still open, holds its lock too.
    auto held = dulo::RecoveryStore(recovery).createSlot();
    QVERIFY(held->isLocked());
    runChild({QLatin1String(kHoldLockArgument), recovery});
    // One lock belongs to the slot held here and one to the dead child. Only the child wrote a
    // copy, hence the single .source file.
    QCOMPARE(locks(recovery).size(), 2);
    QCOMPARE(QDir(recovery).entryList({QStringLiteral("*.source")}, QDir::Files).size(), 1);

    DocumentFixture next(recovery);
    // Making the fixture is enough to clear the dead lock, before anything is offered. The lock
    // that is still held must survive the same clearing.
    QCOMPARE(locks(recovery), QStringList{held->id() + QStringLiteral(".lock")});
    // Nothing else of the killed window is left, and nothing is offered.
    QCOMPARE(QDir(recovery).entryList(QDir::Files | QDir::Hidden), locks(recovery));
    QVERIFY(next.controller.offerRecovery().isEmpty());
    QVERIFY(next.alerts.requests.empty());
}

void RecoveryTest::anUnreadableCopyIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the copy is padded to this size; 0: as it is
    // A piece of the explanation that the second alert must contain.
    QTest::addColumn<QString>("why");
    QTest::newRow("cut short by the crash")
        << QByteArray("<Workbook><ProjectName>Barn") << qint64{0} << QStringLiteral("ends");
    QTest::newRow("not a project")
        << QByteArray("<Invoice/>") << qint64{0} << QStringLiteral(".dulo");
    // One byte more than the largest size allowed, so the row tests the limit itself.
    QTest::newRow("too large to open")
        << QByteArray("<Workbook>") << qint64(DULOXMLParser::kMaximumFileSize + 1)
        << QStringLiteral(".dulo");
}

void RecoveryTest::anUnreadableCopyIsKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, why);
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    QString copy;
    {
        // A window that wrote its copy and went away without removing it.
        dulo::RecoveryStore store(recovery);
        auto slot = store.createSlot();
        // The project file need not exist: only its name is used, in the question.
        QVERIFY(slot->write(bytes.toStdString(), QStringLiteral("/jobs/barn.dulo")));
        copy = slot->projectPath();
    }
    if (size > 0) {
        QFile file(copy);
        // Opening for reading and writing keeps the bytes already there; opening only for writing
        // would empty the file before it is resized.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size));
    }
    // Measured after the padding, to show later that the failed attempt did not change the copy.
    const qint64 sizeBefore = QFileInfo(copy).size();

    {
        DocumentFixture f(recovery);
        // Answers are used in the order they are given: the first goes to the offer, the second to
        // the message that reading failed.
        f.alerts.answer(0); // Recover
        f.alerts.answer(0); // OK
        QVERIFY(f.controller.offerRecovery().isEmpty());
        QCOMPARE(f.alerts.messages(),
                 (QStringList{QStringLiteral("Do you want to recover the unsaved changes to "
                                             "\u201cbarn.dulo\u201d?"),
                              QStringLiteral("The recovery copy could not be read; it is kept at "
                                             "%1.")
                                  .arg(QDir::toNativeSeparators(copy))}));
        QVERIFY2(QString::fromStdString(f.alerts.requests.back().informativeText).contains(why),
                 f.alerts.requests.back().informativeText.c_str());
        QVERIFY(f.controller.documents().isEmpty());
        QCOMPARE(QFileInfo(copy).size(), sizeBefore);
    }
    // Still there at the next start, for whoever can salvage it.
    DocumentFixture next(recovery);
    QCOMPARE(next.recoveryCopies(), QStringList{QFileInfo(copy).fileName()});
}

void RecoveryTest::theCopyStaysUntilItsReplacementIsWritten()
{
    QTemporaryDir folder;
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    const QString project = folder.filePath(QStringLiteral("farm.dulo"));
    writeFile(project, getXMLString(makeBusyWorkbook(2, 1)));
    crash(recovery, project);

    DocumentFixture f(recovery);
    const QString leftover = QDir(recovery).filePath(f.recoveryCopies().front());
    const QByteArray kept = fileBytes(leftover);
    QVERIFY(kept.size() > 4096);
    DULODocument *document = nullptr;
    {
        // The disk is full as the recovered window writes its copy.
        const FileSizeLimit full(1024);
        f.alerts.answer(0);
        const QList<DULODocument *> recovered = f.controller.offerRecovery();
        QCOMPARE(recovered.size(), 1);
        document = recovered.front();
        QCOMPARE(document->workbook().projectName, std::string("Edited before the crash"));
        QVERIFY(
            document->statusBar()->currentMessage().contains(QDir::toNativeSeparators(recovery)));
    }
    QCOMPARE(fileBytes(leftover), kept);
    QCOMPARE(f.recoveryCopies(), QStringList{QFileInfo(leftover).fileName()});

    // With room on the disk again the window's copy takes its place.
    QTest::keyClicks(projectName(document), QStringLiteral(" again"));
    document->project().writeRecoveryCopy();
    QCOMPARE(f.recoveryCopies().size(), 1);
    QVERIFY(fileBytes(document->project().recoveryCopyPath())
                .contains("<ProjectName>Edited before the crash again</ProjectName>"));
    QVERIFY(document->statusBar()->currentMessage().isEmpty());
    QVERIFY(f.alerts.unexpected.isEmpty());
}

void RecoveryTest::copiesAreForTheUserAlone()
{
    // As on a new account: not even the folders above the recovery folder are there yet.
    QTemporaryDir home;
    const QString local = home.filePath(QStringLiteral(".local"));
    const QString recovery = local + QStringLiteral("/share/Dulo/Dulo Estimator/recovery");
    const mode_t umask = ::umask(022);
    DocumentFixture f(recovery);
    DULODocument *document = f.controller.newDocument();
    QTest::keyClicks(projectName(document), QStringLiteral("Private bid"));
    document->project().writeRecoveryCopy();
    ::umask(umask);

    const QString copy = document->project().recoveryCopyPath();
    QVERIFY(!copy.isEmpty());
    for (QString made = recovery; made != home.path(); made = QFileInfo(made).path())
        QCOMPARE(QString::number(modeOf(made), 8) + QLatin1Char(' ') + made,
                 QStringLiteral("700 ") + made);
    QCOMPARE(modeOf(copy), 0600u);
    QCOMPARE(modeOf(QDir(recovery).filePath(QFileInfo(copy).completeBaseName() +
                                            QStringLiteral(".source"))),
             0600u);

    // A folder that an earlier version left open to everyone is closed again.
    QVERIFY(::chmod(QFile::encodeName(recovery).constData(), 0755) == 0);
    DULODocument *second = f.controller.newDocument();
    QTest::keyClicks(projectName(second), QStringLiteral("Second bid"));
    second->project().writeRecoveryCopy();
    QCOMPARE(modeOf(recovery), 0700u);
    QCOMPARE(modeOf(second->project().recoveryCopyPath()), 0600u);
}

void RecoveryTest::aFolderThatCannotBeWrittenIsSaidOnceAndTriedAgain()
{
    QTemporaryDir folder;
    // A file where the folder above the recovery folder should be.
    const QString blocker = folder.filePath(QStringLiteral("data"));
    writeFile(blocker, "not a folder");
    const QString recovery = blocker + QStringLiteral("/recovery");
    DocumentFixture f(recovery);
    DULODocument *document = f.controller.newDocument();
    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    document->project().writeRecoveryCopy();
    QVERIFY(document->project().recoveryCopyPath().isEmpty());
    const QString said = document->statusBar()->currentMessage();
    QVERIFY2(said.contains(QDir::toNativeSeparators(recovery)) &&
                 said.contains(QStringLiteral("is a file, not a folder")),
             qPrintable(said));

    // Said once: the next ticks try again without saying it again.
    document->statusBar()->clearMessage();
    document->project().writeRecoveryCopy();
    QVERIFY(document->statusBar()->currentMessage().isEmpty());

    QVERIFY(QFile::remove(blocker));
    document->project().writeRecoveryCopy();
    QVERIFY(!document->project().recoveryCopyPath().isEmpty());
    QVERIFY(fileBytes(document->project().recoveryCopyPath()).contains("<ProjectName>Silo</ProjectName>"));
}

// A copy larger than the readers open could never be recovered: it is not written (nor is its
// text made whole), the earlier copy stays, and the user is told once, as for a full disk.
void RecoveryTest::aProjectTooLargeToOpenAgainIsNeitherCopiedNorSaved()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    QTest::keyClicks(projectName(document), QStringLiteral("Silo"));
    document->project().writeRecoveryCopy();
    const QString copy = document->project().recoveryCopyPath();
    QVERIFY(!copy.isEmpty());
    const QByteArray before = fileBytes(copy);

    document->project().setWorkbookValue(document->project().workbookHandle()->notes,
                                         std::string(70'000'000, 'n'), QStringLiteral("Notes"));
    document->project().writeRecoveryCopy();
    QCOMPARE(fileBytes(copy), before);
    const QString said = document->statusBar()->currentMessage();
    QVERIFY2(said.contains(QStringLiteral("The project is too large to keep; the largest file "
                                          "Dulo Estimator opens is 64 MiB.")),
             qPrintable(said));

    const QString path = f.path(QStringLiteral("silo.dulo"));
    QVERIFY(!document->saveToFile(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("The file could not be saved.")});
    QCOMPARE(f.alerts.requests.back().informativeText,
             std::string("The project is too large to save (70 MB); the largest file Dulo "
                         "Estimator opens is 64 MiB."));
}

int main(int argc, char *argv[])
{
    // The child's arguments are looked at before Qt Test sees them, as it would not know them.
    // Three means the program, the word and the recovery folder.
    if (argc == 3 && std::strcmp(argv[1], kHoldLockArgument) == 0) {
        // This child opens no window, so the core application is enough.
        QCoreApplication application(argc, argv);
        return crashHoldingLock(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && std::strcmp(argv[1], kCrashArgument) == 0) {
        QApplication application(argc, argv);
        return crashAfterChanges(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication application(argc, argv);
    RecoveryTest test;
    // Other arguments go to Qt Test, which can pick single tests by name.
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
