// dulo export --format xlsx on the command line; the cells themselves are read back by
// xlsx_matches_json.py, the sheet names are tested with the exports.

#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
