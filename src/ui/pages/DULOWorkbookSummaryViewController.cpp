/*
 * Shows the workbook's wall summary as a table with totals and lets the user switch rounding to
 * full bundles. loadValues() asks the workbook for a fresh summary, gives its rows to the table
 * model, writes the totals and resizes the table. Ticking the box changes the workbook's field and
 * then takes the same path, so rows and totals come from one summary.
 */
#include "ui/pages/DULOWorkbookSummaryViewController.h"
#include "ui/pages/PageLayout.h"

#include "ui_DULOWorkbookSummaryViewController.h"

#include "model/DULONumberFormat.h"
#include "model/DULOWorkbook.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/WallSummaryTableModel.h"

#include <QHeaderView>
#include <QSignalBlocker>

DULOWorkbookSummaryViewController::DULOWorkbookSummaryViewController(QWidget *parent)
    : WorksheetPage(parent), m_ui(std::make_unique<Ui::DULOWorkbookSummaryViewController>()),
      m_rows(new WallSummaryTableModel(this))
{
    m_ui->setupUi(this);
    QTableView *table = m_ui->summaryTable;
    table->setModel(m_rows);
    PageLayout::setUpFigureTable(table, QStringLiteral("$00000.00"));
    connect(m_ui->roundToFullBundles, &QCheckBox::toggled, this,
            &DULOWorkbookSummaryViewController::roundToFullBundlesChanged);
    // The table has no rows yet, so it starts only as tall as its header and frame.
    fitTableToRows();
}

DULOWorkbookSummaryViewController::~DULOWorkbookSummaryViewController() = default;

void DULOWorkbookSummaryViewController::loadValues()
{
    DULOWallSummary summary;
    if (m_workbook)
        summary = m_workbook->getWallSummary();
    {
        // setChecked emits toggled when the state changes. Unblocked, merely loading a workbook
        // would run roundToFullBundlesChanged(), which writes to the workbook and loads the page
        // again. The inner scope lifts the block as soon as the box is set.
        const QSignalBlocker blocker(m_ui->roundToFullBundles);
        m_ui->roundToFullBundles->setChecked(m_workbook && m_workbook->roundToFullBundles);
    }
    // Only the rows are moved out; the totals read below are separate members and keep their
    // values.
    m_rows->setRows(std::move(summary.rows));
    // The sign counts 1 here, as one more thing on the truck; the printed summary leaves it out.
    m_ui->totalQuantity->setText(NumericField::formatCount(summary.totalQuantity));
    m_ui->totalCost->setText(QString::fromStdString(dulo::formatMoney(summary.totalCost)));
    m_ui->totalCostPerSqFt->setText(
        QString::fromStdString(dulo::formatMoney(summary.totalCostPerSqFt)));
    m_ui->totalWeight->setText(NumericField::formatDecimal(summary.totalWeight) +
                               QStringLiteral(" lbs"));
    fitTableToRows();
}

void DULOWorkbookSummaryViewController::roundToFullBundlesChanged(bool checked)
{
    if (!m_workbook)
        return;
    changeWorkbookField(m_workbook->roundToFullBundles, checked, tr("Round to Full Bundles"),
                        Merge::Never);
    // The reload follows the change because the summary is worked out from the workbook as it
    // stands.
    loadValues();
}

void DULOWorkbookSummaryViewController::fitTableToRows()
{
    // Every row is shown at once; the page scrolls, not the table.
    QTableView *table = m_ui->summaryTable;
    // The columns are fitted first, since the header length used for the width below is the sum of
    // their widths.
    table->resizeColumnsToContents();
    // The frame runs along both sides, so it counts twice: a frame 1 pixel wide adds 2 to the
    // height and to the width.
    const int frame = 2 * table->frameWidth();
    table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length() +
                          frame);
    table->setFixedWidth(table->horizontalHeader()->length() + frame);
}
