// Undo and redo of what a contractor changes in a document window: one step per field visit,
// per click and per worksheet command, the marker following the saved state.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/Stepper.h"
#include "ui/pages/WorksheetPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace PageDriver;

namespace {

QAction *action(DULODocument *document, const char *name)
{
    return control<QAction>(document, name);
}

// Gives the live worksheet, so a test can also write to it without making an undo step. An index
// past the end throws.
DULOWorksheet &worksheet(DULODocument *document, std::size_t index)
{
    return *document->workbook().worksheets.at(index);
}

QStringList worksheetNames(const DULOWorkbook &workbook)
{
    QStringList names;
    for (const auto &sheet : workbook.worksheets)
        names.append(QString::fromStdString(sheet->name));
    return names;
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<DocumentFixture>(); }
    // A failed check returns from the test at once, so the windows are deleted here and not at the
    // end of each test. They go before the fixture, whose controller made and lists them.
    void cleanup()
    {
        for (DULODocument *document : m_fixture->controller.documents())
            delete document;
        m_fixture.reset();
    }

    void keystrokesOfOneVisitAreOneStep()
    {
        DULODocument *document = newWindow();
        QWidget *page = document->page(DULODocument::WallEntry);
        auto *length = control<QLineEdit>(page, "wallLength");
        length->setFocus();
        clear(length);
        type(length, QStringLiteral("120"));
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 120.0);
        QCOMPARE(document->project().undoStack()->count(), 1);
        QCOMPARE(action(document, "undoAction")->text(), QStringLiteral("Undo Wall Length"));

        // The undo key in the field being typed into undoes the document's step, not the
        // field's own text, and the field shows the record again.
        QTest::keyClick(length, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 0.0);
        QCOMPARE(length->text(), QStringLiteral("0.00"));
        QVERIFY(!document->isWindowModified());
        QCOMPARE(action(document, "redoAction")->text(), QStringLiteral("Redo Wall Length"));

        action(document, "redoAction")->trigger();
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 120.0);
        QCOMPARE(length->text(), QStringLiteral("120.00"));
        QVERIFY(document->isWindowModified());

        // Typing after the redo is a step of its own, and so is the next visit to the field.
        type(length, QStringLiteral("5"));
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 120.005);
        finish(length);
        type(length, QStringLiteral("1"));
        QCOMPARE(document->project().undoStack()->count(), 3);
        action(document, "undoAction")->trigger();
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 120.0);
    }

    void clicksAndChoicesAreOneStepEach()
    {
        DULODocument *document = newWindow();
        QWidget *page = document->page(DULODocument::WallEntry);
        const DULOWall &wall = worksheet(document, 0).wallData;

        QTest::mouseClick(control<QCheckBox>(page, "addHalfBlock"), Qt::LeftButton);
        choose(control<QComboBox>(page, "blockSize"), 0);
        auto *stepper = control<Stepper>(page, "addStraightStepper");
        QToolButton *up = stepper->findChildren<QToolButton *>().last();
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        QVERIFY(wall.useHalfBlock);
        QCOMPARE(wall.blockSize, 4);
        QCOMPARE(wall.straightBlockAdded, 2);
        QCOMPARE(document->project().undoStack()->count(), 4);

        QAction *undo = action(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Added Straight Blocks"));
        undo->trigger();
        QCOMPARE(wall.straightBlockAdded, 1);
        QCOMPARE(control<QLineEdit>(page, "addedStraightBlocks")->text(), QStringLiteral("1"));
        QCOMPARE(stepper->value(), 1);
        undo->trigger();
        undo->trigger();
        QCOMPARE(wall.blockSize, 8);
        // The controls of the size come back with it.
        QVERIFY(control<QLineEdit>(page, "lfCorbelBlock")->isEnabled());
        undo->trigger();
        QVERIFY(!wall.useHalfBlock);
        QVERIFY(!control<QCheckBox>(page, "addHalfBlock")->isChecked());
        QVERIFY(!undo->isEnabled());
        QVERIFY(!document->isWindowModified());
    }

    // An undo out of sight would change the project without the user noticing, so it also brings
    // back the worksheet and the tab where the change was made.
    void undoShowsWhereTheChangeWasMade()
    {
        DULODocument *document = newWindow();
        m_fixture->alerts.answerWithText("North");
        document->addWorksheet();
        auto *tabs = control<QTabWidget>(document, "tabView");
        auto *list = control<QComboBox>(document, "worksheetSelection");
        QCOMPARE(list->currentIndex(), 1);

        QWidget *page = document->page(DULODocument::BlockInfo);
        tabs->setCurrentIndex(DULODocument::BlockInfo);
        // Index and percentage agree in this list: entry 5 stores 0.05, and the starting 0.02 is
        // entry 2.
        choose(control<QComboBox>(page, "wastePercentage"), 5);
        QCOMPARE(worksheet(document, 1).wallData.wastePercentage, 0.05);

        // Elsewhere now: the first worksheet on the wall entry page.
        choose(list, 0);
        tabs->setCurrentIndex(DULODocument::WallEntry);
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheet(document, 1).wallData.wastePercentage, 0.02);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(tabs->currentIndex(), static_cast<int>(DULODocument::BlockInfo));
        QCOMPARE(control<QComboBox>(page, "wastePercentage")->currentIndex(), 2);
    }

    void worksheetCommandsComeBack()
    {
        DULODocument *document = newWindow();
        ScriptedAlerts &alerts = m_fixture->alerts;
        alerts.answerWithText("North");
        document->addWorksheet();
        alerts.answerWithText("South");
        document->addWorksheet();
        // Written straight into the record, so it adds no step to the history. It marks the
        // worksheet: a fresh one called North would not pass the later check for 44, only the old
        // content coming back does.
        worksheet(document, 1).wallData.wallLength = 44.0;

        // Delete the middle one; undo puts it back in its place with what it held.
        control<QComboBox>(document, "worksheetSelection")->setCurrentIndex(1);
        alerts.answer(0);
        document->deleteWorksheet();
        QCOMPARE(worksheetNames(document->workbook()),
                 QStringList({QStringLiteral("Worksheet 1"), QStringLiteral("South")}));
        QCOMPARE(action(document, "undoAction")->text(), QStringLiteral("Undo Delete Worksheet"));
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheetNames(document->workbook()),
                 QStringList({QStringLiteral("Worksheet 1"), QStringLiteral("North"),
                              QStringLiteral("South")}));
        QCOMPARE(worksheet(document, 1).wallData.wallLength, 44.0);
        QCOMPARE(document->currentWorksheetIndex(), 1);
        QCOMPARE(control<QLineEdit>(document->page(DULODocument::WallEntry), "wallLength")->text(),
                 QStringLiteral("44.00"));

        // A new command after an undo drops what could be redone, so the delete leaves the stack
        // and the rename takes its place above the two adds.
        alerts.answerWithText("Garage");
        document->renameWorksheet();
        QCOMPARE(worksheet(document, 1).name, std::string("Garage"));
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheet(document, 1).name, std::string("North"));
        QCOMPARE(control<QComboBox>(document, "worksheetSelection")->itemText(1),
                 QStringLiteral("North"));

        // Back past both adds: one worksheet, as the window was made.
        action(document, "undoAction")->trigger();
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheetNames(document->workbook()), QStringList{QStringLiteral("Worksheet 1")});
        QCOMPARE(control<QComboBox>(document, "worksheetSelection")->count(), 1);
        QVERIFY(!document->isWindowModified());
        // One redo repeats only the first add. The name North has to come from the step itself,
        // since no answer is queued for asking again.
        action(document, "redoAction")->trigger();
        QCOMPARE(worksheetNames(document->workbook()),
                 QStringList({QStringLiteral("Worksheet 1"), QStringLiteral("North")}));
        QCOMPARE(document->currentWorksheetIndex(), 1);
    }

    void projectFieldsNotesAndDateAreSteps()
    {
        DULODocument *document = newWindow();
        const DULOWorkbook &workbook = document->workbook();
        auto *name = control<QLineEdit>(document, "projectName");
        type(name, QStringLiteral("Barn"));
        finish(name);
        m_fixture->alerts.answerWithText("Pour on Friday", 0);
        document->editNotes();
        auto *date = control<QDateEdit>(document, "projectDate");
        const QDate before = date->date();
        date->setDate(before.addDays(3));
        QCOMPARE(document->project().undoStack()->count(), 3);

        QAction *undo = action(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Project Date"));
        undo->trigger();
        QCOMPARE(date->date(), before);
        QCOMPARE(undo->text(), QStringLiteral("Undo Project Notes"));
        undo->trigger();
        QCOMPARE(workbook.notes, std::string());
        undo->trigger();
        QCOMPARE(workbook.projectName, std::string());
        QCOMPARE(name->text(), QString());
        QVERIFY(!document->isWindowModified());
    }

    void theSavedStateIsTheCleanState()
    {
        DULODocument *document = newWindow();
        QWidget *page = document->page(DULODocument::WallEntry);
        auto *length = control<QLineEdit>(page, "wallLength");
        clear(length);
        type(length, QStringLiteral("30"));
        finish(length);
        QVERIFY(document->saveToFile(m_fixture->path(QStringLiteral("shed.dulo"))));
        QVERIFY(!document->isWindowModified());

        // A keystroke after the save is a new step, even in the field last typed into.
        type(length, QStringLiteral("5"));
        QVERIFY(document->isWindowModified());
        document->project().writeRecoveryCopy();
        QVERIFY(!document->project().recoveryCopyPath().isEmpty());
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 30.0);
        QVERIFY(!document->isWindowModified());
        // Back at the saved state there is nothing to recover and nothing to ask on closing.
        document->project().writeRecoveryCopy();
        QVERIFY(document->project().recoveryCopyPath().isEmpty());
        QVERIFY(document->maybeSave());
        QVERIFY(m_fixture->alerts.requests.empty());

        // Undoing past the saved state changes the project again.
        action(document, "undoAction")->trigger();
        QCOMPARE(worksheet(document, 0).wallData.wallLength, 0.0);
        QVERIFY(document->isWindowModified());
    }

    // Filling the fields from a file must not count as editing, or an opened project would start
    // with steps to undo and look modified.
    void aNewProjectStartsWithNoHistory()
    {
        DULODocument *document = newWindow();
        type(control<QLineEdit>(document, "projectName"), QStringLiteral("x"));
        const QString path = m_fixture->path(QStringLiteral("barn.dulo"));
        QVERIFY(document->saveToFile(path));
        const QString copy = m_fixture->path(QStringLiteral("barn copy.dulo"));
        // The copy gives the second window a file of its own, apart from the one the first window
        // still has open.
        QVERIFY(QFile::copy(path, copy));
        DULODocument *other = m_fixture->controller.openFile(copy);
        QVERIFY(other);
        QVERIFY(!action(other, "undoAction")->isEnabled());
        QVERIFY(!other->isWindowModified());
    }

private:
    // Shown at once, since the tests click and type in it as a user would. The caller need not
    // delete it; cleanup does.
    DULODocument *newWindow()
    {
        DULODocument *document = m_fixture->controller.newDocument();
        document->show();
        return document;
    }

    std::unique_ptr<DocumentFixture> m_fixture;
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
