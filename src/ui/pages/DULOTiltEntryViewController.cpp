#include "ui/pages/DULOTiltEntryViewController.h"

#include "ui_DULOTiltEntryViewController.h"

#include "model/DULONumbers.h"
#include "model/DULOTiltCalculator.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"

#include <QLocale>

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

DULOTiltEntryViewController::DULOTiltEntryViewController(ProjectDocument &document, int tab,
                                                         QWidget *parent)
    : RecordPage(&DULOWorksheet::tiltData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOTiltEntryViewController>())
{
    m_ui->setupUi(this);
    // The note's figures as the locale writes numbers.
    const QLocale locale;
    m_ui->note->setText(tr("Panels cover %1 sq ft each on one side of the wall, with inserts at "
                           "%2\" centres; %3% is added to the panel count.")
                            .arg(locale.toString(5.33), locale.toString(16), locale.toString(1)));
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

    m_ui->totalSquareFeet->setText(decimal(tilt.wallLength * tilt.wallHeight));

    // The panels, then the inserts that hold them: what each takes, in parts and in bundles.
    struct Part
    {
        QLabel *actualLabel;
        QLabel *perBundleLabel;
        QLabel *roundedLabel;
        QLabel *bundlesLabel;
        QLabel *weightLabel;
        std::int32_t parts;
        std::int32_t perBundle;
        std::int32_t bundles;
        double weight;
    };
    const Part parts[] = {
        {m_ui->panelActualParts, m_ui->panelPartsPerBundle, m_ui->panelPartsRounded,
         m_ui->panelBundles, m_ui->panelWeight, tilt.getPanels(),
         DULOTiltCalculator::getPanelBundleSize(), tilt.getPanelBundles(), tilt.getPanelWeight()},
        {m_ui->insertActualParts, m_ui->insertPartsPerBundle, m_ui->insertPartsRounded,
         m_ui->insertBundles, m_ui->insertWeight, tilt.getInserts(),
         DULOTiltCalculator::getInsertBundleSize(), tilt.getInsertBundles(),
         tilt.getInsertWeight()},
    };
    double totalWeight = 0.0;
    for (const Part &part : parts) {
        part.actualLabel->setText(count(part.parts));
        part.perBundleLabel->setText(count(part.perBundle));
        part.roundedLabel->setText(fullBundles(part.bundles, part.perBundle));
        part.bundlesLabel->setText(count(part.bundles));
        part.weightLabel->setText(decimal(part.weight));
        totalWeight += part.weight;
    }
    m_ui->totalWeight->setText(decimal(totalWeight));
}
