// The document window's flows: new projects, worksheets, project fields, opening, saving and
// closing, driven through the window's own controls with scripted answers to its alerts.

#include "DocumentFixture.h"

#include "../support/BusyWorkbook.h"

#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"
#include "platform/FileStorage.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/WorksheetPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

namespace {

// The tests compare alert texts word for word, so a change of wording in the application has to be
// made here too.
const QString kOpenError = QStringLiteral("There was an error opening the file.");
const QString kNameTaken = QStringLiteral(
    "A worksheet with that name already exists. Please try again with a different worksheet name.");
// The close question names the window's document.
QString saveQuestion(const QString &name)
{
    return QStringLiteral("Do you want to save the changes made to the document \u201c%1\u201d?")
        .arg(name);
}
const QString kSaveError = QStringLiteral("The file could not be saved.");

// Finds a control by type and object name anywhere below the window. A missing one ends the whole
// run through qFatal, since QVERIFY cannot be used in a function that returns a value; callers may
// therefore use the pointer unchecked.
template <typename T> T *control(DULODocument *document, const char *name)
{
    T *widget = document->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Sends a real mouse click instead of calling the slot, so a disabled button would do nothing and
// the test would notice.
void click(DULODocument *document, const char *button)
{
    QTest::mouseClick(control<QPushButton>(document, button), Qt::LeftButton);
}

QStringList worksheetNames(const DULOWorkbook &workbook)
{
    QStringList names;
    for (const auto &worksheet : workbook.worksheets)
        names.append(QString::fromStdString(worksheet->name));
    return names;
}

QStringList comboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Every page shows the records of the worksheet at `index`.
bool pagesShow(DULODocument *document, int index)
{
    const DULOWorksheet *worksheet =
        document->workbook().worksheets[static_cast<std::size_t>(index)].get();
    for (int page = 0; page < DULODocument::PageCount; ++page) {
        const WorksheetPage *shown = document->page(static_cast<DULODocument::Page>(page));
        if (&shown->worksheet() != worksheet || &shown->workbook() != &document->workbook())
            return false;
    }
    return true;
}

// Has to return void, because QVERIFY leaves the function with a bare return. A failure is
// recorded, but it ends only this helper and not the calling test.
void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// An unreadable or missing file gives the same empty result as an empty one, so comparisons with
// expected contents fail instead of crashing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The keys that Alt takes to reach controls or menu entries, with what each reaches.
using Mnemonics = QList<std::pair<QChar, QString>>;

// The letter after a lone "&" of the text, in lower case; none without one.
QChar mnemonicKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

Mnemonics menuMnemonics(const QList<QAction *> &actions)
{
    Mnemonics keys;
    for (const QAction *action : actions) {
        const QChar key = mnemonicKey(action->text());
        if (!key.isNull())
            keys.append({key, action->text()});
    }
    return keys;
}

// The controls under `root` that Alt reaches (labels of fields, buttons, group boxes), but for
// those under `leaveOut`.
Mnemonics controlMnemonics(QWidget *root, QWidget *leaveOut = nullptr)
{
    Mnemonics keys;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (leaveOut && (widget == leaveOut || leaveOut->isAncestorOf(widget)))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        const QChar key = mnemonicKey(text);
        if (!key.isNull())
            keys.append({key, widget->objectName() + u' ' + text});
    }
    return keys;
}

void expectNoSharedKeys(const Mnemonics &keys, const QString &where)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        for (qsizetype j = i + 1; j < keys.size(); ++j) {
            QVERIFY2(keys[i].first != keys[j].first,
                     qPrintable(QStringLiteral("%1: Alt+%2 is \u201c%3\u201d and \u201c%4\u201d")
                                    .arg(where, keys[i].first, keys[i].second, keys[j].second)));
        }
    }
}

// A project of three worksheets with a figure in every record.
std::string busyProjectText()
{
    // The client name is set so that a test can tell this project from a new one, whose client
    // name is empty.
    DULOWorkbook workbook = makeBusyWorkbook(3, 2);
    workbook.clientName = "Harbour Homes";
    return getXMLString(workbook);
}

} // namespace

class DocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentShowsOneDefaultWorksheet();
    void typingProjectFieldsStoresEveryKeystroke();
    void editMenuPasteCountsAsTyping();
    void editingTheDateKeepsTheTimeOfDay();
    void addWorksheet_data();
    void addWorksheet();
    void renameWorksheet_data();
    void renameWorksheet();
    void deleteWorksheet_data();
    void deleteWorksheet();
    void deleteQuestionNamesTheWorksheet();
    void eachTabHostsItsOwnPage();
    void everyLabelledFieldHasAMnemonic();
    void choosingAWorksheetLoadsItIntoEveryPage();
    void aPageShownLateShowsTheCurrentWorksheet();
    void notesEditor_data();
    void notesEditor();
    void openBadFile_data();
    void openBadFile();
    void openBadFileSaysWhichFileAndWhy_data();
    void openBadFileSaysWhichFileAndWhy();
    void openReusesAnUntouchedWindowOnly();
    void openingAnOpenFileRaisesItsWindow();
    void saveAndReopenGivesEveryFieldBack();
    void saveAsAlwaysEndsInTheProjectExtension();
    void failedSaveKeepsTheChanges();
    void fullDiskLeavesTheSavedFileAlone();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void quitStopsAtTheFirstCancel();
    void recentFilesFollowOpenAndSave();
    void openRecentTellsFilesOfOneNameApart();
    void bulletinsOpenOnlyWebAddresses_data();
    void bulletinsOpenOnlyWebAddresses();

    void cleanup();
};

// Runs after each test and each data row, even when a check failed halfway. Deleting the window
// directly goes around close(), so a document with changes does not raise a save question that
// nobody has scripted an answer for.
void DocumentTest::cleanup()
{
    // No window outlives its test's fixture.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DULODocument *>(window))
            delete window;
    }
}

void DocumentTest::newDocumentShowsOneDefaultWorksheet()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    QVERIFY(document->isVisible());
    QCOMPARE(worksheetNames(document->workbook()), QStringList{QStringLiteral("Worksheet 1")});
    QCOMPARE(comboItems(control<QComboBox>(document, "worksheetSelection")),
             QStringList{QStringLiteral("Worksheet 1")});
    for (const char *field : {"projectName", "clientName", "projectVersion", "distributorName"})
        QCOMPARE(control<QLineEdit>(document, field)->text(), QString());
    QCOMPARE(control<QDateEdit>(document, "projectDate")->date(), QDate::currentDate());
    QVERIFY(pagesShow(document, 0));

    // The eleven pages, in the order of the tabs, each in the scroll view of its tab.
    auto *tabs = control<QTabWidget>(document, "tabView");
    QCOMPARE(tabs->count(), 11);
    const char *pages[] = {"wallEntry",       "openingsEntry", "blockInfo",  "wallInfo",
                           "workbookSummary", "concreteEntry", "rebarEntry", "tiltEntry",
                           "manHoursEntry",   "jobSummary",    "footprint"};
    for (int i = 0; i < 11; ++i) {
        QWidget *page = document->page(static_cast<DULODocument::Page>(i));
        QCOMPARE(page->objectName(), QLatin1String(pages[i]));
        QVERIFY(tabs->widget(i)->isAncestorOf(page));
    }

    QVERIFY(!document->isModified());
    QVERIFY(document->isUntouched());
    QVERIFY(document->windowTitle().startsWith(QStringLiteral("Untitled")));
    QVERIFY(f.alerts.requests.empty());

    // A second new project gets a title of its own.
    DULODocument *second = f.controller.newDocument(document);
    QCOMPARE(second->windowTitle(), QStringLiteral("Untitled 2[*]"));
}

void DocumentTest::typingProjectFieldsStoresEveryKeystroke()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    auto *name = control<QLineEdit>(document, "projectName");

    QTest::keyClicks(name, QStringLiteral("M"));
    QCOMPARE(document->workbook().projectName, std::string("M"));
    QVERIFY(document->isWindowModified());
    QTest::keyClicks(name, QStringLiteral("aple & <Co>"));
    QCOMPARE(document->workbook().projectName, std::string("Maple & <Co>"));

    QTest::keyClicks(control<QLineEdit>(document, "clientName"), QStringLiteral("Ortiz"));
    QTest::keyClicks(control<QLineEdit>(document, "projectVersion"), QStringLiteral("B"));
    QTest::keyClicks(control<QLineEdit>(document, "distributorName"), QStringLiteral("Northern"));
    QCOMPARE(document->workbook().clientName, std::string("Ortiz"));
    QCOMPARE(document->workbook().projectVersion, std::string("B"));
    QCOMPARE(document->workbook().distributorName, std::string("Northern"));

    // Typing a field's text away again in the same visit leaves nothing to save.
    QLineEdit *distributor = control<QLineEdit>(document, "distributorName");
    distributor->selectAll();
    QTest::keyClick(distributor, Qt::Key_Backspace);
    QCOMPARE(document->workbook().distributorName, std::string());
    QCOMPARE(document->project().undoStack()->count(), 3);
    QVERIFY(document->isWindowModified());
}

// Pasting from the menu goes to the field that has the focus. The window therefore has to be
// active and the client field focused before the action is triggered, and both can take a moment,
// hence the waits.
void DocumentTest::editMenuPasteCountsAsTyping()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    document->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(document));
    auto *client = control<QLineEdit>(document, "clientName");
    client->setFocus();
    QTRY_VERIFY(client->hasFocus());
    QApplication::clipboard()->setText(QStringLiteral("Lakeside Builders"));

    QAction *paste = nullptr;
    // The menu is searched by its visible text, mnemonic included. Only the matching entry's
    // submenu is entered, so top-level actions without a submenu do no harm.
    for (QAction *menu : document->menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Edit")) {
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == QStringLiteral("&Paste"))
                    paste = action;
            }
        }
    }
    QVERIFY(paste);
    QCOMPARE(paste->shortcut(), QKeySequence(QKeySequence::Paste));
    paste->trigger();
    // The pasted text must take the same path as typed keys: into the workbook at once, and
    // marking the window as modified.
    QCOMPARE(document->workbook().clientName, std::string("Lakeside Builders"));
    QVERIFY(document->isWindowModified());
}

// The workbook stores a point in time but the control shows only a date. Changing the date must
// carry the old time along instead of setting midnight.
void DocumentTest::editingTheDateKeepsTheTimeOfDay()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    // Both readings are cut to milliseconds and expressed in local time, so they compare exactly.
    // A project begun at 10:15 in winter must still say 10:15 on 30 April, even where the clocks
    // have changed in between.
    const QDateTime before =
        QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           document->workbook().projectDate.time_since_epoch())
                                           .count());
    auto *date = control<QDateEdit>(document, "projectDate");
    date->setDate(QDate(2015, 4, 30));
    const QDateTime after =
        QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           document->workbook().projectDate.time_since_epoch())
                                           .count());
    QCOMPARE(after.date(), QDate(2015, 4, 30));
    QCOMPARE(after.time(), before.time());
    QVERIFY(document->isWindowModified());
}

// `alerts` lists the messages in the order they appear and `worksheets` the names left at the end.
// Button 0 is OK and 1 is Cancel.
void DocumentTest::addWorksheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("worksheets");

    const QString prompt = QStringLiteral("Enter a name for the new worksheet");
    const QString first = QStringLiteral("Worksheet 1");
    QTest::newRow("new name") << QStringLiteral("North wall") << 0 << QStringList{prompt}
                              << QStringList{first, QStringLiteral("North wall")};
    // A taken name costs a second alert and adds nothing; the prompt does not come up again by
    // itself.
    QTest::newRow("name taken") << first << 0 << QStringList{prompt, kNameTaken}
                                << QStringList{first};
    // Names are compared with regard to case, so "worksheet 1" may stand beside "Worksheet 1".
    QTest::newRow("other letter case is another name")
        << QStringLiteral("worksheet 1") << 0 << QStringList{prompt}
        << QStringList{first, QStringLiteral("worksheet 1")};
    // An empty name is accepted like any other and does not count as a cancel; only the button
    // decides that.
    QTest::newRow("empty name") << QString() << 0 << QStringList{prompt}
                                << QStringList{first, QString()};
    QTest::newRow("cancel") << QStringLiteral("East") << 1 << QStringList{prompt}
                            << QStringList{first};
}

void DocumentTest::addWorksheet()
{
    QFETCH(QString, name);
    QFETCH(int, button);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, worksheets);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    // Answers are used up in order, one for each alert. The name-taken alert needs one of its own,
    // so a second is queued only for rows that expect two messages.
    f.alerts.answerWithText(name.toStdString(), button);
    if (alerts.size() > 1)
        f.alerts.answer(0);
    click(document, "addWorksheet");

    QCOMPARE(f.alerts.messages(), alerts);
    QVERIFY(f.alerts.unexpected.isEmpty());
    // Records what the field held when the alert came up: nothing, so no name is suggested.
    QCOMPARE(f.alerts.accessoryTexts.front(), std::string());
    QCOMPARE(f.alerts.requests.front().buttons, (std::vector<std::string>{"OK", "Cancel"}));
    QCOMPARE(worksheetNames(document->workbook()), worksheets);
    auto *combo = control<QComboBox>(document, "worksheetSelection");
    QCOMPARE(comboItems(combo), worksheets);
    // A new worksheet is selected and its default records are on every page.
    QCOMPARE(combo->currentIndex(), worksheets.size() - 1);
    // In the refused and cancelled rows the list has one name, so this checks index 0: the
    // worksheet that was there before is still the one on the pages.
    QVERIFY(pagesShow(document, static_cast<int>(worksheets.size()) - 1));
    // Refusing or cancelling must leave the document unmodified, or closing it would ask about
    // changes that do not exist.
    QCOMPARE(document->isWindowModified(), worksheets.size() > 1);
}

// The worksheet being renamed is the second one, "Garage". The first keeps its name in every row
// and provides the clash.
void DocumentTest::renameWorksheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("worksheets");

    const QString prompt = QStringLiteral("Enter a new name for this worksheet");
    const QString a = QStringLiteral("Worksheet 1");
    const QString b = QStringLiteral("Garage");
    QTest::newRow("new name") << QStringLiteral("Garage west") << 0 << QStringList{prompt}
                              << QStringList{a, QStringLiteral("Garage west")};
    // Confirming the present name must not count as a clash with itself, so only the prompt
    // appears.
    QTest::newRow("own name: nothing") << b << 0 << QStringList{prompt} << QStringList{a, b};
    QTest::newRow("another worksheet's name")
        << a << 0 << QStringList{prompt, kNameTaken} << QStringList{a, b};
    QTest::newRow("cancel") << QStringLiteral("Shop") << 1 << QStringList{prompt}
                            << QStringList{a, b};
}

void DocumentTest::renameWorksheet()
{
    QFETCH(QString, name);
    QFETCH(int, button);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, worksheets);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    // Adding "Garage" raises a prompt too. The recorded alerts are cleared afterwards, so that
    // front() below means the rename prompt.
    f.alerts.answerWithText("Garage");
    click(document, "addWorksheet");
    f.alerts.clear();

    f.alerts.answerWithText(name.toStdString(), button);
    if (alerts.size() > 1)
        f.alerts.answer(0);
    click(document, "renameWorksheet");

    QCOMPARE(f.alerts.messages(), alerts);
    QVERIFY(f.alerts.unexpected.isEmpty());
    // The field holds the current name when the alert comes up.
    QCOMPARE(f.alerts.accessoryTexts.front(), std::string("Garage"));
    QCOMPARE(worksheetNames(document->workbook()), worksheets);
    auto *combo = control<QComboBox>(document, "worksheetSelection");
    QCOMPARE(comboItems(combo), worksheets);
    // A rename must keep both the position and the selection, even if the list of names is filled
    // anew.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), worksheets[1]);
    QVERIFY(pagesShow(document, 1));
}

// The worksheets are "Worksheet 1", "A" and "B", as many of them as the count says. `selected` is
// the index to delete and `shown` the index that must be in front afterwards.
void DocumentTest::deleteWorksheet_data()
{
    QTest::addColumn<int>("worksheetCount");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("shown");

    const QString question = QStringLiteral("Are you sure you want to delete this worksheet?");
    const QString w1 = QStringLiteral("Worksheet 1");
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    // With one worksheet left there is no question at all, only a notice; its single answer is
    // button 0.
    QTest::newRow("the last worksheet stays")
        << 1 << 0 << 0 << QStringList{QStringLiteral("A workbook needs at least one worksheet.")}
        << QStringList{w1} << 0;
    // The index shown afterwards is one less than the deleted one, but not below 0: deleting 1
    // shows 0, deleting 2 shows 1, and deleting 0 shows the new 0.
    QTest::newRow("middle: the one before is shown")
        << 3 << 1 << 0 << QStringList{question} << QStringList{w1, b} << 0;
    QTest::newRow("last: the one before is shown")
        << 3 << 2 << 0 << QStringList{question} << QStringList{w1, a} << 1;
    QTest::newRow("first: the new first is shown")
        << 3 << 0 << 0 << QStringList{question} << QStringList{a, b} << 0;
    QTest::newRow("cancel") << 3 << 2 << 1 << QStringList{question} << QStringList{w1, a, b} << 2;
}

void DocumentTest::deleteWorksheet()
{
    QFETCH(int, worksheetCount);
    QFETCH(int, selected);
    QFETCH(int, button);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, remaining);
    QFETCH(int, shown);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    for (int i = 1; i < worksheetCount; ++i) {
        // Gives the added worksheets one-letter names: i = 1 makes "A" and i = 2 makes "B".
        f.alerts.answerWithText(std::string(1, static_cast<char>('A' + i - 1)));
        click(document, "addWorksheet");
    }
    // Each added worksheet becomes the current one, so the row's selection has to be set after the
    // loop.
    document->loadWorksheetDataWithIndex(selected);
    f.alerts.clear();

    f.alerts.answer(button);
    click(document, "deleteWorksheet");

    QCOMPARE(f.alerts.messages(), alerts);
    QVERIFY(f.alerts.unexpected.isEmpty());
    QCOMPARE(worksheetNames(document->workbook()), remaining);
    auto *combo = control<QComboBox>(document, "worksheetSelection");
    QCOMPARE(comboItems(combo), remaining);
    QCOMPARE(combo->currentIndex(), shown);
    // Compares with the worksheet now at that index, so a page still pointing at the deleted one
    // fails here.
    QVERIFY(pagesShow(document, shown));
}

// The question must name the current worksheet, which is the one just added. The angle brackets in
// its name have to arrive in the text unchanged. Answering 1 cancels, so both worksheets remain at
// the end.
void DocumentTest::deleteQuestionNamesTheWorksheet()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    f.alerts.answerWithText("South <B>");
    click(document, "addWorksheet");
    f.alerts.clear();
    f.alerts.answer(1);
    click(document, "deleteWorksheet");
    QCOMPARE(f.alerts.requests.size(), std::size_t(1));
    const dulo::AlertRequest &request = f.alerts.requests.front();
    QCOMPARE(request.message, std::string("Are you sure you want to delete this worksheet?"));
    QCOMPARE(request.informativeText,
             std::string("\u201cSouth <B>\u201d and everything entered on it will be deleted."));
    // Return answers the cautious way.
    QCOMPARE(request.buttons[static_cast<std::size_t>(request.defaultButton)],
             std::string("Cancel"));
    QCOMPARE(document->workbook().worksheets.size(), std::size_t(2));
}

void DocumentTest::eachTabHostsItsOwnPage()
{
    struct Expected
    {
        DULODocument::Page page;
        const char *tab;
        const char *scrollView;
        const char *name;
        const char *className;
    };
    const Expected pages[] = {
        {DULODocument::WallEntry, "wallEntryTab", "wallEntryScrollView", "wallEntry",
         "DULOWallEntryViewController"},
        {DULODocument::OpeningsEntry, "openingsEntryTab", "openingScrollView", "openingsEntry",
         "DULOOpeningsEntryViewController"},
        {DULODocument::BlockInfo, "blockInfoTab", "blockInfoScrollView", "blockInfo",
         "DULOBlockInfoViewController"},
        {DULODocument::WallInfo, "wallInfoTab", "wallInfoScrollView", "wallInfo",
         "DULOWallInfoViewController"},
        {DULODocument::WorkbookSummary, "workbookSummaryTab", "workbookSummaryScrollView",
         "workbookSummary", "DULOWorkbookSummaryViewController"},
        {DULODocument::ConcreteEntry, "concreteEntryTab", "concreteEntryScrollView",
         "concreteEntry", "DULOConcreteEntryViewController"},
        {DULODocument::RebarEntry, "rebarEntryTab", "rebarEntryScrollView", "rebarEntry",
         "DULORebarEntryViewController"},
        {DULODocument::TiltEntry, "tiltEntryTab", "tiltEntryScrollView", "tiltEntry",
         "DULOTiltEntryViewController"},
        {DULODocument::ManHoursEntry, "manHoursEntryTab", "manHoursEntryScrollView",
         "manHoursEntry", "DULOManHoursEntryViewController"},
        {DULODocument::JobSummary, "jobSummaryTab", "jobSummaryScrollView", "jobSummary",
         "DULOJobSummaryViewController"},
        {DULODocument::Footprint, "footprintTab", "footprintScrollView", "footprint",
         "DULOFootprintViewController"},
    };
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    auto *tabs = control<QTabWidget>(document, "tabView");
    QCOMPARE(tabs->count(), int(std::size(pages)));
    for (const Expected &expected : pages) {
        WorksheetPage *page = document->page(expected.page);
        QVERIFY(page);
        QCOMPARE(page->objectName(), QLatin1String(expected.name));
        QCOMPARE(page->metaObject()->className(), expected.className);
        QCOMPARE(tabs->widget(expected.page)->objectName(), QLatin1String(expected.tab));
        QVERIFY(tabs->widget(expected.page)->isAncestorOf(page));
        QWidget *scrollView = control<QWidget>(document, expected.scrollView);
        QVERIFY(tabs->widget(expected.page)->isAncestorOf(scrollView));
        QVERIFY(scrollView->isAncestorOf(page));
        QCOMPARE(&page->worksheet(), document->workbook().worksheets.front().get());
    }
}

void DocumentTest::everyLabelledFieldHasAMnemonic()
{
    DocumentFixture f;
    // Open Recent lists files as well; a "&" in a name is no shortcut letter.
    f.recentFiles.add(f.path(QStringLiteral("R&D.dulo")));
    f.recentFiles.add(f.path(QStringLiteral("shop.dulo")));
    DULODocument *document = f.controller.newDocument();
    for (int page = 0; page < DULODocument::PageCount; ++page)
        document->page(static_cast<DULODocument::Page>(page));
    for (QLabel *label : document->findChildren<QLabel *>()) {
        if (label->buddy())
            QVERIFY2(label->text().contains(u'&'),
                     qPrintable(label->parentWidget()->window()->objectName() + u' ' +
                                label->objectName() + u' ' + label->text()));
    }

    // Alt and a letter go to one place only: in each menu; in the menu bar together with the
    // window's own rows; on each page together with the menu bar. (A page may share a letter
    // with the project row above it: the wall entry page alone takes 23.)
    const Mnemonics menuBar = menuMnemonics(document->menuBar()->actions());
    for (QAction *title : document->menuBar()->actions()) {
        std::function<void(QMenu *)> checkMenu = [&](QMenu *menu) {
            emit menu->aboutToShow();
            expectNoSharedKeys(menuMnemonics(menu->actions()), title->text());
            for (QAction *entry : menu->actions()) {
                if (entry->menu())
                    checkMenu(entry->menu());
            }
        };
        checkMenu(title->menu());
    }
    auto *tabs = control<QTabWidget>(document, "tabView");
    expectNoSharedKeys(menuBar + controlMnemonics(document, tabs), QStringLiteral("window"));
    for (int page = 0; page < DULODocument::PageCount; ++page) {
        QWidget *shown = document->page(static_cast<DULODocument::Page>(page));
        expectNoSharedKeys(menuBar + controlMnemonics(shown), shown->objectName());
    }
}

// Adding "Basement" selects it, so the first worksheet is brought back before the combo box is
// used; otherwise Down would have nowhere to go.
void DocumentTest::choosingAWorksheetLoadsItIntoEveryPage()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    f.alerts.answerWithText("Basement");
    click(document, "addWorksheet");
    document->loadWorksheetDataWithIndex(0);
    QVERIFY(pagesShow(document, 0));

    auto *combo = control<QComboBox>(document, "worksheetSelection");
    // QComboBox emits activated() only when the user chooses, not when code sets the index. Seeing
    // it once shows that the key took the user's path and that the load ran from there.
    QSignalSpy activated(combo, &QComboBox::activated);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Basement"));
    QVERIFY(pagesShow(document, 1));
    QCOMPARE(document->currentWorksheetIndex(), 1);
}

void DocumentTest::aPageShownLateShowsTheCurrentWorksheet()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    auto *tabs = control<QTabWidget>(document, "tabView");
    // Only the page in front is laid out when the window comes up.
    QVERIFY(tabs->widget(0)->findChild<WorksheetPage *>());
    QVERIFY(!tabs->widget(DULODocument::TiltEntry)->findChild<WorksheetPage *>());

    f.alerts.answerWithText("Retaining wall");
    click(document, "addWorksheet");
    tabs->setCurrentIndex(DULODocument::TiltEntry);
    auto *tilt = tabs->widget(DULODocument::TiltEntry)->findChild<WorksheetPage *>();
    QVERIFY(tilt);
    QCOMPARE(tilt->objectName(), QStringLiteral("tiltEntry"));
    QCOMPARE(&tilt->worksheet(), document->workbook().worksheets[1].get());
}

// Cancelling and confirming an empty text are different outcomes: the first keeps the old notes,
// the second removes them.
void DocumentTest::notesEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("notes");

    const QString before = QStringLiteral("Pour on the 14th.\nCall the pump truck.");
    QTest::newRow("done") << QStringLiteral("Pour moved to the 21st.") << 0
                          << QStringLiteral("Pour moved to the 21st.");
    QTest::newRow("cancel keeps the notes") << QStringLiteral("lost") << 1 << before;
    QTest::newRow("done with nothing clears them") << QString() << 0 << QString();
}

void DocumentTest::notesEditor()
{
    QFETCH(QString, typed);
    QFETCH(int, button);
    QFETCH(QString, notes);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    // Written straight into the model: the editor has no field on the window and must fetch the
    // text when it opens, which the check of the accessory text confirms.
    document->workbook().notes = "Pour on the 14th.\nCall the pump truck.";
    f.alerts.answerWithText(typed.toStdString(), button);
    click(document, "notes");

    QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("Project Notes")});
    QCOMPARE(f.alerts.requests.front().buttons, (std::vector<std::string>{"Done", "Cancel"}));
    QCOMPARE(f.alerts.accessoryTexts.front(),
             std::string("Pour on the 14th.\nCall the pump truck."));
    QCOMPARE(QString::fromStdString(document->workbook().notes), notes);
}

// There are two messages. Text that cannot be read as a project gives the general one; a file that
// is missing or is not text gives the one naming the file.
void DocumentTest::openBadFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray good = QByteArray::fromStdString(busyProjectText());
    QTest::newRow("cut off halfway") << good.left(good.size() / 2) << kOpenError;
    QTest::newRow("wrong nesting")
        << QByteArray("<?xml version=\"1.0\"?>\n<Workbook><Worksheets></Workbook>") << kOpenError;
    // Opening it as a new project under the file's name would let Save write over it.
    QTest::newRow("well-formed, no Workbook")
        << QByteArray("<?xml version=\"1.0\"?>\n<Pricing><PriceItems/></Pricing>") << kOpenError;
    // The bytes 0xFF and 0xFE never occur in UTF-8. The `<` after them also ends the hex escape,
    // which would otherwise go on through any following hex digits.
    QTest::newRow("not text")
        << QByteArray("<?xml version=\"1.0\"?>\n<Workbook>\xff\xfe</Workbook>")
        << QStringLiteral("The file \u201cbad.dulo\u201d could not be opened.");
    // Empty bytes tell the test to write no file at all, so the path leads nowhere.
    QTest::newRow("missing") << QByteArray()
                             << QStringLiteral(
                                    "The file \u201cbad.dulo\u201d could not be opened.");
}

void DocumentTest::openBadFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    const QString bad = f.path(QStringLiteral("bad.dulo"));
    if (!bytes.isEmpty())
        writeFile(bad, bytes.toStdString());

    // One answer for one alert. openFile() returns null on failure, and the window passed in has
    // to stay as it was.
    f.alerts.answer(0);
    QCOMPARE(f.controller.openFile(bad, document), nullptr);
    QCOMPARE(f.alerts.messages(), QStringList{message});
    QCOMPARE(f.alerts.requests.front().buttons, std::vector<std::string>{"OK"});
    // Nothing opened: the untouched window is still the new project it was.
    QCOMPARE(f.controller.documents().size(), 1);
    QVERIFY(document->isUntouched());
    QCOMPARE(document->filePath(), QString());
    // A file that never opened must not get into the recent list, where it would be offered again.
    QVERIFY(!f.recentFiles.files().contains(bad));

    // A good file opens afterwards as if nothing had happened.
    const QString good = f.path(QStringLiteral("good.dulo"));
    writeFile(good, busyProjectText());
    f.alerts.clear();
    // The same window comes back, since the failed attempt left it untouched and so free to be
    // reused.
    QCOMPARE(f.controller.openFile(good, document), document);
    QVERIFY(f.alerts.requests.empty());
    QCOMPARE(document->workbook().worksheets.size(), std::size_t{3});
    QCOMPARE(document->workbook().clientName, std::string("Harbour Homes"));
}

// Here the second line of the alert is checked as well: the file name, the reason and, where there
// is one, the line.
void DocumentTest::openBadFileSaysWhichFileAndWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");

    QTest::newRow("stops in the middle of a tag")
        << QByteArray("<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksh") << kOpenError
        << QStringLiteral("maple.dulo: the file ends in the middle of a tag, line 3.");
    QTest::newRow("wrong nesting")
        << QByteArray("<?xml version=\"1.0\"?>\n<Workbook><Worksheets></Workbook>") << kOpenError
        << QStringLiteral("maple.dulo: an end tag does not match the element it closes, line 2.");
    // The whole file lacks something, so there is no single place to point at and no line number
    // is given.
    QTest::newRow("well-formed, no Workbook")
        << QByteArray("<?xml version=\"1.0\"?>\n<Pricing><PriceItems/></Pricing>") << kOpenError
        << QStringLiteral("maple.dulo: the file holds no project (it has no Workbook element).");
    QTest::newRow("not text")
        << QByteArray("<?xml version=\"1.0\"?>\n<Workbook>\xff\xfe</Workbook>")
        << QStringLiteral("The file \u201cmaple.dulo\u201d could not be opened.")
        << QStringLiteral("maple.dulo: the file is not UTF-8 text, line 2.");
}

void DocumentTest::openBadFileSaysWhichFileAndWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, informative);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    const QString bad = f.path(QStringLiteral("maple.dulo"));
    writeFile(bad, bytes.toStdString());

    f.alerts.answer(0);
    QCOMPARE(f.controller.openFile(bad, document), nullptr);
    QCOMPARE(f.alerts.messages(), QStringList{message});
    // Only the file's name appears, without the folder, although openFile() was given the full
    // path.
    QCOMPARE(QString::fromStdString(f.alerts.requests.front().informativeText), informative);
}

// Passing a window to openFile() only offers it. It is taken over while it is untouched; after
// that the file goes into a new window.
void DocumentTest::openReusesAnUntouchedWindowOnly()
{
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("house.dulo"));
    writeFile(path, busyProjectText());

    DULODocument *untouched = f.controller.newDocument();
    QCOMPARE(f.controller.openFile(path, untouched), untouched);
    QCOMPARE(untouched->filePath(), path);
    // Filling the fields from the file must not count as editing, even though their text changes.
    QVERIFY(!untouched->isModified());
    QCOMPARE(untouched->windowFilePath(), path);
    QCOMPARE(control<QLineEdit>(untouched, "clientName")->text(), QStringLiteral("Harbour Homes"));
    QCOMPARE(comboItems(control<QComboBox>(untouched, "worksheetSelection")),
             QStringList({QStringLiteral("Wall run 1"), QStringLiteral("Wall run 2"),
                          QStringLiteral("Wall run 3")}));
    QVERIFY(pagesShow(untouched, 0));

    // A new project with changes keeps its window; the file gets one of its own.
    DULODocument *busy = f.controller.newDocument();
    // Typing is enough to end the untouched state; nothing has to be saved first.
    QTest::keyClicks(control<QLineEdit>(busy, "projectName"), QStringLiteral("Shed"));
    const QString other = f.path(QStringLiteral("other.dulo"));
    writeFile(other, busyProjectText());
    DULODocument *opened = f.controller.openFile(other, busy);
    QVERIFY(opened && opened != busy);
    QCOMPARE(busy->workbook().projectName, std::string("Shed"));
    // The window that took in the first file, the one with "Shed", and the new one for the second
    // file.
    QCOMPARE(f.controller.documents().size(), 3);
}

// Opening the file a second time must not read it again, or there would be two windows saving over
// each other.
void DocumentTest::openingAnOpenFileRaisesItsWindow()
{
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("house.dulo"));
    writeFile(path, busyProjectText());
    DULODocument *first = f.controller.openFile(path);
    QVERIFY(first);
    // This change exists only in memory, so it would be lost if the file were loaded anew.
    QTest::keyClicks(control<QLineEdit>(first, "projectName"), QStringLiteral("x"));

    // Another spelling of the same file finds the same window, changes and all.
    const QString sameFile = f.path(QStringLiteral("sub/../house.dulo"));
    QCOMPARE(f.controller.openFile(sameFile), first);
    QCOMPARE(f.controller.documents().size(), 1);
    QVERIFY(first->isWindowModified());
}

void DocumentTest::saveAndReopenGivesEveryFieldBack()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(3, 3)));
    control<QLineEdit>(document, "projectName")->selectAll();
    QTest::keyClicks(control<QLineEdit>(document, "projectName"),
                     QStringLiteral("\u00c9cole & <annexe>"));
    QTest::keyClicks(control<QLineEdit>(document, "projectVersion"), QStringLiteral("rev \"2\""));
    control<QDateEdit>(document, "projectDate")->setDate(QDate(2019, 11, 2));
    f.alerts.answerWithText("Notes for the \"crew\"\n& the pump");
    click(document, "notes");
    f.alerts.answerWithText("Stem wall \"east\"");
    click(document, "addWorksheet");
    DULOWorkbook &workbook = document->workbook();
    workbook.worksheets[1]->wallData.wastePercentage = 7.5;
    auto item = std::make_shared<DULOCustomItem>();
    item->name = "Pump truck";
    item->quantity = 1.0;
    item->unit = "day";
    item->cost = 950.0;
    workbook.customItems = {item};
    QVERIFY(document->isWindowModified());

    f.panels.savePaths = {f.path(QStringLiteral("school"))};
    QVERIFY(document->save());
    const QString path = f.path(QStringLiteral("school.dulo"));
    QCOMPARE(f.panels.saveTypes, QStringList{QStringLiteral("dulo")});
    QCOMPARE(f.panels.suggestions, QStringList{QStringLiteral("Untitled.dulo")});
    QCOMPARE(document->filePath(), path);
    QVERIFY(!document->isWindowModified());
    QCOMPARE(document->windowFilePath(), path);
    QVERIFY(f.alerts.unexpected.isEmpty());
    const std::string saved = getXMLString(workbook);
    QCOMPARE(fileBytes(path), QByteArray::fromStdString(saved));

    // Another run of the application opens the same project.
    DocumentFixture other;
    DULODocument *reopened = other.controller.openFile(path);
    QVERIFY(reopened);
    QVERIFY(other.alerts.requests.empty());
    QCOMPARE(getXMLString(reopened->workbook()), saved);
    const DULOWorkbook &back = reopened->workbook();
    QCOMPARE(QString::fromStdString(back.projectName), QStringLiteral("\u00c9cole & <annexe>"));
    QCOMPARE(back.notes, std::string("Notes for the \"crew\"\n& the pump"));
    QCOMPARE(back.worksheets.size(), std::size_t{4});
    QCOMPARE(back.worksheets[3]->name, std::string("Stem wall \"east\""));
    QCOMPARE(back.worksheets[1]->wallData.wastePercentage, 7.5);
    QCOMPARE(back.worksheets[2]->openingData.openingList.size(), std::size_t{3});
    QCOMPARE(back.customItems.size(), std::size_t{1});
    QCOMPARE(control<QLineEdit>(reopened, "projectVersion")->text(), QStringLiteral("rev \"2\""));
    QCOMPARE(control<QDateEdit>(reopened, "projectDate")->date(), QDate(2019, 11, 2));
    QVERIFY(!reopened->isModified());

    // Saving again under the same name needs no panel.
    QTest::keyClicks(control<QLineEdit>(reopened, "clientName"), QStringLiteral("!"));
    QVERIFY(reopened->save());
    QVERIFY(other.panels.saveTypes.isEmpty());
}

// The extension is matched without regard to case and kept as typed. A foreign one is not replaced
// but added to: plan.txt becomes plan.txt.dulo. A closing dot is not doubled, and a name that is
// nothing but ".dulo" counts as having no extension.
void DocumentTest::saveAsAlwaysEndsInTheProjectExtension()
{
    const dulo::FileType project = dulo::FileType::project();
    QCOMPARE(project.withExtension(QStringLiteral("/p/plan")), QStringLiteral("/p/plan.dulo"));
    QCOMPARE(project.withExtension(QStringLiteral("/p/plan.DULO")), QStringLiteral("/p/plan.DULO"));
    QCOMPARE(project.withExtension(QStringLiteral("/p/plan.txt")),
             QStringLiteral("/p/plan.txt.dulo"));
    QCOMPARE(project.withExtension(QStringLiteral("/p/plan.")), QStringLiteral("/p/plan.dulo"));
    QCOMPARE(project.withExtension(QStringLiteral("/p/.dulo")), QStringLiteral("/p/.dulo.dulo"));
    // Each file type accepts only its own extension, so a price list is not taken for a project.
    QVERIFY(!project.matches(QStringLiteral("/p/plan.dp")));
    QVERIFY(dulo::FileType::priceList().matches(QStringLiteral("/p/prices.dp")));
    QVERIFY(dulo::FileType::customItemTemplate().matches(QStringLiteral("/p/lines.dci")));
}

void DocumentTest::failedSaveKeepsTheChanges()
{
    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    QTest::keyClicks(control<QLineEdit>(document, "projectName"), QStringLiteral("Barn"));
    document->project().writeRecoveryCopy();
    const QString recovery = document->project().recoveryCopyPath();
    QVERIFY(!recovery.isEmpty());

    f.alerts.answer(0);
    QVERIFY(!document->saveToFile(f.path(QStringLiteral("no such folder/barn.dulo"))));
    QCOMPARE(f.alerts.messages(), QStringList{kSaveError});
    // Why, in the system's words, as the command line says it.
    QCOMPARE(QString::fromStdString(f.alerts.requests.front().informativeText),
             QStringLiteral("barn.dulo: cannot create a temporary file in %1: No such file or "
                            "directory.")
                 .arg(f.path(QStringLiteral("no such folder"))));
    QCOMPARE(f.alerts.requests.front().buttons, std::vector<std::string>{"OK"});
    QVERIFY(document->isWindowModified());
    QCOMPARE(document->filePath(), QString());
    // The recovery copy still holds the changes.
    QCOMPARE(document->project().recoveryCopyPath(), recovery);
    QVERIFY(f.recentFiles.files().isEmpty());

    // Closing now still asks, and Cancel keeps the window.
    f.alerts.clear();
    f.alerts.answer(2);
    QVERIFY(!document->close());
    QCOMPARE(f.alerts.messages(), QStringList{saveQuestion(QStringLiteral("Untitled"))});
}

void DocumentTest::fullDiskLeavesTheSavedFileAlone()
{
    DocumentFixture f;
    const QString path = f.path(QStringLiteral("house.dulo"));
    writeFile(path, busyProjectText());
    const QByteArray before = fileBytes(path);
    DULODocument *document = f.controller.openFile(path);
    QVERIFY(document);
    document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(40, 6)));

    // A disk with room for a few kilobytes only: the write fails part way.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit = {}, saved = {};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 8 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    f.alerts.answer(0);
    const bool written = document->save();
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    QVERIFY(!written);
    QCOMPARE(f.alerts.messages(), QStringList{kSaveError});
    QCOMPARE(fileBytes(path), before);
    QVERIFY(document->isWindowModified());
    // No half-written temporary file is left beside the project.
    QCOMPARE(QDir(f.folder.path()).entryList({QStringLiteral("house*")}, QDir::Files),
             QStringList{QStringLiteral("house.dulo")});

    // With room again the same save goes through.
    f.alerts.clear();
    QVERIFY(document->save());
    QVERIFY(f.alerts.requests.empty());
    QCOMPARE(fileBytes(path), QByteArray::fromStdString(getXMLString(document->workbook())));
}

// Button 0 is Save, 1 is Don't Save and 2 is Cancel. `closed` is what close() must return.
void DocumentTest::closeWithUnsavedChanges_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("fileWritten");

    QTest::newRow("save") << 0 << QStringLiteral("shed.dulo") << true << true;
    // No path is scripted, so the panel counts as cancelled. That must stop the closing too, or
    // choosing Save would lose the changes.
    QTest::newRow("save, panel cancelled") << 0 << QString() << false << false;
    QTest::newRow("don't save") << 1 << QString() << true << false;
    QTest::newRow("cancel") << 2 << QString() << false << false;
}

void DocumentTest::closeWithUnsavedChanges()
{
    QFETCH(int, button);
    QFETCH(QString, savePath);
    QFETCH(bool, closed);
    QFETCH(bool, fileWritten);

    DocumentFixture f;
    DULODocument *document = f.controller.newDocument();
    QTest::keyClicks(control<QLineEdit>(document, "projectName"), QStringLiteral("Shed"));
    document->project().writeRecoveryCopy();
    QCOMPARE(f.recoveryCopies().size(), 1);
    if (!savePath.isEmpty())
        f.panels.savePaths = {f.path(savePath)};

    QPointer<DULODocument> window(document);
    f.alerts.answer(button);
    QCOMPARE(document->close(), closed);
    QCOMPARE(f.alerts.messages(), QStringList{saveQuestion(QStringLiteral("Untitled"))});
    QCOMPARE(f.alerts.requests.front().buttons,
             (std::vector<std::string>{"Save", "Don't Save", "Cancel"}));
    QCOMPARE(QFile::exists(f.path(QStringLiteral("shed.dulo"))), fileWritten);
    if (closed) {
        // Saved or given up: no recovery copy is left to be offered.
        QVERIFY(f.recoveryCopies().isEmpty());
        QTRY_VERIFY(window.isNull());
    } else {
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindowModified());
        QCOMPARE(f.recoveryCopies().size(), 1);
    }
}

// closeAll() goes through the windows in the order they were made and stops when one refuses.
// Windows closed before that stay closed.
void DocumentTest::quitStopsAtTheFirstCancel()
{
    DocumentFixture f;
    DULODocument *first = f.controller.newDocument();
    DULODocument *second = f.controller.newDocument();
    DULODocument *third = f.controller.newDocument();
    QTest::keyClicks(control<QLineEdit>(second, "projectName"), QStringLiteral("a"));
    QTest::keyClicks(control<QLineEdit>(third, "projectName"), QStringLiteral("b"));

    // The first closes without a question, the second is cancelled, the third is not asked.
    f.alerts.answer(2);
    QVERIFY(!f.controller.closeAll());
    QCOMPARE(f.alerts.messages(), QStringList{saveQuestion(QStringLiteral("Untitled 2"))});
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    QVERIFY(third->isVisible());

    f.alerts.clear();
    // Button 1, Don't Save, once for each window left. The first is already gone, so the second
    // try starts with "Untitled 2".
    f.alerts.answer(1);
    f.alerts.answer(1);
    QVERIFY(f.controller.closeAll());
    QCOMPARE(f.alerts.messages(), QStringList({saveQuestion(QStringLiteral("Untitled 2")),
                                               saveQuestion(QStringLiteral("Untitled 3"))}));
}

// The list has the newest entry first, and saving under a new path counts just as opening does.
void DocumentTest::recentFilesFollowOpenAndSave()
{
    DocumentFixture f;
    const QString a = f.path(QStringLiteral("a.dulo"));
    const QString b = f.path(QStringLiteral("b.dulo"));
    writeFile(a, busyProjectText());
    writeFile(b, busyProjectText());
    DULODocument *first = f.controller.openFile(a);
    QVERIFY(first);
    QVERIFY(f.controller.openFile(b));
    QCOMPARE(f.recentFiles.files(), QStringList({b, a}));
    // Closed so that opening this path again later has to go to the disk; with its window still
    // open, that window would just be raised. It has no changes, so no question comes up.
    QVERIFY(first->close());

    DULODocument *document = f.controller.newDocument();
    QVERIFY(document->saveToFile(f.path(QStringLiteral("c.dulo"))));
    QCOMPARE(f.recentFiles.files(), QStringList({f.path(QStringLiteral("c.dulo")), b, a}));

    // A file that went away drops out of the list when it fails to open.
    QFile::remove(a);
    f.alerts.answer(0);
    // Only the failed path is removed. The order of the remaining entries stays as it was.
    QVERIFY(!f.controller.openFile(a));
    QCOMPARE(f.recentFiles.files(), QStringList({f.path(QStringLiteral("c.dulo")), b}));
}

void DocumentTest::openRecentTellsFilesOfOneNameApart()
{
    DocumentFixture f;
    const QString north = f.path(QStringLiteral("north/house.dulo"));
    const QString south = f.path(QStringLiteral("south/house.dulo"));
    f.recentFiles.add(north);
    f.recentFiles.add(f.path(QStringLiteral("R&D.dulo")));
    f.recentFiles.add(south);
    DULODocument *document = f.controller.newDocument();
    auto *recent = control<QMenu>(document, "openRecentMenu");
    emit recent->aboutToShow();
    QStringList entries;
    for (const QAction *entry : recent->actions()) {
        if (!entry->isSeparator())
            entries.append(entry->text());
    }
    QCOMPARE(entries,
             QStringList({QStringLiteral("house.dulo \u2014 %1")
                              .arg(QDir::toNativeSeparators(f.path(QStringLiteral("south")))),
                          QStringLiteral("R&&D.dulo"),
                          QStringLiteral("house.dulo \u2014 %1")
                              .arg(QDir::toNativeSeparators(f.path(QStringLiteral("north")))),
                          QStringLiteral("&Clear Menu")}));
    // The whole path is told as well.
    QCOMPARE(recent->actions().front()->toolTip(), south);
}

// The desktop's opener (xdg-open) in front of the real one on the PATH while it lives: it writes
// down each address it is given and ends with the status it was made with, as the real one ends
// with 3 when it finds no browser.
class FakeOpener
{
public:
    explicit FakeOpener(int status) : m_path(qgetenv("PATH"))
    {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                         .arg(m_folder.filePath(QStringLiteral("opened")))
                         .arg(status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }

    QStringList opened() const
    {
        QFile log(m_folder.filePath(QStringLiteral("opened")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

void DocumentTest::bulletinsOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("openerStatus");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("alerted");

    const QString standard =
        QStringLiteral("https://www.duloestimator.example/resource-center/technical-bulletins/");
    QTest::newRow("default") << QString() << 0 << standard << false;
    QTest::newRow("http")
        << QStringLiteral("http://intranet.example/resource-center/technical-bulletins/") << 0
        << QStringLiteral("http://intranet.example/resource-center/technical-bulletins/") << false;
    // The opener starts, but finds no browser to hand the page to.
    QTest::newRow("no browser") << QString() << 3 << standard << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << 0 << QString() << true;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << 0 << QString() << true;
    QTest::newRow("no host") << QStringLiteral("https:///resource-center/") << 0 << QString()
                             << true;
    QTest::newRow("not an address") << QStringLiteral("resource center") << 0 << QString() << true;
}

void DocumentTest::bulletinsOpenOnlyWebAddresses()
{
    QFETCH(QString, setting);
    QFETCH(int, openerStatus);
    QFETCH(QString, opened);
    QFETCH(bool, alerted);

    DocumentFixture f;
    if (!setting.isEmpty())
        f.settings.setValue(QLatin1String(dulo::Preferences::kBulletinsAddressKey), setting);
    FakeOpener opener(openerStatus);
    if (alerted)
        f.alerts.answer(0);

    DULODocument *document = f.controller.newDocument();
    document->displayBulletins();

    if (opened.isEmpty()) {
        QCOMPARE(opener.opened(), QStringList());
    } else {
        QTRY_COMPARE(opener.opened(), QStringList{opened});
    }
    if (alerted) {
        QTRY_COMPARE(
            f.alerts.messages(),
            QStringList{QStringLiteral("The technical bulletins page could not be opened.")});
        if (!opened.isEmpty())
            QCOMPARE(f.alerts.requests.front().informativeText, opened.toStdString());
    } else {
        // Long enough for an opener that failed to be heard.
        QTest::qWait(200);
        QVERIFY(f.alerts.requests.empty());
    }
    delete document;
}

QTEST_MAIN(DocumentTest)
#include "document_test.moc"
