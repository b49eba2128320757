// The list of figures every export reads: what kind of value each kind of getter gives, and the
// rows of the lists it walks.

#include "export/ExportFigures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using dulo::exports::Figure;
using dulo::exports::FigureValue;

struct Sample
{
    std::int32_t count = 7;
    std::int64_t total = 9000000000;
    double length = 2.5;
    bool sill = true;
    std::string name = "North wall";

    double getArea() const { return length * 4.0; }
    static const char *getCode(const Sample &) { return "Metric"; }
};

// A value keeps its kind, which decides how each export spells it; a C string is a text, never
// a flag.
TEST(ExportFiguresTest, EachGetterGivesTheKindOfItsValue)
{
    using dulo::exports::figure;
    struct Case
    {
        Figure<Sample> figure;
        FigureValue value;
        bool text;
    } cases[] = {
        {figure<&Sample::count>("count"), std::int32_t{7}, false},
        {figure<&Sample::total>("total"), std::int64_t{9000000000}, false},
        {figure<&Sample::length>("length"), 2.5, false},
        {figure<&Sample::sill>("sill"), true, false},
        {figure<&Sample::name>("name"), std::string("North wall"), true},
        {figure<&Sample::getArea>("area"), 10.0, false},
        {figure<&Sample::getCode>("code"), std::string("Metric"), true},
    };
    const Sample sample;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.figure.name);
        EXPECT_EQ(c.figure.get(sample), c.value);
        EXPECT_EQ(c.figure.text, c.text);
    }
}

// Each size once, smallest first, and only the sizes that have bar: the rows of a rebar's
// "totalsBySize" and of its spreadsheet rows.
TEST(ExportFiguresTest, RebarSizesWithLengthEachOnceSmallestFirst)
{
    struct Case
    {
        const char *what;
        std::int32_t horizontalRows;
        std::int32_t verticalSpacing;
        std::int32_t dowelSpacing;
        std::vector<std::int32_t> sizes;
    } cases[] = {
        {"every kind of bar", 2, 24, 48, {3, 5, 6}},
        {"no dowels", 2, 24, 0, {3, 5}},
        {"horizontal rows only", 2, 0, 0, {5}},
        {"no bar at all", 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULORebar rebar;
        rebar.wallLength = 40.0;
        // Both horizontal sets in #5: one row of the list.
        rebar.horizontalSize1 = 5;
        rebar.horizontalRowCount1 = c.horizontalRows;
        rebar.horizontalSize2 = 5;
        rebar.horizontalRowCount2 = c.horizontalRows;
        rebar.verticalSize = 3;
        rebar.verticalSpacing = c.verticalSpacing;
        rebar.dowelSize = 6;
        rebar.dowelSpacing = c.dowelSpacing;
        rebar.dowelLength = 24;
        EXPECT_EQ(dulo::exports::RebarSize::getSizesWithLength(rebar), c.sizes);
    }
}

// The job summary's total in the JSON export is that of the lines it shows.
TEST(ExportFiguresTest, JobSummaryTotalLeavesHiddenLinesOut)
{
    DULOWorkbook workbook;
    const auto line = [&workbook](double quantity, double cost, bool visible) {
        auto item = std::make_shared<DULOCustomItem>();
        item->quantity = quantity;
        item->cost = cost;
        item->visible = visible;
        workbook.customItems.push_back(item);
    };
    line(2.0, 10.0, true);
    line(1.0, 500.0, false);
    line(3.0, 1.5, true);
    EXPECT_DOUBLE_EQ(dulo::exports::JobSummaryTotals{workbook}.getTotalCost(), 24.5);
}

} // namespace
