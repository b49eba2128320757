// The workbook summary page: the priced wall parts of every worksheet, their totals and the
// full-bundle switch.
#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "support/WorkedExample.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOWorkbookSummaryViewController.h"
#include "ui/pages/WallSummaryTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace PageDriver;

namespace {

// Reads the model behind the table rather than the painted cells, so the result does not depend on
// scrolling or column widths. data() without a role gives the display text.
QStringList rowTexts(QWidget *page, int row)
{
    const QAbstractItemModel *model = control<QTableView>(page, "summaryTable")->model();
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells;
}

int rowCount(QWidget *page)
{
    return control<QTableView>(page, "summaryTable")->model()->rowCount();
}

// The order is fixed: quantity, cost, cost per square foot, weight. Tests also pick single entries
// by position, such as [3] for the weight.
QStringList totals(QWidget *page)
{
    QStringList texts;
    for (const char *name : {"totalQuantity", "totalCost", "totalCostPerSqFt", "totalWeight"})
        texts << control<QLabel>(page, name)->text();
    return texts;
}

} // namespace

class WorkbookSummaryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_workbook = std::make_shared<DULOWorkbook>(makeWorkedExampleWorkbook());
        m_project = std::make_unique<PageDocument>();
        m_project->document.setWorkbook(m_workbook);
        m_page = std::make_unique<DULOWorkbookSummaryViewController>(m_project->document);
        showWorkbook();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_project.reset();
        m_workbook.reset();
    }

    // Columns are matched by a custom header role, so the check holds whatever the visible
    // headings say. Other tests index cells by this same order, for example [3] for TotalPrice.
    void columnsCarryTheirIdentifiers()
    {
        const QAbstractItemModel *model =
            control<QTableView>(m_page.get(), "summaryTable")->model();
        const QStringList identifiers = {
            QStringLiteral("PartName"),   QStringLiteral("Quantity"),     QStringLiteral("Price"),
            QStringLiteral("TotalPrice"), QStringLiteral("PricePerSqFt"), QStringLiteral("Weight")};
        QCOMPARE(model->columnCount(), identifiers.size());
        for (int column = 0; column < identifiers.size(); ++column) {
            QCOMPARE(
                model->headerData(column, Qt::Horizontal, WallSummaryTableModel::IdentifierRole)
                    .toString(),
                identifiers[column]);
        }
        // Quantity is worked out from the walls and cannot be typed over.
        QVERIFY(!(model->index(0, 1).flags() & Qt::ItemIsEditable));
    }

    void workedExampleRowsAndTotals()
    {
        // 900.1 sq ft of wall; the page's quantity counts the job site sign, 644 + 1.
        QCOMPARE(rowCount(m_page.get()), 10);
        // The total price is 82 x $4.25 = $348.50. The next figure divides the unit price by the
        // area, 4.25 / 900.1 = 0.0047, which prints as $0.00; dividing the line total would give
        // $0.39.
        QCOMPARE(rowTexts(m_page.get(), 0),
                 QStringList({QStringLiteral("8\" Straight Block"), QStringLiteral("82"),
                              QStringLiteral("$4.25"), QStringLiteral("$348.50"),
                              QStringLiteral("$0.00"), QStringLiteral("615.00")}));
        QCOMPARE(rowTexts(m_page.get(), 2)[4], QStringLiteral("$0.01"));
        QCOMPARE(rowTexts(m_page.get(), 6),
                 QStringList({QStringLiteral("4\" Extender"), QStringLiteral("53"),
                              QStringLiteral("$0.35"), QStringLiteral("$18.55"),
                              QStringLiteral("$0.00"), QStringLiteral("34.45")}));
        QCOMPARE(rowTexts(m_page.get(), 7)[0], QStringLiteral("Dulo Block HV Clips"));
        // The sign has neither price nor weight, so it raises only the quantity total.
        QCOMPARE(rowTexts(m_page.get(), 9),
                 QStringList({QStringLiteral("Dulo Blocks Job Site Sign"), QStringLiteral("1"),
                              QStringLiteral("$0.00"), QStringLiteral("$0.00"),
                              QStringLiteral("$0.00"), QStringLiteral("0.00")}));
        // Here the whole cost is divided by the area: 605.05 / 900.1 = 0.672, shown as $0.67.
        QCOMPARE(totals(m_page.get()),
                 QStringList({QStringLiteral("645"), QStringLiteral("$605.05"),
                              QStringLiteral("$0.67"), QStringLiteral("1542.95 lbs")}));
    }

    // With a default wall even the job site sign drops out, so the quantity is 0 and not 1. The
    // wall area is zero too, and the cost per square foot must still read $0.00 rather than the
    // result of a division by zero.
    void wallsThatCountNothingShowNoRows()
    {
        m_workbook->worksheets[0]->wallData = DULOWall();
        m_page->loadValues();
        QCOMPARE(rowCount(m_page.get()), 0);
        QCOMPARE(totals(m_page.get()),
                 QStringList({QStringLiteral("0"), QStringLiteral("$0.00"), QStringLiteral("$0.00"),
                              QStringLiteral("0.00 lbs")}));
    }

    void figuresFollowTheLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_page->loadValues();
        QCOMPARE(rowTexts(m_page.get(), 0)[3], QStringLiteral("348,50\u00a0$"));
        QCOMPARE(totals(m_page.get())[3], QStringLiteral("1.542,95 lbs"));
        QLocale::setDefault(before);
    }

    void projectWithFullBundlesShowsTheBox()
    {
        // Set directly in the workbook, so the page learns of it only through loadValues().
        m_workbook->roundToFullBundles = true;
        m_page->loadValues();
        auto *box = control<QCheckBox>(m_page.get(), "roundToFullBundles");
        QVERIFY(box->isChecked());
        // 82 straight blocks are 7 bundles of 12.
        QCOMPARE(rowTexts(m_page.get(), 0)[1], QStringLiteral("84"));
        // Going the other way needs no reload: the click itself writes the flag to the workbook
        // and recalculates the rows.
        box->click();
        QVERIFY(!m_workbook->roundToFullBundles);
        QCOMPARE(rowTexts(m_page.get(), 0)[1], QStringLiteral("82"));
    }

    void fullBundlesIsOneStepOfTheDocument()
    {
        DocumentFixture fixture;
        DULODocument *document = fixture.controller.newDocument();
        document->project().adoptFile(m_workbook, fixture.path(QStringLiteral("worked.dulo")));
        QWidget *page = document->page(DULODocument::WorkbookSummary);
        auto *box = control<QCheckBox>(page, "roundToFullBundles");
        QVERIFY(!document->isModified());

        box->click();
        QVERIFY(m_workbook->roundToFullBundles);
        QCOMPARE(rowTexts(page, 0)[1], QStringLiteral("84"));
        QVERIFY(document->isModified());
        QCOMPARE(document->project().undoStack()->count(), 1);
        QAction *undo = document->findChild<QAction *>(QStringLiteral("undoAction"));
        QCOMPARE(undo->text(), QStringLiteral("Undo Round to Full Bundles"));

        undo->trigger();
        QVERIFY(!m_workbook->roundToFullBundles);
        QVERIFY(!box->isChecked());
        QCOMPARE(rowTexts(page, 0)[1], QStringLiteral("82"));
        QVERIFY(!document->isModified());
        delete document;
    }

private:
    void showWorkbook()
    {
        m_page->showWorksheet(m_workbook->worksheets[0]);
        m_page->loadValues();
    }

    std::shared_ptr<DULOWorkbook> m_workbook;
    std::unique_ptr<PageDocument> m_project;
    std::unique_ptr<DULOWorkbookSummaryViewController> m_page;
};

QTEST_MAIN(WorkbookSummaryPageTest)
#include "workbooksummarypage_test.moc"
