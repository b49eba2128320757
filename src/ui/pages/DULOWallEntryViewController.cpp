#include "ui/pages/DULOWallEntryViewController.h"

#include "ui_DULOWallEntryViewController.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULONumbers.h"
#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "model/DULOWorksheet.h"
#include "takeoff/DULOFootprintCalculator.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/Stepper.h"

#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

QString inchText(std::int32_t inches)
{
    return NumericField::formatCount(inches) + u'"';
}

// The whole numbers of a combo's items (block sizes "8\"", radii, layers) are the values
// the items stand for.
void giveItemsTheirNumbers(QComboBox *combo)
{
    // The item 8" loses its inch mark, parses as 8 and carries the number 8 as its data. An item
    // whose text is not a whole number keeps whatever data it had.
    for (int i = 0; i < combo->count(); ++i) {
        QString text = combo->itemText(i);
        text.remove(u'"');
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            combo->setItemData(i, QVariant::fromValue<std::int32_t>(value));
    }
}

} // namespace

DULOWallEntryViewController::DULOWallEntryViewController(ProjectDocument &document, int tab,
                                                         QWidget *parent)
    : RecordPage(&DULOWorksheet::wallData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOWallEntryViewController>())
{
    m_ui->setupUi(this);

    const std::vector<double> heights =
        DULOCalculatorMaster::getAvailableWallHeightsAtSixteenInches();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        m_ui->wallHeight->addItem(
            QString::fromStdString(DULOCalculatorMaster::getWallHeightTextAtSixteenInchesForIndex(
                static_cast<std::int64_t>(i))),
            QVariant::fromValue(heights[i]));
    }
    for (QComboBox *combo :
         {m_ui->blockSize, m_ui->radius, m_ui->lumoraStickLayers, m_ui->sarnelPerBlock})
        giveItemsTheirNumbers(combo);

    bindFields();
    connectInfoButtons();
    alignColumns();

    m_footprintDifferences = new QLabel(this);
    m_footprintDifferences->setObjectName(QStringLiteral("footprintDifferences"));
    m_footprintDifferences->setTextFormat(Qt::PlainText);
    m_footprintDifferences->setWordWrap(true);
    m_footprintDifferences->hide();
    m_ui->leftColumn->insertWidget(m_ui->leftColumn->count() - 1, m_footprintDifferences);
    connect(this, &WorksheetPage::documentChanged, this,
            &DULOWallEntryViewController::showFootprintDifferences);
}

DULOWallEntryViewController::~DULOWallEntryViewController() = default;

void DULOWallEntryViewController::bindFields()
{
    const auto totalHeight = [this] { showTotalHeight(); };
    const auto count = [](std::int32_t value) { return NumericField::formatCount(value); };

    bindCheck(m_ui->addHalfBlock, &DULOWall::useHalfBlock, tr("Half Block Course"), totalHeight);
    bindCheck(m_ui->addCutBlock, &DULOWall::useCutBlock, tr("Cut Block Course"), totalHeight);
    bindCheck(m_ui->addExtenders, &DULOWall::useExtenders, tr("Extenders"), totalHeight);

    bindNumber(m_ui->wallLength, &DULOWall::wallLength, Unit::Feet, tr("Wall Length"));
    bindCount(m_ui->insideCornerLocations, &DULOWall::insideCornerLocations, tr("Inside Corners"));
    bindCount(m_ui->outsideCornerLocations, &DULOWall::outsideCornerLocations,
              tr("Outside Corners"));
    bindCount(m_ui->angleLocations, &DULOWall::angleLocations, tr("45\u00b0 Angles"));
    bindCount(m_ui->tBlockLocations, &DULOWall::tBlockLocations, tr("T-Intersections"));
    bindNumber(m_ui->lfCorbelBlock, &DULOWall::linearFeetCorbel, Unit::Feet, tr("Corbel Block"));
    bindNumber(m_ui->lfCurbBlock, &DULOWall::linearFeetCurb, Unit::Feet, tr("Straight Curb Block"));
    bindCount(m_ui->cornerCurbLocations, &DULOWall::curbCornerLocations, tr("Corner Curb Blocks"));
    bindNumber(m_ui->lfTaperedBlock, &DULOWall::linearFeetTapered, Unit::Feet,
               tr("Tapered Top Block"));
    bindNumber(m_ui->sqftOpenings, &DULOWall::sqftOpenings, Unit::Decimal, tr("Openings"));
    bindNumber(m_ui->lfDuloBuck, &DULOWall::linearFeetBuck, Unit::Feet, tr("Dulo Buck"));
    bindNumber(m_ui->lfRadiusBlock, &DULOWall::linearFeetRadius, Unit::Feet, tr("Radius Block"));
    bindNumber(m_ui->lfBrick, &DULOWall::sarnelBrickLength, Unit::Feet, tr("Brick Length"));
    bindNumber(m_ui->brickHeight, &DULOWall::sarnelBrickHeight, Unit::Feet, tr("Brick Height"));
    bindCount(m_ui->addedStraightBlocks, &DULOWall::straightBlockAdded, tr("Added Straight Blocks"),
              m_ui->addStraightStepper);
    bindCount(m_ui->addedCornerBlocks, &DULOWall::cornerBlockAdded, tr("Added Corner Blocks"),
              m_ui->addCornerStepper);

    bindCombo<double>(m_ui->wallHeight, &DULOWall::wallHeight, tr("Wall Height"),
                      NumericField::formatFeet, totalHeight);
    bindCombo<std::int32_t>(m_ui->radius, &DULOWall::radius, tr("Radius"), count);
    bindCombo<std::int32_t>(m_ui->lumoraStickLayers, &DULOWall::lumoraStickLayers,
                            tr("Stick Layers"), count);
    bindCheck(m_ui->addCorvane, &DULOWall::useCorvane, tr("Corvane"), totalHeight);
    bindCombo<std::int32_t>(m_ui->sarnelPerBlock, &DULOWall::sarnelPerBlock,
                            tr("Sarnels per Block"), count);
    bindCombo<std::int32_t>(m_ui->blockSize, &DULOWall::blockSize, tr("Block Size"), inchText,
                            [this] { toggleControlsAvailable(); });
}

void DULOWallEntryViewController::alignColumns()
{
    // Two separate calls, so the widths needed by one group of three grids do not affect the other
    // group.
    PageLayout::alignColumns({m_ui->wallGrid, m_ui->cornersGrid, m_ui->openingsGrid}, 4);
    PageLayout::alignColumns({m_ui->specialGrid, m_ui->accessoriesGrid, m_ui->addedGrid}, 4);
}

void DULOWallEntryViewController::loadValues()
{
    loadBindings();
    showTotalHeight();
    toggleControlsAvailable();
    showFootprintDifferences();
}

void DULOWallEntryViewController::showFootprintDifferences()
{
    const auto &worksheets = workbook().worksheets;
    const auto found = std::find(worksheets.begin(), worksheets.end(), worksheetHandle());
    QStringList fields;
    if (!workbook().footprint.empty() && found != worksheets.end()) {
        const DULOFootprintFigures figures = document().footprintFigures();
        if (const DULOFootprintWorksheetFigures *mine =
                figures.forWorksheet(static_cast<std::int32_t>(found - worksheets.begin()))) {
            const DULOFootprintDifferences differ = record().getFootprintDifferences(*mine);
            const std::pair<bool, QString> named[] = {
                {differ.wallLength, tr("wall length")},
                {differ.insideCornerLocations, tr("inside corners")},
                {differ.outsideCornerLocations, tr("outside corners")},
                {differ.angleLocations, tr("45\u00b0 angles")},
                {differ.tBlockLocations, tr("T-intersections")},
                {differ.linearFeetRadius, tr("radius block")},
                {differ.radius, tr("radius")},
            };
            for (const auto &[differs, name] : named) {
                if (differs)
                    fields.append(name);
            }
        }
    }
    m_footprintDifferences->setVisible(!fields.isEmpty());
    if (!fields.isEmpty())
        m_footprintDifferences->setText(
            tr("The footprint gives other figures: %1.").arg(fields.join(QStringLiteral(", "))));
}

void DULOWallEntryViewController::toggleControlsAvailable()
{
    // The size is read from the record, not from the combo, so the answer is right after an edit
    // and also when another record has just been set.
    const std::int32_t size = record().blockSize;
    const auto made = [size](std::int32_t type) {
        return DULOWallData::getValidSizeWithBlockType(type, size);
    };
    // The radius and the feet of radius block belong to one part type, so they are enabled and
    // disabled together.
    m_ui->radius->setEnabled(made(DULOBlockType::Radius));
    m_ui->lfRadiusBlock->setEnabled(made(DULOBlockType::Radius));
    m_ui->lfCorbelBlock->setEnabled(made(DULOBlockType::Corbel));
    m_ui->lfTaperedBlock->setEnabled(made(DULOBlockType::Tapered));
    m_ui->tBlockLocations->setEnabled(made(DULOBlockType::TBlock));
    m_ui->angleLocations->setEnabled(made(DULOBlockType::Angle));
    m_ui->lfCurbBlock->setEnabled(made(DULOBlockType::StraightCurb));
    m_ui->cornerCurbLocations->setEnabled(made(DULOBlockType::CornerCurb));
    m_ui->lfDuloBuck->setEnabled(made(DULOBlockType::Buck));
}

void DULOWallEntryViewController::showTotalHeight()
{
    m_ui->totalHeight->setText(NumericField::formatFeet(record().getTotalWallHeight()));
}
