/*
 * Checks how a workbook's worksheets are added up into wall summary rows and into the item lines
 * of the quote. The wall tests read getWallSummary() directly; the others mostly run
 * generateCustomItems() and look up the line they want. Generating again updates the lines already
 * there instead of adding new ones, so tests hold on to a line's pointer, change a worksheet,
 * generate again and look at the same object. A line without quantity, or with its summary
 * switched off, is hidden rather than removed. A few tests call the static summary functions with
 * records of their own.
 */
#include "model/DULOMeasurement.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"
#include "support/BusyWorkbook.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

// A workbook without worksheets, to which the tests add their own.
DULOWorkbook emptyWorkbook()
{
    DULOWorkbook workbook;
    // A newly constructed workbook isn't empty in this sense: it already generates a package line,
    // as the test of empty walls shows.
    workbook.clear();
    return workbook;
}

// The workbook and the caller share the worksheet, so a test can go on changing it after adding it
// and the next summary sees the change.
std::shared_ptr<DULOWorksheet> addWorksheet(DULOWorkbook &workbook, const std::string &name)
{
    auto worksheet = std::make_shared<DULOWorksheet>(name);
    workbook.addWorksheetsObject(worksheet);
    return worksheet;
}

// The height is fixed at 8 ft, so a wall of 100 ft has 800 square feet.
void setWall(DULOWall &wall, std::int32_t blockSize, double length)
{
    wall.blockSize = blockSize;
    wall.wallLength = length;
    wall.wallHeight = 8.0;
}

// Gives the first match, or null when there is none, so callers assert the result before using it.
// The unit is needed where two lines share a name; left empty, it matches any.
std::shared_ptr<DULOCustomItem> findLine(const DULOWorkbook &workbook, const std::string &name,
                                         const std::string &unit = {})
{
    for (const auto &item : workbook.customItems) {
        if (item->name == name && (unit.empty() || item->unit == unit))
            return item;
    }
    return nullptr;
}

// Changes an entry that the pricing already holds and never adds one. FAIL() returns from the
// function it stands in, which is why this one must return void; the calling test carries on,
// marked as failed.
void setPrice(DULOPricing &pricing, std::int32_t type, std::int32_t size, double price)
{
    for (const auto &item : pricing.priceItems) {
        if (item->partType == type && item->partSize == size) {
            item->price = price;
            return;
        }
    }
    FAIL() << "no price entry for " << type << " at " << size;
}

} // namespace

// Not even the hidden package line appears here, unlike for a worksheet whose wall is empty.
TEST(SummaryLinesTest, NothingIsGeneratedWithoutWorksheets)
{
    DULOWorkbook workbook = emptyWorkbook();
    workbook.generateCustomItems();
    EXPECT_TRUE(workbook.customItems.empty());
}

TEST(SummaryLinesTest, EmptyWallsGiveAHiddenPackageLineAndNoRows)
{
    DULOWorkbook workbook;
    workbook.generateCustomItems();

    // The assertion must stop the test here, since the next line dereferences the first item.
    ASSERT_FALSE(workbook.customItems.empty());
    const auto &package = *workbook.customItems[0];
    EXPECT_EQ(package.name, "Dulo Blocks Package");
    EXPECT_EQ(package.unit, "Package");
    EXPECT_EQ(package.calculatorType, "Wall");
    EXPECT_TRUE(package.tiedToWorkbook);
    EXPECT_EQ(package.quantity, 0.0);
    EXPECT_EQ(package.cost, 0.0);
    EXPECT_FALSE(package.visible);

    EXPECT_TRUE(workbook.getWallSummary().rows.empty());
}

TEST(SummaryLinesTest, RowsRunBySizeThenAccessoriesThenTheSign)
{
    DULOWorkbook workbook = emptyWorkbook();
    // The 8 in wall is added first so that the expected order can't come from the order of the
    // worksheets.
    setWall(addWorksheet(workbook, "Eight")->wallData, 8, 100.0);
    setWall(addWorksheet(workbook, "Six")->wallData, 6, 100.0);

    const DULOWallSummary summary = workbook.getWallSummary();
    std::vector<std::string> names;
    for (const auto &row : summary.rows)
        names.push_back(row.partName);
    // 150 straight blocks a wall plus 2 % waste is 153; 153 blocks need two boxes of clips.
    EXPECT_EQ(names,
              (std::vector<std::string>{"6\" Straight Block", "8\" Straight Block",
                                        "Dulo Block HV Clips", "Dulo Blocks Job Site Sign"}));
    EXPECT_EQ(summary.rows[0].quantity, 153);
    // Boxes are rounded up for each wall and then added: two walls with two boxes each give 4. A
    // single wall of 306 blocks would take 3, as the next clip test shows.
    EXPECT_EQ(summary.rows[2].quantity, 4);
    EXPECT_EQ(summary.rows[3].quantity, 1);
    EXPECT_EQ(summary.totalQuantity, 153 + 153 + 4 + 1);
}

// The total of the quantities is a count like the others: past the 32-bit limit it stays at the
// limit, so the report, the summary table and the export all show the same figure.
TEST(SummaryLinesTest, TotalQuantitySaturatesLikeEveryCount)
{
    const DULOWallSummary summary = makeHugeWorkbook().getWallSummary();
    // The test's own sum is 64 bits wide, as a 32-bit one would overflow on the very case it
    // checks.
    std::int64_t sum = 0;
    int rowsAtTheLimit = 0;
    for (const auto &row : summary.rows) {
        sum += row.quantity;
        // The comparison adds 1 for a row at the limit and 0 otherwise.
        rowsAtTheLimit += row.quantity == std::numeric_limits<std::int32_t>::max();
    }
    // Two rows at the limit and a sum beyond it prove that the workbook is big enough. Without
    // these assertions a smaller workbook could pass without any saturation taking place.
    ASSERT_GE(rowsAtTheLimit, 2);
    ASSERT_GT(sum, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(summary.totalQuantity, std::numeric_limits<std::int32_t>::max());
}

TEST(SummaryLinesTest, HVClipsAreCountedAndWeighedByTheBox)
{
    DULOWorkbook workbook = emptyWorkbook();
    setWall(addWorksheet(workbook, "Long")->wallData, 8, 200.0); // 306 blocks: 750 clips
    setWall(addWorksheet(workbook, "Short")->wallData, 8, 50.0); // 77 blocks: 250 clips
    // Clips are priced under size 12, whatever the block size of the wall.
    setPrice(workbook.pricingData, DULOBlockType::HV, 12, 45.0);
    setPrice(workbook.pricingData, DULOBlockType::Straight, 8, 2.0);

    const DULOWallSummary summary = workbook.getWallSummary();
    // The third row is the job site sign. No price is set for it, and the totals below show that
    // it adds neither cost nor weight.
    ASSERT_EQ(summary.rows.size(), 3u);
    const DULOWallSummaryRow &straight = summary.rows[0];
    const DULOWallSummaryRow &clips = summary.rows[1];
    // The blocks are 306 + 77. The clips fill 3 boxes and 1 box, and both price and weight count
    // boxes: 4 x 45 is 180.
    EXPECT_EQ(straight.quantity, 383);
    EXPECT_DOUBLE_EQ(straight.totalPrice, 766.0);
    EXPECT_DOUBLE_EQ(straight.weight, 383 * 7.5);
    EXPECT_EQ(clips.quantity, 4);
    EXPECT_DOUBLE_EQ(clips.price, 45.0);
    EXPECT_DOUBLE_EQ(clips.totalPrice, 180.0);
    EXPECT_DOUBLE_EQ(clips.weight, 4 * 18.0);

    // Per square foot: the row divides its unit price, the total its total cost.
    EXPECT_DOUBLE_EQ(straight.pricePerSqFt, 2.0 / 2000.0);
    // 766 for blocks and 180 for clips, over 250 ft x 8 ft = 2,000 square feet, make 0.473 a
    // square foot.
    EXPECT_DOUBLE_EQ(summary.totalCost, 946.0);
    EXPECT_DOUBLE_EQ(summary.totalCostPerSqFt, 946.0 / 2000.0);
    EXPECT_DOUBLE_EQ(summary.totalWeight, 383 * 7.5 + 72.0);

    workbook.generateCustomItems();
    // The whole package is sold as one unit, so the line has quantity 1 and carries the total as
    // its cost.
    EXPECT_EQ(workbook.customItems[0]->quantity, 1.0);
    EXPECT_DOUBLE_EQ(workbook.customItems[0]->cost, 946.0);
    EXPECT_TRUE(workbook.customItems[0]->visible);
}

TEST(SummaryLinesTest, RoundedCountsPriceFullBundles)
{
    DULOWorkbook workbook = emptyWorkbook();
    setWall(addWorksheet(workbook, "A")->wallData, 8, 100.0);
    workbook.roundToFullBundles = true;
    const DULOWallSummary summary = workbook.getWallSummary();
    ASSERT_FALSE(summary.rows.empty());
    // The 153 blocks of this wall need 12.75 bundles, so the count goes up to 13 full ones.
    EXPECT_EQ(summary.rows[0].quantity, 156); // 13 bundles of 12
    EXPECT_EQ(summary.rows[1].quantity, 2);   // boxes, whatever the rounding
}

TEST(SummaryLinesTest, PackageLineFollowsTheWallFlagAndStaysFirst)
{
    DULOWorkbook workbook = emptyWorkbook();
    setWall(addWorksheet(workbook, "A")->wallData, 8, 100.0);
    auto delivery = std::make_shared<DULOCustomItem>();
    delivery->name = "Delivery";
    delivery->quantity = 1;
    delivery->cost = 150;
    // The user's line is put in before anything is generated, so the package line has to be
    // inserted in front of it and not appended.
    workbook.customItems.push_back(delivery);

    workbook.summarizeWall = false;
    workbook.generateCustomItems();
    ASSERT_GE(workbook.customItems.size(), 2u);
    EXPECT_EQ(workbook.customItems[0]->name, "Dulo Blocks Package");
    EXPECT_FALSE(workbook.customItems[0]->visible);
    // Compares pointers: the user's line must be the same object, not a copy or a rebuilt line.
    EXPECT_EQ(workbook.customItems[1], delivery);

    workbook.summarizeWall = true;
    workbook.generateCustomItems();
    EXPECT_TRUE(workbook.customItems[0]->visible);
    const auto packages =
        std::count_if(workbook.customItems.begin(), workbook.customItems.end(),
                      [](const auto &item) { return item->calculatorType == "Wall"; });
    // After two passes there must still be one package line. A second one would charge the blocks
    // twice.
    EXPECT_EQ(packages, 1);
}

TEST(SummaryLinesTest, RebarLinesMergeBySizeAndKeepTheUsersCost)
{
    DULOWorkbook workbook = emptyWorkbook();
    auto first = addWorksheet(workbook, "A");
    auto second = addWorksheet(workbook, "B");
    first->rebarData.wallLength = 100.0;
    // Neither worksheet sets a bar size, so both use the default size 1, which is #4, and their
    // lengths end up in one line.
    first->rebarData.horizontalRowCount1 = 1;
    second->rebarData.wallLength = 50.0;
    second->rebarData.horizontalRowCount1 = 1;

    workbook.generateCustomItems();
    auto line = findLine(workbook, "#4 Rebar");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->unit, "Linear Feet");
    EXPECT_DOUBLE_EQ(line->quantity, 150.0);
    EXPECT_TRUE(line->visible);

    // Stands for a price typed in by the user. The next pass must refresh the quantity to 100 + 80
    // and leave this price alone.
    line->cost = 0.65;
    second->rebarData.wallLength = 80.0;
    workbook.generateCustomItems();
    // The pointer has to stay the same, or the cost would have been carried over to a new line and
    // a held pointer would go stale.
    EXPECT_EQ(findLine(workbook, "#4 Rebar"), line);
    EXPECT_DOUBLE_EQ(line->quantity, 180.0);
    EXPECT_DOUBLE_EQ(line->cost, 0.65);
}

TEST(SummaryLinesTest, UnusedBarSizeDropsOutAndComesBack)
{
    DULOWorkbook workbook = emptyWorkbook();
    auto worksheet = addWorksheet(workbook, "A");
    DULORebar &rebar = worksheet->rebarData;
    rebar.wallLength = 40.0;
    rebar.horizontalRowCount1 = 1;
    rebar.horizontalSize2 = 2;
    rebar.horizontalRowCount2 = 2;

    workbook.generateCustomItems();
    auto five = findLine(workbook, "#5 Rebar");
    ASSERT_TRUE(five);
    EXPECT_DOUBLE_EQ(five->quantity, 80.0);

    rebar.horizontalRowCount2 = 0;
    workbook.generateCustomItems();
    // Read through the pointer from the first pass: the line is set to zero in place. Were it left
    // as it was, the 80 ft no longer needed would stay in the quote.
    EXPECT_EQ(five->quantity, 0.0);
    EXPECT_FALSE(five->visible);

    rebar.horizontalRowCount2 = 1;
    workbook.generateCustomItems();
    // One row of 40 ft brings the same object back into view.
    EXPECT_DOUBLE_EQ(five->quantity, 40.0);
    EXPECT_TRUE(five->visible);
}

TEST(SummaryLinesTest, RebarSizeNames)
{
    struct Case
    {
        std::int32_t measurement;
        std::int32_t size;
        const char *name;
    };
    const Case cases[] = {
        {DULOMeasurement::Imperial, 1, "#4 Rebar"},
        {DULOMeasurement::Imperial, 5, "#8 Rebar"},
        {DULOMeasurement::Metric, 2, "15M Rebar"},
        {DULOMeasurement::Metric, 5, "Size 5 Rebar"}, // no fifth metric size
        {DULOMeasurement::Imperial, 7, "Size 7 Rebar"},
        {2, 1, "#4 Rebar"}, // anything but metric counts as imperial
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DULORebar rebar;
        rebar.measurement = c.measurement;
        rebar.wallLength = 10.0;
        rebar.horizontalRowCount1 = 1;
        // All four sizes are set alike so that the record's lengths fall on one size and a single
        // item comes out. With just one row of 10 ft filled in, its quantity is 10.
        rebar.horizontalSize1 = c.size;
        rebar.horizontalSize2 = c.size;
        rebar.verticalSize = c.size;
        rebar.dowelSize = c.size;
        const auto items = DULOWorkbook::getRebarSummaryItemsForRebars({&rebar}, true);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->name, c.name);
        EXPECT_DOUBLE_EQ(items[0]->quantity, 10.0);
    }
}

TEST(SummaryLinesTest, ImperialAndMetricConcreteStayApart)
{
    DULOWorkbook workbook = emptyWorkbook();
    for (std::int32_t measurement : {DULOMeasurement::Imperial, DULOMeasurement::Metric}) {
        auto worksheet = addWorksheet(workbook, std::to_string(measurement));
        DULOConcrete &concrete = worksheet->concreteData;
        concrete.measurement = measurement;
        // The wall is entered in feet and inches under both measurements. 100 ft x 20 in x 10 in
        // is 138.89 cubic feet, which is 5.144 cubic yards or 3.933 cubic metres, so the
        // measurement changes the unit of the result and not the reading of the fields.
        concrete.footingLength = 100.0;
        concrete.footingWidth = 20;
        concrete.footingDepth = 10;
    }
    workbook.generateCustomItems();
    // Both lines have the same name, so the unit has to be part of what tells them apart. Merged
    // by name alone, yards and metres would be added together.
    auto yards = findLine(workbook, "Footing Concrete", "Y");
    auto metres = findLine(workbook, "Footing Concrete", "M");
    ASSERT_TRUE(yards);
    ASSERT_TRUE(metres);
    EXPECT_NEAR(yards->quantity, 5.144, 1e-3);
    EXPECT_NEAR(metres->quantity, 3.933, 1e-3);

    // Both survive another pass; neither overwrites the other.
    workbook.generateCustomItems();
    EXPECT_NEAR(yards->quantity, 5.144, 1e-3);
    EXPECT_NEAR(metres->quantity, 3.933, 1e-3);
    EXPECT_TRUE(yards->visible);
    EXPECT_TRUE(metres->visible);
}

TEST(SummaryLinesTest, TiltLineCountsPanelsAndInserts)
{
    DULOWorkbook workbook = emptyWorkbook();
    auto worksheet = addWorksheet(workbook, "A");
    worksheet->tiltData.wallHeight = 8.0;
    worksheet->tiltData.wallLength = 100.0;
    workbook.generateCustomItems();
    auto line = findLine(workbook, "Ostrum Tilt Parts");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->unit, "Parts");
    // Panels and inserts are added as pieces, not as bundles.
    EXPECT_DOUBLE_EQ(line->quantity, 152.0 + 456.0);
    EXPECT_TRUE(line->visible);

    workbook.summarizeTilt = false;
    workbook.generateCustomItems();
    EXPECT_FALSE(line->visible);
}

TEST(SummaryLinesTest, ManHourLineWeighsTheRatesByHours)
{
    // 216 hours at $30 and 100 hours at $40.
    DULOManHours first;
    first.squareFeetOfWall = 2400;
    first.cornersAndTs = 8;
    first.squareFeetOfOpenings = 150;
    first.linearFeetCorbelCurbTapered = 40;
    first.wallHeight = 10;
    first.laborCost = 30;
    DULOManHours second;
    second.squareFeetOfWall = 1000;
    second.otherTurns = 6;
    second.laborCost = 40;
    // The weights come first: if the hours were off, the cost checks below would fail for a reason
    // that has nothing to do with the averaging.
    ASSERT_NEAR(first.getHoursToComplete(), 216.0, 1e-9);
    ASSERT_NEAR(second.getHoursToComplete(), 100.0, 1e-9);

    const auto line = DULOWorkbook::getManHourSummaryItemWithManHours({&first, &second}, true);
    EXPECT_EQ(line->name, "Total Man Hours");
    EXPECT_EQ(line->unit, "Hours");
    EXPECT_NEAR(line->quantity, 316.0, 1e-9);
    // 216 x 30 + 100 x 40 = 10,480, over 316 hours, is about 33.16. The plain average of 35 would
    // make the total 11,060, more than the labour costs.
    EXPECT_NEAR(line->cost, 10480.0 / 316.0, 1e-9);
    EXPECT_NEAR(line->getTotal(), 10480.0, 1e-6);
    EXPECT_TRUE(line->visible);

    // A labour cost but no positive hours (a negative wall from a file): the plain average
    // of the rates, and the line stays hidden.
    DULOManHours negative;
    negative.squareFeetOfWall = -1000;
    negative.laborCost = 20;
    DULOManHours idle;
    const auto averaged = DULOWorkbook::getManHourSummaryItemWithManHours({&negative, &idle}, true);
    EXPECT_LT(averaged->quantity, 0.0);
    // The idle record counts in the average with its rate of 0: (20 + 0) / 2 = 10. Weighting by
    // hours is no use here, as the hours aren't positive.
    EXPECT_DOUBLE_EQ(averaged->cost, 10.0);
    EXPECT_FALSE(averaged->visible);

    // Without records: nothing, hidden.
    const auto none = DULOWorkbook::getManHourSummaryItemWithManHours({}, true);
    // With no records there is nothing to divide by, and the function still returns a line rather
    // than null.
    EXPECT_EQ(none->quantity, 0.0);
    EXPECT_FALSE(none->visible);
}

TEST(SummaryLinesTest, ManHourLineKeepsTheCostItWasFirstGivenWith)
{
    DULOWorkbook workbook = emptyWorkbook();
    auto worksheet = addWorksheet(workbook, "A");
    worksheet->manHourData.squareFeetOfWall = 1000;
    workbook.generateCustomItems();
    auto line = findLine(workbook, "Total Man Hours");
    ASSERT_TRUE(line);
    // The line is first generated while no labour cost is set, so its cost starts at 0.
    EXPECT_EQ(line->cost, 0.0);

    worksheet->manHourData.laborCost = 35;
    workbook.generateCustomItems();
    EXPECT_EQ(findLine(workbook, "Total Man Hours"), line);
    // A line's cost is treated as the user's once the line exists, so a rate entered later doesn't
    // reach it, even though the first cost was 0.
    EXPECT_EQ(line->cost, 0.0);
}
