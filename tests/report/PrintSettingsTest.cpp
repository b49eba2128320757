#include "report/DULOPrintSettings.h"

#include <gtest/gtest.h>

TEST(PrintSettingsTest, NothingIsChosenOnFirstUse)
{
    const DULOPrintSettings settings;
    for (std::string_view key : DULOPrintSettings::getKeys())
        EXPECT_FALSE(settings.getValueForKey(key)) << key;
    EXPECT_EQ(settings.getPageCountWithNumberOfWorksheets(3), 0);
}

TEST(PrintSettingsTest, KeysNameTheirFields)
{
    DULOPrintSettings settings;
    settings.setValueForKey("PrintManHour", true);
    settings.setValueForKey("PrintJobSummary", true);
    // An unknown key is ignored when set and reads as false.
    settings.setValueForKey("PrintSomethingElse", true);
    EXPECT_TRUE(settings.printManHour);
    EXPECT_TRUE(settings.printJobSummary);
    for (std::string_view key : DULOPrintSettings::getKeys()) {
        const bool expected = key == "PrintManHour" || key == "PrintJobSummary";
        EXPECT_EQ(settings.getValueForKey(key), expected) << key;
    }
    EXPECT_FALSE(settings.getValueForKey("PrintSomethingElse"));
    EXPECT_EQ(DULOPrintSettings::getKeys().front(), "PrintAllWorksheets");
    EXPECT_EQ(DULOPrintSettings::getKeys().back(), "PrintProjectNotes");
}

TEST(PrintSettingsTest, PageCountMultipliesWorksheetPagesOnlyForAllWorksheets)
{
    DULOPrintSettings settings;
    settings.printConcrete = true;
    settings.printWall = true;
    settings.printSummary = true;

    settings.printAllWorksheets = true;
    // Concrete and wall for three worksheets plus one summary: 2 x 3 + 1 = 7. With man hours it is
    // 3 x 3 + 1 = 10.
    EXPECT_EQ(settings.getPageCountWithNumberOfWorksheets(3), 7);
    settings.printManHour = true;
    EXPECT_EQ(settings.getPageCountWithNumberOfWorksheets(3), 10);
    settings.printManHour = false;

    settings.printAllWorksheets = false;
    EXPECT_EQ(settings.getPageCountWithNumberOfWorksheets(3), 3);

    // Six worksheet pages twice, plus three project pages.
    EXPECT_EQ(DULOPrintSettings::getAllPages().getPageCountWithNumberOfWorksheets(2), 15);
    // A count no file can hold still gives a count, not an overflow.
    EXPECT_EQ(DULOPrintSettings::getAllPages().getPageCountWithNumberOfWorksheets(2147483647),
              2147483647);
}

TEST(PrintSettingsTest, FootprintPageCountsOnceForAProjectWithAFootprint)
{
    struct Case
    {
        bool printFootprint;
        bool printAllWorksheets;
        bool hasFootprint;
        std::int32_t pages; // with the wall page and the notes turned on, of 3 worksheets
    } cases[] = {
        {true, true, true, 5},  {true, true, false, 4},  {false, true, true, 4},
        {true, false, true, 3}, {true, false, false, 2}, {false, false, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.printFootprint << c.printAllWorksheets << c.hasFootprint);
        DULOPrintSettings settings;
        settings.printWall = true;
        settings.printProjectNotes = true;
        settings.printFootprint = c.printFootprint;
        settings.printAllWorksheets = c.printAllWorksheets;
        EXPECT_EQ(settings.getPageCountWithNumberOfWorksheets(3, c.hasFootprint), c.pages);
    }
    DULOPrintSettings settings;
    settings.setValueForKey("PrintFootprint", true);
    EXPECT_TRUE(settings.printFootprint);
    EXPECT_TRUE(DULOPrintSettings::getAllPages().printFootprint);
}
