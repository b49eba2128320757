// Distributors' price sheets on the command line: `dulo price-list` and --price-list with a
// sheet, their exit statuses and messages, and the sheet reader loaded only for a sheet.

#include "DuloProcess.h"

#include "export/SpreadsheetExport.h"
#include "files/DULOPriceListReader.h"
#include "model/DULOPricing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The example price list saved as XLSX by the writer of Save Price List.
fs::path examplePriceListXlsx(const ScratchFolder &folder)
{
    DULOPricing pricing;
    EXPECT_TRUE(
        readPriceListFile(readFile(examplePath("prairie-icf-2025.dp")), pricing).succeeded());
    const fs::path path = folder / "prairie.xlsx";
    EXPECT_EQ(dulo::exports::SpreadsheetExport::writePriceList(pricing, path.string()), "");
    return path;
}

// Runs openpyxl on the file: `edit` is python with `ws` the first sheet.
void editWithOpenpyxl(const fs::path &path, const std::string &edit)
{
    const std::string script = "import sys, openpyxl\n"
                               "wb = openpyxl.load_workbook(sys.argv[1])\n"
                               "ws = wb.worksheets[0]\n" +
                               edit + "\nwb.save(sys.argv[1])\n";
    const DuloRun run = runProgram(DULO_SHEETS_PYTHON3, {"-c", script, path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

TEST(PriceListCommandTest, AnEditedPriceListShowsTwoChangedAndOneUnmatched)
{
    ScratchFolder folder;
    const fs::path sheet = examplePriceListXlsx(folder);
    const std::string example = examplePath("prairie-icf-2025.dp").string();

    // Saved and read back unchanged: every row matches and changes nothing.
    const DuloRun same = runDulo({"price-list", sheet.string(), "--against", example});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_NE(same.out.find("44 parts priced (0 changed), 0 unmatched"), std::string::npos)
        << same.out;

    // Two prices changed, one row renamed to a part that does not exist.
    editWithOpenpyxl(sheet, "ws['D2'] = ws['D2'].value + 1\n"
                            "ws['D10'] = 99.5\n"
                            "ws['A5'] = '9\" Mystery Block'");
    const DuloRun json =
        runDulo({"price-list", sheet.string(), "--against", example, "--format", "json"});
    EXPECT_EQ(json.exitCode, 3) << json.err;
    EXPECT_NE(json.out.find("\"changed\": 2,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"unmatched\": 1,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"name\": \"9\\\" Mystery Block\""), std::string::npos);
    EXPECT_NE(json.out.find("\"reason\": \"unknown part\""), std::string::npos);
    EXPECT_NE(json.out.find("\"newPrice\": 99.5"), std::string::npos);

    // Taken by another command: the two prices are set, the unmatched row is named.
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    const DuloRun summary = runDulo({"export", basement, "--price-list", sheet.string()});
    EXPECT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.err.find("prairie.xlsx: warning: 1 row of sheet \"Price List\" not "
                               "matched"),
              std::string::npos)
        << summary.err;
}

TEST(PriceListCommandTest, ExitStatusesAndMessages)
{
    ScratchFolder folder;
    const fs::path good = examplePriceListXlsx(folder);
    writeFile(folder / "unheaded.csv", "Artikel;Preis\nCorner 8;12,50\nTBlock 6;9,00\n");
    writeFile(folder / "mystery.csv", "Part,Price\nMystery,12\n");
    writeFile(folder / "broken.xlsx", readFile(good).substr(0, 300));
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        const char *says; // on standard output for 0 and 3, on the error stream otherwise
    };
    const Case cases[] = {
        {{"price-list", good.string()}, 0, "44 parts priced (44 changed)"},
        {{"price-list", (folder / "unheaded.csv").string()},
         1,
         "unheaded.csv: sheet \"CSV\" has no headings for the part name and the price: name its "
         "columns with --price-columns"},
        {{"price-list", (folder / "unheaded.csv").string(), "--price-columns",
          "name=A,price=B,header=1", "--price-decimal", ","},
         0,
         "2 parts priced"},
        {{"price-list", (folder / "unheaded.csv").string(), "--price-columns", "name=A,price=B"},
         3,
         "the price is not a number"},
        {{"price-list", (folder / "mystery.csv").string()}, 3, "unknown part"},
        {{"price-list", (folder / "mystery.csv").string()},
         3,
         "Sheet CSV: 1 row, 0 parts priced (0 changed), 1 unmatched, 0 duplicates"},
        {{"price-list", (folder / "broken.xlsx").string()},
         1,
         "broken.xlsx: the file is cut short"},
        {{"price-list", (folder / "missing.ods").string()}, 1, "missing.ods: cannot open"},
        {{"price-list", good.string(), "--price-sheet", "Other"},
         1,
         "has no sheet named \"Other\" (its sheets: \"Price List\")"},
        {{"price-list", good.string(), "--price-columns", "name=A"}, 2, "--price-columns"},
        // An empty value is refused, not taken for the option left out.
        {{"price-list", good.string(), "--price-columns", ""},
         2,
         "--price-columns: an empty value names no columns"},
        {{"summary", basement, "--price-list", good.string(), "--price-sheet", ""},
         2,
         "--price-sheet: an empty value names no sheet"},
        // Columns with no sheet to read them in.
        {{"summary", basement, "--price-columns", "name=A,price=B"},
         2,
         "--price-columns and --price-sheet are for the price sheet of --price-list, which is "
         "not given"},
        {{"summary", basement, "--price-list", (folder / "mystery.csv").string()},
         1,
         "mystery.csv: no row of sheet \"CSV\" names a part of the catalogue with its price"},
        {{"summary", basement, "--price-list", (folder / "broken.xlsx").string()},
         1,
         "broken.xlsx: the file is cut short"},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const std::string &argument : c.arguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        const DuloRun run = runDulo(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const std::string &text = c.exitCode == 0 || c.exitCode == 3 ? run.out : run.err;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

// A CSV piped in is read as a sheet, not taken for a broken price list file; a price list file
// piped in is still one.
TEST(PriceListCommandTest, APriceSheetOnStandardInput)
{
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    const DuloRun sheet = runDulo({"export", basement, "--price-list", "-"},
                                  "\xEF\xBB\xBFPart,Size,Price\nCorner,8,12.50\n");
    EXPECT_EQ(sheet.exitCode, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("\"price\": 12.5"), std::string::npos) << sheet.out;
    const DuloRun list = runDulo({"export", basement, "--price-list", "-"},
                                 readFile(examplePath("prairie-icf-2025.dp")));
    EXPECT_EQ(list.exitCode, 0) << list.err;
    const DuloRun broken = runDulo({"export", basement, "--price-list", "-"}, "<Pricing>");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("standard input"), std::string::npos) << broken.err;

    // And the prices a sheet is shown against, from a price list file or a project piped in.
    ScratchFolder folder;
    writeFile(folder / "one.csv", "Part,Size,Price\nCorner,8,12.50\n");
    for (const char *against : {"prairie-icf-2025.dp", "maple-street-basement.dulo"}) {
        SCOPED_TRACE(against);
        const DuloRun shown =
            runDulo({"price-list", (folder / "one.csv").string(), "--against", "-"},
                    readFile(examplePath(against)));
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(shown.out.find("(none)"), std::string::npos) << shown.out;
        EXPECT_EQ(shown.out.find("$0.00"), std::string::npos) << shown.out;
    }
}

// The libraries the dynamic loader reported opening for the run.
bool opened(const DuloRun &run, const std::string &library)
{
    return run.err.find("file=" + library) != std::string::npos ||
           run.err.find("/" + library) != std::string::npos;
}

TEST(PriceListCommandTest, OnlyAnXlsxOrOdsSheetLoadsTheSheetReader)
{
    ScratchFolder folder;
    const fs::path xlsx = examplePriceListXlsx(folder);
    writeFile(folder / "prices.csv", "Part,Price\n8\" 90° Corner Block,12.5\n");
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    const std::string example = examplePath("prairie-icf-2025.dp").string();
    struct Case
    {
        std::vector<std::string> arguments;
        bool readsSheet;
    };
    const Case cases[] = {
        {{"summary", basement}, false},
        {{"summary", basement, "--price-list", example}, false},
        {{"summary", basement, "--price-list", (folder / "prices.csv").string()}, false},
        {{"price-list", (folder / "prices.csv").string()}, false},
        {{"summary", basement, "--price-list", xlsx.string()}, true},
        {{"price-list", xlsx.string()}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const DuloRun run = runDulo(c.arguments, {}, {"LD_DEBUG=files"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(opened(run, "libexpat.so") || opened(run, "libc.so")) << run.err;
        for (const char *library : {"dulo-sheets.so", "liborcus-0.17.so"})
            EXPECT_EQ(opened(run, library), c.readsSheet) << library;
    }
}

} // namespace
