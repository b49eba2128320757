#include "ui/pages/DULOWallEntryViewController.h"

#include "ui_DULOWallEntryViewController.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULONumbers.h"
#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "model/DULOWorksheet.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"
#include "ui/pages/Stepper.h"

#include <array>
#include <utility>

namespace {

struct InfoButton
{
    const char *name;
    std::int32_t infoType;
};

constexpr std::array<InfoButton, 15> infoButtons = {{
    {"wallHeightInfo", 0},
    {"wallLengthInfo", 1},
    {"cornerInfo", 2},
    {"angleInfo", 4},
    {"tBlockInfo", 5},
    {"corbelInfo", 6},
    {"curbInfo", 7},
    {"taperedInfo", 8},
    {"radiusInfo", 9},
    {"duloBuckInfo", 10},
    {"addStraightInfo", 11},
    {"addCornerInfo", 12},
    {"lumoraStickInfo", 13},
    {"halfBlockInfo", 14},
    {"extendersInfo", 15},
}};

// The block size combo lists 4", 6", 8", 10" and 12"; anything else (nothing chosen
// included) is the common 8" block.
std::int32_t blockSizeAtIndex(int index)
{
    switch (index) {
    case 0:
        return DULOBlockSize::Four;
    case 1:
        return DULOBlockSize::Six;
    case 3:
        return DULOBlockSize::Ten;
    case 4:
        return DULOBlockSize::Twelve;
    default:
        return DULOBlockSize::Eight;
    }
}

QString feetText(double feet)
{
    return QString::fromStdString(DULOCalculatorMaster::convertFeetToText(feet));
}

QString inchText(std::int32_t inches)
{
    return QString::number(inches) + u'"';
}

} // namespace

DULOWallEntryViewController::DULOWallEntryViewController(QWidget *parent)
    : WorksheetPage(parent), m_ui(std::make_unique<Ui::DULOWallEntryViewController>())
{
    m_ui->setupUi(this);

    const std::vector<double> heights =
        DULOCalculatorMaster::getAvailableWallHeightsAtSixteenInches();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        m_ui->wallHeight->addItem(
            QString::fromStdString(DULOCalculatorMaster::getWallHeightTextAtSixteenInchesForIndex(
                static_cast<std::int64_t>(i))));
    }

    bindFields();

    connect(m_ui->wallHeight, &QComboBox::activated, this,
            &DULOWallEntryViewController::wallHeightChosen);
    connect(m_ui->blockSize, &QComboBox::activated, this,
            &DULOWallEntryViewController::blockSizeChosen);
    connect(m_ui->radius, &QComboBox::activated, this, &DULOWallEntryViewController::radiusChosen);
    connect(m_ui->lumoraStickLayers, &QComboBox::activated, this,
            &DULOWallEntryViewController::stickLayersChosen);
    connect(m_ui->sarnelPerBlock, &QComboBox::activated, this,
            &DULOWallEntryViewController::sarnelsChosen);

    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_ui->addHalfBlock),
                                 static_cast<QAbstractButton *>(m_ui->addCutBlock),
                                 static_cast<QAbstractButton *>(m_ui->addExtenders),
                                 static_cast<QAbstractButton *>(m_ui->addCorvane)}) {
        connect(box, &QAbstractButton::clicked, this, [this, box] { checkboxChanged(box); });
    }

    for (const InfoButton &info : infoButtons) {
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(info.name));
        Q_ASSERT(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { displayInfo(button); });
    }

    alignColumns();
}

DULOWallEntryViewController::~DULOWallEntryViewController()
{
    // A field that still has the focus loses it while the widgets are torn down, after this
    // page is gone; its end of editing must not reach the page then.
    for (const LengthBinding &binding : std::as_const(m_lengths))
        binding.field->disconnect(this);
    for (const CountBinding &binding : std::as_const(m_counts))
        binding.field->disconnect(this);
}

void DULOWallEntryViewController::bindFields()
{
    m_lengths = {
        {m_ui->wallLength, &DULOWall::wallLength},
        {m_ui->lfCorbelBlock, &DULOWall::linearFeetCorbel},
        {m_ui->lfCurbBlock, &DULOWall::linearFeetCurb},
        {m_ui->lfTaperedBlock, &DULOWall::linearFeetTapered},
        {m_ui->sqftOpenings, &DULOWall::sqftOpenings},
        {m_ui->lfDuloBuck, &DULOWall::linearFeetBuck},
        {m_ui->lfRadiusBlock, &DULOWall::linearFeetRadius},
        {m_ui->lfBrick, &DULOWall::sarnelBrickLength},
        {m_ui->brickHeight, &DULOWall::sarnelBrickHeight},
    };
    m_counts = {
        {m_ui->insideCornerLocations, &DULOWall::insideCornerLocations, nullptr},
        {m_ui->outsideCornerLocations, &DULOWall::outsideCornerLocations, nullptr},
        {m_ui->angleLocations, &DULOWall::angleLocations, nullptr},
        {m_ui->tBlockLocations, &DULOWall::tBlockLocations, nullptr},
        {m_ui->cornerCurbLocations, &DULOWall::curbCornerLocations, nullptr},
        {m_ui->addedStraightBlocks, &DULOWall::straightBlockAdded, m_ui->addStraightStepper},
        {m_ui->addedCornerBlocks, &DULOWall::cornerBlockAdded, m_ui->addCornerStepper},
    };

    // textEdited reports only what the user types, so loadValues filling a field never
    // writes back into the record.
    for (const LengthBinding &binding : std::as_const(m_lengths)) {
        connect(binding.field, &QLineEdit::textEdited, this,
                [this, binding] { lengthEdited(binding); });
        connect(binding.field, &QLineEdit::editingFinished, this, [this, binding] {
            binding.field->setText(NumericField::formatDecimal(wall().*binding.member));
        });
    }
    for (const CountBinding &binding : std::as_const(m_counts)) {
        connect(binding.field, &QLineEdit::textEdited, this,
                [this, binding] { countEdited(binding); });
        connect(binding.field, &QLineEdit::editingFinished, this, [this, binding] {
            binding.field->setText(NumericField::formatCount(wall().*binding.member));
        });
        if (binding.stepper) {
            connect(binding.stepper, &Stepper::valueStepped, this,
                    [this, binding](std::int32_t value) { stepped(binding, value); });
        }
    }
}

void DULOWallEntryViewController::alignColumns()
{
    PageLayout::alignColumns({m_ui->wallGrid, m_ui->cornersGrid, m_ui->openingsGrid}, 4);
    PageLayout::alignColumns({m_ui->specialGrid, m_ui->accessoriesGrid, m_ui->addedGrid}, 4);
}

void DULOWallEntryViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    WorksheetPage::setWorksheet(workbook, worksheet);
    setWallData(worksheet ? &worksheet->wallData : nullptr);
}

void DULOWallEntryViewController::setWallData(DULOWall *wall)
{
    m_wallData = wall;
    if (wall != m_ownWall.get())
        m_ownWall.reset();
}

DULOWall &DULOWallEntryViewController::wall()
{
    if (!m_wallData) {
        m_ownWall = std::make_unique<DULOWall>();
        m_wallData = m_ownWall.get();
    }
    return *m_wallData;
}

std::optional<std::int32_t>
DULOWallEntryViewController::infoTypeForButtonName(const QString &objectName)
{
    for (const InfoButton &info : infoButtons) {
        if (objectName == QLatin1String(info.name))
            return info.infoType;
    }
    return std::nullopt;
}

void DULOWallEntryViewController::loadValues()
{
    const DULOWall &record = wall();

    m_ui->addCutBlock->setChecked(record.useCutBlock);
    m_ui->addHalfBlock->setChecked(record.useHalfBlock);
    m_ui->addExtenders->setChecked(record.useExtenders);
    showTotalHeight();

    for (const LengthBinding &binding : std::as_const(m_lengths))
        binding.field->setText(NumericField::formatDecimal(record.*binding.member));
    for (const CountBinding &binding : std::as_const(m_counts)) {
        binding.field->setText(NumericField::formatCount(record.*binding.member));
        if (binding.stepper)
            binding.stepper->setValue(record.*binding.member);
    }

    // A height a file brought in that is not one of the listed courses selects nothing;
    // the combo then shows that height greyed.
    const std::vector<double> heights =
        DULOCalculatorMaster::getAvailableWallHeightsAtSixteenInches();
    int heightIndex = -1;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (heights[i] == record.wallHeight) {
            heightIndex = static_cast<int>(i);
            break;
        }
    }
    showCombo(m_ui->wallHeight, heightIndex, feetText(record.wallHeight));

    const QString radiusText = NumericField::formatCount(record.radius);
    showCombo(m_ui->radius, m_ui->radius->findText(radiusText), radiusText);
    const QString layersText = NumericField::formatCount(record.lumoraStickLayers);
    showCombo(m_ui->lumoraStickLayers, m_ui->lumoraStickLayers->findText(layersText), layersText);

    m_ui->addCorvane->setChecked(record.useCorvane);

    const QString sarnelText = NumericField::formatCount(record.sarnelPerBlock);
    showCombo(m_ui->sarnelPerBlock, m_ui->sarnelPerBlock->findText(sarnelText), sarnelText);

    const QString sizeText = inchText(record.blockSize);
    showCombo(m_ui->blockSize, m_ui->blockSize->findText(sizeText), sizeText);

    toggleControlsAvailable();
}

void DULOWallEntryViewController::showCombo(QComboBox *combo, int index, const QString &recordText)
{
    combo->setPlaceholderText(recordText);
    combo->setCurrentIndex(index);
}

void DULOWallEntryViewController::toggleControlsAvailable()
{
    if (!m_wallData) {
        loadValues();
        return;
    }
    const std::int32_t size = m_wallData->blockSize;
    const auto made = [size](std::int32_t type) {
        return DULOWallData::getValidSizeWithBlockType(type, size);
    };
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
    m_ui->totalHeight->setText(feetText(wall().getTotalWallHeight()));
}

template <typename T> void DULOWallEntryViewController::store(T DULOWall::*member, T value)
{
    DULOWall &record = wall();
    if (record.*member == value)
        return;
    record.*member = value;
    emit documentChanged();
}

void DULOWallEntryViewController::lengthEdited(const LengthBinding &binding)
{
    if (const std::optional<double> value = NumericField::takeKeystroke(binding.field))
        store(binding.member, *value);
}

void DULOWallEntryViewController::countEdited(const CountBinding &binding)
{
    const std::optional<double> value = NumericField::takeKeystroke(binding.field);
    if (!value)
        return;
    const std::int32_t count = dulo::truncateToInt(*value);
    store(binding.member, count);
    if (binding.stepper)
        binding.stepper->setValue(count);
}

void DULOWallEntryViewController::stepped(const CountBinding &binding, std::int32_t value)
{
    store(binding.member, value);
    binding.field->setText(NumericField::formatCount(value));
}

void DULOWallEntryViewController::wallHeightChosen(int index)
{
    if (index < 0)
        return;
    store(&DULOWall::wallHeight,
          DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(index));
    showTotalHeight();
}

void DULOWallEntryViewController::blockSizeChosen(int index)
{
    store(&DULOWall::blockSize, blockSizeAtIndex(index));
    toggleControlsAvailable();
}

void DULOWallEntryViewController::radiusChosen(int index)
{
    if (index >= 0)
        store(&DULOWall::radius, static_cast<std::int32_t>(index + 5));
}

void DULOWallEntryViewController::stickLayersChosen(int index)
{
    if (index >= 0)
        store(&DULOWall::lumoraStickLayers, static_cast<std::int32_t>(index));
}

void DULOWallEntryViewController::sarnelsChosen(int index)
{
    if (index >= 0)
        store(&DULOWall::sarnelPerBlock, static_cast<std::int32_t>(index + 2));
}

void DULOWallEntryViewController::checkboxChanged(QAbstractButton *box)
{
    const bool on = box->isChecked();
    if (box == m_ui->addCutBlock)
        store(&DULOWall::useCutBlock, on);
    else if (box == m_ui->addHalfBlock)
        store(&DULOWall::useHalfBlock, on);
    else if (box == m_ui->addExtenders)
        store(&DULOWall::useExtenders, on);
    else if (box == m_ui->addCorvane)
        store(&DULOWall::useCorvane, on);
    showTotalHeight();
}

void DULOWallEntryViewController::displayInfo(QAbstractButton *sender)
{
    DULOInfoPopupWindowController::showInfo(
        this, sender ? infoTypeForButtonName(sender->objectName()) : std::nullopt);
}
