// The dulo program end to end: what it prints and writes, its messages and exit codes.

#include "DuloProcess.h"
#include "files/DULORecordXML.h"
#include "support/BusyWorkbook.h"
#include "support/JsonValue.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The basement has one worksheet and the pavilion two; the page counts, the worksheet choices and
// the bad-usage cases below depend on that.
const std::string kBasement = examplePath("maple-street-basement.dulo").string();
const std::string kPavilion = examplePath("lakeview-pavilion.dulo").string();
const std::string kPriceList = examplePath("prairie-icf-2025.dp").string();

// Runs the program, expects success and parses what it printed. A function that returns a value
// cannot use ASSERT, so a failure is recorded and an empty JsonValue goes back; the caller then
// carries on and its own checks fail too.
JsonValue exportJSON(const std::vector<std::string> &arguments)
{
    const DuloRun run = runDulo(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    auto parsed = JsonValue::parse(run.out, &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : JsonValue();
}

// Cuts at CRLF and drops the separators. A final CRLF adds no empty row, but a blank line in the
// middle does: "a\r\n\r\nb\r\n" gives "a", "" and "b". A last row without its CRLF is accepted, so
// callers that care about the ending must check it themselves.
std::vector<std::string> splitRows(const std::string &text)
{
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            rows.push_back(text.substr(at));
            break;
        }
        rows.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}

// The search resumes one character after the start of a match, not after its end, so overlapping
// matches count as well: "aa" is found twice in "aaa".
std::size_t countOf(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// One message line that names the file.
void expectOneLineAbout(const DuloRun &run, const std::string &name)
{
    // Exactly one newline means the message is neither split over lines nor left unterminated. The
    // name is matched at the very start of the output and may run on into the message text, which
    // is how callers check the wording too.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("dulo: " + name, 0), 0u) << run.err;
}

} // namespace

TEST(CommandLineTest, ExportJSONHasEveryKeyInOrder)
{
    const JsonValue root = exportJSON({"export", kPavilion});
    ASSERT_EQ(root.kind, JsonValue::Kind::Object);

    using Keys = std::vector<std::string>;
    EXPECT_EQ(root.keys(),
              (Keys{"project", "worksheets", "workbookSummary", "jobSummary", "quote"}));
    EXPECT_EQ(root["project"].keys(),
              (Keys{"name", "client", "version", "distributor", "date", "roundToFullBundles",
                    "summarizeWall", "summarizeRebar", "summarizeConcrete", "summarizeTilt",
                    "summarizeManHours", "jobSiteAddress", "inclusions", "exclusions"}));
    ASSERT_EQ(root["worksheets"].size(), 2u);
    const JsonValue &sheet = root["worksheets"][1];
    EXPECT_EQ(sheet.keys(),
              (Keys{"name", "wall", "openings", "concrete", "rebar", "tilt", "manHours"}));
    EXPECT_EQ(sheet["wall"].keys(),
              (Keys{"blockSize", "totalWallHeight", "rows", "linearFeetOfInsideCorners",
                    "linearFeetOfOutsideCorners", "linearFeetOfAngles", "linearFeetOfTBlock",
                    "linearFeetOfStraightBlock", "openingsInBlockCount", "grossSqFtOfWall",
                    "netSqFtOfWall", "trucks", "concreteYards", "concreteMeters", "bracing",
                    "linearFeetRebar", "totalPartsWeight", "parts"}));
    EXPECT_EQ(sheet["wall"]["parts"][0].keys(),
              (Keys{"partType", "name", "count", "bundleSize", "bundles", "rounded", "weight",
                    "roundedWeight"}));
    EXPECT_EQ(sheet["openings"].keys(),
              (Keys{"totalSquareFeet", "totalLinearFeet", "totalLinearFeetOfBuck", "rows"}));
    EXPECT_EQ(
        sheet["openings"]["rows"][0].keys(),
        (Keys{"numberOfOpenings", "openingWidth", "openingHeight", "useSill", "netSquareFeet",
              "totalSquareFeet", "netLinearFeet", "totalLinearFeet", "totalLinearFeetOfBuck"}));
    EXPECT_EQ(sheet["concrete"].keys(),
              (Keys{"measurement", "footingVolume", "footingWeight", "wallVolume", "wallWeight",
                    "slabVolume", "slabWeight", "pileVolume", "pileWeight"}));
    EXPECT_EQ(sheet["rebar"].keys(), (Keys{"measurement", "horizontalLength1", "horizontalLength2",
                                           "verticalLength", "dowelLength", "totalsBySize"}));
    EXPECT_EQ(sheet["rebar"]["totalsBySize"][0].keys(), (Keys{"size", "name", "length"}));
    EXPECT_EQ(sheet["tilt"].keys(), (Keys{"panels", "panelBundles", "panelWeight", "inserts",
                                          "insertBundles", "insertWeight"}));
    EXPECT_EQ(sheet["manHours"].keys(),
              (Keys{"squareFeetOfWallRating", "cornersAndTsRating", "squareFeetOfOpeningsRating",
                    "linearFeetCorbelCurbTaperedRating", "wallHeightRating", "crewSizeRating",
                    "otherTurnsRating", "totalProjectRating", "manHourRate", "hoursToComplete",
                    "daysToComplete", "laborCost"}));
    EXPECT_EQ(root["workbookSummary"].keys(),
              (Keys{"rows", "totalQuantity", "totalCost", "totalCostPerSqFt", "totalWeight",
                    "totalGrossSquareFeet", "totalNetSquareFeet"}));
    EXPECT_EQ(root["workbookSummary"]["rows"][0].keys(),
              (Keys{"partName", "quantity", "price", "totalPrice", "pricePerSqFt", "weight"}));
    EXPECT_EQ(root["jobSummary"].keys(), (Keys{"items", "totalCost"}));
    EXPECT_EQ(root["jobSummary"]["items"][0].keys(),
              (Keys{"name", "quantity", "unit", "cost", "total", "tiedToWorkbook", "calculatorType",
                    "visible"}));
    EXPECT_EQ(root["quote"].keys(), (Keys{"markupPercent", "salesTaxPercent", "taxBasis", "cost",
                                          "markup", "subtotal", "tax", "price"}));
}

// Checks one quote through each route: the JSON figures, the terminal summary, the HTML report and
// a resave. With a cost of 1000 and materials of 800, for example, markup is 150, the subtotal
// 1150, tax 800 * 1.15 * 0.0825 = 75.90 and the price 1225.90, so the markup is taxed along with
// the materials.
TEST(CommandLineTest, QuoteOfTheBasementWithMarkupAndTaxOnMaterials)
{
    // Without terms the quote is the job summary's cost.
    const JsonValue plain = exportJSON({"export", kBasement});
    const JsonValue &plainQuote = plain["quote"];
    EXPECT_EQ(plainQuote["markupPercent"].numberText, "0");
    EXPECT_EQ(plainQuote["taxBasis"].string, "price");
    // With no markup and no tax nothing is multiplied in, so the figures can be compared exactly
    // rather than within a tolerance.
    EXPECT_EQ(plainQuote["cost"].number, plain["jobSummary"]["totalCost"].number);
    EXPECT_EQ(plainQuote["price"].number, plainQuote["cost"].number);

    ScratchFolder folder;
    std::string bytes = readFile(kBasement);
    const std::string end = "</Workbook>";
    // The terms go in just before the last closing tag. The tabs, the order and the six decimals
    // matter: the resave at the end must reproduce these bytes, so they have to be written the way
    // the program writes them.
    bytes.insert(bytes.rfind(end), "\t<MarkupPercent>15.000000</MarkupPercent>\n"
                                   "\t<SalesTaxPercent>8.250000</SalesTaxPercent>\n"
                                   "\t<TaxMaterialsOnly>true</TaxMaterialsOnly>\n");
    const std::string project = (folder / "quoted.dulo").string();
    writeFile(project, bytes);

    const JsonValue root = exportJSON({"export", project});
    const JsonValue &quote = root["quote"];
    EXPECT_EQ(quote["markupPercent"].number, 15);
    EXPECT_EQ(quote["salesTaxPercent"].number, 8.25);
    EXPECT_EQ(quote["taxBasis"].string, "materials");
    double materials = 0.0;
    // Rebuilds the taxable base from the exported lines. A line counts only if it is visible, tied
    // to the workbook and not the man hours, so lines the user added stay out of it.
    for (const JsonValue &item : root["jobSummary"]["items"].items) {
        const std::string type = item["calculatorType"].string;
        if (item["visible"].boolean && item["tiedToWorkbook"].boolean && type != "ManHours")
            materials += item["total"].number;
    }
    const double cost = root["jobSummary"]["totalCost"].number;
    // The base must lie strictly between zero and the full cost. If the two were equal, a tax on
    // the whole price would give the same result and the checks below could not tell the two tax
    // bases apart.
    EXPECT_GT(materials, 0.0);
    EXPECT_LT(materials, cost) << "the man hours are not materials";
    EXPECT_EQ(quote["cost"].number, cost);
    EXPECT_NEAR(quote["markup"].number, cost * 0.15, 1e-6);
    EXPECT_NEAR(quote["subtotal"].number, cost * 1.15, 1e-6);
    EXPECT_NEAR(quote["tax"].number, materials * 1.15 * 0.0825, 1e-6);
    EXPECT_NEAR(quote["price"].number, cost * 1.15 + materials * 1.15 * 0.0825, 1e-6);

    // The terminal and the printed job summary show the same price, rounded to cents.
    char price[32];
    // Formats the price the way both outputs are expected to show it, with two decimals and no
    // thousands separator: 1225.9 becomes "$1225.90".
    std::snprintf(price, sizeof price, "$%.2f", quote["price"].number);
    const DuloRun summary = runDulo({"summary", project});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.out.find("Price"), std::string::npos);
    EXPECT_NE(summary.out.find(price), std::string::npos) << summary.out;
    // The basement without terms is the counter-check: its summary must not show the extra quote
    // lines.
    EXPECT_EQ(runDulo({"summary", kBasement}).out.find("Subtotal"), std::string::npos);
    const std::string html = (folder / "job.html").string();
    ASSERT_EQ(runDulo({"report", project, "--pages", "job-summary", "--html", html}).exitCode, 0);
    EXPECT_NE(readFile(html).find(std::string("<tr><td>Price</td><td> </td><td> </td><td> "
                                              "</td><td>") +
                                  price + "</td></tr>"),
              std::string::npos);

    // Resaving keeps the terms, byte for byte.
    const std::string resaved = (folder / "resaved.dulo").string();
    ASSERT_EQ(runDulo({"resave", project, "-o", resaved}).exitCode, 0);
    // Holds only if reading and writing keep the inserted elements in the same place and number
    // format as above.
    EXPECT_EQ(readFile(resaved), bytes);
}

// Pins known figures of one project and then checks that the sections agree with each other:
// openings with the wall, rebar sizes with their lengths, rows with totals, and the job summary
// with the workbook summary.
TEST(CommandLineTest, ExportJSONFiguresOfTheBasement)
{
    // Names the format outright; the other JSON exports here leave it out and rely on the default.
    const JsonValue root = exportJSON({"export", kBasement, "--format", "json"});
    EXPECT_EQ(root["project"]["name"].string, "Maple Street Basement");
    EXPECT_EQ(root["project"]["client"].string, "Dana & Luis Hendricks");
    EXPECT_EQ(root["project"]["date"].string, "2024-04-15T08:30:00-0500");
    ASSERT_EQ(root["worksheets"].size(), 1u);

    const JsonValue &wall = root["worksheets"][0]["wall"];
    // Compares the number as it was written, so "8.0" would fail although its value is the same.
    EXPECT_EQ(wall["blockSize"].numberText, "8");
    EXPECT_EQ(wall["rows"].numberText, "7");
    // The loop and the fixed indexes after it need all 17 parts, so a shorter list ends the test
    // here.
    ASSERT_EQ(wall["parts"].size(), 17u);
    for (std::size_t type = 0; type < 17; ++type) {
        const JsonValue &part = wall["parts"][type];
        // A part's type number equals its position in the list, which is why parts can be picked
        // by index below.
        EXPECT_EQ(part["partType"].number, static_cast<double>(type));
        // Counts are integers, written without a point.
        EXPECT_EQ(part["count"].numberText.find_first_of(".e"), std::string::npos);
        // Rounding to full bundles can only raise a count or leave it as it is.
        EXPECT_GE(part["rounded"].number, part["count"].number);
    }
    EXPECT_EQ(wall["parts"][0]["name"].string, "Straight Block");
    EXPECT_EQ(wall["parts"][0]["count"].number, 212);
    EXPECT_EQ(wall["parts"][2]["count"].number, 56);

    // The openings were sent to the wall.
    const JsonValue &openings = root["worksheets"][0]["openings"];
    EXPECT_EQ(openings["rows"].size(), 3u);
    // The area taken off the gross wall must be the openings' own total, which ties two separately
    // exported sections together.
    EXPECT_NEAR(wall["grossSqFtOfWall"].number - wall["netSqFtOfWall"].number,
                openings["totalSquareFeet"].number, 1e-5);

    const JsonValue &rebar = root["worksheets"][0]["rebar"];
    ASSERT_EQ(rebar["totalsBySize"].size(), 2u);
    EXPECT_EQ(rebar["totalsBySize"][0]["name"].string, "#4");
    EXPECT_EQ(rebar["totalsBySize"][1]["name"].string, "#5");
    // In this project the #4 total is made of the first horizontal run, the verticals and the
    // dowels. The second horizontal length is not part of it.
    EXPECT_DOUBLE_EQ(rebar["totalsBySize"][0]["length"].number, rebar["horizontalLength1"].number +
                                                                    rebar["verticalLength"].number +
                                                                    rebar["dowelLength"].number);

    // Summary rows add up to the totals; the sign row is last and counted.
    const JsonValue &summary = root["workbookSummary"];
    const auto &rows = summary["rows"].items;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()["partName"].string, "Dulo Blocks Job Site Sign");
    EXPECT_EQ(rows.front()["partName"].string, "8\" Straight Block");
    double quantity = 0.0;
    double cost = 0.0;
    for (const JsonValue &row : rows) {
        quantity += row["quantity"].number;
        cost += row["totalPrice"].number;
    }
    // Quantities are whole numbers, which doubles add without error at this size, so equality is
    // exact. The prices carry fractions and get a tolerance instead.
    EXPECT_EQ(summary["totalQuantity"].number, quantity);
    EXPECT_NEAR(summary["totalCost"].number, cost, 1e-6);
    EXPECT_GT(summary["totalCost"].number, 0.0);

    // The job summary was generated: the block package first, priced at the summary's cost;
    // the total counts visible lines only.
    const auto &items = root["jobSummary"]["items"].items;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]["name"].string, "Dulo Blocks Package");
    EXPECT_NEAR(items[0]["cost"].number, summary["totalCost"].number, 1e-6);
    // Adds up the visible lines and also notes whether a hidden one was met. Without a hidden line
    // the total would match even if visibility were ignored, so the check after the loop keeps
    // this one meaningful.
    double visibleTotal = 0.0;
    bool hidden = false;
    for (const JsonValue &item : items) {
        if (item["visible"].boolean)
            visibleTotal += item["total"].number;
        else
            hidden = true;
    }
    EXPECT_TRUE(hidden) << "the basement has no tilt; its line is hidden";
    EXPECT_NEAR(root["jobSummary"]["totalCost"].number, visibleTotal, 1e-6);
}

// Exports the same project with its own prices and with the list, then compares the first row. The
// price must change from 25.6 to 26.62 while the quantity stays, and both totals must follow,
// which shows that the list is in place before any sum is made.
TEST(CommandLineTest, PriceListReplacesThePricesBeforeAnythingIsComputed)
{
    const JsonValue own = exportJSON({"export", kBasement});
    const JsonValue priced = exportJSON({"export", kBasement, "--price-list", kPriceList});
    const JsonValue &ownRow = own["workbookSummary"]["rows"][0];
    const JsonValue &pricedRow = priced["workbookSummary"]["rows"][0];
    EXPECT_EQ(ownRow["price"].number, 25.6);
    EXPECT_EQ(pricedRow["price"].number, 26.62);
    EXPECT_EQ(ownRow["quantity"].number, pricedRow["quantity"].number);
    // The block package line follows the new prices.
    EXPECT_NEAR(priced["jobSummary"]["items"][0]["cost"].number,
                priced["workbookSummary"]["totalCost"].number, 1e-6);
    // A total left over from the old prices would be equal here, not greater.
    EXPECT_GT(priced["workbookSummary"]["totalCost"].number,
              own["workbookSummary"]["totalCost"].number);
}

TEST(CommandLineTest, ExportCSVHasBothTablesUnderHeaders)
{
    const DuloRun run = runDulo({"export", kPavilion, "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue root = exportJSON({"export", kPavilion});
    const std::vector<std::string> rows = splitRows(run.out);

    const std::size_t summaryRows = root["workbookSummary"]["rows"].size();
    const std::size_t itemRows = root["jobSummary"]["items"].size();
    // The first table's header and rows, an empty line, then the second table's header and rows.
    // With 10 summary rows and 5 items that makes 1 + 10 + 1 + 1 + 5 = 18. The indexes below rest
    // on this count.
    ASSERT_EQ(rows.size(), 1 + summaryRows + 1 + 1 + itemRows);
    EXPECT_EQ(rows[0], "partName,quantity,price,totalPrice,pricePerSqFt,weight");
    // A quote inside a field is doubled and the field is put in quotes, so the name 6" Straight
    // Block starts with "6"" in the file.
    EXPECT_EQ(rows[1].rfind("\"6\"\" Straight Block\",60,23.4,", 0), 0u) << rows[1];
    // The header takes index 0, so the last summary row sits at index summaryRows, not one before
    // it.
    EXPECT_EQ(rows[summaryRows].rfind("Dulo Blocks Job Site Sign,1,0,0,0,0", 0), 0u);
    EXPECT_EQ(rows[summaryRows + 1], "");
    EXPECT_EQ(rows[summaryRows + 2],
              "name,quantity,unit,cost,total,tiedToWorkbook,calculatorType,visible");
    // A user's line with a comma in its name is quoted.
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), "\"Delivery, flatbed\",2,Loads,185,370,false,,true"),
        rows.end())
        << run.out;
    // splitRows accepts an unterminated last row, so the closing CRLF is checked on the raw
    // output.
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");
}

// A spreadsheet program reads a CSV as UTF-8 when it begins with a byte-order mark: with --bom
// both CSV exports begin with one and are otherwise the same bytes, and the default is as it was.
TEST(CommandLineTest, ByteOrderMarkBeginsTheCSVWhenAskedFor)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<std::string> commands[] = {
        {"export", kPavilion, "--format", "csv"},
        {"export", "--totals", "--format", "csv", kBasement, kPavilion},
    };
    for (std::vector<std::string> arguments : commands) {
        SCOPED_TRACE(arguments[1]);
        const DuloRun plain = runDulo(arguments);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        EXPECT_NE(plain.out.substr(0, 3), mark);
        arguments.push_back("--bom");
        const DuloRun marked = runDulo(arguments);
        ASSERT_EQ(marked.exitCode, 0) << marked.err;
        EXPECT_EQ(marked.out, mark + plain.out);
    }
    ScratchFolder folder;
    const std::string out = (folder / "pavilion.csv").string();
    const DuloRun file = runDulo({"export", kPavilion, "--format", "csv", "--bom", "-o", out});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(readFile(out).substr(0, 3 + 9), mark + "partName,");

    for (const char *format : {"json", "xlsx"}) {
        SCOPED_TRACE(format);
        const DuloRun refused = runDulo({"export", kPavilion, "--format", format, "--bom"});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("--bom is for --format csv"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

TEST(CommandLineTest, ExportWritesTheFileGivenWithOutput)
{
    ScratchFolder folder;
    const std::string out = (folder / "basement.json").string();
    const DuloRun run = runDulo({"export", kBasement, "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // With a file given, standard output stays empty, and the file must hold exactly what a run
    // without -o prints.
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(readFile(out), runDulo({"export", kBasement}).out);
}

TEST(CommandLineTest, ResaveWritesBackTheSameBytes)
{
    ScratchFolder folder;
    for (const std::string &example : {kBasement, kPavilion}) {
        SCOPED_TRACE(example);
        // Both examples are saved to the same path, so the second run also has to replace a file
        // that already exists.
        const std::string out = (folder / "resaved.dulo").string();
        const DuloRun run = runDulo({"resave", example, "-o", out});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readFile(out), readFile(example));

        // From standard input to standard output as well.
        const DuloRun piped = runDulo({"resave", "-", "-o", "-"}, readFile(example));
        // The piped run takes the project on standard input and returns it on standard output; any
        // stray message printed there would break the comparison.
        ASSERT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(piped.out, readFile(example));
    }
}

TEST(CommandLineTest, ResaveKeepsJobSummaryLinesAsReadWhileExportRegenerates)
{
    // A saved rebar line whose quantity no longer matches the walls.
    std::string bytes = readFile(kBasement);
    // The name, the line break and the indentation are all part of the search text, so the match
    // ends right where the quantity's digits begin and no other line's quantity can be hit.
    const std::string line = "<Name>#4 Rebar</Name>\n\t\t\t<Quantity>";
    const std::size_t at = bytes.find(line);
    ASSERT_NE(at, std::string::npos);
    const std::size_t start = at + line.size();
    // Replaces everything up to the next '<', whatever its length, so the edit does not depend on
    // the figure stored in the example.
    bytes.replace(start, bytes.find('<', start) - start, "1.000000");

    const DuloRun resaved = runDulo({"resave", "-", "-o", "-"}, bytes);
    ASSERT_EQ(resaved.exitCode, 0) << resaved.err;
    // Resaving must hand the stale quantity of 1 back untouched, along with every other byte.
    EXPECT_EQ(resaved.out, bytes);

    const DuloRun exported = runDulo({"export", "-"}, bytes);
    ASSERT_EQ(exported.exitCode, 0);
    const auto root = JsonValue::parse(exported.out);
    ASSERT_TRUE(root);
    const JsonValue &rebar = (*root)["jobSummary"]["items"][1];
    EXPECT_EQ(rebar["name"].string, "#4 Rebar");
    // The export works the length out from the walls again. Any figure above 1000 proves that the
    // planted 1 was not carried over.
    EXPECT_GT(rebar["quantity"].number, 1000.0);
    EXPECT_EQ(rebar["cost"].number, 0.68) << "the unit cost the user gave stays";
}

TEST(CommandLineTest, SummaryPrintsReadableTables)
{
    const DuloRun run = runDulo({"summary", kPavilion, "--price-list", kPriceList});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Looks only for telling pieces of text, one at a time, so column widths and spacing may
    // change without failing the test. The name of a missing piece is printed with the failure.
    for (const char *text : {"Lakeview Park Pavilion", "Worksheet 1: Curved North Wall",
                             "Worksheet 2: South Wall & Brick Ledge", "Radius Block",
                             "Concrete (Metric)", "Workbook summary", "Job summary",
                             "* Quantities rounded to full bundles", "Concrete pump truck"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
    // The 2025 price of 6" straight block.
    EXPECT_NE(run.out.find("$24.34"), std::string::npos);
    // A run that succeeds without a warning leaves the error output empty, even with a price list
    // loaded.
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// Past the 32-bit limit the total quantity stays at the limit in every output. The report's
// total leaves the sign out, which makes no difference once the limit is reached.
TEST(CommandLineTest, AHugeProjectShowsOneTotalQuantityEverywhere)
{
    // The workbook is built in memory and piped in as XML, so the three commands below read
    // identical input and no large example file is needed.
    const std::string project = getXMLString(makeHugeWorkbook());
    const std::string limit = "2147483647";

    const DuloRun exported = runDulo({"export", "-"}, project);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto root = JsonValue::parse(exported.out);
    ASSERT_TRUE(root);
    const JsonValue &summary = (*root)["workbookSummary"];
    double rows = 0.0;
    for (const JsonValue &row : summary["rows"].items)
        rows += row["quantity"].number;
    // Proves the premise first: added as doubles, which do not overflow here, the rows really
    // exceed the limit. Otherwise a total equal to the limit would say nothing about capping.
    ASSERT_GT(rows, 2147483647.0);
    EXPECT_EQ(summary["totalQuantity"].number, 2147483647.0);

    const DuloRun printed = runDulo({"summary", "-"}, project);
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    // Finds the heading first and searches for the totals from there on, so that a totals line in
    // an earlier table cannot be taken by mistake.
    const std::size_t table = printed.out.find("Workbook summary\n");
    ASSERT_NE(table, std::string::npos);
    const std::size_t totals = printed.out.find("\n  Totals ", table);
    ASSERT_NE(totals, std::string::npos);
    // The match begins with the newline before the line, so the search for the line's end has to
    // start one character later. Reading words from the stream then skips that newline and the
    // padding, leaving the label and the quantity.
    std::istringstream line(
        printed.out.substr(totals, printed.out.find('\n', totals + 1) - totals));
    std::string label;
    std::string quantity;
    line >> label >> quantity;
    EXPECT_EQ(quantity, limit);

    ScratchFolder folder;
    const std::string out = (folder / "summary.html").string();
    const DuloRun report = runDulo({"report", "-", "--pages", "summary", "--html", out}, project);
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(readFile(out).find("<tr><td>Totals</td><td>" + limit + "</td>"), std::string::npos);
}

TEST(CommandLineTest, RepeatedWorksheetNameIsAWarningNotAFailure)
{
    std::string bytes = readFile(kPavilion);
    // The raw file is edited, so the ampersand must be looked for in its escaped form.
    const std::string second = "Name=\"South Wall &amp; Brick Ledge\"";
    const std::size_t at = bytes.find(second);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, second.size(), "Name=\"Curved North Wall\"");

    const DuloRun run = runDulo({"export", "-"}, bytes);
    EXPECT_EQ(run.exitCode, 0);
    // Compares the whole error output, so the warning must be the only message. Piped input is
    // called "standard input" where a file would be named by its path.
    EXPECT_EQ(run.err,
              "dulo: standard input: warning: A worksheet with that name already exists.\n");
    // The output still parses, so the warning did not leak into it. Only one of the two worksheets
    // remains in the export.
    const auto root = JsonValue::parse(run.out);
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["worksheets"].size(), 1u);
}

TEST(CommandLineTest, ReportHTMLHasThePagesAskedFor)
{
    // Each case gives the arguments, the number of pages expected and some text that must appear.
    // Pages chosen by name repeat for each worksheet, while the summary and the notes come once:
    // "wall,summary" on two worksheets is 2 + 1 = 3. A worksheet can be chosen by its number,
    // counted from 1, or by its name.
    struct Case
    {
        std::vector<std::string> arguments;
        std::size_t pages;
        std::vector<std::string> titles;
    } cases[] = {
        // Six pages per worksheet, then the summary, job summary and notes.
        {{kBasement}, 9, {"<h1>Concrete</h1>", "<h1>Project Notes</h1>"}},
        {{kPavilion}, 15, {"<h1>Dulo Ostrum Tilt</h1>", "<h1>Job Summary</h1>"}},
        {{kPavilion, "--pages", "wall,summary"}, 3, {"<h1>Wall Data</h1>"}},
        {{kPavilion, "--worksheet", "2", "--pages", "tilt"}, 1, {"South Wall &amp; Brick Ledge"}},
        {{kPavilion, "--worksheet", "Curved North Wall", "--pages", "openings,notes"},
         2,
         {"Curved North Wall", "<h1>Project Notes</h1>"}},
    };
    ScratchFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // Every case writes to the same file, so each run must replace the previous report
        // completely or the page count would be off.
        const std::string out = (folder / "report.html").string();
        std::vector<std::string> arguments = {"report"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--html", out});
        const DuloRun run = runDulo(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string html = readFile(out);
        // Counts the page containers themselves, since a title can occur more than once or not at
        // all on a page.
        EXPECT_EQ(countOf(html, "<div class=\"page\">"), c.pages);
        for (const std::string &title : c.titles)
            EXPECT_NE(html.find(title), std::string::npos) << title;
        // One file: the page background travels inside it.
        EXPECT_NE(html.find("url('data:image/svg+xml;base64,"), std::string::npos);
    }
}

TEST(CommandLineTest, ReportPDFOnUSLetter)
{
#if !DULO_HAVE_PDF
    GTEST_SKIP() << "dulo-pdf is not built";
#else
    if (!std::filesystem::exists("/usr/bin/pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    std::vector<std::string> environment;
#if defined(__SANITIZE_ADDRESS__)
    // The distribution's web engine inside dulo-pdf is not built for the sanitizers: its own
    // sized deletes and the allocations it keeps until exit would be reported as ours.
    const char *options = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                          ":new_delete_type_mismatch=0:detect_leaks=0");
#endif
    ScratchFolder folder;
    const std::string out = (folder / "basement.pdf").string();
    const DuloRun run = runDulo({"report", kBasement, "-o", out}, {}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The web engine's account of itself stays off the terminal.
    EXPECT_EQ(run.err, "");
    const DuloRun info = runProgram("pdfinfo", {out});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           9\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;

    const DuloRun one = runDulo(
        {"report", kPavilion, "--worksheet", "1", "--pages", "wall,tilt,summary", "-o", out}, {},
        environment);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_NE(runProgram("pdfinfo", {out}).out.find("Pages:           3\n"), std::string::npos);
#endif
}

// Whoever looks into the web engine asks for what it says, and hears it.
TEST(CommandLineTest, ReportPDFLetsTheWebEngineTalkWhenDebugged)
{
#if !DULO_HAVE_PDF
    GTEST_SKIP() << "dulo-pdf is not built";
#else
    std::vector<std::string> environment = {"DULO_DEBUG_WEBENGINE=1"};
#if defined(__SANITIZE_ADDRESS__)
    const char *options = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                          ":new_delete_type_mismatch=0:detect_leaks=0");
#endif
    ScratchFolder folder;
    const std::string out = (folder / "basement.pdf").string();
    const DuloRun run = runDulo({"report", kBasement, "-o", out}, {}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("qt.webenginecontext"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out));
#endif
}

// Tries five unusable inputs with each of the four commands, 20 runs in all. Every run must exit
// with 1, print nothing on standard output, give one line that names the file, and leave no output
// behind.
TEST(CommandLineTest, UnreadableFilesExitOneWithOneLineAndWriteNothing)
{
    ScratchFolder folder;
    const std::string bytes = readFile(kBasement);
    const std::string truncated = (folder / "truncated.dulo").string();
    // Half of the bytes leave the XML elements unclosed, so the parser fails well inside the file.
    writeFile(truncated, bytes.substr(0, bytes.size() / 2));
    const std::string pricing = kPriceList;
    const std::string latin1 = (folder / "latin1.dulo").string();
    // Without an encoding declaration XML is read as UTF-8, where the byte E9 must be followed by
    // continuation bytes. Here a '<' follows, so the text is not valid.
    writeFile(latin1, "<?xml version=\"1.0\"?>\n<Workbook><ProjectName>Caf\xE9</ProjectName>"
                      "</Workbook>");
    const std::string missing = (folder / "missing.dulo").string();
    // The scratch folder itself serves as input, to cover a path that exists but is no file.
    const std::string folderItself = folder.path().string();

    struct Case
    {
        std::string file;
        std::string expected;
    } cases[] = {
        {missing, missing + ": cannot open the file: No such file or directory"},
        {truncated, truncated + ":"},
        {pricing, pricing + ": There was an error opening the file. (not a project file"},
        {latin1, latin1 + ": There was an error opening the file. The file may be corrupted or "
                          "of the wrong format."},
        {folderItself, folderItself + ": cannot open the file: it is a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        for (const char *command : {"summary", "export", "report", "resave"}) {
            SCOPED_TRACE(command);
            const std::string out = (folder / "out").string();
            std::vector<std::string> arguments = {command, c.file};
            // Each command gets the output option it takes: report an HTML file, export and resave
            // a file with -o. The summary only prints, so it gets none.
            if (std::string(command) == "report")
                arguments.insert(arguments.end(), {"--html", out});
            else if (std::string(command) != "summary")
                arguments.insert(arguments.end(), {"-o", out});
            const DuloRun run = runDulo(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.empty());
            expectOneLineAbout(run, c.expected);
            // The path is the same in every run and is never created by the test, so one stray
            // file would show at once.
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }

    // The XML error names its line and column.
    const DuloRun run = runDulo({"export", truncated});
    const std::string prefix = "dulo: " + truncated + ":";
    // The position is cut out right after this prefix, so the test must end here if the prefix is
    // not there.
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u);
    // What follows the prefix has the form "line:column". The numbers are read around the colon,
    // and the zeros they start from would fail the checks if nothing could be read.
    std::istringstream position(run.err.substr(prefix.size()));
    long line = 0;
    long column = 0;
    char colon = 0;
    position >> line >> colon >> column;
    // A line past 100 shows that the reported place is where the text breaks off, not a default at
    // the top of the file.
    EXPECT_GT(line, 100);
    EXPECT_GT(column, 0);
    EXPECT_NE(run.err.find("There was an error opening the file."), std::string::npos);
}

TEST(CommandLineTest, ABadPriceListFailsAndTheOutputIsKept)
{
    ScratchFolder folder;
    const std::string out = (folder / "kept.json").string();
    writeFile(out, "yesterday's export");
    // Neither is a list of prices: one has no entries, the other entries outside a PriceItems
    // element.
    std::string stray = readFile(kPriceList);
    for (const std::string tag : {"<PriceItems>", "</PriceItems>"})
        stray.erase(stray.find(tag), tag.size());
    ASSERT_NE(stray.find("<PriceItem>"), std::string::npos);
    const std::pair<const char *, std::string> notPriceLists[] = {
        {"notes.xml", "<?xml version=\"1.0\"?>\n<Notes>Call the inspector</Notes>"},
        {"loose.dp", stray},
    };
    for (const auto &[name, bytes] : notPriceLists) {
        SCOPED_TRACE(name);
        const std::string notPrices = (folder / name).string();
        writeFile(notPrices, bytes);
        const DuloRun run = runDulo({"export", kBasement, "--price-list", notPrices, "-o", out});
        EXPECT_EQ(run.exitCode, 1);
        expectOneLineAbout(run, notPrices + ": There was an error opening the file. (not a price "
                                            "list file: it has no PriceItems element)");
        EXPECT_EQ(readFile(out), "yesterday's export");
    }

    const DuloRun truncated = runDulo({"export", kBasement, "--price-list", "-", "-o", out},
                                      readFile(kPriceList).substr(0, 700));
    EXPECT_EQ(truncated.exitCode, 1);
    expectOneLineAbout(truncated, "standard input:");
    EXPECT_EQ(readFile(out), "yesterday's export");
}

TEST(CommandLineTest, AFailedWriteExitsOne)
{
    ScratchFolder folder;
    // The parent folder does not exist, so the output cannot be created although the input is
    // good. The message has to name the output path, not the project.
    const std::string out = (folder / "no such folder" / "basement.json").string();
    const DuloRun run = runDulo({"export", kBasement, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    expectOneLineAbout(run, out + ": ");
}

TEST(CommandLineTest, BadUsageExitsTwo)
{
    ScratchFolder folder;
    const std::string out = (folder / "out").string();
    // Covers a missing or unknown command, a missing or extra file, unknown options and values,
    // and output options that are absent or given together. The basement has a single worksheet,
    // so number 2 is out of range, and 0 is too because counting starts at 1. In the last case the
    // project and the price list both ask for standard input, which can be read only once.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"estimate", kBasement},
        {"summary"},
        {"summary", kBasement, "--colour"},
        {"export", kBasement, "--format", "xml"},
        {"export", kBasement, "extra.dulo"},
        {"report", kBasement},
        {"report", kBasement, "-o", out, "--html", out},
        {"report", kBasement, "--pages", "wall,roof", "--html", out},
        {"report", kBasement, "--pages", "", "--html", out},
        {"report", kBasement, "--worksheet", "2", "--html", out},
        {"report", kBasement, "--worksheet", "0", "--html", out},
        {"report", kBasement, "--worksheet", "Garage", "--html", out},
        {"resave", kBasement},
        {"export", "-", "--price-list", "-"},
    };
    for (const auto &arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const DuloRun run = runDulo(arguments);
        // Exit code 2 sets a wrong command line apart from the 1 given for files that cannot be
        // read or written.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(CommandLineTest, VersionAndHelp)
{
    const DuloRun version = runDulo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Only the start of the line is fixed, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("dulo ", 0), 0u) << version.out;

    // Help that was asked for is a success and goes to standard output, unlike the usage errors
    // above.
    const DuloRun help = runDulo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *command : {"summary", "export", "report", "resave"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    const DuloRun reportHelp = runDulo({"report", "--help"});
    EXPECT_EQ(reportHelp.exitCode, 0);
    EXPECT_NE(reportHelp.out.find("job-summary"), std::string::npos);
}

TEST(CommandLineTest, ADeviceOrPipeIsWrittenInPlaceNotReplaced)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    ScratchFolder folder;
    const std::filesystem::path fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader first, so that dulo's open does not wait; the CSV fits the pipe's buffer.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const DuloRun run = runDulo({"export", kBasement, "--format", "csv", "-o", fifo.string()});
    std::string received(65536, '\0');
    const ssize_t got = read(reader, received.data(), received.size());
    close(reader);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GT(got, 0);
    received.resize(static_cast<std::size_t>(got));
    EXPECT_EQ(received, runDulo({"export", kBasement, "--format", "csv"}).out);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside the pipe";
#endif
}

TEST(CommandLineTest, ExportStaysSmallAndFreeOfQt)
{
    DULO_SKIP_ON_WINDOWS("asks ldd which libraries dulo maps");
#ifndef _WIN32
    // The command line links the core alone; only dulo-pdf loads Qt.
    const DuloRun libraries = runProgram("ldd", {DULO_BINARY});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.err;
    EXPECT_EQ(libraries.out.find("libQt"), std::string::npos) << libraries.out;

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory says nothing about the program's own needs";
#else
    const DuloRun run = runDulo({"export", kBasement});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_LT(run.maxResidentKiB, 20 * 1024);
#endif
#endif
}
