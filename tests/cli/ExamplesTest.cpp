// The example files a newcomer opens first: they read back as they are written and hold what
// the README says they hold.

#include "DuloProcess.h"
#include "files/DULOPriceListReader.h"
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOMeasurement.h"
#include "model/DULOWallData.h"
#include "support/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads an example and reports problems with EXPECT, because ASSERT cannot be used in a function
// that returns a value. The caller must therefore check the workbook for null before using it.
std::shared_ptr<DULOWorkbook> readExample(const std::string &name, RecordingAlerts &alerts)
{
    const DULOProjectReadResult result = readProjectFile(readFile(examplePath(name)), &alerts);
    EXPECT_TRUE(result.succeeded()) << result.detail;
    EXPECT_TRUE(result.message.empty()) << result.message;
    return result.workbook;
}

} // namespace

TEST(ExamplesTest, PriceListReadsBackToTheSameBytes)
{
    const std::string bytes = readFile(examplePath("prairie-icf-2025.dp"));
    DULOPricing pricing;
    // A new DULOPricing already has price items. They are cleared so that the count below measures
    // what the file supplied, not what was there before.
    pricing.priceItems.clear();
    const DULOReadResult result = readPriceListFile(bytes, pricing);
    ASSERT_TRUE(result.succeeded()) << result.detail;
    // An entry for every part the catalogue offers, each with a price.
    EXPECT_EQ(pricing.priceItems.size(), DULOPricing().priceItems.size());
    for (const auto &item : pricing.priceItems)
        EXPECT_GT(item->price, 0.0) << item->partType << " at " << item->partSize;
    // Writing the pricing out again must give the file byte for byte, so a change in order, number
    // format or whitespace fails here too.
    EXPECT_EQ(getFullXMLString(pricing), bytes);
}

TEST(ExamplesTest, BasementHoldsWhatTheReadmeSays)
{
    RecordingAlerts alerts;
    const auto workbook = readExample("maple-street-basement.dulo", alerts);
    ASSERT_TRUE(workbook);
    // Reading the example must not raise a single alert.
    EXPECT_TRUE(alerts.requests.empty());
    // This has to be an ASSERT: the next line indexes the first worksheet.
    ASSERT_EQ(workbook->worksheets.size(), 1u);
    const DULOWorksheet &sheet = *workbook->worksheets[0];
    const DULOWall &wall = sheet.wallData;
    EXPECT_EQ(wall.blockSize, DULOBlockSize::Eight);
    // Either kind of corner will do, so only the sum is checked.
    EXPECT_GT(wall.insideCornerLocations + wall.outsideCornerLocations, 0);
    EXPECT_GT(wall.tBlockLocations, 0);
    // The openings were sent to the wall (the file keeps six decimals).
    ASSERT_FALSE(sheet.openingData.openingList.empty());
    // Rounding to six decimals is off by at most 0.0000005, half the tolerance: a third is stored
    // as 0.333333, about 0.00000033 short.
    EXPECT_NEAR(wall.sqftOpenings, sheet.openingData.getTotalSquareFeet(), 1e-6);
    EXPECT_NEAR(wall.linearFeetBuck, sheet.openingData.getTotalLinearFeetOfBuck(), 1e-6);
    EXPECT_GT(sheet.concreteData.getFootingVolume(), 0.0);
    EXPECT_GT(sheet.concreteData.getSlabVolume(), 0.0);
    EXPECT_GT(sheet.rebarData.getHorizontalLength1(), 0.0);
    EXPECT_GT(sheet.manHourData.getHoursToComplete(), 0.0);
    EXPECT_GT(sheet.manHourData.laborCost, 0.0);
    EXPECT_GT(workbook->getWallSummary().totalCost, 0.0);
}

TEST(ExamplesTest, PavilionHoldsWhatTheReadmeSays)
{
    RecordingAlerts alerts;
    const auto workbook = readExample("lakeview-pavilion.dulo", alerts);
    ASSERT_TRUE(workbook);
    EXPECT_TRUE(alerts.requests.empty());
    // Both worksheets are indexed below, and their order matters: the radius wall comes first, the
    // ledge wall second.
    ASSERT_EQ(workbook->worksheets.size(), 2u);
    const DULOWall &radiusWall = workbook->worksheets[0]->wallData;
    const DULOWall &ledgeWall = workbook->worksheets[1]->wallData;
    EXPECT_EQ(radiusWall.blockSize, DULOBlockSize::Six);
    EXPECT_GT(radiusWall.getRadiusBlocks(), 0);
    EXPECT_GT(ledgeWall.getCorbelBlocks(), 0);
    for (const auto &sheet : workbook->worksheets)
        EXPECT_EQ(sheet->concreteData.measurement, DULOMeasurement::Metric);
    EXPECT_GT(workbook->worksheets[1]->tiltData.getPanels(), 0);

    // Counts the custom items that are not tied to the workbook; tied ones add nothing.
    std::size_t ownLines = 0;
    for (const auto &item : workbook->customItems)
        ownLines += item->tiedToWorkbook ? 0 : 1;
    EXPECT_GE(ownLines, 2u);
}
