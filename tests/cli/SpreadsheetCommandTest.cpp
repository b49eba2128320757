// The spreadsheet's sheet names, and dulo export --format xlsx on the command line; the cells
// themselves are read back by xlsx_matches_json.py.

#include "DuloProcess.h"
#include "cli/SpreadsheetExport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using dulo::cli::SpreadsheetExport;

TEST(SpreadsheetExportTest, SheetNamesAreMendedAndMadeUnique)
{
    std::set<std::string> taken;
    const std::pair<std::string, std::string> cases[] = {
        {"Workbook Summary", "Workbook Summary"},
        {"workbook summary", "workbook summary (2)"},
        {"North/Wall", "North_Wall"},
        {"North?Wall", "North_Wall (2)"},
        {"North*Wall", "North_Wall (3)"},
        {"[a]:b\\c", "_a__b_c"},
        {"''Quoted''", "Quoted"},
        {"'", "Worksheet"},
        {"", "Worksheet (2)"},
        {"History", "History (2)"},
        {"Tab\there", "Tab_here"},
        // 31 characters at most, counted as characters, not bytes.
        {"A very long worksheet name that goes on and on", "A very long worksheet name that"},
        {"A very long worksheet name that goes on", "A very long worksheet name (2)"},
        {std::string(40, 'x'), std::string(31, 'x')},
        {"\xC3\xA9" + std::string(40, 'e'), "\xC3\xA9" + std::string(30, 'e')},
        // An apostrophe left at the end by the shortening goes too.
        {std::string(30, 'y') + "'z", std::string(30, 'y')},
        // Bytes that are not UTF-8 stand as U+FFFD.
        {"Bad \xFF byte", "Bad \xEF\xBF\xBD byte"},
    };
    for (const auto &[wanted, name] : cases)
        EXPECT_EQ(SpreadsheetExport::getSheetName(wanted, taken), name) << wanted;
}

TEST(SpreadsheetExportTest, ColumnWidthsCountWideCharactersTwice)
{
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText(""), 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("abcd"), 4 * 1.1 + 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("90\xC2\xB0"), 3 * 1.1 + 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("\xE5\x8C\x97\xE5\x81\xB4"),
                     4 * 1.1 + 2.0);
}

TEST(SpreadsheetExportTest, CommandLineWritesAFileOrAPipeButNotTotals)
{
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    ScratchFolder folder;
    const std::string out = (folder / "basement.xlsx").string();
    const DuloRun file = runDulo({"export", basement, "--format", "xlsx", "-o", out});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    const std::string bytes = readFile(out);
    // A zip container.
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));

    // Standard output that is not a terminal takes the same bytes.
    const DuloRun piped = runDulo({"export", basement, "--format", "xlsx"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_GT(piped.out.size(), 4000u);

    const DuloRun totals = runDulo({"export", "--totals", "--format", "xlsx", basement});
    EXPECT_EQ(totals.exitCode, 2);
    EXPECT_NE(totals.err.find("--totals writes csv or json"), std::string::npos) << totals.err;
}

} // namespace
