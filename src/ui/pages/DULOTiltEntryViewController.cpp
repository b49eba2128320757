/*
 * Binds the tilt record's height and length to their fields and shows the material figures that
 * follow from them. The constructor gives both bindings the same callback, so an edit ends in
 * loadCalculatedValues(), which reads the record afresh and keeps no figure of its own.
 * loadValues() is the fuller path: it refills the two fields first and then the figures.
 */
#include "ui/pages/DULOTiltEntryViewController.h"

#include "ui_DULOTiltEntryViewController.h"

#include "model/DULONumbers.h"
#include "model/DULOTiltCalculator.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <cstdint>

namespace {

// Bundles times the parts in one: what the supplier ships when every bundle is full.
QString fullBundles(std::int32_t bundles, std::int32_t perBundle)
{
    // Both factors are widened to 64 bits first, so the product of two 32-bit counts cannot
    // overflow before saturate brings it back to a count. 3 bundles of 40 give 120.
    return NumericField::formatCount(
        dulo::saturate(static_cast<std::int64_t>(bundles) * static_cast<std::int64_t>(perBundle)));
}

} // namespace

DULOTiltEntryViewController::DULOTiltEntryViewController(QWidget *parent)
    : RecordPage(&DULOWorksheet::tiltData, parent),
      m_ui(std::make_unique<Ui::DULOTiltEntryViewController>())
{
    m_ui->setupUi(this);
    const auto figures = [this] { loadCalculatedValues(); };
    bindNumber(m_ui->wallHeight, &DULOTilt::wallHeight, Unit::Feet, tr("Tilt Wall Height"),
               figures);
    bindNumber(m_ui->wallLength, &DULOTilt::wallLength, Unit::Feet, tr("Tilt Wall Length"),
               figures);
}

DULOTiltEntryViewController::~DULOTiltEntryViewController() = default;

void DULOTiltEntryViewController::loadValues()
{
    loadBindings();
    loadCalculatedValues();
}

void DULOTiltEntryViewController::loadCalculatedValues()
{
    const DULOTilt &tilt = record();
    const auto decimal = NumericField::formatDecimal;
    const auto count = NumericField::formatCount;

    // The area is the one figure multiplied out here rather than asked of the record: 10 feet by
    // 20 feet give 200.
    m_ui->totalSquareFeet->setText(decimal(tilt.wallLength * tilt.wallHeight));

    const std::int32_t panelBundle = DULOTiltCalculator::getPanelBundleSize();
    const std::int32_t panelBundles = tilt.getPanelBundles();
    const double panelWeight = tilt.getPanelWeight();
    m_ui->panelActualParts->setText(count(tilt.getPanels()));
    m_ui->panelPartsPerBundle->setText(count(panelBundle));
    m_ui->panelPartsRounded->setText(fullBundles(panelBundles, panelBundle));
    m_ui->panelBundles->setText(count(panelBundles));
    m_ui->panelWeight->setText(decimal(panelWeight));

    const std::int32_t insertBundle = DULOTiltCalculator::getInsertBundleSize();
    const std::int32_t insertBundles = tilt.getInsertBundles();
    const double insertWeight = tilt.getInsertWeight();
    m_ui->insertActualParts->setText(count(tilt.getInserts()));
    m_ui->insertPartsPerBundle->setText(count(insertBundle));
    m_ui->insertPartsRounded->setText(fullBundles(insertBundles, insertBundle));
    m_ui->insertBundles->setText(count(insertBundles));
    m_ui->insertWeight->setText(decimal(insertWeight));

    // The total adds the two weights themselves, not the texts shown above, so display rounding
    // does not build up in it.
    m_ui->totalWeight->setText(decimal(panelWeight + insertWeight));
}
