// The whole report: which pages come in which order under the print settings, the openings
// pages, and the workbook-wide pages (workbook summary, job summary, notes).

#include "ReportHTML.h"

#include "model/DULOWallData.h"
#include "report/DULOPrintData.h"
#include "support/BusyWorkbook.h"

#include <algorithm>

#include <gtest/gtest.h>

using reporthtml::Row;
using reporthtml::texts;
using Texts = std::vector<std::string>;

namespace {

// A new workbook comes with a worksheet of its own. Clearing it makes the added worksheets the
// only ones, so index 0 is the first one a test adds and page counts follow from the test alone.
DULOWorkbook emptyWorkbook()
{
    DULOWorkbook workbook;
    workbook.clear();
    return workbook;
}

// The workbook shares the returned worksheet, so a test can still fill in its wall after adding it
// and the report shows the change.
std::shared_ptr<DULOWorksheet> addWorksheet(DULOWorkbook &workbook, const std::string &name,
                                            int openings = 0)
{
    auto worksheet = std::make_shared<DULOWorksheet>(name);
    for (int i = 0; i < openings; ++i) {
        auto opening = std::make_shared<DULOOpening>();
        opening->numberOfOpenings = i + 1; // tells the rows apart
        opening->openingWidth = 36.0;
        opening->openingHeight = 48.0;
        worksheet->openingData.addOpeningObject(opening);
    }
    workbook.addWorksheetsObject(worksheet);
    return worksheet;
}

// The height is the same for all walls, so tests differ just in block size and length.
void setWall(DULOWall &wall, std::int32_t blockSize, double length)
{
    wall.blockSize = blockSize;
    wall.wallLength = length;
    wall.wallHeight = 8.0;
}

// Reduces a report to the class names of its page blocks in printed order, which is enough to
// compare which pages came and in what sequence.
Texts kinds(const std::string &html)
{
    Texts list;
    for (const std::string &page : reporthtml::pages(html))
        list.push_back(reporthtml::kind(page));
    return list;
}

// The "Number of Openings" of every cell of an openings page, row by row.
std::vector<std::vector<int>> openingNumbers(const std::string &page)
{
    std::vector<std::vector<int>> rows;
    // Held in a variable because the loop refers into it. Calling at(0) on the temporary result
    // inside the loop header would leave the loop reading destroyed rows before C++23.
    const auto tables = reporthtml::tables(page);
    for (const Row &row : tables.at(0)) {
        std::vector<int> cells;
        // Cuts off the 20 characters of the label and lets stoi read the digits that follow; it
        // stops at the first other character, so further lines in the cell don't matter. A cell
        // shorter than the label throws and fails the test.
        for (const auto &cell : row)
            cells.push_back(
                std::stoi(cell.text.substr(std::string("Number of Openings: ").size())));
        rows.push_back(cells);
    }
    return rows;
}

// Changes the first entry that matches both type and size. The price list must already have one,
// since none is added here.
void setPrice(DULOPricing &pricing, std::int32_t type, std::int32_t size, double price)
{
    for (const auto &item : pricing.priceItems) {
        if (item->partType == type && item->partSize == size) {
            item->price = price;
            return;
        }
    }
    // FAIL returns from the function, which is why this helper returns void. It does not stop the
    // calling test, which goes on with the price unchanged.
    FAIL() << "no price entry for " << type << " at " << size;
}

// Builds the expected text of an amount: two decimals and no thousands separators, as in
// "$4833.33".
std::string money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "$%.2f", value);
    return text;
}

// Returns a copy of the first table, so the rows outlive the temporary list of tables. A page
// without a table throws.
std::vector<Row> summaryRows(const std::string &page)
{
    return reporthtml::tables(page).at(0);
}

} // namespace

TEST(ReportTest, OpeningsArePagedByEight)
{
    // The numbers nest as page, row and cell: {{{1, 2}, {3}}} is one page with a row of two
    // openings and a row of one.
    struct Case
    {
        int openings;
        Texts titles;
        std::vector<std::vector<std::vector<int>>> pages;
    };
    // Two openings to a row and four rows to a page. The counts sit around the limits: 8 fills one
    // page, 9 puts a single opening on a second, 16 fills two and 17 starts a third. The title
    // carries page numbers only when there is more than one page.
    const Case cases[] = {
        // Still printed with no openings, as an empty table.
        {0, {"Openings"}, {{}}},
        {3, {"Openings"}, {{{1, 2}, {3}}}},
        {8, {"Openings"}, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}}},
        {9,
         {"Openings - Page 1 of 2", "Openings - Page 2 of 2"},
         {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{9}}}},
        {16,
         {"Openings - Page 1 of 2", "Openings - Page 2 of 2"},
         {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{9, 10}, {11, 12}, {13, 14}, {15, 16}}}},
        {17,
         {"Openings - Page 1 of 3", "Openings - Page 2 of 3", "Openings - Page 3 of 3"},
         {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{9, 10}, {11, 12}, {13, 14}, {15, 16}}, {{17}}}},
    };
    DULOPrintSettings settings;
    settings.printOpenings = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openings);
        // A new workbook for each case, so openings of an earlier case can't add to the count.
        DULOWorkbook workbook = emptyWorkbook();
        addWorksheet(workbook, "Worksheet 1", c.openings);
        const auto pages =
            reporthtml::pages(DULOPrintData::getHTMLWithWorkbook(workbook, settings));
        Texts titles;
        std::vector<std::vector<std::vector<int>>> numbers;
        for (const std::string &page : pages) {
            titles.push_back(reporthtml::title(page));
            numbers.push_back(openingNumbers(page));
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(numbers, c.pages);
    }
}

TEST(ReportTest, AllWorksheetsWithEveryPageInOrder)
{
    DULOWorkbook workbook = emptyWorkbook();
    // Nine openings take two pages and two take one, so North has seven pages and South six. With
    // the three workbook pages that makes the sixteen listed below.
    addWorksheet(workbook, "North", 9);
    addWorksheet(workbook, "South", 2);

    const std::string html =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
    // rfind with position 0 can match at the very start only, so this reads as "starts with the
    // header".
    EXPECT_EQ(html.rfind(DULOPrintData::getHeaderHTML(), 0), 0u);
    // 14 is the length of "</body></html>".
    EXPECT_EQ(html.substr(html.size() - 14), "</body></html>");
    EXPECT_EQ(kinds(html), (Texts{"concrete", "man-hours", "openings", "openings", "rebar", "tilt",
                                  "wall", "concrete", "man-hours", "openings", "rebar", "tilt",
                                  "wall", "wall-summary", "job-summary", "notes"}));

    // Worksheet pages name their worksheet; the workbook pages name none.
    Texts worksheets;
    for (const std::string &page : reporthtml::pages(html)) {
        const std::string info = reporthtml::info(page);
        // The name is taken from behind the 11 characters of "Worksheet: " to the end of the
        // block, so it has to be the last entry there. A page without the entry is listed as "-".
        const std::size_t at = info.find("Worksheet: ");
        worksheets.push_back(at == std::string::npos ? "-" : info.substr(at + 11));
    }
    EXPECT_EQ(worksheets,
              (Texts{"North", "North", "North", "North", "North", "North", "North", "South",
                     "South", "South", "South", "South", "South", "-", "-", "-"}));
}

TEST(ReportTest, SettingsChoosePagesAndTheirOrder)
{
    DULOWorkbook workbook = emptyWorkbook();
    addWorksheet(workbook, "North");
    addWorksheet(workbook, "South");

    DULOPrintSettings settings;
    // With nothing chosen the result is still a complete document, just without pages.
    EXPECT_EQ(DULOPrintData::getHTMLWithWorkbook(workbook, settings),
              DULOPrintData::getHeaderHTML() + DULOPrintData::getFooterHTML());

    // The settings are switched on in another order than the pages are expected in, to show that
    // the report fixes the order. Pages of a worksheet stay together, and the workbook's own pages
    // follow once at the end.
    settings.printWall = true;
    settings.printConcrete = true;
    settings.printProjectNotes = true;
    settings.printSummary = true;
    EXPECT_EQ(kinds(DULOPrintData::getHTMLWithWorkbook(workbook, settings)),
              (Texts{"concrete", "wall", "concrete", "wall", "wall-summary", "notes"}));
    // The choice of worksheets is the caller's; the assemblers ignore it.
    settings.printAllWorksheets = true;
    EXPECT_EQ(kinds(DULOPrintData::getHTMLWithWorkbook(workbook, settings)).size(), 6u);
}

TEST(ReportTest, OneWorksheetStillSummarisesTheWholeWorkbook)
{
    // Two walls of different length, so a summary of the chosen worksheet alone would differ from
    // that of the whole workbook.
    DULOWorkbook workbook = emptyWorkbook();
    setWall(addWorksheet(workbook, "North")->wallData, 8, 100.0);
    setWall(addWorksheet(workbook, "South")->wallData, 8, 50.0);
    DULOPrintSettings settings;
    settings.printTilt = true;
    settings.printSummary = true;

    struct Case
    {
        std::int64_t index;
        Texts worksheets;
    };
    // A negative index prints the first worksheet; one past the end prints none.
    const Case cases[] = {{1, {"South"}}, {0, {"North"}}, {-3, {"North"}}, {2, {}}};
    const std::string wholeSummary = DULOPrintData::getSummaryHTML(workbook);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const auto pages =
            reporthtml::pages(DULOPrintData::getHTMLWithWorkbook(workbook, c.index, settings));
        // One tilt page for a printed worksheet, plus the summary. It is an ASSERT because the
        // loop below indexes the pages by the expected worksheets.
        ASSERT_EQ(pages.size(), c.worksheets.size() + 1);
        for (std::size_t i = 0; i < c.worksheets.size(); ++i) {
            EXPECT_EQ(reporthtml::kind(pages[i]), "tilt");
            EXPECT_NE(reporthtml::info(pages[i]).find("Worksheet: " + c.worksheets[i]),
                      std::string::npos);
        }
        // Compared byte for byte with the page built on its own: the choice of worksheet must not
        // reach the summary, even when the index is past the end and no worksheet is printed.
        EXPECT_EQ(pages.back(), wholeSummary);
    }
}

TEST(ReportTest, SummaryOfEmptyWallsHasOnlyItsHeading)
{
    DULOWorkbook workbook = emptyWorkbook();
    // The wall keeps its initial values, so there is nothing to list: no part rows, and no sign or
    // totals either.
    addWorksheet(workbook, "Empty");
    const std::string page = DULOPrintData::getSummaryHTML(workbook);
    EXPECT_EQ(reporthtml::title(page), "Workbook Summary");
    EXPECT_EQ(reporthtml::info(page).find("Worksheet:"), std::string::npos);
    const auto rows = summaryRows(page);
    // Stops the test before rows[0] is read from an empty table.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(texts(rows[0]),
              (Texts{"", "Quantity", "Unit Price", "Total Cost", "Sq Ft Cost", "Approx. Weight"}));
    EXPECT_TRUE(rows[0][0].heading);
}

TEST(ReportTest, SummaryRowsBySizeWithSignAndTotals)
{
    DULOWorkbook workbook = emptyWorkbook();
    // A and B share a block size and C has another, and C is added last, so the order by size
    // can't come from the order of the worksheets.
    setWall(addWorksheet(workbook, "A")->wallData, 8, 100.0);
    setWall(addWorksheet(workbook, "B")->wallData, 8, 60.0);
    setWall(addWorksheet(workbook, "C")->wallData, 6, 40.0);
    setPrice(workbook.pricingData, DULOBlockType::Straight, 8, 4.25);
    setPrice(workbook.pricingData, DULOBlockType::Straight, 6, 3.5);
    const double gross = workbook.getTotalGrossSquareFeet();
    // The expected square-foot costs below divide by this area.
    ASSERT_GT(gross, 0.0);

    const std::string page = DULOPrintData::getSummaryHTML(workbook);
    const auto rows = summaryRows(page);
    // Keeps the indices counted back from the last row within the table.
    ASSERT_GE(rows.size(), 5u);

    // Block rows of 6" come before those of 8", and both walls of 8" share one row.
    std::vector<std::size_t> straight;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The gap row has a single cell, so the number of cells is checked before a text is read.
        if (rows[i].size() == 6 && rows[i][0].text.find("Straight Block") != std::string::npos)
            straight.push_back(i);
    }
    ASSERT_EQ(straight.size(), 2u);
    const Row &six = rows[straight[0]];
    const Row &eight = rows[straight[1]];
    EXPECT_EQ(six[0].text, "6\" Straight Block");
    EXPECT_EQ(eight[0].text, "8\" Straight Block");
    // The first two worksheets are the 8" walls; their counts must be added into the single row.
    const std::int32_t eightCount = workbook.worksheets[0]->wallData.getStraightBlocks() +
                                    workbook.worksheets[1]->wallData.getStraightBlocks();
    EXPECT_EQ(eight[1].text, std::to_string(eightCount));
    EXPECT_EQ(eight[2].text, "$4.25");
    EXPECT_EQ(eight[3].text, money(eightCount * 4.25));
    // The square-foot cost of a row divides its unit price, not its total.
    EXPECT_EQ(eight[4].text, money(4.25 / gross));

    // Then the sign, a gap and the totals, which leave the sign out of the quantity.
    const std::size_t last = rows.size() - 1;
    EXPECT_EQ(texts(rows[last - 2]),
              (Texts{"Dulo Blocks Job Site Sign", "1", "$0.00", "$0.00", "$0.00", "0.00 lbs"}));
    EXPECT_EQ(texts(rows[last - 1]), Texts{""});
    const Row &totals = rows[last];
    ASSERT_EQ(totals.size(), 6u);
    EXPECT_EQ(totals[0].text, "Totals");
    // A unit price has no meaning for the sum of different parts, so the column holds a blank.
    EXPECT_EQ(totals[2].text, " ");
    std::int64_t quantity = 0;
    double cost = 0.0;
    // Runs over the part rows alone: it skips the heading and stops before the sign at last - 2.
    // With last = 5 it takes rows 1 and 2.
    for (std::size_t i = 1; i + 3 <= last; ++i) {
        quantity += std::stoll(rows[i][1].text);
        cost += std::stod(rows[i][3].text.substr(1));
    }
    EXPECT_EQ(totals[1].text, std::to_string(quantity));
    // The summary's own total counts the sign as one piece, which the printed total leaves out.
    EXPECT_EQ(totals[1].text, std::to_string(workbook.getWallSummary().totalQuantity - 1));
    EXPECT_EQ(totals[3].text, money(workbook.getWallSummary().totalCost));
    EXPECT_EQ(totals[4].text, money(workbook.getWallSummary().totalCost / gross));
    // Printed row costs are rounded to cents, so their sum can drift from the total by about half
    // a cent a row. The tolerance allows a full cent for each row.
    EXPECT_NEAR(std::stod(totals[3].text.substr(1)), cost, 0.01 * rows.size());

    // Without rounding, no footnote.
    EXPECT_EQ(page.find("* Quantities rounded to full bundles"), std::string::npos);
}

TEST(ReportTest, SquareFootCostsAreZeroWithoutWallArea)
{
    DULOWorkbook workbook = emptyWorkbook();
    // The pointer returned by addWorksheet is gone after this line. The reference stays valid
    // because the workbook still holds the worksheet.
    DULOWall &wall = addWorksheet(workbook, "Blocks only")->wallData;
    wall.blockSize = 8;
    wall.wallLength = 0.0;
    // Blocks added by hand give the summary a priced row although the wall has no length, which is
    // the case where a cost per square foot would divide by zero.
    wall.straightBlockAdded = 30;
    setPrice(workbook.pricingData, DULOBlockType::Straight, 8, 4.25);
    // These two checks make sure the setup produces that case: no area, yet block rows to print.
    ASSERT_EQ(workbook.getTotalGrossSquareFeet(), 0.0);
    ASSERT_TRUE(workbook.getWallSummary().hasBlockRows);

    for (const Row &row : summaryRows(DULOPrintData::getSummaryHTML(workbook))) {
        // Passes over the heading and the one-cell gap. The sign and the totals have six cells as
        // well, so their square-foot cost must be zero too.
        if (row.size() == 6 && !row[0].heading) {
            EXPECT_EQ(row[4].text, "$0.00") << row[0].text;
        }
    }
}

TEST(ReportTest, RoundedSummaryShowsFullBundlesAndFootnote)
{
    DULOWorkbook workbook = makeBusyWorkbook(3);
    // Set before both the page and the summary are produced, so the two work with the same rounded
    // quantities.
    workbook.roundToFullBundles = true;
    const std::string page = DULOPrintData::getSummaryHTML(workbook);

    const auto printed = summaryRows(page);
    int blockRows = 0;
    for (const DULOWallSummaryRow &row : workbook.getWallSummary().rows) {
        // Bundles are checked for the block types from 0 up to Buck; rows of other parts are
        // passed over.
        if (row.partType < 0 || row.partType > DULOBlockType::Buck)
            continue;
        ++blockRows;
        const std::int32_t bundle =
            DULOWallData::getBundleSizeWithBlockType(row.partType, row.blockSize);
        // A bundle size of zero would make the remainder below undefined.
        ASSERT_GT(bundle, 0);
        EXPECT_EQ(row.quantity % bundle, 0) << row.partName;
        // Name and quantity must stand in the same printed row, so a rounded number that appears
        // elsewhere on the page doesn't count.
        const bool shown = std::any_of(printed.begin(), printed.end(), [&](const Row &cells) {
            return texts(cells).size() == 6 && cells[0].text == row.partName &&
                   cells[1].text == std::to_string(row.quantity);
        });
        EXPECT_TRUE(shown) << row.partName;
    }
    // Without this the test would pass if the summary had no block rows at all.
    EXPECT_GT(blockRows, 0);
    const std::size_t table = page.find("</table>");
    // The footnote must start right behind the table's closing tag and its line feed, with nothing
    // in between.
    EXPECT_EQ(page.find("<br />\n<p>* Quantities rounded to full bundles</p>"),
              table + std::string("</table>\n").size());
}

TEST(ReportTest, JobSummaryListsVisibleLinesWithWholeQuantityTotal)
{
    DULOWorkbook workbook = emptyWorkbook();
    addWorksheet(workbook, "Worksheet 1");
    // No generated line shows, so only the user's lines are counted.
    workbook.summarizeWall = workbook.summarizeRebar = workbook.summarizeConcrete = false;
    workbook.summarizeTilt = workbook.summarizeManHours = false;
    // Adds a line to the job summary as a user would enter it. The shared item goes straight into
    // the workbook's list.
    auto line = [&](const std::string &name, double quantity, double cost, bool visible) {
        auto item = std::make_shared<DULOCustomItem>();
        item->name = name;
        item->quantity = quantity;
        item->unit = "Days";
        item->cost = cost;
        item->visible = visible;
        workbook.customItems.push_back(item);
    };
    line("Crane", 1.5, 100.0, true);
    line("Hidden", 7.0, 1000.0, false);
    line("Pump", 1.5, 20.25, true);
    // As the command line does before a report; the generated lines come first, hidden.
    workbook.generateCustomItems();
    EXPECT_EQ(workbook.customItems[0]->name, "Dulo Blocks Package");
    EXPECT_FALSE(workbook.customItems[0]->visible);

    const std::string page = DULOPrintData::getJobSummaryHTML(workbook);
    EXPECT_EQ(reporthtml::title(page), "Job Summary");
    const auto rows = summaryRows(page);
    // Heading, Crane, Pump, gap and totals. The hidden line takes no row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(texts(rows[0]), (Texts{"", "Quantity", "Unit", "Unit Price", "Total Cost"}));
    EXPECT_EQ(texts(rows[1]), (Texts{"Crane", "1.50", "Days", "$100.00", "$150.00"}));
    // 1.5 times 20.25 is 30.375, shown as $30.38.
    EXPECT_EQ(texts(rows[2]), (Texts{"Pump", "1.50", "Days", "$20.25", "$30.38"}));
    EXPECT_EQ(texts(rows[3]), Texts{""});
    // 0 + 1.5 keeps 1, then 1 + 1.5 keeps 2.
    EXPECT_EQ(texts(rows[4]), (Texts{"Totals", "2", " ", " ", "$180.38"}));
}

TEST(ReportTest, JobSummaryShowsTheQuoteUnderItsTotalsOnlyWithTerms)
{
    DULOWorkbook workbook = emptyWorkbook();
    addWorksheet(workbook, "Worksheet 1");
    // An empty calculator type makes a line of the user's own. Any other ties the line to the
    // workbook, as the two lines for concrete and man hours are here.
    auto line = [&](const std::string &name, double quantity, double cost, const char *type) {
        auto item = std::make_shared<DULOCustomItem>();
        item->name = name;
        item->quantity = quantity;
        item->cost = cost;
        item->tiedToWorkbook = *type != '\0';
        item->calculatorType = type;
        workbook.customItems.push_back(item);
    };
    line("Wall Concrete", 10.0, 150.0, DULOCalculatorType::Concrete);
    line("Total Man Hours", 100.0, 30.0, DULOCalculatorType::ManHours);
    line("Delivery", 1.0, 333.33, "");
    // The generated lines are not refreshed in this test, so the quantities and costs given above
    // are what the page adds up. This page, made before any terms are set, is the one the quoted
    // page is compared with.
    const std::string plain = DULOPrintData::getJobSummaryHTML(workbook);
    ASSERT_EQ(summaryRows(plain).size(), 6u);

    workbook.markupPercent = 15.0;
    workbook.salesTaxPercent = 8.25;
    workbook.taxMaterialsOnly = true;
    const std::string quoted = DULOPrintData::getJobSummaryHTML(workbook);
    const auto rows = summaryRows(quoted);
    // The six rows from before, then a gap and the five rows of the quote.
    ASSERT_EQ(rows.size(), 12u);
    // 10 × 150 + 100 × 30 + 333.33 = 4833.33, and the quantities add up to 10 + 100 + 1 = 111.
    EXPECT_EQ(texts(rows[5]), (Texts{"Totals", "111", " ", " ", "$4833.33"}));
    EXPECT_EQ(texts(rows[6]), Texts{""});
    // Markup 724.9995, tax 8.25 % of 1725 = 142.3125, unrounded until shown.
    EXPECT_EQ(texts(rows[7]), (Texts{"Cost", " ", " ", " ", "$4833.33"}));
    EXPECT_EQ(texts(rows[8]), (Texts{"Markup", "15%", " ", " ", "$725.00"}));
    EXPECT_EQ(texts(rows[9]), (Texts{"Subtotal", " ", " ", " ", "$5558.33"}));
    // The 1725 is the concrete's 1500 with 15 % markup. Man hours and the user's own delivery line
    // are left out when materials alone are taxed.
    EXPECT_EQ(texts(rows[10]), (Texts{"Tax", "8.25%", "on materials", " ", "$142.31"}));
    // 4833.33 + 724.9995 + 142.3125 = 5700.642.
    EXPECT_EQ(texts(rows[11]), (Texts{"Price", " ", " ", " ", "$5700.64"}));
    // Everything above the quote is the page without it.
    EXPECT_EQ(quoted.substr(0, quoted.find("<tr><td>Cost</td>")),
              plain.substr(0, plain.find("</table>")) + "<tr><td>&nbsp;</td></tr>\n");

    workbook.taxMaterialsOnly = false;
    // Now the whole marked-up amount is taxed: 8.25 % of 5558.3295 is 458.562.
    EXPECT_EQ(texts(summaryRows(DULOPrintData::getJobSummaryHTML(workbook))[10]),
              (Texts{"Tax", "8.25%", "on price", " ", "$458.56"}));
}

// A markup past what a number holds gives no figures of the quote, only why.
TEST(ReportTest, JobSummarySaysWhyThereIsNoPrice)
{
    DULOWorkbook workbook = emptyWorkbook();
    addWorksheet(workbook, "Worksheet 1");
    auto item = std::make_shared<DULOCustomItem>();
    item->name = "Delivery";
    item->quantity = 1.0;
    item->cost = 27598.25;
    workbook.customItems.push_back(item);
    workbook.markupPercent = 1e308;
    const std::string page = DULOPrintData::getJobSummaryHTML(workbook);
    const auto rows = summaryRows(page);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(texts(rows[5]).front(), "The price cannot be worked out: the markup is too large.");
    for (const char *notANumber : {"$inf", "$-inf", "$nan", "$-nan"})
        EXPECT_EQ(page.find(notANumber), std::string::npos) << notANumber;
}

TEST(ReportTest, NotesPageKeepsTheNotesAsOneParagraph)
{
    DULOWorkbook workbook = emptyWorkbook();
    // The blank line is there to show that even a double line feed doesn't start a new paragraph.
    workbook.notes = "Pour Monday.\nCall the pump truck\n\nfirst.";
    const std::string page = DULOPrintData::getProjectNotesHTML(workbook);
    EXPECT_EQ(reporthtml::kind(page), "notes");
    EXPECT_EQ(reporthtml::title(page), "Project Notes");
    // paragraphs() decodes entities but doesn't turn tags into line feeds, so the line feeds must
    // stand in the HTML as plain characters.
    EXPECT_EQ(reporthtml::paragraphs(page), Texts{"Pour Monday.\nCall the pump truck\n\nfirst."});
}

// Written to a sink, the report comes as its head, one piece per page block and its end, the
// same bytes as the whole document; cut into chunks, every chunk is a document of its own with
// the same head and end, and the chunks' pages in order are the report's.
TEST(ReportStreamTest, PagesAndChunksAddUpToTheWholeReport)
{
    DULOWorkbook workbook = makeBusyWorkbook(5, 9);
    // Done once before the whole documents are built. The pieces and chunks come from the same
    // workbook later, so it must not change in between.
    workbook.generateCustomItems();
    const DULOPrintSettings settings = DULOPrintSettings::getAllPages();
    struct Case
    {
        const char *what;
        // No value stands for every worksheet; otherwise it is an index counted from 0, so 2 is
        // the third.
        std::optional<std::int64_t> worksheet;
        std::string whole;
    };
    const Case cases[] = {
        {"every worksheet", std::nullopt, DULOPrintData::getHTMLWithWorkbook(workbook, settings)},
        {"the third worksheet", 2, DULOPrintData::getHTMLWithWorkbook(workbook, 2, settings)},
        {"past the last worksheet", 9, DULOPrintData::getHTMLWithWorkbook(workbook, 9, settings)},
    };
    const std::string header = DULOPrintData::getHeaderHTML();
    const std::string footer = DULOPrintData::getFooterHTML();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> pages = reporthtml::pages(c.whole);
        // Also holds for the index past the end, since the pages about the whole workbook are
        // still printed. It keeps the comparisons below from passing on nothing.
        ASSERT_FALSE(pages.empty());

        std::vector<std::string> pieces;
        // Each piece is copied into a string, because a string_view doesn't own the bytes it
        // points to.
        DULOPrintData::writeHTMLWithWorkbook(
            workbook, c.worksheet, settings,
            [&](std::string_view piece) { pieces.emplace_back(piece); });
        // One piece for each page, plus the head and the end, so a page split over two calls or
        // joined to another would show up here.
        ASSERT_EQ(pieces.size(), pages.size() + 2);
        EXPECT_EQ(pieces.front(), header);
        EXPECT_EQ(pieces.back(), footer);
        std::string joined;
        for (const std::string &piece : pieces)
            joined += piece;
        EXPECT_EQ(joined, c.whole);

        // One page a chunk, several, exactly all of them, more than there are, and 0, which is
        // expected to behave like 1.
        for (const std::size_t perChunk :
             {std::size_t{1}, std::size_t{4}, pages.size(), pages.size() + 10, std::size_t{0}}) {
            SCOPED_TRACE(perChunk);
            std::vector<std::string> chunks;
            DULOPrintData::writeHTMLChunksWithWorkbook(
                workbook, c.worksheet, settings, perChunk,
                [&](std::size_t chunk, std::string_view piece) {
                    // A piece belongs to the current chunk or opens the next one. Chunk numbers
                    // therefore start at 0, leave no gap and never go back. The ASSERT leaves just
                    // this lambda, not the test.
                    ASSERT_TRUE(chunk == chunks.size() || chunk + 1 == chunks.size());
                    if (chunk == chunks.size())
                        chunks.emplace_back();
                    chunks.back() += piece;
                });
            const std::size_t size = std::max<std::size_t>(perChunk, 1);
            // Divides rounding up, so a last chunk that isn't full still counts: 10 pages at 4 a
            // chunk give (10 + 3) / 4 = 3.
            EXPECT_EQ(chunks.size(), (pages.size() + size - 1) / size);
            std::vector<std::string> chunkPages;
            for (const std::string &chunk : chunks) {
                EXPECT_EQ(chunk.rfind(header, 0), 0u);
                EXPECT_EQ(chunk.substr(chunk.size() - footer.size()), footer);
                const std::vector<std::string> inChunk = reporthtml::pages(chunk);
                EXPECT_LE(inChunk.size(), size);
                // Collected across chunks in the order they came, so the comparison below finds a
                // page that is lost, repeated or moved at a chunk's edge.
                chunkPages.insert(chunkPages.end(), inChunk.begin(), inChunk.end());
            }
            EXPECT_EQ(chunkPages, pages);
        }
    }
}
