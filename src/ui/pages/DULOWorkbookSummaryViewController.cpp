#include "ui/pages/DULOWorkbookSummaryViewController.h"

#include "ui_DULOWorkbookSummaryViewController.h"

#include "model/DULOWorkbook.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/WallSummaryTableModel.h"

#include <utility>

DULOWorkbookSummaryViewController::DULOWorkbookSummaryViewController(ProjectDocument &document,
                                                                     int tab, QWidget *parent)
    : WorksheetPage(document, tab, parent),
      m_ui(std::make_unique<Ui::DULOWorkbookSummaryViewController>()),
      m_rows(new WallSummaryTableModel(this)),
      m_workbookFields(
          *this, document, [this] { return editPlace(); }, [this] { emit documentChanged(); })
{
    m_ui->setupUi(this);
    QTableView *table = m_ui->summaryTable;
    table->setModel(m_rows);
    PageLayout::setUpFigureTable(table, NumericField::formatMoney(99999.99));
    // Full bundles change every count of the table.
    m_workbookFields.bindCheck(m_ui->roundToFullBundles, &DULOWorkbook::roundToFullBundles,
                               tr("Round to Full Bundles"), [this] { loadValues(); });
    PageLayout::fitTableToRows(table);
}

DULOWorkbookSummaryViewController::~DULOWorkbookSummaryViewController() = default;

void DULOWorkbookSummaryViewController::loadValues()
{
    DULOWallSummary summary = workbook().getWallSummary();
    m_workbookFields.load();
    m_rows->setRows(std::move(summary.rows));
    // The sign counts 1 here, as one more thing on the truck; the printed summary leaves it out.
    m_ui->totalQuantity->setText(NumericField::formatCount(summary.totalQuantity));
    m_ui->totalCost->setText(NumericField::formatMoney(summary.totalCost));
    m_ui->totalCostPerSqFt->setText(NumericField::formatMoney(summary.totalCostPerSqFt));
    m_ui->totalWeight->setText(tr("%1 lbs").arg(NumericField::formatDecimal(summary.totalWeight)));
    PageLayout::fitTableToRows(m_ui->summaryTable);
}
