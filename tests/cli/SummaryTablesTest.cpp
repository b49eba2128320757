// Every table of `dulo summary` for the worked-example worksheet, whole: each row's cells in
// order, against the figures worked out by hand from the estimate's formulas. A figure in the
// wrong row, a row too many or a table out of place fails here.

#include "DuloProcess.h"
#include "files/DULORecordXML.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>

namespace {

using Texts = std::vector<std::string>;

// A rule line under the headings or above the totals.
const Texts kRule = {"--"};

struct SummaryTable
{
    // The section's title lines, joined with " / "; empty for a table without one.
    std::string title;
    std::vector<Texts> rows;

    bool operator==(const SummaryTable &) const = default;
};

void PrintTo(const SummaryTable &table, std::ostream *out)
{
    *out << "\n[" << table.title << "]\n";
    for (const Texts &row : table.rows)
        *out << "  " << testing::PrintToString(row) << "\n";
}

std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The characters of a line, each as its UTF-8 bytes: the columns count characters.
Texts characters(const std::string &line)
{
    Texts list;
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !list.empty())
            list.back() += c;
        else
            list.emplace_back(1, c);
    }
    return list;
}

std::size_t indentOf(const std::string &line)
{
    return std::min(line.find_first_not_of(' '), line.size());
}

bool isRule(const std::string &line)
{
    const std::string text = trimmed(line);
    return !text.empty() && text.find_first_not_of("- ") == std::string::npos;
}

// Reads the summary back as its tables. The blocks between blank lines each hold one table
// under its titles, the lines that lead to further indented ones. A table with a rule has its
// columns where the rule's dashes are; one without is label and value, two blanks or more
// apart.
std::vector<SummaryTable> summaryTables(const std::string &text)
{
    std::vector<std::vector<std::string>> blocks(1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            blocks.emplace_back();
        else
            blocks.back().push_back(line);
    }

    std::vector<SummaryTable> tables;
    for (const auto &block : blocks) {
        if (block.empty())
            continue;
        SummaryTable table;
        // Titles are the lines each followed by a line indented further.
        std::size_t first = 0;
        while (first + 1 < block.size() && indentOf(block[first]) < indentOf(block[first + 1])) {
            table.title += (table.title.empty() ? "" : " / ") + trimmed(block[first]);
            ++first;
        }
        const std::vector<std::string> body(block.begin() + static_cast<std::ptrdiff_t>(first),
                                            block.end());
        std::size_t indent = std::string::npos;
        for (const std::string &line : body)
            indent = std::min(indent, indentOf(line));
        std::vector<std::pair<std::size_t, std::size_t>> columns;
        const auto rule = std::find_if(body.begin(), body.end(), isRule);
        if (rule != body.end()) {
            const Texts chars = characters(*rule);
            for (std::size_t at = 0; at < chars.size(); ++at) {
                if (chars[at] != "-")
                    continue;
                std::size_t end = at;
                while (end < chars.size() && chars[end] == "-")
                    ++end;
                columns.emplace_back(at, end);
                at = end;
            }
        }
        for (const std::string &line : body) {
            if (isRule(line)) {
                table.rows.push_back(kRule);
            } else if (!columns.empty()) {
                const Texts chars = characters(line);
                Texts cells;
                for (const auto &[begin, end] : columns) {
                    std::string cell;
                    for (std::size_t at = begin; at < std::min(end, chars.size()); ++at)
                        cell += chars[at];
                    cells.push_back(trimmed(cell));
                }
                table.rows.push_back(std::move(cells));
            } else {
                const std::size_t gap = line.find("  ", indent);
                table.rows.push_back(
                    {trimmed(line.substr(0, gap)),
                     gap == std::string::npos ? std::string() : trimmed(line.substr(gap))});
            }
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace

TEST(SummaryTablesTest, WorkedExampleEveryTableWhole)
{
    DULOWorkbook workbook = makeWorkedExampleWorkbook();
    using namespace std::chrono;
    // 10 in the morning in Chicago, where the tests run dulo.
    workbook.projectDate = sys_days{year{2025} / March / 14} + hours{15};
    const DuloRun run = runDulo({"summary", "-"}, getXMLString(workbook));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;

    const std::vector<SummaryTable> expected = {
        {"",
         {{"Project:", "Worked Example"},
          {"Version:", ""},
          {"Client:", ""},
          {"Distributor:", ""},
          {"Date:", "2025-03-14T10:00:00-0500"},
          {"Worksheets:", "1"},
          {"Round to full bundles:", "no"}}},
        // The wall of the worked example: 0.667 + 8 + 0.334 = 9.001 ft in 6 rows, corners
        // 6.9 + 22.667 ft and T's 7.333 ft, 63.1 ft of straight block, 100 sq ft of
        // openings taking 15 blocks; the loads, concrete and weights as on the report.
        {"Worksheet 1: North Wall / Wall",
         {{"Block size:", "8\""},
          {"Total wall height:", "9' 0\""},
          {"Rows:", "6"},
          {"Wall length:", "100' 0\""},
          {"LF of inside corners:", "6' 10\""},
          {"LF of outside corners:", "22' 8\""},
          {"LF of 45° angles:", "0' 0\""},
          {"LF of T-blocks:", "7' 4\""},
          {"LF of straight block:", "63' 1\""},
          {"Openings in block count:", "15"},
          {"Gross sq ft of wall:", "900.10"},
          {"Net sq ft of wall:", "800.10"},
          {"53' truck loads:", "0.45"},
          {"Concrete:", "14.82 Yds / 11.33 M"},
          {"Bracing @ 6' on center:", "17"},
          // 100 / 1.33 x 9.001 x 1.1 + 6 x 100 + 100.
          {"LF of rebar:", "1444.44"}}},
        // Only the parts the wall uses; HV clips by the clip, 250 to a box.
        {"Parts",
         {{"Part", "Count", "Per bundle", "Bundles", "Rounded", "Weight"},
          kRule,
          {"Straight Block", "82", "12", "7", "84", "615.00 lbs"},
          {"Straight 1/2 Block", "16", "24", "1", "24", "60.00 lbs"},
          {"90° Corner Block", "36", "6", "6", "36", "353.88 lbs"},
          {"90° Corner 1/2 Block", "6", "12", "1", "12", "29.52 lbs"},
          {"T-Block", "13", "6", "3", "18", "122.20 lbs"},
          {"Dulo Buck", "11", "10", "2", "20", "33.00 lbs"},
          {"4\" Extender", "53", "20", "3", "60", "34.45 lbs"},
          {"Dulo Block HV Clips", "250", "250", "1", "250", "18.00 lbs"},
          {"R9 Lumora Sticks", "426", "36", "12", "432", "276.90 lbs"},
          kRule,
          {"Total approximate weight", "", "", "", "", "1542.95 lbs"}}},
        // 36 x 48 in: 12 sq ft, 14.67 ft around; buck 14.67 ft with the sill, 11.67 without.
        {"Openings",
         {{"Openings", "Width", "Height", "Sill", "Net sq ft", "Total sq ft", "Total LF",
           "LF of buck"},
          kRule,
          {"3", "36.00\"", "48.00\"", "yes", "12.00", "36.00", "44.01", "44.01"},
          {"1", "36.00\"", "48.00\"", "no", "12.00", "12.00", "14.67", "11.67"},
          kRule,
          {"Totals", "", "", "", "", "48.00", "58.68", "55.68"}}},
        {"Concrete (Imperial)",
         {{"Pour", "Volume", "Weight"},
          kRule,
          {"Footing", "5.14 Y", "19913.89 lbs"},
          {"Wall", "14.07 Y", "54484.40 lbs"},
          {"Slab", "2.47 Y", "9558.67 lbs"},
          {"Piles", "0.58 Y", "2252.21 lbs"},
          kRule,
          {"Total", "22.27 Y", "86209.16 lbs"}}},
        // #4: 220 ft of horizontals and 75 ft of dowels; #5: 330 ft of horizontals and
        // 400 ft of verticals.
        {"Rebar", {{"Bar", "Linear feet"}, kRule, {"#4", "295.00"}, {"#5", "730.00"}}},
        {"Tilt",
         {{"", "Parts", "Bundles", "Weight"},
          kRule,
          {"Panels", "152", "13", "532.00 lbs"},
          {"Inserts", "456", "2", "22.80 lbs"}}},
        {"Man hours",
         {{"Total project rating:", "31"},
          {"Man hour rate:", "0.09"},
          {"Hours to complete:", "216.00"},
          {"Days to complete:", "4.24"},
          {"Cost of labor @ $30.00:", "$6480.00"}}},
        // Unlike the printed page, the table lists the sign among the rows and counts it: 645.
        {"Workbook summary",
         {{"Part", "Quantity", "Unit price", "Total cost", "Sq ft cost", "Weight"},
          kRule,
          {"8\" Straight Block", "82", "$4.25", "$348.50", "$0.00", "615.00 lbs"},
          {"8\" Straight 1/2 Block", "16", "$0.00", "$0.00", "$0.00", "60.00 lbs"},
          {"8\" 90° Corner Block", "36", "$5.50", "$198.00", "$0.01", "353.88 lbs"},
          {"8\" 90° Corner 1/2 Block", "6", "$0.00", "$0.00", "$0.00", "29.52 lbs"},
          {"8\" T-Block", "13", "$0.00", "$0.00", "$0.00", "122.20 lbs"},
          {"8\" Dulo Buck", "11", "$0.00", "$0.00", "$0.00", "33.00 lbs"},
          {"4\" Extender", "53", "$0.35", "$18.55", "$0.00", "34.45 lbs"},
          {"Dulo Block HV Clips", "1", "$40.00", "$40.00", "$0.04", "18.00 lbs"},
          {"R9 Lumora Sticks", "426", "$0.00", "$0.00", "$0.00", "276.90 lbs"},
          {"Dulo Blocks Job Site Sign", "1", "$0.00", "$0.00", "$0.00", "0.00 lbs"},
          kRule,
          {"Totals", "645", "", "$605.05", "$0.67", "1542.95 lbs"}}},
        {"", {{"Gross sq ft of wall:", "900.10"}, {"Net sq ft of wall:", "800.10"}}},
        // The contractor's credit shows its sign after the dollar sign, as on the report.
        {"Job summary",
         {{"Item", "Quantity", "Unit", "Unit price", "Total cost"},
          kRule,
          {"Dulo Blocks Package", "1.00", "Package", "$605.05", "$605.05"},
          {"Concrete pump truck", "1.00", "Day", "$850.00", "$850.00"},
          {"Early payment credit", "1.00", "Each", "$-150.00", "$-150.00"},
          {"#4 Rebar", "295.00", "Linear Feet", "$0.00", "$0.00"},
          {"#5 Rebar", "730.00", "Linear Feet", "$0.00", "$0.00"},
          {"Footing Concrete", "5.14", "Y", "$0.00", "$0.00"},
          {"Wall Concrete", "14.07", "Y", "$0.00", "$0.00"},
          {"Slab Concrete", "2.47", "Y", "$0.00", "$0.00"},
          {"Pile Concrete", "0.58", "Y", "$0.00", "$0.00"},
          {"Ostrum Tilt Parts", "608.00", "Parts", "$0.00", "$0.00"},
          {"Total Man Hours", "216.00", "Hours", "$30.00", "$6480.00"},
          kRule,
          {"Total", "", "", "", "$7785.05"}}},
    };
    EXPECT_EQ(summaryTables(run.out), expected);
}
