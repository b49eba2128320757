#include "ui/pages/DULOManHoursEntryViewController.h"

#include "ui_DULOManHoursEntryViewController.h"

#include "model/DULOManHourCalculator.h"
#include "model/DULOWorksheet.h"
#include "ui/pages/NumericField.h"
#include "ui/pages/PageLayout.h"

#include <QLocale>

#include <cstdint>
#include <string>

namespace {

constexpr int kCrewSizes = 20;  // crews of 1 to 20
constexpr int kOtherTurns = 17; // 0 to 16 other turns

QString countText(std::int32_t value)
{
    return NumericField::formatCount(value);
}

QString moneyText(double value)
{
    return NumericField::formatMoney(value);
}

} // namespace

DULOManHoursEntryViewController::DULOManHoursEntryViewController(ProjectDocument &document, int tab,
                                                                 QWidget *parent)
    : RecordPage(&DULOWorksheet::manHourData, document, tab, parent),
      m_ui(std::make_unique<Ui::DULOManHoursEntryViewController>())
{
    m_ui->setupUi(this);
    m_ui->daysToComplete->setToolTip(tr("Hours to complete shared by the crew, %1 hours a day each")
                                         .arg(QLocale().toString(8.5)));
    fillLists();
    bindFields();
    connect(m_ui->pullData, &QPushButton::clicked, this,
            &DULOManHoursEntryViewController::pullDataFromWall);
    connectInfoButtons();
    alignColumns();
}

// The Ui class is complete only in this file, and the unique_ptr needs that to delete it.
DULOManHoursEntryViewController::~DULOManHoursEntryViewController() = default;

void DULOManHoursEntryViewController::fillLists()
{
    PageLayout::listFourInchWallHeights(m_ui->wallHeight);
    for (std::int32_t size = 1; size <= kCrewSizes; ++size)
        m_ui->crewSize->addItem(countText(size), QVariant::fromValue(size));
    for (std::int32_t turns = 0; turns < kOtherTurns; ++turns)
        m_ui->otherTurns->addItem(countText(turns), QVariant::fromValue(turns));

    // Each rating list runs from its first value to the one it offers last.
    using Calculator = DULOManHourCalculator;
    struct RatingList
    {
        QComboBox *combo;
        std::int32_t last;
        std::int32_t (*indexOf)(std::int32_t);
        std::int32_t (*valueAt)(std::int64_t);
        std::string (*textOf)(std::int32_t);
    };
    const RatingList lists[] = {
        {m_ui->rebarComplexity, DULOComplexityRating::Intense, Calculator::getComplexityRatingIndex,
         Calculator::getComplexityRatingForIndex, Calculator::getComplexityRatingText},
        {m_ui->crewExperience, DULOExperienceRating::High, Calculator::getExperienceRatingIndex,
         Calculator::getExperienceRatingForIndex, Calculator::getExperienceRatingText},
        {m_ui->siteConditions, DULOConditionRating::Ideal, Calculator::getConditionRatingIndex,
         Calculator::getConditionRatingForIndex, Calculator::getConditionRatingText},
    };
    for (const RatingList &list : lists) {
        const std::int32_t values = list.indexOf(list.last) + 1;
        for (std::int32_t i = 0; i < values; ++i) {
            const std::int32_t value = list.valueAt(i);
            list.combo->addItem(QString::fromStdString(list.textOf(value)),
                                QVariant::fromValue(value));
        }
    }
}

void DULOManHoursEntryViewController::bindFields()
{
    using Calculator = DULOManHourCalculator;
    const auto calculated = [this] { loadCalculatedValues(); };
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

    bindCombo<double>(m_ui->wallHeight, &DULOManHours::wallHeight, tr("Wall Height"),
                      NumericField::formatFeet, calculated);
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
    m_ui->targetManHours->setText(NumericField::formatWithDecimals(manHours.getManHourRate(), 3));
    m_ui->hoursToComplete->setText(NumericField::formatDecimal(manHours.getHoursToComplete()));
    m_ui->daysToComplete->setText(NumericField::formatDecimal(manHours.getDaysToComplete()));
    const double cost = manHours.getLaborCostTotal();
    m_ui->costOfLabor->setText(moneyText(cost));
    m_ui->costPerSqFt->setText(
        moneyText(manHours.squareFeetOfWall > 0 ? cost / manHours.squareFeetOfWall : 0.0));
    // A wider figure (a big job's cost) keeps the boxes of each column lined up.
    alignColumns();
}

void DULOManHoursEntryViewController::pullDataFromWall()
{
    pullFromWall(tr("Pull from Wall"));
}
