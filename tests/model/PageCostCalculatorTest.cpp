#include "model/DULOPageCostCalculator.h"
#include "model/DULOWorkbook.h"
#include "support/WorkedExample.h"

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// A workbook of the given worksheets' man hours (square feet of wall, labour cost per hour),
// its job summary lines brought up to date.
DULOWorkbook workbookWithManHours(std::initializer_list<std::pair<double, double>> sheets)
{
    DULOWorkbook workbook;
    workbook.clear();
    int number = 0;
    for (const auto &[squareFeet, rate] : sheets) {
        auto worksheet = std::make_shared<DULOWorksheet>("Sheet " + std::to_string(++number));
        worksheet->manHourData.squareFeetOfWall = squareFeet;
        worksheet->manHourData.laborCost = rate;
        workbook.addWorksheetsObject(worksheet);
    }
    workbook.generateCustomItems();
    return workbook;
}

std::shared_ptr<DULOCustomItem> manHoursLine(const DULOWorkbook &workbook)
{
    for (const auto &item : workbook.customItems) {
        if (item->tiedToWorkbook && item->calculatorType == DULOCalculatorType::ManHours)
            return item;
    }
    return nullptr;
}

} // namespace

TEST(PageCostCalculatorTest, ALabourRateChangedOnThePageIsADifferenceUntilTakenOver)
{
    // 1000 square feet at $34.50; then the page's rate goes to $40 and the line keeps $34.50.
    DULOWorkbook workbook = workbookWithManHours({{1000, 34.5}});
    const auto line = manHoursLine(workbook);
    ASSERT_TRUE(line);
    ASSERT_GT(line->quantity, 0.0);
    EXPECT_EQ(line->cost, 34.5);
    EXPECT_TRUE(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).empty());

    workbook.worksheets[0]->manHourData.laborCost = 40;
    workbook.generateCustomItems();
    EXPECT_EQ(line->cost, 34.5);
    EXPECT_EQ(DULOPageCostCalculator::getPageCostWithWorkbook(workbook, *line),
              std::optional<double>(40.0));
    const auto differences = DULOPageCostCalculator::getDifferencesWithWorkbook(workbook);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(workbook.customItems[differences[0].position], line);
    EXPECT_EQ(differences[0].lineCost, 34.5);
    EXPECT_EQ(differences[0].pageCost, 40.0);

    // The page's price taken over; a price typed in the job summary parts from the page again.
    line->cost = 40;
    EXPECT_TRUE(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).empty());
    line->cost = 45;
    ASSERT_EQ(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).size(), 1u);
    EXPECT_EQ(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook)[0].pageCost, 40.0);
}

TEST(PageCostCalculatorTest, SeveralWorksheetsGiveTheRateTheGeneratorWeighsByHours)
{
    // 28.5 and 48.545 hours at $34.50 weigh out at 34.499999999999993: the same price.
    DULOWorkbook workbook = workbookWithManHours({{300, 34.5}});
    const auto line = manHoursLine(workbook);
    ASSERT_TRUE(line);
    auto second = std::make_shared<DULOWorksheet>("Sheet 2");
    second->manHourData.squareFeetOfWall = 511;
    second->manHourData.laborCost = 34.5;
    workbook.addWorksheetsObject(second);
    workbook.generateCustomItems();
    const std::optional<double> page =
        DULOPageCostCalculator::getPageCostWithWorkbook(workbook, *line);
    ASSERT_TRUE(page);
    EXPECT_NE(*page, 34.5);
    EXPECT_TRUE(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).empty());

    // At $40 the second worksheet's hours pull the rate up by their share.
    second->manHourData.laborCost = 40;
    workbook.generateCustomItems();
    const double hours1 = workbook.worksheets[0]->manHourData.getHoursToComplete();
    const double hours2 = second->manHourData.getHoursToComplete();
    const double weighted = (34.5 * hours1 + 40 * hours2) / (hours1 + hours2);
    EXPECT_DOUBLE_EQ(*DULOPageCostCalculator::getPageCostWithWorkbook(workbook, *line), weighted);
    const auto differences = DULOPageCostCalculator::getDifferencesWithWorkbook(workbook);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_DOUBLE_EQ(differences[0].pageCost, weighted);
}

TEST(PageCostCalculatorTest, LinesTheContractorPricesAreNeverCompared)
{
    // Every kind of line: the package, rebar, concrete, tilt and man hours, and the
    // contractor's own. Each is given a price of the contractor's over what it was made with.
    DULOWorkbook workbook = makeWorkedExampleWorkbook();
    workbook.generateCustomItems();
    auto named = std::make_shared<DULOCustomItem>(*manHoursLine(workbook));
    named->tiedToWorkbook = false; // the contractor's own line, named like the generated one
    workbook.customItems.push_back(named);
    std::set<std::string> kinds;
    for (const auto &item : workbook.customItems) {
        if (!item->visible)
            continue;
        kinds.insert(item->tiedToWorkbook ? item->calculatorType : "own");
        item->cost += 12.5;
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Wall", "Rebar", "Concrete", "Tilt", "ManHours", "own"}));

    const auto differences = DULOPageCostCalculator::getDifferencesWithWorkbook(workbook);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(workbook.customItems[differences[0].position], manHoursLine(workbook));
    EXPECT_EQ(differences[0].pageCost, 30.0);
    for (const auto &item : workbook.customItems) {
        SCOPED_TRACE(item->name);
        const bool priced = item == manHoursLine(workbook);
        EXPECT_EQ(DULOPageCostCalculator::getPageCostWithWorkbook(workbook, *item).has_value(),
                  priced);
    }
}

TEST(PageCostCalculatorTest, HiddenLinesAndWorkbooksWithoutWorksheetsHaveNoDifference)
{
    DULOWorkbook workbook = workbookWithManHours({{1000, 34.5}});
    const auto line = manHoursLine(workbook);
    ASSERT_TRUE(line);
    line->cost = 20;
    // Switched off in Adjust Tabs: the line is off the quote.
    workbook.summarizeManHours = false;
    workbook.generateCustomItems();
    ASSERT_FALSE(line->visible);
    EXPECT_TRUE(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).empty());
    workbook.summarizeManHours = true;
    workbook.generateCustomItems();
    EXPECT_EQ(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).size(), 1u);

    // The last worksheet gone: no page gives a price, and the line is left as it was.
    workbook.worksheets.clear();
    EXPECT_EQ(DULOPageCostCalculator::getPageCostWithWorkbook(workbook, *line), std::nullopt);
    EXPECT_TRUE(DULOPageCostCalculator::getDifferencesWithWorkbook(workbook).empty());
}

TEST(PageCostCalculatorTest, WhatCountsAsADifferentPrice)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double line;
        double page;
        bool differs;
    } cases[] = {
        {34.5, 34.5, false},
        {34.5, 40.0, true},
        {34.5, 34.499999999999993, false}, // the weighing's last digits
        {34.5, 34.51, true},
        {34.5, 34.5001, true}, // a tenth of a cent is still the contractor's to see
        {0.0, 34.5, true},
        {0.0, 0.0, false},
        {0.0, -0.0, false},
        {-5.0, 5.0, true},
        {1e300, 1e300 * (1 + 1e-15), false},
        {nan, nan, false},
        {nan, 34.5, true},
        {34.5, nan, true},
        {inf, inf, false},
        {inf, -inf, true},
        {inf, 34.5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " against " << c.page);
        EXPECT_EQ(DULOPageCostCalculator::getDiffersWithCosts(c.line, c.page), c.differs);
    }
}
