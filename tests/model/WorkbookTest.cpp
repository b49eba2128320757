/*
 * Exercises a workbook through its public fields and methods: start state, adding, renaming,
 * clearing and the square-foot totals. A workbook constructed without arguments already holds one
 * worksheet, so tests that need exact contents call clear() first. Name conflicts are reported
 * through the alerts object handed to the constructor, and the tests count its recorded requests
 * to tell a refusal from a silent no-op. Worksheets are held by shared pointer, which lets a test
 * alter one in place after adding it.
 */
#include "model/DULOWorkbook.h"
#include "support/RecordingAlerts.h"

#include <gtest/gtest.h>

namespace {

// Sets height and length only; other fields, openings among them, keep their constructed values,
// so gross area is simply height times length.
std::shared_ptr<DULOWorksheet> worksheetWithWall(const std::string &name, double height,
                                                 double length)
{
    auto worksheet = std::make_shared<DULOWorksheet>(name);
    worksheet->wallData.wallHeight = height;
    worksheet->wallData.wallLength = length;
    return worksheet;
}

} // namespace

TEST(WorkbookTest, NewWorkbookHasOneDefaultWorksheetAndDefaults)
{
    DULOWorkbook workbook;
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    EXPECT_EQ(workbook.worksheets[0]->name, "Worksheet 1");
    EXPECT_FALSE(workbook.roundToFullBundles);
    EXPECT_TRUE(workbook.summarizeWall);
    EXPECT_TRUE(workbook.summarizeRebar);
    EXPECT_TRUE(workbook.summarizeConcrete);
    EXPECT_TRUE(workbook.summarizeTilt);
    EXPECT_TRUE(workbook.summarizeManHours);
    EXPECT_EQ(workbook.pricingData.priceItems.size(), 44u);
    EXPECT_TRUE(workbook.customItems.empty());
}

TEST(WorkbookTest, ClearEmptiesWorksheetsAndStampsTheDate)
{
    DULOWorkbook workbook;
    workbook.projectName = "Lakeside";
    // Set against its default of true, so that the check after clear() proves a reset.
    workbook.summarizeTilt = false;
    workbook.customItems.push_back(std::make_shared<DULOCustomItem>());
    // The two clock readings bracket clear(), so the stamped date can be checked without knowing
    // the exact time.
    const auto before = std::chrono::system_clock::now();
    workbook.clear();
    const auto after = std::chrono::system_clock::now();

    EXPECT_TRUE(workbook.worksheets.empty());
    EXPECT_TRUE(workbook.customItems.empty());
    EXPECT_TRUE(workbook.projectName.empty());
    EXPECT_TRUE(workbook.summarizeTilt);
    EXPECT_GE(workbook.projectDate, before);
    EXPECT_LE(workbook.projectDate, after);
}

TEST(WorkbookTest, DuplicateNameIsRejectedWithOneAlert)
{
    RecordingAlerts alerts;
    DULOWorkbook workbook(&alerts);
    // Collides with the worksheet that the constructor made.
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("Worksheet 1"));

    ASSERT_EQ(workbook.worksheets.size(), 1u);
    ASSERT_EQ(alerts.requests.size(), 1u);
    EXPECT_EQ(alerts.requests[0].message, "A worksheet with that name already exists.");
    EXPECT_EQ(alerts.requests[0].informativeText, "");
    EXPECT_EQ(alerts.requests[0].style, dulo::AlertStyle::Warning);
    EXPECT_EQ(alerts.requests[0].buttons, std::vector<std::string>{"OK"});

    // Names compare case-sensitively.
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("worksheet 1"));
    EXPECT_EQ(workbook.worksheets.size(), 2u);
    EXPECT_EQ(alerts.requests.size(), 1u);
}

TEST(WorkbookTest, AddWorksheetsDropsOnlyTheDuplicates)
{
    RecordingAlerts alerts;
    DULOWorkbook workbook(&alerts);
    workbook.clear();
    // The third name clashes with the first of the same list, so each name has to be compared with
    // those added just before it. Two stay and one alert is raised.
    workbook.addWorksheets({std::make_shared<DULOWorksheet>("North"),
                            std::make_shared<DULOWorksheet>("South"),
                            std::make_shared<DULOWorksheet>("North")});
    ASSERT_EQ(workbook.worksheets.size(), 2u);
    EXPECT_EQ(workbook.worksheets[1]->name, "South");
    EXPECT_EQ(alerts.requests.size(), 1u);
}

TEST(WorkbookTest, ListTakenBeforeAnAdditionKeepsItsWorksheets)
{
    DULOWorkbook workbook;
    // A copy by value: the later addition must not show up in it, so it stays at one entry while
    // the workbook grows to two.
    const DULOWorkbook::WorksheetList before = workbook.worksheets;
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("Garage"));
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(workbook.worksheets.size(), 2u);
}

TEST(WorkbookTest, Rename)
{
    RecordingAlerts alerts;
    DULOWorkbook workbook(&alerts);
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("Garage"));

    // Neither name exists: nothing happens, nothing is shown.
    workbook.changeWorksheetNameWithOldName("Shed", "Barn");
    EXPECT_EQ(workbook.worksheets[0]->name, "Worksheet 1");
    EXPECT_EQ(workbook.worksheets[1]->name, "Garage");
    EXPECT_TRUE(alerts.requests.empty());

    // The new name is taken: alert, no change.
    workbook.changeWorksheetNameWithOldName("Worksheet 1", "Garage");
    EXPECT_EQ(workbook.worksheets[0]->name, "Worksheet 1");
    EXPECT_EQ(alerts.requests.size(), 1u);

    workbook.changeWorksheetNameWithOldName("Worksheet 1", "House");
    EXPECT_EQ(workbook.worksheets[0]->name, "House");
    // Still the one alert from the refused rename; a successful one shows nothing.
    EXPECT_EQ(alerts.requests.size(), 1u);
}

TEST(WorkbookTest, WorksheetClearKeepsItsRecords)
{
    DULOWorksheet worksheet("Porch");
    const DULOWall *wall = &worksheet.wallData;
    worksheet.wallData.wallLength = 42.0;
    worksheet.clear();
    EXPECT_EQ(worksheet.name, "");
    // The record is reset where it lies, so a pointer taken before clear() still reaches the
    // worksheet's wall data.
    EXPECT_EQ(&worksheet.wallData, wall);
    EXPECT_EQ(worksheet.wallData.wallLength, 0.0);
}

TEST(WorkbookTest, TotalSquareFeet)
{
    DULOWorkbook workbook;
    workbook.clear();
    EXPECT_EQ(workbook.getTotalGrossSquareFeet(), 0.0);
    EXPECT_EQ(workbook.getTotalNetSquareFeet(), 0.0);

    workbook.addWorksheetsObject(worksheetWithWall("A", 9.001, 100.0));
    workbook.addWorksheetsObject(worksheetWithWall("B", 10.0, 10.0));
    workbook.worksheets[0]->wallData.sqftOpenings = 100.0;
    // Gross is 9.001 x 100 + 10 x 10 = 1000.1, and net takes off the 100 of openings. A height
    // rounded to whole inches would give 1000 and fail. The tolerance absorbs binary rounding.
    EXPECT_NEAR(workbook.getTotalGrossSquareFeet(), 1000.1, 1e-9);
    EXPECT_NEAR(workbook.getTotalNetSquareFeet(), 900.1, 1e-9);
}
