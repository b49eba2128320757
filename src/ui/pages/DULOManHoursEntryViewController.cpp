/*
 * Rates a wall job from the figures in the man hours record and shows the points, hours, days and
 * labor cost that follow from them. The lists are filled once at construction, and then each field
 * and list is bound with the same callback, so any edit recalculates every result. The figures
 * that depend on the wall can be typed in or taken over in one step by pullDataFromWall, which
 * gathers them in a WallFigures and compares them with the record first. The page keeps its wall
 * pointer in line with the current worksheet, and makes a default wall when there is none.
 */
#include "ui/pages/DULOManHoursEntryViewController.h"

#include "ui_DULOManHoursEntryViewController.h"

#include "model/DULOAlerts.h"
#include "model/DULOCalculatorMaster.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULONumberFormat.h"
#include "model/DULONumbers.h"
#include "model/DULOWorksheet.h"
#include "ui/edits/ChangeFigures.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QUndoCommand>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kCrewSizes = 20;  // crews of 1 to 20
constexpr int kOtherTurns = 17; // 0 to 16 other turns

QString feetText(double feet)
{
    return QString::fromStdString(DULOCalculatorMaster::convertFeetToText(feet));
}

QString countText(std::int32_t value)
{
    return NumericField::formatCount(value);
}

QString moneyText(double value)
{
    return QString::fromStdString(dulo::formatMoney(value));
}

// The figures of the man hours that come from the wall.
struct WallFigures
{
    std::int32_t cornersAndTs = 0;
    double linearFeetCorbelCurbTapered = 0;
    double squareFeetOfOpenings = 0;
    double squareFeetOfWall = 0;
    double wallHeight = 0;

    bool operator==(const WallFigures &) const = default;

    // The first count is widened to 64 bits, so the whole sum is worked out there before saturate
    // fits it to the 32-bit field; two billion plus one billion would otherwise overflow. In an
    // ordinary case 4 inside corners, 4 outside corners, 2 T's and 1 angle give 11.
    static WallFigures ofWall(const DULOWall &wall)
    {
        WallFigures figures;
        // Every corner the crew forms and braces counts, the 45° angles with the 90° ones.
        figures.cornersAndTs =
            dulo::saturate(std::int64_t{wall.insideCornerLocations} + wall.outsideCornerLocations +
                           wall.tBlockLocations + wall.angleLocations);
        // The record has one field for all three, so their lengths are added: 10 feet of corbel,
        // 20 of curb and 5 of taper give 35.
        figures.linearFeetCorbelCurbTapered =
            wall.linearFeetCorbel + wall.linearFeetCurb + wall.linearFeetTapered;
        figures.squareFeetOfOpenings = wall.sqftOpenings;
        // The gross area goes in as it is, because the openings travel beside it in their own
        // figure.
        figures.squareFeetOfWall = wall.getGrossSqFtOfWall();
        // The base height: the rating goes by the wall the crew stacks and braces.
        figures.wallHeight = wall.wallHeight;
        return figures;
    }

    // The counterpart of ofWall, read from the record. It has to cover the same members: one left
    // out here would keep its zero, and a pull would look like a change even when the figures
    // agree.
    static WallFigures ofManHours(const DULOManHours &manHours)
    {
        WallFigures figures;
        figures.cornersAndTs = manHours.cornersAndTs;
        figures.linearFeetCorbelCurbTapered = manHours.linearFeetCorbelCurbTapered;
        figures.squareFeetOfOpenings = manHours.squareFeetOfOpenings;
        figures.squareFeetOfWall = manHours.squareFeetOfWall;
        figures.wallHeight = manHours.wallHeight;
        return figures;
    }

    // Leaves the crew, the ratings, the other turns and the cost per hour alone, since the wall
    // says nothing about them.
    void applyTo(DULOManHours &manHours) const
    {
        manHours.cornersAndTs = cornersAndTs;
        manHours.linearFeetCorbelCurbTapered = linearFeetCorbelCurbTapered;
        manHours.squareFeetOfOpenings = squareFeetOfOpenings;
        manHours.squareFeetOfWall = squareFeetOfWall;
        manHours.wallHeight = wallHeight;
    }
};

} // namespace

DULOManHoursEntryViewController::DULOManHoursEntryViewController(QWidget *parent)
    : RecordPage(&DULOWorksheet::manHourData, parent),
      m_ui(std::make_unique<Ui::DULOManHoursEntryViewController>())
{
    m_ui->setupUi(this);
    // Done before the fields are bound. Adding the first item to an empty combo box makes it
    // current and sends currentIndexChanged, which should not reach a binding while the lists are
    // still being built.
    fillLists();
    bindFields();
    connect(m_ui->pullData, &QPushButton::clicked, this,
            &DULOManHoursEntryViewController::pullDataFromWall);
    connectInfoButtons();
    alignColumns();
}

// The Ui class is complete only in this file, and the unique_ptr needs that to delete it.
DULOManHoursEntryViewController::~DULOManHoursEntryViewController() = default;

// Each entry carries its value as item data beside the text shown. The value's type has to match
// the type bindCombo is given for that list: double for the wall height, std::int32_t for the
// rest.
void DULOManHoursEntryViewController::fillLists()
{
    const std::vector<double> heights = DULOCalculatorMaster::getAvailableWallHeightsAtFourInches();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // Text and value are looked up with the same index, so the two sources have to list the
        // heights in the same order.
        m_ui->wallHeight->addItem(
            QString::fromStdString(DULOCalculatorMaster::getWallHeightTextAtFourInchesForIndex(
                static_cast<std::int64_t>(i))),
            QVariant::fromValue(heights[i]));
    }
    // This list starts at 1 and includes its limit, giving 1 to 20. The next one starts at 0 and
    // stops before its limit, giving 0 to 16.
    for (std::int32_t size = 1; size <= kCrewSizes; ++size)
        m_ui->crewSize->addItem(countText(size), QVariant::fromValue(size));
    for (std::int32_t turns = 0; turns < kOtherTurns; ++turns)
        m_ui->otherTurns->addItem(countText(turns), QVariant::fromValue(turns));

    // Each rating list runs from its first value to the one it offers last.
    using Calculator = DULOManHourCalculator;
    // The index of the last entry plus one is the number of entries: if Intense stood at index 3,
    // the loop would add four, from 0 to 3. The two lists below are sized the same way.
    const std::int32_t complexities =
        Calculator::getComplexityRatingIndex(DULOComplexityRating::Intense) + 1;
    for (std::int32_t i = 0; i < complexities; ++i) {
        // The rating values need not run 0, 1, 2 like the indexes, so each index is first turned
        // into its value, which supplies both the text and the item data.
        const std::int32_t value = Calculator::getComplexityRatingForIndex(i);
        m_ui->rebarComplexity->addItem(
            QString::fromStdString(Calculator::getComplexityRatingText(value)),
            QVariant::fromValue(value));
    }
    const std::int32_t experiences =
        Calculator::getExperienceRatingIndex(DULOExperienceRating::High) + 1;
    for (std::int32_t i = 0; i < experiences; ++i) {
        const std::int32_t value = Calculator::getExperienceRatingForIndex(i);
        m_ui->crewExperience->addItem(
            QString::fromStdString(Calculator::getExperienceRatingText(value)),
            QVariant::fromValue(value));
    }
    const std::int32_t conditions =
        Calculator::getConditionRatingIndex(DULOConditionRating::Ideal) + 1;
    for (std::int32_t i = 0; i < conditions; ++i) {
        const std::int32_t value = Calculator::getConditionRatingForIndex(i);
        m_ui->siteConditions->addItem(
            QString::fromStdString(Calculator::getConditionRatingText(value)),
            QVariant::fromValue(value));
    }
}

void DULOManHoursEntryViewController::bindFields()
{
    using Calculator = DULOManHourCalculator;
    // Every field and list gets this callback, because a single figure can move the total rating
    // and with it the hours, days and cost.
    const auto calculated = [this] { loadCalculatedValues(); };
    // Adapts a calculator function returning std::string to one returning QString. The inner
    // lambda holds the function pointer by value, since it is used after the outer call has
    // returned.
    const auto text = [](std::string (*of)(std::int32_t)) {
        return [of](std::int32_t value) { return QString::fromStdString(of(value)); };
    };

    bindNumber(m_ui->sqftWall, &DULOManHours::squareFeetOfWall, Unit::Decimal,
               tr("Square Feet of Wall"), calculated);
    bindCount(m_ui->cornersAndTs, &DULOManHours::cornersAndTs, tr("Corners and T's"), nullptr,
              calculated);
    bindNumber(m_ui->sqftOpenings, &DULOManHours::squareFeetOfOpenings, Unit::Decimal,
               tr("Square Feet of Openings"), calculated);
    bindNumber(m_ui->lfCorbelCurbTapered, &DULOManHours::linearFeetCorbelCurbTapered, Unit::Feet,
               tr("Corbel, Curb and Taper"), calculated);
    bindNumber(m_ui->costPerHour, &DULOManHours::laborCost, Unit::Decimal, tr("Cost per Hour"),
               calculated);

    // The height is bound as a double, as fillLists stored it, while the lists below hold whole
    // numbers.
    bindCombo<double>(m_ui->wallHeight, &DULOManHours::wallHeight, tr("Wall Height"), feetText,
                      calculated);
    bindCombo<std::int32_t>(m_ui->crewSize, &DULOManHours::crewSize, tr("Size of Crew"), countText,
                            calculated);
    // A rating value the list does not offer shows as "Average", at the place of Average.
    bindCombo<std::int32_t>(m_ui->rebarComplexity, &DULOManHours::rebarComplexity,
                            tr("Complexity of Rebar"), text(Calculator::getComplexityRatingText),
                            calculated, Calculator::getComplexityRatingIndex);
    bindCombo<std::int32_t>(m_ui->crewExperience, &DULOManHours::crewExperience,
                            tr("Crew Experience"), text(Calculator::getExperienceRatingText),
                            calculated, Calculator::getExperienceRatingIndex);
    bindCombo<std::int32_t>(m_ui->siteConditions, &DULOManHours::siteConditions,
                            tr("Site Conditions"), text(Calculator::getConditionRatingText),
                            calculated, Calculator::getConditionRatingIndex);
    bindCombo<std::int32_t>(m_ui->otherTurns, &DULOManHours::otherTurns, tr("Other Turns"),
                            countText, calculated);
}

// Each pair of grids is lined up on its own. This runs once at construction and again after every
// recalculation, because the texts can change width.
void DULOManHoursEntryViewController::alignColumns()
{
    PageLayout::alignColumns({m_ui->wallGrid, m_ui->crewGrid}, 5);
    PageLayout::alignColumns({m_ui->ratingGrid, m_ui->costGrid}, 4);
}

void DULOManHoursEntryViewController::setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet)
{
    RecordPage::setWorksheet(workbook, worksheet);
    // The wall follows the worksheet in the same call as the record, so a pull can't mix the
    // figures of two worksheets.
    setWallData(worksheet ? &worksheet->wallData : nullptr);
}

// The caller keeps ownership of the wall. m_ownWall is released once another wall, or none, takes
// its place, but kept when it is itself passed back in, as m_wall would otherwise dangle.
void DULOManHoursEntryViewController::setWallData(DULOWall *wall)
{
    m_wall = wall;
    if (wall != m_ownWall.get())
        m_ownWall.reset();
}

DULOWall &DULOManHoursEntryViewController::wall()
{
    // Makes a default wall on first need and keeps it, so repeated calls return the same object
    // and pullDataFromWall can run without a worksheet.
    if (!m_wall) {
        m_ownWall = std::make_unique<DULOWall>();
        m_wall = m_ownWall.get();
    }
    return *m_wall;
}

// Rewrites the fields and lists too, unlike the callback of the bindings, so it suits a record
// changed from outside them.
void DULOManHoursEntryViewController::loadValues()
{
    loadBindings();
    loadCalculatedValues();
}

void DULOManHoursEntryViewController::loadCalculatedValues()
{
    const DULOManHours &manHours = record();
    // The grades are worked out from the record at each call and only shown; nothing is written
    // back to it.
    m_ui->sqftWallGrade->setText(countText(manHours.getSquareFeetOfWallRating()));
    m_ui->cornersAndTsGrade->setText(countText(manHours.getCornersAndTsRating()));
    m_ui->sqftOpeningsGrade->setText(countText(manHours.getSquareFeetOfOpeningsRating()));
    m_ui->lfCorbelCurbTaperedGrade->setText(
        countText(manHours.getLinearFeetCorbelCurbTaperedRating()));
    m_ui->wallHeightGrade->setText(countText(manHours.getWallHeightRating()));
    m_ui->crewSizeGrade->setText(countText(manHours.getCrewSizeRating()));
    // The three ratings and the other turns are their own points.
    m_ui->rebarComplexityGrade->setText(countText(manHours.rebarComplexity));
    m_ui->crewExperienceGrade->setText(countText(manHours.crewExperience));
    m_ui->siteConditionsGrade->setText(countText(manHours.siteConditions));
    m_ui->otherTurnsGrade->setText(countText(manHours.otherTurns));
    m_ui->totalGrade->setText(countText(manHours.getTotalProjectRating()));
    // The rate is written with three decimals, set explicitly here instead of through the field
    // format used for the hours and days.
    m_ui->targetManHours->setText(
        QString::fromStdString(dulo::formatDecimal(manHours.getManHourRate(), 3)));
    m_ui->hoursToComplete->setText(NumericField::formatDecimal(manHours.getHoursToComplete()));
    m_ui->daysToComplete->setText(NumericField::formatDecimal(manHours.getDaysToComplete()));
    // Worked out once and used for both the total and the cost per square foot, so the two can't
    // disagree.
    const double cost = manHours.getLaborCostTotal();
    m_ui->costOfLabor->setText(moneyText(cost));
    // Guards the division: a cost of 5,000 over 1,000 square feet shows 5 per square foot, while a
    // wall area of zero shows 0 and not infinity.
    m_ui->costPerSqFt->setText(
        moneyText(manHours.squareFeetOfWall > 0 ? cost / manHours.squareFeetOfWall : 0.0));
    // A wider figure (a big job's cost) keeps the boxes of each column lined up.
    alignColumns();
}

void DULOManHoursEntryViewController::pullDataFromWall()
{
    DULOManHours &manHours = record();
    const WallFigures pulled = WallFigures::ofWall(wall());
    // Equal figures make no step, so pulling twice from an unchanged wall adds one entry to the
    // history at most.
    if (!(pulled == WallFigures::ofManHours(manHours))) {
        pushStep(new ChangeFigures<DULOManHours, WallFigures>(editHistory(), editPlace(), manHours,
                                                              WallFigures::ofManHours(manHours),
                                                              pulled, tr("Pull from Wall")));
    }
    // Brings the fields and results up to date before the message appears. Both happen even when
    // nothing differed, since the record then already holds the wall's figures.
    loadValues();

    dulo::AlertRequest request;
    request.message = "Wall data retrieved.";
    request.style = dulo::AlertStyle::Informational;
    request.buttons = {"OK"};
    runAlert(request);
}
