#include "ui/pages/DULOBlockInfoViewController.h"

#include "ui_DULOBlockInfoViewController.h"

#include "model/DULONumbers.h"
#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/PartTableModel.h"

#include <QHeaderView>

DULOBlockInfoViewController::DULOBlockInfoViewController(ProjectDocument &document, int tab,
                                                         QWidget *parent)
    : RecordPage(&DULOWorksheet::wallData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOBlockInfoViewController>()), m_parts(new PartTableModel(this))
{
    m_ui->setupUi(this);
    m_ui->partTable->setModel(m_parts);
    m_ui->partTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    PageLayout::setUpFigureTable(m_ui->partTable, NumericField::formatDecimal(9999999.99));
    PageLayout::alignColumns({m_ui->headerGrid, m_ui->totalsGrid}, 2);

    // The item at index i stands for i %; a waste between two items shows the lower one.
    for (int i = 0; i < m_ui->wastePercentage->count(); ++i)
        m_ui->wastePercentage->setItemData(i, QVariant::fromValue(i / 100.0));
    bindCombo<double>(
        m_ui->wastePercentage, &DULOWall::wastePercentage, tr("Waste"),
        [](double waste) {
            return NumericField::formatCount(dulo::truncateToInt(waste * 100)) + u'%';
        },
        [this] { loadValues(); },
        [](double waste) {
            const std::int32_t percent = dulo::truncateToInt(waste * 100);
            return percent >= 0 ? static_cast<int>(percent) : -1;
        });
    connectInfoButtons();
    // All seventeen rows are shown at once; the page scrolls, not the table.
    PageLayout::fitTableToRows(m_ui->partTable, /*widthAtLeast=*/true);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
DULOBlockInfoViewController::~DULOBlockInfoViewController() = default;

void DULOBlockInfoViewController::loadValues()
{
    loadBindings();
    const DULOWall &wall = record();
    m_parts->setWall(&wall);
    m_ui->blockSize->setText(NumericField::formatCount(wall.blockSize) + u'"');

    // The weight of the full bundles, the same figure as the weight column.
    double totalWeight = 0.0;
    for (std::int32_t type = 0; type <= 16; ++type)
        totalWeight += wall.getApproximateWeightWithPartType(type, true);
    m_ui->totalWeight->setText(tr("%1 lbs").arg(NumericField::formatDecimal(totalWeight)));
    m_ui->trucks->setText(NumericField::formatDecimal(wall.getTrucks()));

    m_parts->reload();
    PageLayout::fitTableToRows(m_ui->partTable, /*widthAtLeast=*/true);
}
