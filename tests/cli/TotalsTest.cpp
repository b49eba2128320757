// dulo summary --totals and dulo export --totals: one row per project, in the order given, with
// the same figures as the export of each project alone.

#include "DuloProcess.h"
#include "support/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Paths are kept as strings because each one serves twice: as an argument to the program and as
// the text the row's file field must repeat unchanged.
const std::string kBasement = examplePath("maple-street-basement.dulo").string();
const std::string kPavilion = examplePath("lakeview-pavilion.dulo").string();
const std::string kPriceList = examplePath("prairie-icf-2025.dp").string();

// Returns a value, so it can't use ASSERT, which needs a void function. A failed parse is recorded
// with the output that caused it, and the caller goes on with a default JsonValue.
JsonValue parse(const DuloRun &run)
{
    std::string error;
    auto parsed = JsonValue::parse(run.out, &error);
    EXPECT_TRUE(parsed) << error << "\n" << run.out;
    return parsed ? *parsed : JsonValue();
}

// The row a project's own export gives for it.
struct Expected
{
    std::string file;
    std::string name;
    std::string client;
    double gross = 0;
    double net = 0;
    double blocks = 0;
    // A worksheet adds its volume to either yards or meters, by its measurement. A project with
    // sheets of both kinds fills both, and nothing is converted.
    double yards = 0;
    double meters = 0;
    double hours = 0;
    double cost = 0;
    double price = 0;
};

// Runs the export of this one project and rebuilds its totals row: names and areas are copied,
// blocks summed over the summary rows, concrete and hours summed over the worksheets. The options
// follow the file on the command line, so a price list can be applied here just as in the run
// being checked.
Expected expectedFromExport(const std::string &file, const std::vector<std::string> &options = {})
{
    std::vector<std::string> arguments = {"export", file};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const JsonValue root = parse(runDulo(arguments));
    Expected row;
    row.file = file;
    row.name = root["project"]["name"].string;
    row.client = root["project"]["client"].string;
    row.gross = root["workbookSummary"]["totalGrossSquareFeet"].number;
    row.net = root["workbookSummary"]["totalNetSquareFeet"].number;
    // Block rows are the ones with a size in front: 8" Straight Block, not HV Clips or the sign.
    for (const JsonValue &part : root["workbookSummary"]["rows"].items) {
        // Looks for an inch mark followed by a blank anywhere in the name, so a name with an inch
        // mark only at its very end is not counted.
        if (part["partName"].string.find("\" ") != std::string::npos)
            row.blocks += part["quantity"].number;
    }
    for (const JsonValue &sheet : root["worksheets"].items) {
        const JsonValue &c = sheet["concrete"];
        // The four volumes of a sheet share its unit, so they are added first. The conditional
        // below names one of two double fields and the sum goes into that one.
        const double volume = c["footingVolume"].number + c["wallVolume"].number +
                              c["slabVolume"].number + c["pileVolume"].number;
        (c["measurement"].string == "Metric" ? row.meters : row.yards) += volume;
        row.hours += sheet["manHours"]["hoursToComplete"].number;
    }
    row.cost = root["quote"]["cost"].number;
    row.price = root["quote"]["price"].number;
    return row;
}

// The keys are compared as a vector, so a missing, extra or misplaced key fails, not only a wrong
// value.
void expectRow(const JsonValue &row, const Expected &expected)
{
    SCOPED_TRACE(expected.file);
    EXPECT_EQ(row.keys(),
              (std::vector<std::string>{"file", "projectName", "client", "grossSquareFeet",
                                        "netSquareFeet", "blocks", "concreteCubicYards",
                                        "concreteCubicMeters", "manHours", "cost", "price"}));
    EXPECT_EQ(row["file"].string, expected.file);
    EXPECT_EQ(row["projectName"].string, expected.name);
    EXPECT_EQ(row["client"].string, expected.client);
    // Areas, blocks and money are compared exactly: both programs' outputs must read back to the
    // very same double.
    EXPECT_EQ(row["grossSquareFeet"].number, expected.gross);
    EXPECT_EQ(row["netSquareFeet"].number, expected.net);
    EXPECT_EQ(row["blocks"].number, expected.blocks);
    // These are sums of fractions over the worksheets. Adding in another order can change the last
    // bits, so a difference up to 1e-9 is let through.
    EXPECT_NEAR(row["concreteCubicYards"].number, expected.yards, 1e-9);
    EXPECT_NEAR(row["concreteCubicMeters"].number, expected.meters, 1e-9);
    EXPECT_NEAR(row["manHours"].number, expected.hours, 1e-9);
    EXPECT_EQ(row["cost"].number, expected.cost);
    EXPECT_EQ(row["price"].number, expected.price);
}

TEST(TotalsTest, JSONRowsInTheOrderGivenWithEachProjectsOwnFigures)
{
    // The pavilion is named twice and comes before the basement, so rows that were sorted by name
    // or merged when repeated would not match.
    const DuloRun run = runDulo({"export", "--totals", kPavilion, kBasement, kPavilion});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const JsonValue rows = parse(run);
    // The kind and size are asserted before any row is indexed, so a wrong shape ends the test
    // here.
    ASSERT_EQ(rows.kind, JsonValue::Kind::Array);
    ASSERT_EQ(rows.size(), 3u);
    const Expected pavilion = expectedFromExport(kPavilion);
    const Expected basement = expectedFromExport(kBasement);
    expectRow(rows[0], pavilion);
    expectRow(rows[1], basement);
    expectRow(rows[2], pavilion);
    // The pavilion pours metric concrete, the basement imperial.
    EXPECT_GT(pavilion.meters, 0.0);
    // An exact zero is right here: no metric sheet ever adds to yards, so there is no rounding to
    // allow for.
    EXPECT_EQ(pavilion.yards, 0.0);
    EXPECT_GT(basement.yards, 0.0);
    EXPECT_GT(basement.blocks, 0.0);
}

TEST(TotalsTest, ThePriceListAppliesToEveryProject)
{
    // The price list comes after both projects on the command line and still has to reach the
    // first of them.
    const DuloRun run = runDulo({"export", "--totals", "--format", "json", kBasement, kPavilion,
                                 "--price-list", kPriceList});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue rows = parse(run);
    ASSERT_EQ(rows.size(), 2u);
    expectRow(rows[0], expectedFromExport(kBasement, {"--price-list", kPriceList}));
    expectRow(rows[1], expectedFromExport(kPavilion, {"--price-list", kPriceList}));
    // The comparisons above would also hold if both commands ignored the price list. A cost that
    // differs from the export without it shows that the list was used.
    EXPECT_NE(rows[0]["cost"].number, expectedFromExport(kBasement).cost);
}

TEST(TotalsTest, AnUnreadableProjectIsNamedAndTheOthersArePrinted)
{
    ScratchFolder folder;
    const std::string broken = (folder / "broken.dulo").string();
    // The text breaks off inside a tag on its third line, which is where the ":3:" in the expected
    // message comes from.
    writeFile(broken, "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Work");
    const std::string missing = (folder / "missing.dulo").string();

    // The text table comes from summary and the other two formats from export, so the same
    // expectations cover both commands.
    for (const char *format : {"csv", "json", "text"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> arguments = {"summary", "--totals"};
        if (std::string(format) != "text")
            arguments = {"export", "--totals", "--format", format};
        // A failing project stands before each good one, so stopping at the first or the second
        // failure would lose a row.
        for (const std::string &file : {missing, kBasement, broken, kPavilion})
            arguments.push_back(file);
        const DuloRun run = runDulo(arguments);
        // One failure is enough for exit code 1, even though the other rows were printed.
        EXPECT_EQ(run.exitCode, 1);
        // Two line ends mean one line for each failing project and nothing else.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
        // The missing file was given first, so its message must open the error output. The broken
        // file's may start further on.
        EXPECT_EQ(run.err.find("dulo: " + missing + ": "), 0u) << run.err;
        EXPECT_NE(run.err.find("dulo: " + broken + ":3:"), std::string::npos) << run.err;
        const std::size_t basement = run.out.find(kBasement);
        const std::size_t pavilion = run.out.find(kPavilion);
        EXPECT_NE(basement, std::string::npos) << run.out;
        EXPECT_NE(pavilion, std::string::npos) << run.out;
        // npos is the largest size, so a missing pavilion would pass this comparison; the check
        // for npos above rules that out.
        EXPECT_LT(basement, pavilion);
        EXPECT_EQ(run.out.find(missing), std::string::npos);
    }
}

TEST(TotalsTest, CSVAndTableRowsCarryTheSameFigures)
{
    const DuloRun csv = runDulo({"export", "--totals", "--format", "csv", kBasement});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const Expected basement = expectedFromExport(kBasement);
    const std::string header = "file,projectName,client,grossSquareFeet,netSquareFeet,blocks,"
                               "concreteCubicYards,concreteCubicMeters,manHours,cost,price\r\n";
    // rfind with position 0 tries only the start of the text, so this asks whether the output
    // begins with the header.
    ASSERT_EQ(csv.out.rfind(header, 0), 0u) << csv.out;
    const std::string row = csv.out.substr(header.size());
    // The area keeps all its digits here, while the table below rounds the same figure to 1568.11.
    // The ampersand needs no quotes in CSV.
    EXPECT_EQ(
        row.rfind(kBasement + ",Maple Street Basement,Dana & Luis Hendricks,1568.1119999999999,",
                  0),
        0u)
        << row;
    // The first line end is also the last two bytes, so exactly one row follows the header.
    EXPECT_EQ(row.find("\r\n"), row.size() - 2);

    const DuloRun table = runDulo({"summary", "--totals", kBasement});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    char money[32];
    std::snprintf(money, sizeof money, "$%.2f", basement.cost);
    EXPECT_NE(table.out.find(money), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Gross sq ft"), std::string::npos);
    EXPECT_NE(table.out.find("1568.11"), std::string::npos);
}

TEST(TotalsTest, SeveralProjectsNeedTotalsAndStandardInputIsReadOnce)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char *message;
    } cases[] = {
        {{"summary", kBasement, kPavilion}, "several need --totals"},
        {{"export", kBasement, kPavilion, "--format", "csv"}, "several need --totals"},
        {{"summary", "--totals", "-", kBasement, "-"}, "standard input can be read only once"},
        {{"export", "--totals", "-", "--price-list", "-"}, "only one of PROJECT and --price-list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const DuloRun run = runDulo(c.arguments);
        // A command line that makes no sense gives 2, apart from the 1 of a project that can't be
        // read.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The refusal has to come before any row is printed.
        EXPECT_EQ(run.out, "");
    }
    // One project from standard input, named as such.
    const DuloRun piped = runDulo({"export", "--totals", "-", kPavilion}, readFile(kBasement));
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    // The basement's bytes arrive on standard input, so the row has no path to show and repeats
    // the dash it was given.
    EXPECT_EQ(parse(piped)[0]["file"].string, "-");
}

} // namespace
