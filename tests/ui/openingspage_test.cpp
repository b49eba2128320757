#include "DocumentFixture.h"
#include "PageDriver.h"

#include "../support/BusyWorkbook.h"

#include "model/DULOOpenings.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOOpeningsEntryViewController.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/OpeningsTableModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace PageDriver;

namespace {

// Drives the openings table of a page the way a contractor does.
class TableDriver
{
public:
    // Keeps a plain pointer to the page and looks up its controls afresh on each call, so a driver
    // is cheap to copy but must not be used after its page is gone.
    explicit TableDriver(QWidget *page) : m_page(page) {}

    QTableView *table() const { return control<QTableView>(m_page, "openingsTable"); }
    int rows() const { return table()->model()->rowCount(); }

    // The column the header names with the identifier.
    int column(const char *identifier) const
    {
        const QAbstractItemModel *model = table()->model();
        for (int i = 0; i < model->columnCount(); ++i) {
            if (model->headerData(i, Qt::Horizontal, OpeningsTableModel::IdentifierRole) ==
                QLatin1String(identifier))
                return i;
        }
        qFatal("no column %s", identifier);
    }
    QModelIndex cell(int row, const char *identifier) const
    {
        return table()->model()->index(row, column(identifier));
    }
    QString text(int row, const char *identifier) const
    {
        return cell(row, identifier).data().toString();
    }
    // The box reads the opposite way to the data: ticked means that the opening's useSill is
    // false.
    bool removeSillTicked(int row) const
    {
        return cell(row, "RemoveSill").data(Qt::CheckStateRole).value<Qt::CheckState>() ==
               Qt::Checked;
    }
    // Every shown cell of the row but the check box, in column order.
    QString rowText(int row) const
    {
        QStringList cells;
        for (const char *identifier : {"RowNumber", "NumberOfOpenings", "Width", "Height",
                                       "NetSqFt", "TotalSqFt", "NetLF", "TotalLF"})
            cells.append(text(row, identifier));
        return cells.join(u' ');
    }

    // Goes to the cell, opens its editor with F2, types the text over what is there and
    // commits it with Return.
    void enter(int row, const char *identifier, const QString &typed) const
    {
        QTableView *view = table();
        // The key press goes to the view and acts on its current cell, so the focus and the
        // current index have to be set before F2.
        view->setFocus();
        view->setCurrentIndex(cell(row, identifier));
        QTest::keyClick(view, Qt::Key_F2);
        // The editor of a cell closed before may still wait to be deleted, hidden.
        QLineEdit *editor = nullptr;
        for (QLineEdit *open : view->viewport()->findChildren<QLineEdit *>()) {
            if (open->isVisible())
                editor = open;
        }
        QVERIFY2(editor, "no cell editor opened");
        // Selecting everything makes the typed text replace the old value; otherwise the keys
        // could be added to it, turning "0.00" and "36" into one text.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The table commits what the editor holds once the key has been handled.
        QCoreApplication::processEvents();
    }
    // Ticks or clears the row's remove-sill box with the space bar.
    void toggleRemoveSill(int row) const
    {
        QTableView *view = table();
        view->setFocus();
        // The space bar acts on the current cell, so the box's own cell must be current, not just
        // its row.
        view->setCurrentIndex(cell(row, "RemoveSill"));
        QTest::keyClick(view, Qt::Key_Space);
    }
    void select(int row) const { table()->selectRow(row); }
    // Clears the current index as well as the selection, as Qt keeps the two apart and a current
    // row can remain with nothing selected.
    void selectNothing() const
    {
        table()->clearSelection();
        table()->setCurrentIndex(QModelIndex());
    }

    void press(const char *button) const
    {
        QTest::mouseClick(control<QPushButton>(m_page, button), Qt::LeftButton);
    }
    // Adds an opening through the button and fills in its three editable numbers, relying on new
    // rows going to the end. Where edits are undoable this makes four steps: one for the add and
    // one for each cell.
    void addRow(int count, double width, double height) const
    {
        press("addOpening");
        const int row = rows() - 1;
        enter(row, "NumberOfOpenings", QString::number(count));
        enter(row, "Width", QString::number(width));
        enter(row, "Height", QString::number(height));
    }

    QString totals() const
    {
        return control<QLabel>(m_page, "totalSqFt")->text() + QStringLiteral(", ") +
               control<QLabel>(m_page, "totalLF")->text();
    }

private:
    QWidget *m_page;
};

// A page's project whose alerts are recorded instead of shown, so that a test reads what the
// contractor was told.
struct RecordingDocument
{
    ScriptedAlerts alerts;
    ProjectDocument document{alerts};

    std::shared_ptr<DULOWorksheet> worksheet() { return document.workbook().worksheets.front(); }
};

} // namespace

class OpeningsPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordingDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOOpeningsEntryViewController> m_page;

    DULOOpenings &openings() { return m_worksheet->openingData; }
    const DULOOpening &row(std::size_t index) { return *openings().openingList.at(index); }
    TableDriver driver() { return TableDriver(m_page.get()); }
    ScriptedAlerts &alerts() { return m_project->alerts; }
    QStringList alertMessages() const { return m_project->alerts.messages(); }

private slots:
    void init()
    {
        m_project = std::make_unique<RecordingDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOOpeningsEntryViewController>(m_project->document);
        m_page->loadValues();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    void everyControlIsThereWithItsKind()
    {
        QVERIFY(m_page->findChild<QTableView *>(QStringLiteral("openingsTable")));
        for (const char *name : {"totalLF", "totalSqFt"})
            QVERIFY2(m_page->findChild<QLabel *>(QLatin1String(name)), name);
        for (const char *name : {"addOpening", "removeOpening", "sendOpeningDataToWall"})
            QVERIFY2(m_page->findChild<QPushButton *>(QLatin1String(name)), name);
        // Pins the order of the columns as well as their presence, since the identifiers are
        // joined in model order and compared as one text.
        QStringList identifiers;
        const QAbstractItemModel *model = driver().table()->model();
        for (int i = 0; i < model->columnCount(); ++i)
            identifiers.append(
                model->headerData(i, Qt::Horizontal, OpeningsTableModel::IdentifierRole)
                    .toString());
        QCOMPARE(identifiers.join(u' '),
                 QStringLiteral("RowNumber NumberOfOpenings Width Height RemoveSill NetSqFt "
                                "TotalSqFt NetLF TotalLF"));
    }

    void newWorksheetShowsAnEmptyList()
    {
        QCOMPARE(driver().rows(), 0);
        QCOMPARE(driver().totals(), QStringLiteral("0.00 Sq Ft, 0.00 LF"));
    }

    void anAddedRowStartsEmptyWithItsSill()
    {
        TableDriver table = driver();
        table.press("addOpening");
        QCOMPARE(table.rows(), 1);
        QCOMPARE(row(0).rowNumber, 1);
        QVERIFY(row(0).useSill);
        // The zeros follow the row number 1: count, width, height, then net and total for area and
        // length. An opening with no size has no length at all, although a sized one shows more
        // than its bare perimeter.
        QCOMPARE(table.rowText(0), QStringLiteral("1 0 0.00 0.00 0.00 0.00 0.00 0.00"));
        QVERIFY(!table.removeSillTicked(0));
        QCOMPARE(table.totals(), QStringLiteral("0.00 Sq Ft, 0.00 LF"));
        table.press("addOpening");
        QCOMPARE(row(1).rowNumber, 2);
        QCOMPARE(table.text(1, "RowNumber"), QStringLiteral("2"));
    }

    // After Add Opening the keys go into the new row's count, as into a field.
    void anAddedRowTakesTheTypingInItsCount()
    {
        TableDriver table = driver();
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        table.press("addOpening");
        table.press("addOpening");
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(table.table()->viewport()->isAncestorOf(editor));
        QCOMPARE(table.table()->currentIndex(), table.cell(1, "NumberOfOpenings"));
        QTest::keyClicks(editor, QStringLiteral("3"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(row(1).numberOfOpenings, 3);
        QCOMPARE(row(0).numberOfOpenings, 0);
        // Tab went on to the width of the same row.
        QCOMPARE(table.table()->currentIndex(), table.cell(1, "Width"));
    }

    void editedCellsRedrawTheRowAndTheTotals()
    {
        TableDriver table = driver();
        table.addRow(3, 36, 48);
        QCOMPARE(row(0).numberOfOpenings, 3);
        QCOMPARE(row(0).openingWidth, 36.0);
        QCOMPARE(row(0).openingHeight, 48.0);
        // Area is 36 x 48 / 144 = 12.00 sq ft, times 3 = 36.00. The perimeter alone is 168 inches,
        // or 14 ft, yet the column shows 14.67. The row total multiplies that rounded figure, 3 x
        // 14.67 = 44.01; the unrounded one would give 44.00.
        QCOMPARE(table.rowText(0), QStringLiteral("1 3 36.00 48.00 12.00 36.00 14.67 44.01"));
        QCOMPARE(table.totals(), QStringLiteral("36.00 Sq Ft, 44.01 LF"));

        // The sill only changes the buck, which the table does not show.
        table.toggleRemoveSill(0);
        QVERIFY(!row(0).useSill);
        QVERIFY(table.removeSillTicked(0));
        QCOMPARE(table.rowText(0), QStringLiteral("1 3 36.00 48.00 12.00 36.00 14.67 44.01"));
        table.toggleRemoveSill(0);
        QVERIFY(row(0).useSill);

        // The computed columns take no edits.
        QVERIFY(!(table.cell(0, "TotalSqFt").flags() & Qt::ItemIsEditable));
        QVERIFY(!(table.cell(0, "RowNumber").flags() & Qt::ItemIsEditable));
    }

    // Each row gives a column, the text typed, the number the opening must then hold and the text
    // the cell must show. Reading stops at the first character that can't belong to the number,
    // and text that doesn't begin with a number gives 0. Negative sizes are kept as typed. A count
    // drops its fraction, so 3.7 becomes 3, and one too large stops at 2147483647, the greatest
    // 32-bit int.
    void aCommittedCellTakesItsLeadingNumber_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("width with letters after") << "Width"
                                                  << "36abc" << 36.0 << "36.00";
        QTest::newRow("height with letters after") << "Height"
                                                   << "48.5in" << 48.5 << "48.50";
        QTest::newRow("no number") << "Width"
                                   << "abc" << 0.0 << "0.00";
        QTest::newRow("letters before") << "Height"
                                        << "x12" << 0.0 << "0.00";
        QTest::newRow("negative width") << "Width"
                                        << "-4" << -4.0 << "-4.00";
        QTest::newRow("leading point") << "Width"
                                       << ".5" << 0.5 << "0.50";
        QTest::newRow("count with letters after") << "NumberOfOpenings"
                                                  << "36abc" << 36.0 << "36";
        QTest::newRow("fraction of a count") << "NumberOfOpenings"
                                             << "3.7" << 3.0 << "3";
        QTest::newRow("count too large") << "NumberOfOpenings"
                                         << "99999999999" << 2147483647.0 << "2147483647";
    }
    void aCommittedCellTakesItsLeadingNumber()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        TableDriver table = driver();
        // Starts from 1, 10 and 10 so that a result of 0 for "abc" or "x12" proves that the edit
        // was committed and not ignored.
        table.addRow(1, 10, 10);
        const QByteArray identifier = column.toLatin1();
        table.enter(0, identifier.constData(), typed);
        // The count is an integer and the sizes are doubles; taking them all as double lets one
        // column of test data serve the three. A double holds 2147483647 exactly.
        const double value = column == QLatin1String("Width")    ? row(0).openingWidth
                             : column == QLatin1String("Height") ? row(0).openingHeight
                                                                 : row(0).numberOfOpenings;
        QCOMPARE(value, stored);
        QCOMPARE(table.text(0, identifier.constData()), shown);
    }

    void aDecimalCommaCountsWhereTheLocaleWritesOne()
    {
        const QLocale before;
        TableDriver table = driver();
        table.press("addOpening");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        table.enter(0, "Width", QStringLiteral("36,5"));
        QCOMPARE(row(0).openingWidth, 36.5);
        QCOMPARE(table.text(0, "Width"), QStringLiteral("36,50"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        table.enter(0, "Width", QStringLiteral("36,5"));
        QCOMPARE(row(0).openingWidth, 36.0);
        QLocale::setDefault(before);
    }

    // Kept as typed, since a file may hold them too; only the cells of the value are marked.
    void countsAndSizesNoOpeningCanHaveAreMarked()
    {
        TableDriver table = driver();
        table.press("addOpening");
        table.enter(0, "NumberOfOpenings", QStringLiteral("-2"));
        table.enter(0, "Width", QStringLiteral("-36"));
        table.enter(0, "Height", QStringLiteral("48"));
        QCOMPARE(row(0).numberOfOpenings, -2);
        QCOMPARE(row(0).openingWidth, -36.0);
        QCOMPARE(table.cell(0, "NumberOfOpenings").data(Qt::ToolTipRole).toString(),
                 QStringLiteral("-2 is below 0; the estimate uses -2"));
        QCOMPARE(table.cell(0, "Width").data(Qt::ToolTipRole).toString(),
                 QStringLiteral("-36.00 is below 0; the estimate uses -36"));
        QVERIFY(!table.cell(0, "Width").data(Qt::DecorationRole).value<QIcon>().isNull());
        for (const char *identifier : {"Height", "NetSqFt", "TotalSqFt"}) {
            QVERIFY2(!table.cell(0, identifier).data(Qt::DecorationRole).isValid(), identifier);
            QVERIFY2(!table.cell(0, identifier).data(Qt::ToolTipRole).isValid(), identifier);
        }
        table.enter(0, "NumberOfOpenings", QStringLiteral("2"));
        QVERIFY(!table.cell(0, "NumberOfOpenings").data(Qt::DecorationRole).isValid());
    }

    void removingARowRenumbersTheRest()
    {
        TableDriver table = driver();
        table.addRow(1, 30, 40);
        table.addRow(2, 36, 48);
        table.addRow(3, 72, 84);
        // Takes out the middle row, so the first must keep its number while the last moves up from
        // 3 to 2.
        table.select(1);
        QVERIFY(control<QPushButton>(m_page.get(), "removeOpening")->isEnabled());
        table.press("removeOpening");
        QCOMPARE(table.rows(), 2);
        QCOMPARE(row(0).rowNumber, 1);
        QCOMPARE(row(1).rowNumber, 2);
        QCOMPARE(row(0).openingWidth, 30.0);
        QCOMPARE(row(1).openingWidth, 72.0);
        QCOMPARE(table.text(0, "RowNumber"), QStringLiteral("1"));
        QCOMPARE(table.text(1, "RowNumber"), QStringLiteral("2"));
        // Area: 30 x 40 / 144 = 8.33, plus 3 x 42.00 = 126.00, gives 134.33. Length: three 72 x 84
        // openings take 3 x 26.67 = 80.01 of the 92.35, which leaves 12.34 for the first row.
        QCOMPARE(table.totals(), QStringLiteral("134.33 Sq Ft, 92.35 LF"));
    }

    void removingWithNoRowSelectedDoesNothing()
    {
        TableDriver table = driver();
        table.addRow(1, 30, 40);
        table.addRow(2, 36, 48);
        table.selectNothing();
        // Copies the shared pointers, so the comparison below passes only if the list still holds
        // the very same openings in the same order, not equal copies.
        const auto before = openings().openingList;
        QVERIFY(!control<QPushButton>(m_page.get(), "removeOpening")->isEnabled());
        table.press("removeOpening");
        // Called directly as well, because the disabled button swallows the click and the page's
        // own handling of an empty selection would go untested.
        m_page->removeOpening();
        QCOMPARE(openings().openingList, before);
        QCOMPARE(table.rows(), 2);
    }

    void everyChangeLeavesTheOldListAlone()
    {
        TableDriver table = driver();
        table.addRow(2, 36, 48);
        table.addRow(1, 72, 84);
        // Copying the vector shares its openings instead of duplicating them. An edit that changed
        // an opening in place would therefore show up in this copy, so the page has to replace
        // what it changes.
        const std::vector<std::shared_ptr<DULOOpening>> kept = openings().openingList;

        table.enter(0, "Width", QStringLiteral("40"));
        table.toggleRemoveSill(1);
        table.press("addOpening");
        table.select(0);
        table.press("removeOpening");
        // A holder of the earlier list still has its two rows as they were.
        QCOMPARE(kept.size(), std::size_t(2));
        QCOMPARE(kept[0]->openingWidth, 36.0);
        QCOMPARE(kept[0]->rowNumber, 1);
        QVERIFY(kept[1]->useSill);
        QCOMPARE(kept[1]->rowNumber, 2);
        // Two rows, plus one added, less the first one removed. The row now at the front is the
        // old second row, with its sill gone and its number changed from 2 to 1, while the kept
        // version of it has neither change.
        QCOMPARE(openings().openingList.size(), std::size_t(2));
        QVERIFY(!row(0).useSill);
        QCOMPARE(row(0).rowNumber, 1);
    }

    void sendingPutsTheTotalsOnTheWall()
    {
        TableDriver table = driver();
        table.addRow(3, 36, 48);
        table.addRow(1, 36, 80);
        table.toggleRemoveSill(1);
        table.press("sendOpeningDataToWall");
        QCOMPARE(NumericField::formatDecimal(m_worksheet->wallData.linearFeetBuck),
                 QStringLiteral("61.01"));
        QCOMPARE(m_worksheet->wallData.sqftOpenings, 56.0);
        QCOMPARE(alertMessages(),
                 QStringList{QStringLiteral("Opening data sent to the Wall page")});
        const dulo::AlertRequest &request = alerts().requests.front();
        QCOMPARE(request.buttons, std::vector<std::string>{"OK"});
        QVERIFY(request.informativeText.empty());

        // Emptied, the list has nothing to send; the wall keeps what it was sent.
        for (int i = 0; i < 2; ++i) {
            table.select(0);
            table.press("removeOpening");
        }
        alerts().clear();
        table.press("sendOpeningDataToWall");
        QCOMPARE(alertMessages(), QStringList{QStringLiteral("Nothing to send")});
        QCOMPARE(NumericField::formatDecimal(m_worksheet->wallData.linearFeetBuck),
                 QStringLiteral("61.01"));
        QCOMPARE(m_worksheet->wallData.sqftOpenings, 56.0);
    }

    void eachChangeIsOneUndoStep()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        document->show();
        control<QTabWidget>(document, "tabView")->setCurrentIndex(DULODocument::OpeningsEntry);
        QWidget *page = document->page(DULODocument::OpeningsEntry);
        TableDriver table(page);
        DULOWorksheet &sheet = *document->workbook().worksheets.at(0);
        const QUndoStack *stack = document->project().undoStack();
        QAction *undo = control<QAction>(document, "undoAction");
        QAction *redo = control<QAction>(document, "redoAction");

        table.addRow(3, 36, 48);
        QCOMPARE(stack->count(), 4);
        table.toggleRemoveSill(0);
        fixture.alerts.answer(0);
        table.press("sendOpeningDataToWall");
        QCOMPARE(fixture.alerts.messages(),
                 QStringList{QStringLiteral("Opening data sent to the Wall page")});
        QCOMPARE(sheet.wallData.sqftOpenings, 36.0);
        QVERIFY(std::abs(sheet.wallData.linearFeetBuck - 35.01) < 1e-9);
        table.select(0);
        table.press("removeOpening");
        QCOMPARE(stack->count(), 7);
        QCOMPARE(table.rows(), 0);

        QCOMPARE(undo->text(), QStringLiteral("Undo Remove Opening"));
        undo->trigger();
        QCOMPARE(table.rows(), 1);
        QCOMPARE(table.rowText(0), QStringLiteral("1 3 36.00 48.00 12.00 36.00 14.67 44.01"));
        QCOMPARE(table.totals(), QStringLiteral("36.00 Sq Ft, 44.01 LF"));

        // Both wall figures the send set go back in one step.
        QCOMPARE(undo->text(), QStringLiteral("Undo Send Openings to Wall"));
        undo->trigger();
        QCOMPARE(sheet.wallData.sqftOpenings, 0.0);
        QCOMPARE(sheet.wallData.linearFeetBuck, 0.0);
        QCOMPARE(sheet.openingData.openingList.size(), std::size_t(1));

        QCOMPARE(undo->text(), QStringLiteral("Undo Remove Sill"));
        undo->trigger();
        QVERIFY(sheet.openingData.openingList.at(0)->useSill);
        QVERIFY(!table.removeSillTicked(0));
        QCOMPARE(undo->text(), QStringLiteral("Undo Opening Height"));
        undo->trigger();
        QCOMPARE(table.text(0, "Height"), QStringLiteral("0.00"));
        QCOMPARE(table.totals(), QStringLiteral("0.00 Sq Ft, 0.00 LF"));
        undo->trigger();
        undo->trigger();
        QCOMPARE(undo->text(), QStringLiteral("Undo Add Opening"));
        undo->trigger();
        QCOMPARE(table.rows(), 0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!document->isWindowModified());

        // And forward again to where it was.
        for (int i = 0; i < 7; ++i)
            redo->trigger();
        QCOMPARE(table.rows(), 0);
        QCOMPARE(sheet.wallData.sqftOpenings, 36.0);
        undo->trigger();
        QCOMPARE(table.rowText(0), QStringLiteral("1 3 36.00 48.00 12.00 36.00 14.67 44.01"));
        QVERIFY(fixture.alerts.unexpected.isEmpty());
        delete document;
    }

    void cellEditsInALargeProjectChangeTheirWorksheet()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(1000)));
        document->show();
        control<QTabWidget>(document, "tabView")->setCurrentIndex(DULODocument::OpeningsEntry);
        TableDriver table(document->page(DULODocument::OpeningsEntry));
        QCOMPARE(table.rows(), 4);

        // A committed cell replaces one worksheet's list and redraws one table, however many
        // worksheets the project holds (bench/ui_keystroke_bench times it).
        constexpr int edits = 10;
        for (int i = 0; i < edits; ++i)
            table.enter(i % 4, "Width", QString::number(40 + i));
        QCOMPARE(table.text(1, "Width"), QStringLiteral("49.00"));
        delete document;
    }

    void theExampleProjectShowsWhatDuloExports()
    {
        DocumentFixture fixture;
        // QFINDTESTDATA gives an empty string when it can't find the file, so the check below
        // tells a missing example apart from a failed load.
        const QString path = QFINDTESTDATA("../../examples/lakeview-pavilion.dulo");
        QVERIFY(!path.isEmpty());
        DULODocument *document = fixture.controller.openFile(path);
        QVERIFY(document);
        document->show();
        // Index 1 picks the second worksheet, the south wall; the page has to follow the
        // document's selection.
        choose(control<QComboBox>(document, "worksheetSelection"), 1);
        TableDriver table(document->page(DULODocument::OpeningsEntry));
        // As `dulo export` gives them for the south wall: a 72 x 84 door without its sill and
        // two 36 x 48 windows; 66 sq ft and 56.01 LF in all.
        QCOMPARE(table.rows(), 2);
        // The length is still the full 26.67 with the sill removed, since the columns count all
        // four sides and only the buck drops the sill. The totals below add the rounded rows:
        // 26.67 + 29.34 = 56.01.
        QCOMPARE(table.rowText(0), QStringLiteral("1 1 72.00 84.00 42.00 42.00 26.67 26.67"));
        QVERIFY(table.removeSillTicked(0));
        QCOMPARE(table.rowText(1), QStringLiteral("2 2 36.00 48.00 12.00 24.00 14.67 29.34"));
        QCOMPARE(table.totals(), QStringLiteral("66.00 Sq Ft, 56.01 LF"));
        delete document;
    }
};

// Supplies a main() that creates the application object and runs the private slots. The moc file
// follows because a Q_OBJECT class defined in a .cpp needs its generated code included after it.
QTEST_MAIN(OpeningsPageTest)
#include "openingspage_test.moc"
