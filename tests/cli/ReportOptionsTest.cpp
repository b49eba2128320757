#include "cli/ReportOptions.h"
#include "model/DULOWorkbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using dulo::cli::ReportOptions;

TEST(ReportOptionsTest, PageListTurnsOnExactlyTheNamedPages)
{
    std::string error;
    const auto all = ReportOptions::getSettingsWithPageList("all", error);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->getPageCountWithNumberOfWorksheets(1), 9);

    const auto some = ReportOptions::getSettingsWithPageList("man-hours,job-summary,wall", error);
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->printManHour);
    EXPECT_TRUE(some->printJobSummary);
    EXPECT_TRUE(some->printWall);
    EXPECT_FALSE(some->printConcrete);
    EXPECT_FALSE(some->printOpenings);
    EXPECT_FALSE(some->printSummary);
    EXPECT_FALSE(some->printProjectNotes);

    // Naming all nine pages one by one must give the same count as "all", so a name that was
    // accepted but turned nothing on would show here.
    const auto each = ReportOptions::getSettingsWithPageList(
        "concrete,man-hours,openings,rebar,tilt,wall,summary,job-summary,notes", error);
    ASSERT_TRUE(each);
    EXPECT_EQ(each->getPageCountWithNumberOfWorksheets(1), 9);
}

TEST(ReportOptionsTest, UnknownEntriesAreRefusedByName)
{
    // Names match exactly, including case and blanks. A trailing or doubled comma leaves an empty
    // entry, which is refused like any unknown name, and "all" is accepted only on its own.
    for (const char *list :
         {"", "Concrete", "concrete,", "concrete,,wall", "manhours", "summary,all", " wall"}) {
        SCOPED_TRACE(list);
        std::string error;
        EXPECT_FALSE(ReportOptions::getSettingsWithPageList(list, error));
        EXPECT_NE(error.find("unknown page"), std::string::npos);
    }
    std::string error;
    ReportOptions::getSettingsWithPageList("wall,tilts", error);
    EXPECT_NE(error.find("\"tilts\""), std::string::npos) << error;
}

TEST(ReportOptionsTest, WorksheetByNameFirstThenByPosition)
{
    DULOWorkbook workbook;
    // A new workbook already holds one worksheet, so the order becomes North, 3, South at indexes
    // 0, 1 and 2.
    workbook.worksheets[0]->name = "North";
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("3"));
    workbook.addWorksheetsObject(std::make_shared<DULOWorksheet>("South"));

    // Positions are typed from 1 and returned from 0, so "2" gives 1. With three worksheets, "0"
    // and "4" fall just outside, and the last value is too large for 64 bits and must give no
    // index rather than a wrapped one.
    struct Case
    {
        const char *value;
        std::optional<std::int64_t> index;
    } cases[] = {
        {"North", 0},
        {"South", 2},
        {"1", 0},
        {"2", 1},
        // A worksheet named "3" wins over the third position.
        {"3", 1},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1.0", std::nullopt},
        {"north", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReportOptions::getWorksheetIndex(workbook, c.value), c.index);
    }
}

TEST(ReportOptionsTest, DatesAreDaysWrittenYearMonthDay)
{
    using namespace std::chrono;
    const struct
    {
        const char *text;
        std::optional<year_month_day> date;
    } cases[] = {
        {"2024-05-01", year{2024} / 5 / 1},
        {"2024-02-29", year{2024} / 2 / 29},
        {"0001-01-01", year{1} / 1 / 1},
        {"9999-12-31", year{9999} / 12 / 31},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2024-5-1", std::nullopt},
        {"2024-05-01 ", std::nullopt},
        {" 2024-05-01", std::nullopt},
        {"2024/05/01", std::nullopt},
        {"+024-05-01", std::nullopt},
        {"05/01/2024", std::nullopt},
        {"today", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReportOptions::getDateWithText(c.text), c.date);
    }
}

TEST(ReportOptionsTest, FootprintIsAPageOfTheProject)
{
    std::string error;
    const auto footprint = ReportOptions::getSettingsWithPageList("footprint", error);
    ASSERT_TRUE(footprint) << error;
    EXPECT_TRUE(footprint->printFootprint);
    EXPECT_FALSE(footprint->printJobSummary);
    EXPECT_FALSE(footprint->printProjectNotes);
    // It counts once, and only for a project that has a footprint.
    EXPECT_EQ(footprint->getPageCountWithNumberOfWorksheets(3, true), 1);
    EXPECT_EQ(footprint->getPageCountWithNumberOfWorksheets(3, false), 0);

    const auto all = ReportOptions::getSettingsWithPageList("all", error);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->printFootprint);
    EXPECT_EQ(all->getPageCountWithNumberOfWorksheets(1, true), 10);
}
