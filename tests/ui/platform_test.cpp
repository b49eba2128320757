// The Qt side of the platform layer: message boxes with their text accessories, recent files,
// preferences, atomic files, the recovery folder and the project file type.

#include "platform/FileStorage.h"
#include "platform/Preferences.h"
#include "platform/QtAlerts.h"
#include "platform/RecentFiles.h"
#include "platform/RecoveryStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace {

// Acts on the message box once it is up, the way a user would.
void whenAlertIsUp(const std::function<void(QMessageBox *)> &act)
{
    // The timer only queues the action, so this must be called before runAlert, which does not
    // return until the box is closed. The zero delay fires once the box's own event loop is
    // turning. The lambda copies act because the std::function made from the caller's lambda is
    // gone by then.
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The active modal widget may be unset or of another kind, for instance when the window
        // system has not activated the box yet. The visible top-level message box is taken
        // instead; if there were several, the last one listed would win.
        if (!box) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *candidate = qobject_cast<QMessageBox *>(window);
                    candidate && candidate->isVisible())
                    box = candidate;
            }
        }
        // qFatal ends the whole run, so act never receives a null box.
        if (!box)
            qFatal("no alert came up");
        act(box);
    });
}

// The match is on the exact text, so a title carrying a shortcut ampersand, such as "&Save", would
// not be found as "Save". There is no return after qFatal because it does not come back.
QPushButton *buttonTitled(QMessageBox *box, const QString &title)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == title)
            return qobject_cast<QPushButton *>(button);
    }
    qFatal("no button %s", qPrintable(title));
}

// Builds a request for tests that look at the answer or the accessory and not at the message,
// which is the same each time. The informative text keeps its default.
dulo::AlertRequest request(std::vector<std::string> buttons)
{
    dulo::AlertRequest r;
    r.message = "Enter a name for the new worksheet";
    r.buttons = std::move(buttons);
    return r;
}

// A file that cannot be opened and an empty file both give an empty array. A comparison with
// QByteArray() therefore needs another check that the file is there, as the folder listing at the
// end of atomicWrite gives.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without the ending. Tests that write files make their own
// temporary folder; what they share is m_desktopData and the environment set from it.
class PlatformTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by name before the first test, and a failure in it keeps the tests from
    // running.
    void initTestCase();
    void alertAnswersInTheOrderOfTheRequest_data();
    void alertAnswersInTheOrderOfTheRequest();
    void alertShowsItsTexts();
    void alertTextsAreNotMarkup();
    void textFieldAlert();
    void notesEditorAlert();
    void recentFiles();
    void recentFilesKeepTen();
    void preferences();
    void atomicWrite();
    void atomicWriteKeepsPermissionsAndLinks();
    void projectTooLargeToOpenAgainIsNotSaved();
    void readStopsPastTheLimit();
    void recoverySlotKeepsItsSource();
    void projectFilesAreKnownByTheirRoot_data();
    void projectFilesAreKnownByTheirRoot();

private:
    // The desktop's data folders, holding the project file type as it is installed.
    QTemporaryDir m_desktopData;
};

void PlatformTest::initTestCase()
{
    // Compiled by update-mime-database, as the desktop has it, where that is installed; Qt
    // reads the bare package file otherwise.
    const QString mime = m_desktopData.filePath(QStringLiteral("mime"));
    // The packages folder below mime is where both update-mime-database and Qt look for type
    // definitions in XML.
    QVERIFY(QDir().mkpath(mime + QStringLiteral("/packages")));
    // QFINDTESTDATA gives an empty string when the definition cannot be found, and the copy then
    // fails here rather than later as an unknown type.
    QVERIFY(QFile::copy(QFINDTESTDATA("../../resources/dulo-estimator-mime.xml"),
                        mime + QStringLiteral("/packages/dulo-estimator.xml")));
    // Both variables point into the temporary folder, so types installed on the machine or in the
    // user's home do not decide the result. They have to be set before
    // projectFilesAreKnownByTheirRoot first asks for a type, and they stay set for the rest of the
    // process.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_desktopData.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_desktopData.filePath(QStringLiteral("home"))));
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!update.isEmpty()) {
        QProcess compile;
        // Merging the channels puts what the tool writes to standard error into the failure
        // message below.
        compile.setProcessChannelMode(QProcess::MergedChannels);
        compile.start(update, {mime});
        // False both when the tool could not start and when it takes longer than a minute.
        QVERIFY(compile.waitForFinished(60000));
        QVERIFY2(compile.exitCode() == 0, compile.readAll().constData());
        // Without the cache Qt would read the XML package, and the compiled form would go untested
        // without any sign of it.
        QVERIFY(QFileInfo::exists(mime + QStringLiteral("/mime.cache")));
    }
}

void PlatformTest::alertAnswersInTheOrderOfTheRequest_data()
{
    // The column names and types must match the QFETCH lines of the test. The answer is the index
    // of the pressed button in the request, wherever the platform's layout places that button.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press"); // a button title, or "Return" / "Escape"
    QTest::addColumn<int>("answer");

    const QStringList save = {QStringLiteral("Save"), QStringLiteral("Don't Save"),
                              QStringLiteral("Cancel")};
    QTest::newRow("save") << save << QStringLiteral("Save") << 0;
    QTest::newRow("don't save") << save << QStringLiteral("Don't Save") << 1;
    QTest::newRow("cancel") << save << QStringLiteral("Cancel") << 2;
    QTest::newRow("return: the first") << save << QStringLiteral("Return") << 0;
    QTest::newRow("escape: cancel") << save << QStringLiteral("Escape") << 2;
    QTest::newRow("one button, escape")
        << QStringList{QStringLiteral("OK")} << QStringLiteral("Escape") << 0;
    // In the rows above Cancel is also the last button, so they cannot tell its title from its
    // position. Here no button is called Cancel and Escape still gives index 2.
    QTest::newRow("recover, later, discard: escape is the last")
        << QStringList{QStringLiteral("Recover"), QStringLiteral("Later"),
                       QStringLiteral("Discard")}
        << QStringLiteral("Escape") << 2;
}

void PlatformTest::alertAnswersInTheOrderOfTheRequest()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(int, answer);

    // A request holds its titles as std::string; toStdString encodes them in UTF-8.
    std::vector<std::string> titles;
    for (const QString &title : buttons)
        titles.push_back(title.toStdString());
    dulo::QtAlerts alerts;
    // The keys go to the box and not to a button, so what is tested is the box's own default
    // button and escape button.
    whenAlertIsUp([press](QMessageBox *box) {
        if (press == QStringLiteral("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == QStringLiteral("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            buttonTitled(box, press)->click();
    });
    QCOMPARE(alerts.runAlert(request(titles)), answer);
}

void PlatformTest::alertShowsItsTexts()
{
    dulo::QtAlerts alerts;
    dulo::AlertRequest r;
    r.message = "A worksheet with that name already exists.";
    r.buttons = {"OK"};
    QString text;
    // Starts with a value the box would not give, so the empty string expected below proves that
    // the lambda ran and read the box.
    QString informative = QStringLiteral("unset");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Capturing by reference is sound because the lambda runs inside runAlert, while these locals
    // are alive. The values are read before the click, which closes the box.
    whenAlertIsUp([&](QMessageBox *box) {
        text = box->text();
        informative = box->informativeText();
        icon = box->icon();
        box->buttons().front()->click();
    });
    alerts.runAlert(r);
    QCOMPARE(text, QStringLiteral("A worksheet with that name already exists."));
    QCOMPARE(informative, QString());
    QCOMPARE(icon, QMessageBox::Warning);
}

void PlatformTest::alertTextsAreNotMarkup()
{
    // A file may be named anything; its name is shown as typed, never underlined or bold.
    dulo::QtAlerts alerts;
    dulo::AlertRequest r;
    // Text with tags like these would be taken for rich text by a label left at Qt::AutoText.
    r.message = "The file \u201c<u>plan.dulo\u201d could not be opened.";
    r.informativeText = "<b>Permission</b> denied &amp; more";
    r.buttons = {"OK"};
    QList<QPair<QString, Qt::TextFormat>> labels;
    whenAlertIsUp([&](QMessageBox *box) {
        // Labels without text, such as the one that shows the icon, are passed over. The others
        // must be the message followed by the informative text.
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                labels.append({label->text(), label->textFormat()});
        }
        box->buttons().front()->click();
    });
    alerts.runAlert(r);
    // The strings are compared untouched: "&amp;" must still be five characters and not a single
    // ampersand.
    const QList<QPair<QString, Qt::TextFormat>> expected = {
        {QString::fromStdString(r.message), Qt::PlainText},
        {QString::fromStdString(r.informativeText), Qt::PlainText}};
    QCOMPARE(labels, expected);
}

void PlatformTest::textFieldAlert()
{
    dulo::QtAlerts alerts;
    QSize size;
    QString shown;
    whenAlertIsUp([&](QMessageBox *box) {
        auto *field = box->findChild<QLineEdit *>(QStringLiteral("alertTextField"));
        QVERIFY(field);
        // Size and text are copied out while the box is up, for comparison after runTextAlert has
        // returned.
        size = field->size();
        shown = field->text();
        // The current name is selected, so typing replaces it.
        QTest::keyClicks(field, QStringLiteral("Basement"));
        // Return in a single-line field reaches the default button, the first one, so the alert
        // answers 0.
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The string goes both ways: its value fills the field, and after OK it holds what was typed.
    std::string text = "Worksheet 1";
    QCOMPARE(alerts.runTextAlert(request({"OK", "Cancel"}), dulo::TextAccessory::Field, text), 0);
    QCOMPARE(shown, QStringLiteral("Worksheet 1"));
    QCOMPARE(text, std::string("Basement"));
    QCOMPARE(size.width(), 200);
    QCOMPARE(size.height(), 24);

    // Cancel answers 1, its place in the request, even though something was typed. The field
    // starts from "Basement", left in text by the first alert.
    whenAlertIsUp([](QMessageBox *box) {
        QTest::keyClicks(box->findChild<QLineEdit *>(QStringLiteral("alertTextField")),
                         QStringLiteral("x"));
        buttonTitled(box, QStringLiteral("Cancel"))->click();
    });
    QCOMPARE(alerts.runTextAlert(request({"OK", "Cancel"}), dulo::TextAccessory::Field, text), 1);
}

void PlatformTest::notesEditorAlert()
{
    dulo::QtAlerts alerts;
    QSize size;
    whenAlertIsUp([&](QMessageBox *box) {
        auto *editor = box->findChild<QPlainTextEdit *>(QStringLiteral("alertTextEditor"));
        QVERIFY(editor);
        size = editor->size();
        // Typing has to follow the existing note; from the start of the text the result would be a
        // new line and "Second line" ahead of "First line".
        editor->moveCursor(QTextCursor::End);
        // Return in the notes is a new line, not Done.
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("Second line"));
        // Still visible means that Return did not reach the default button and close the box.
        QVERIFY(box->isVisible());
        buttonTitled(box, QStringLiteral("Done"))->click();
    });
    dulo::AlertRequest r;
    r.message = "Project Notes";
    r.buttons = {"Done", "Cancel"};
    std::string notes = "First line";
    QCOMPARE(alerts.runTextAlert(r, dulo::TextAccessory::Editor, notes), 0);
    QCOMPARE(notes, std::string("First line\nSecond line"));
    QCOMPARE(size, QSize(400, 400));
}

void PlatformTest::recentFiles()
{
    QTemporaryDir folder;
    // An INI file in the temporary folder keeps the test away from the user's own settings.
    const QString settingsPath = folder.filePath(QStringLiteral("settings.ini"));
    const QString a = folder.filePath(QStringLiteral("a.dulo"));
    const QString b = folder.filePath(QStringLiteral("b.dulo"));
    {
        // The scope ends the first run: destroying the QSettings writes pending changes to the
        // file. It is declared before the list that uses it, so it is destroyed after it.
        QSettings settings(settingsPath, QSettings::IniFormat);
        dulo::RecentFiles recent(settings);
        QVERIFY(recent.files().isEmpty());
        recent.add(a);
        recent.add(b);
        // The newest comes first: a was added before b.
        QCOMPARE(recent.files(), QStringList({b, a}));
        // Another spelling of a moves it to the front rather than listing it twice.
        recent.add(folder.filePath(QStringLiteral("x/../a.dulo")));
        QCOMPARE(recent.files(), QStringList({a, b}));
        // An empty path is ignored and leaves the order alone.
        recent.add(QString());
        QCOMPARE(recent.files(), QStringList({a, b}));
    }
    {
        // The next run reads the same list.
        QSettings settings(settingsPath, QSettings::IniFormat);
        dulo::RecentFiles recent(settings);
        QCOMPARE(recent.files(), QStringList({a, b}));
        recent.remove(a);
        QCOMPARE(recent.files(), QStringList{b});
        recent.clear();
        QVERIFY(recent.files().isEmpty());
    }
}

void PlatformTest::recentFilesKeepTen()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    dulo::RecentFiles recent(settings);
    // Twelve files, 0 to 11, go in and ten stay: 11 is at the front, 0 and 1 have dropped off, and
    // 2 is the oldest left.
    for (int i = 0; i < 12; ++i)
        recent.add(folder.filePath(QStringLiteral("%1.dulo").arg(i)));
    const QStringList files = recent.files();
    QCOMPARE(files.size(), 10);
    QCOMPARE(files.front(), folder.filePath(QStringLiteral("11.dulo")));
    QCOMPARE(files.back(), folder.filePath(QStringLiteral("2.dulo")));

    // A list written by hand with duplicates and too many entries reads cleanly.
    QStringList messy;
    // Gives 30 entries, same, 0, same, 1 and so on, with 16 different paths among them. Cutting to
    // ten before removing duplicates would leave too few.
    for (int i = 0; i < 15; ++i)
        messy << folder.filePath(QStringLiteral("same.dulo"))
              << folder.filePath(QStringLiteral("%1.dulo").arg(i));
    // Set behind the back of recent, which already exists: files() has to read the settings when
    // it is called and clean the list then, not just when a file is added.
    settings.setValue(QLatin1String(dulo::RecentFiles::kKey), messy);
    QCOMPARE(recent.files().size(), 10);
    QCOMPARE(recent.files().count(folder.filePath(QStringLiteral("same.dulo"))), 1);
}

void PlatformTest::preferences()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    dulo::Preferences preferences(settings);
    // A key that was never stored reads as false.
    QVERIFY(!preferences.boolValue(QStringLiteral("PrintWall")));
    preferences.setBoolValue(QStringLiteral("PrintWall"), true);
    QVERIFY(preferences.boolValue(QStringLiteral("PrintWall")));

    // Read while nothing is stored, so this is the built-in address, kept for the last comparison.
    const QUrl standard = preferences.bulletinsAddress();
    QCOMPARE(standard.scheme(), QStringLiteral("https"));
    QCOMPARE(standard.path(), QStringLiteral("/resource-center/technical-bulletins/"));
    preferences.setBulletinsAddress(
        QUrl(QStringLiteral("http://example.org/resource-center/technical-bulletins/")));
    QCOMPARE(preferences.bulletinsAddress().host(), QStringLiteral("example.org"));
    // An address of nothing but spaces counts as not set and gives the built-in one again.
    settings.setValue(QLatin1String(dulo::Preferences::kBulletinsAddressKey), QStringLiteral("  "));
    QCOMPARE(preferences.bulletinsAddress(), standard);
}

void PlatformTest::atomicWrite()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("house.dulo"));
    QVERIFY(dulo::writeFileAtomically(path, "first"));
    QCOMPARE(fileBytes(path), QByteArray("first"));
    QVERIFY(dulo::writeFileAtomically(path, "second, longer"));
    QCOMPARE(fileBytes(path), QByteArray("second, longer"));
    // Writing nothing is a valid save that leaves an empty file, not an error.
    QVERIFY(dulo::writeFileAtomically(path, ""));
    QCOMPARE(fileBytes(path), QByteArray());

    QString error;
    // The writer does not create a missing parent folder; it fails and fills in the reason.
    QVERIFY(!dulo::writeFileAtomically(folder.filePath(QStringLiteral("missing/house.dulo")), "x",
                                       &error));
    QVERIFY(!error.isEmpty());
    // A folder where the file should be is not replaced.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.dulo")));
    // The error argument may be left out, on failure too.
    QVERIFY(!dulo::writeFileAtomically(folder.filePath(QStringLiteral("taken.dulo")), "x"));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.dulo"))).isDir());
    // Shows that the empty file exists and that the failed writes left no visible file behind.
    // Hidden files are not listed here; the next test looks for those.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("house.dulo")});
}

// The app saves with the command line's writer: a shared project keeps the permissions its owner
// gave it, and a link to it stays a link, whatever letters the folder's name has.
void PlatformTest::atomicWriteKeepsPermissionsAndLinks()
{
    QTemporaryDir root;
    // The first accent is a separate combining character and the later ones are composed letters.
    // The name must be used exactly as given, since normalising it either way would name a
    // different folder on a file system that compares bytes.
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Proje\u0300ts d'\u00e9t\u00e9")));
    const QDir folder(root.filePath(QStringLiteral("Proje\u0300ts d'\u00e9t\u00e9")));
    const QString path = folder.filePath(QStringLiteral("\u00e9cole \u2014 sous-sol.dulo"));
    QVERIFY(dulo::writeFileAtomically(path, "first"));
    // This is mode 0640, which differs from the 0644 a new file gets under the common umask of 022
    // and from a private 0600, so a replaced file that lost its permissions would show. The User
    // flags repeat the owner's because Qt reports the current user's access as well.
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser |
                                            QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, shared));

    QString error;
    QVERIFY2(dulo::writeFileAtomically(path, "second", &error), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("second"));
    QCOMPARE(QFile::permissions(path), shared);

    const QString link = folder.filePath(QStringLiteral("lien.dulo"));
    QVERIFY(QFile::link(path, link));
    // The new bytes must land in the target. Replacing the path as it was given would turn the
    // link into a plain file and leave the project with its old contents.
    QVERIFY(dulo::writeFileAtomically(link, "through the link"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), path);
    QCOMPARE(fileBytes(path), QByteArray("through the link"));
    QCOMPARE(QFile::permissions(path), shared);

    // No hidden temporary file is left beside them.
    QCOMPARE(
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("lien.dulo"),
                     QStringLiteral("\u00e9cole \u2014 sous-sol.dulo")}));
}

// The document shows what the save returns: nothing when saved, the save error with the reason
// below it: the size when the project would be too large to open again, what the system said
// when it could not be written.
void PlatformTest::projectTooLargeToOpenAgainIsNotSaved()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("house.dulo"));
    QVERIFY(!dulo::saveProjectFile(path, "<Workbook/>"));
    QCOMPARE(fileBytes(path), QByteArray("<Workbook/>"));

    const std::optional<dulo::AlertRequest> alert =
        dulo::saveProjectFile(path, std::string(80'000'000, ' '));
    QVERIFY(alert);
    QCOMPARE(alert->message, std::string("The file could not be saved."));
    QCOMPARE(alert->informativeText, std::string("The project is too large to save (80 MB); the "
                                                 "largest file Dulo Estimator opens is 64 MiB."));
    QCOMPARE(alert->buttons, std::vector<std::string>{"OK"});
    QCOMPARE(fileBytes(path), QByteArray("<Workbook/>"));

    const std::optional<dulo::AlertRequest> missing =
        dulo::saveProjectFile(folder.filePath(QStringLiteral("missing/house.dulo")), "x");
    QVERIFY(missing);
    QCOMPARE(missing->message, std::string("The file could not be saved."));
    QCOMPARE(QString::fromStdString(missing->informativeText),
             QStringLiteral("house.dulo: cannot create a temporary file in %1: No such file or "
                            "directory.")
                 .arg(folder.filePath(QStringLiteral("missing"))));
}

void PlatformTest::readStopsPastTheLimit()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.dulo"));
    QVERIFY(dulo::writeFileAtomically(path, std::string(200 * 1024, 'x')));
    // One byte more than the limit comes back, so a caller can tell a file that is too large from
    // one of exactly 1000 bytes, without reading all 204,800.
    QCOMPARE(dulo::readFileBytes(path, 1000)->size(), std::size_t{1001});
    // With a limit above the file's size the whole file is returned.
    QCOMPARE(dulo::readFileBytes(path, 300 * 1024)->size(), std::size_t{200 * 1024});
    QString error;
    QVERIFY(!dulo::readFileBytes(folder.filePath(QStringLiteral("none.dulo")), 10, &error));
    QVERIFY(!error.isEmpty());

    // What is not a file is refused at once: a pipe would be waited on for ever.
    QVERIFY(!dulo::readFileBytes(folder.path(), 10, &error));
    QCOMPARE(error, QStringLiteral("It is a folder."));
    const QString pipe = folder.filePath(QStringLiteral("pipe.dulo"));
    // mkfifo is a C call, so the path is first encoded the way Qt encodes file names. It returns 0
    // on success.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!dulo::readFileBytes(pipe, 10, &error));
    QCOMPARE(error, QStringLiteral("It is not a file but a pipe or a device."));
}

void PlatformTest::recoverySlotKeepsItsSource()
{
    QTemporaryDir folder;
    const QString directory = folder.filePath(QStringLiteral("recovery"));
    dulo::RecoveryStore store(directory);
    // The path is only recorded beside the copy and need not exist; its accent checks that it is
    // read back unchanged.
    const QString source = QStringLiteral("/home/sam/Projets/\u00e9cole.dulo");
    {
        // The slot holds its lock until the end of this scope. Its destruction frees the lock but
        // leaves the copy on disk, which is what makes it a leftover.
        auto slot = store.createSlot();
        QVERIFY(slot->isLocked());
        QVERIFY(slot->write("<Workbook/>", source));
        QVERIFY(slot->exists());
        // Still held: not a leftover.
        QVERIFY(store.claimLeftovers().empty());
    }
    // The slot let go without removing its copy, as a window deleted without closing does.
    auto leftovers = store.claimLeftovers();
    // Each leftover is a pair: first tells where the copy is and which project it came from,
    // second is the slot, now locked by this claim.
    QCOMPARE(leftovers.size(), std::size_t{1});
    QCOMPARE(leftovers.front().first.sourcePath, source);
    QCOMPARE(fileBytes(leftovers.front().first.projectPath), QByteArray("<Workbook/>"));
    // Claimed: a second look (another copy of the application) does not see it.
    QVERIFY(store.claimLeftovers().empty());
    // The copy is removed while the claim is still held. Clearing the list first would just free
    // the lock, and the next claimLeftovers would find the same copy again.
    leftovers.front().second->remove();
    leftovers.clear();
    QVERIFY(store.claimLeftovers().empty());
    // Neither the copy nor any visible file kept beside it, such as a lock, may remain.
    QVERIFY(QDir(directory).entryList(QDir::Files).isEmpty());
}

void PlatformTest::projectFilesAreKnownByTheirRoot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("project");

    const QByteArray written = "<?xml version=\"1.0\"?>\n<Workbook xmlns:xsi=\"http://www.w3.org/"
                               "2001/XMLSchema-instance\">\n\t<Worksheets/>\n</Workbook>\n";
    QTest::newRow("named .dulo") << QStringLiteral("plan.dulo") << written << true;
    // With no extension to go by, the type has to come from the contents.
    QTest::newRow("without its extension") << QStringLiteral("plan") << written << true;
    // Neither the XML declaration nor the namespace attribute is needed for a match.
    QTest::newRow("a bare root") << QStringLiteral("bare") << QByteArray("<Workbook>\n</Workbook>")
                                 << true;
    QTest::newRow("other XML") << QStringLiteral("notes")
                               << QByteArray("<?xml version=\"1.0\"?>\n<Notes/>\n") << false;
    // "<Workbooks" begins with "<Workbook", so a rule that compared just those characters would
    // accept it; the end of the name counts too.
    QTest::newRow("a longer root name")
        << QStringLiteral("books") << QByteArray("<?xml version=\"1.0\"?>\n<Workbooks/>\n")
        << false;
}

void PlatformTest::projectFilesAreKnownByTheirRoot()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, project);

    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk, where the lookup below reads them.
    file.close();

    // The default mode weighs both the file's name and its contents.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == QStringLiteral("application/x-dulo-project"), project);
    if (project) {
        QCOMPARE(type.iconName(), QStringLiteral("application-x-dulo-project"));
        QCOMPARE(type.genericIconName(), QStringLiteral("x-office-document"));
        // Programs that open XML in general can therefore still be offered for a project.
        QVERIFY(type.inherits(QStringLiteral("application/xml")));
    }
}

// Creates the QApplication that the message boxes need, then runs the slots. The moc include after
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
