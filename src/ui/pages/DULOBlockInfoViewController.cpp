#include "ui/pages/DULOBlockInfoViewController.h"

#include "ui_DULOBlockInfoViewController.h"

#include "model/DULONumbers.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/PartTableModel.h"

#include <QHeaderView>

DULOBlockInfoViewController::DULOBlockInfoViewController(QWidget *parent)
    : WorksheetPage(parent), m_ui(std::make_unique<Ui::DULOBlockInfoViewController>()),
      m_parts(new PartTableModel(this))
{
    m_ui->setupUi(this);
    m_ui->partTable->setModel(m_parts);
    m_ui->partTable->verticalHeader()->hide();
    m_ui->partTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->partTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_ui->partTable->horizontalHeader()->setMinimumSectionSize(
        m_ui->partTable->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")));
    m_ui->partTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->partTable->verticalHeader()->setDefaultSectionSize(
        m_ui->partTable->fontMetrics().height() + 8);
    PageLayout::alignColumns({m_ui->headerGrid, m_ui->totalsGrid}, 2);

    // activated reports only the user's choice, not loadValues selecting the item.
    connect(m_ui->wastePercentage, &QComboBox::activated, this,
            &DULOBlockInfoViewController::wasteChosen);
    fitTableToRows();
}

DULOBlockInfoViewController::~DULOBlockInfoViewController() = default;

void DULOBlockInfoViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    WorksheetPage::setWorksheet(workbook, worksheet);
    setWallData(worksheet ? &worksheet->wallData : nullptr);
}

void DULOBlockInfoViewController::setWallData(DULOWall *wall)
{
    m_wallData = wall;
    m_parts->setWall(wall);
}

void DULOBlockInfoViewController::loadValues()
{
    const DULOWall *wall = m_wallData;
    m_ui->blockSize->setText(NumericField::formatCount(wall ? wall->blockSize : 0) + u'"');

    // The weight of the full bundles, the same figure as the weight column.
    double totalWeight = 0.0;
    for (std::int32_t type = 0; wall && type <= 16; ++type)
        totalWeight += wall->getApproximateWeightWithPartType(type, true);
    m_ui->totalWeight->setText(NumericField::formatDecimal(totalWeight) + QStringLiteral(" lbs"));
    m_ui->trucks->setText(NumericField::formatDecimal(wall ? wall->getTrucks() : 0.0));

    // A waste the list does not offer selects nothing and is shown greyed.
    const std::int32_t percent = dulo::truncateToInt((wall ? wall->wastePercentage : 0.0) * 100);
    m_ui->wastePercentage->setPlaceholderText(QString::number(percent) + u'%');
    m_ui->wastePercentage->setCurrentIndex(
        percent >= 0 && percent < m_ui->wastePercentage->count() ? percent : -1);

    m_parts->reload();
    fitTableToRows();
}

void DULOBlockInfoViewController::wasteChosen(int index)
{
    if (!m_wallData || index < 0)
        return;
    const double waste = index / 100.0;
    if (m_wallData->wastePercentage != waste) {
        m_wallData->wastePercentage = waste;
        emit documentChanged();
    }
    loadValues();
}

void DULOBlockInfoViewController::fitTableToRows()
{
    // All seventeen rows are shown at once; the page scrolls, not the table.
    QTableView *table = m_ui->partTable;
    table->resizeColumnsToContents();
    const int frame = 2 * table->frameWidth();
    table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length() +
                          frame);
    table->setMinimumWidth(table->horizontalHeader()->length() + frame);
}
