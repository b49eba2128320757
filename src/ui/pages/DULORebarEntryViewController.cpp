#include "ui/pages/DULORebarEntryViewController.h"

#include "ui_DULORebarEntryViewController.h"

#include "model/DULOMeasurement.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QButtonGroup>
#include <QPushButton>

#include <set>
#include <string>
#include <vector>

namespace {

// Whether a measurement lists the metric bar sizes; any value but metric lists the imperial.
bool listsMetricSizes(std::int32_t measurement)
{
    return measurement == DULOMeasurement::Metric;
}

} // namespace

DULORebarEntryViewController::DULORebarEntryViewController(ProjectDocument &document, int tab,
                                                           QWidget *parent)
    : RecordPage(&DULOWorksheet::rebarData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULORebarEntryViewController>())
{
    m_ui->setupUi(this);
    m_sizeCombos = {m_ui->horizontalSize1, m_ui->horizontalSize2, m_ui->verticalSize,
                    m_ui->dowelSize};
    m_slotTotals = {m_ui->total1, m_ui->total2, m_ui->total3, m_ui->total4};
    m_slotSizes = {m_ui->totalSize1, m_ui->totalSize2, m_ui->totalSize3, m_ui->totalSize4};

    PageLayout::listFourInchWallHeights(m_ui->wallHeight);

    // Each button stands for its measurement plus one.
    m_ui->measurementSelection->setId(m_ui->imperialMeasurement, DULOMeasurement::Imperial + 1);
    m_ui->measurementSelection->setId(m_ui->metricMeasurement, DULOMeasurement::Metric + 1);
    connect(m_ui->pullWallData, &QPushButton::clicked, this,
            &DULORebarEntryViewController::pullWallData);

    fillSizeLists();
    bindFields();
    PageLayout::alignColumns({m_ui->wallGrid, m_ui->verticalGrid, m_ui->dowelGrid}, 3);
    PageLayout::alignColumns(
        {m_ui->wallGrid, m_ui->horizontalGrid, m_ui->verticalGrid, m_ui->dowelGrid}, 1);
}

DULORebarEntryViewController::~DULORebarEntryViewController() = default;

void DULORebarEntryViewController::bindFields()
{
    const auto figures = [this] { loadCalculatedValues(); };
    const auto size = [this](std::int32_t number) { return sizeText(number); };
    using R = DULORebar;

    // A measurement neither button stands for shows neither. The size combos then list the
    // sizes of the system chosen; the size numbers stay as they were.
    fields().bindChoice(m_ui->measurementSelection, &R::measurement, tr("Measurement"),
                        [this] { loadValues(); });
    bindNumber(m_ui->wallLength, &R::wallLength, Unit::Feet, tr("Wall Length"), figures);
    bindCombo<double>(m_ui->wallHeight, &R::wallHeight, tr("Wall Height"), NumericField::formatFeet,
                      figures);

    bindCombo<std::int32_t>(m_ui->horizontalSize1, &R::horizontalSize1, tr("Set 1 Bar Size"), size,
                            figures);
    bindCount(m_ui->horizontalRows1, &R::horizontalRowCount1, tr("Set 1 Rows"), nullptr, figures);
    bindCount(m_ui->horizontalLapSplice1, &R::horizontalLap1, tr("Set 1 Lap Splice"), nullptr,
              figures);
    bindCombo<std::int32_t>(m_ui->horizontalSize2, &R::horizontalSize2, tr("Set 2 Bar Size"), size,
                            figures);
    bindCount(m_ui->horizontalRows2, &R::horizontalRowCount2, tr("Set 2 Rows"), nullptr, figures);
    bindCount(m_ui->horizontalLapSplice2, &R::horizontalLap2, tr("Set 2 Lap Splice"), nullptr,
              figures);

    bindCombo<std::int32_t>(m_ui->verticalSize, &R::verticalSize, tr("Vertical Bar Size"), size,
                            figures);
    bindCount(m_ui->verticalSpacing, &R::verticalSpacing, tr("Vertical Spacing"), nullptr, figures);

    bindCombo<std::int32_t>(m_ui->dowelSize, &R::dowelSize, tr("Dowel Size"), size, figures);
    bindCount(m_ui->dowelSpacing, &R::dowelSpacing, tr("Dowel Spacing"), nullptr, figures);
    bindCount(m_ui->dowelLength, &R::dowelLength, tr("Dowel Length"), nullptr, figures);
}

QString DULORebarEntryViewController::sizeText(std::int32_t sizeNumber)
{
    // A size the list does not hold (an imperial #8 kept in a metric job, or a number from a
    // file) reads "Size 5" rather than leaving the bar without a name.
    return QString::fromStdString(
        DULORebarCalculator::getRebarSizeTextWithMeasurement(record().measurement, sizeNumber));
}

void DULORebarEntryViewController::fillSizeLists()
{
    const std::int32_t measurement = record().measurement;
    const std::int32_t listed =
        listsMetricSizes(measurement) ? DULOMeasurement::Metric : DULOMeasurement::Imperial;
    if (listed == m_listedMeasurement)
        return;
    m_listedMeasurement = listed;
    const std::vector<std::string> sizes = listed == DULOMeasurement::Metric
                                               ? DULORebarCalculator::getMetricRebarSizes()
                                               : DULORebarCalculator::getImperialRebarSizes();
    for (QComboBox *combo : m_sizeCombos) {
        combo->clear();
        // Item i is size number i + 1 of the list.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            combo->addItem(QString::fromStdString(sizes[i]),
                           QVariant::fromValue(static_cast<std::int32_t>(i + 1)));
    }
}

void DULORebarEntryViewController::loadValues()
{
    fillSizeLists();
    loadBindings();
    loadCalculatedValues();
}

void DULORebarEntryViewController::loadCalculatedValues()
{
    const DULORebar &rebar = record();
    const auto showLines = [this](QLabel *size1, QLabel *total1, QLabel *size2, QLabel *total2,
                                  QLabel *unit2, std::int32_t sizeNumber1, double length1,
                                  std::int32_t sizeNumber2, double length2) {
        size1->setText(sizeText(sizeNumber1));
        // Two lines of one size are one line of their sum: the bars are ordered together.
        const bool merged = sizeNumber1 == sizeNumber2;
        total1->setText(NumericField::formatDecimal(merged ? length1 + length2 : length1));
        if (!merged) {
            size2->setText(sizeText(sizeNumber2));
            total2->setText(NumericField::formatDecimal(length2));
        }
        for (QLabel *label : {size2, total2, unit2})
            label->setVisible(!merged);
    };
    showLines(m_ui->horizontalTotalSize1, m_ui->horizontalTotal1, m_ui->horizontalTotalSize2,
              m_ui->horizontalTotal2, m_ui->horizontalTotalUnit2, rebar.horizontalSize1,
              rebar.getHorizontalLength1(), rebar.horizontalSize2, rebar.getHorizontalLength2());
    showLines(m_ui->verticalTotalSize1, m_ui->verticalTotal1, m_ui->verticalTotalSize2,
              m_ui->verticalTotal2, m_ui->verticalTotalUnit2, rebar.verticalSize,
              rebar.getVerticalLength(), rebar.dowelSize, rebar.getDowelLength());

    // Every size in use takes the next slot, smallest size number first; a size the list does
    // not hold is totalled by its number like any other. Four lengths reach four sizes at
    // most, so the four slots always suffice.
    const std::set<std::int32_t> sizes = {rebar.horizontalSize1, rebar.horizontalSize2,
                                          rebar.verticalSize, rebar.dowelSize};
    std::size_t slot = 0;
    for (std::int32_t size : sizes) {
        const double total = rebar.getLengthForSize(size);
        if (!(total > 0.0) || slot >= m_slotTotals.size())
            continue;
        m_slotTotals[slot]->setText(NumericField::formatFeet(total));
        m_slotSizes[slot]->setText(sizeText(size));
        ++slot;
    }
    for (std::size_t i = 0; i < m_slotTotals.size(); ++i) {
        m_slotTotals[i]->setVisible(i < slot);
        m_slotSizes[i]->setVisible(i < slot);
    }
    m_ui->noTotals->setVisible(slot == 0);
}

void DULORebarEntryViewController::pullWallData()
{
    pullFromWall(tr("Pull Wall Data"));
}
