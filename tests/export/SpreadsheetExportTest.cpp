// The spreadsheet's sheet names and column widths; the cells themselves are read back by
// tests/cli/xlsx_matches_json.py.

#include "export/SpreadsheetExport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using dulo::exports::SpreadsheetExport;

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

} // namespace
