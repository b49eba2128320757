// Every page of the worked-example worksheet, whole: each table row by row, every label and
// every value in order, against the figures worked out by hand from the estimate's formulas.
// A value in the wrong row (the height where the length belongs) or a row too many fails here.

#include "ReportHTML.h"

#include "report/DULOPrintData.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

using Texts = std::vector<std::string>;
using Table = std::vector<Texts>;

namespace {

const std::string kInfo = "<div>\n<p>info</p>\n</div>";

// The texts of every cell of every table of a page, heading rows included.
std::vector<Table> tableTexts(const std::string &page)
{
    std::vector<Table> list;
    for (const auto &rows : reporthtml::tables(page)) {
        Table table;
        for (const reporthtml::Row &row : rows)
            table.push_back(reporthtml::texts(row));
        list.push_back(std::move(table));
    }
    return list;
}

class WorkedExampleTest : public testing::Test
{
protected:
    WorkedExampleTest() : m_workbook(makeWorkedExampleWorkbook())
    {
        m_workbook.generateCustomItems();
    }

    const DULOWorksheet &worksheet() const { return *m_workbook.worksheets.at(0); }

    DULOWorkbook m_workbook;
};

} // namespace

TEST_F(WorkedExampleTest, ConcretePage)
{
    // Footing 1200 x 20 x 10 = 240000 cu in, 5.144 cu yd; a cubic yard weighs 3871.26 lb.
    // Wall 1200 x 6 x 96 less 40 x 144 x 6 = 656640 cu in, 14.074 cu yd. Slab 240 x 120 x 4 =
    // 115200 cu in, 2.469 cu yd. Piles: radius 6, depth 60, four of them: 27143.36 cu in,
    // 0.582 cu yd.
    const std::vector<Table> expected = {
        {{"Footing"},
         {"Width of Footing:", "20"},
         {"Depth of Footing:", "10"},
         {"Length of Footing:", "100' 0\""},
         {"Concrete Volume:", "5.14 Y"},
         {"Weight of Concrete:", "19913.89 lbs"}},
        {{"Wall"},
         {"Wall Thickness:", "6\""},
         {"Wall Height:", "8' 0\""},
         {"Length of Wall:", "100' 0\""},
         {"Concrete Volume:", "14.07 Y"},
         {"Weight of Concrete:", "54484.40 lbs"}},
        {{"Slab"},
         {"Width of Slab:", "10' 0\""},
         {"Depth of Slab:", "4"},
         {"Length of Slab:", "20' 0\""},
         {"Concrete Volume:", "2.47 Y"},
         {"Weight of Concrete:", "9558.67 lbs"}},
        {{"Piles"},
         {"Pile Diameter:", "12\""},
         {"Pile Depth:", "5' 0\""},
         {"Number of Piles:", "4"},
         {"Concrete Volume:", "0.58 Y"},
         {"Weight of Concrete:", "2252.21 lbs"}},
        // The totals add the unrounded figures: 86209.163 lb, not the 86209.17 of the rows.
        {{"Total Concrete"}, {"Total Volume:", "22.27 Y"}, {"Total Weight:", "86209.16 lbs"}},
    };
    EXPECT_EQ(tableTexts(DULOPrintData::getConcreteHTML(worksheet().concreteData, kInfo)),
              expected);
}

TEST_F(WorkedExampleTest, ManHourPage)
{
    // Ratings 3 + 5 + 3 + 1 + 3 + 5 + 5 + 3 + 3 + 0 = 31: 0.09 man hours a square foot, 216
    // hours, 216 / (6 x 8.5) = 4.235 days; 216 x $30.00 = $6480.00, $2.70 a square foot.
    const std::vector<Table> expected = {{
        {"Square Feet of Wall:", "2400.00"},
        {"Number of Corners and Ts:", "8"},
        {"Square Feet of Openings:", "150.00"},
        {"Lineal Feet of Corbel / Curb / Taper Top:", "40' 0\""},
        {"Wall Height:", "10' 0\""},
        {"Size of Crew:", "6"},
        {"Complexity of Rebar / Embeds:", "Average"},
        {"Crew Experience:", "Average"},
        {"Site Conditions:", "Average"},
        {"Turns other than 90° or 45°:", "0"},
        {"Target Man Hour Rate:", "0.09"},
        {"Hours to Complete This Worksheet:", "216.00"},
        {"Days to Complete This Worksheet:", "4.24"},
        {"Cost of Labor @ $30.00:", "$6480.00"},
        {"Cost of Labor Per Square Foot:", "$2.70"},
    }};
    EXPECT_EQ(tableTexts(DULOPrintData::getManHourHTML(worksheet().manHourData, kInfo)), expected);
}

TEST_F(WorkedExampleTest, OpeningsPage)
{
    // 36 x 48 in is 12 sq ft; its outline 3 + 3 + 4 + 4 + 0.67 = 14.67 ft, three of them 44.01.
    const std::vector<Table> expected = {{{
        "Number of Openings: 3\nWidth: 36.00\"\nHeight: 48.00\"\nRemove Sill: No\n"
        "Net Sq Ft: 12.00\nTotal Sq Ft: 36.00\nNet LF: 14' 8\"\nTotal LF: 44' 0\"",
        "Number of Openings: 1\nWidth: 36.00\"\nHeight: 48.00\"\nRemove Sill: Yes\n"
        "Net Sq Ft: 12.00\nTotal Sq Ft: 12.00\nNet LF: 14' 8\"\nTotal LF: 14' 8\"",
    }}};
    const std::string page = DULOPrintData::getOpeningsHTML(worksheet().openingData, kInfo, 1, 1);
    EXPECT_EQ(tableTexts(page), expected);
    EXPECT_EQ(reporthtml::paragraphs(page),
              Texts{"All openings have 8\" added to allow for overlap of buck."});
}

TEST_F(WorkedExampleTest, RebarPage)
{
    // #5: 3 x 100 + 5 x 2 x 3 = 330 ft; #4: 2 x 100 + 5 x 2 x 2 = 220 ft. Verticals
    // 100 / 2 x 8 = 400 ft of #5, dowels 3 x 25 = 75 ft of #4. The smaller size comes first.
    const Texts expected = {"Linear Feet of Wall: 100' 0\"",
                            "3 Rows of #5, with 30\" lap splice",
                            "2 Rows of #4, with 24\" lap splice",
                            "#4\t\t220' 0\"",
                            "#5\t\t330' 0\"",
                            "Wall Height: 8' 0\"",
                            "#5 Vertical with 24 Spacing",
                            "#4 Dowel with 48 Spacing",
                            "#4\t\t75' 0\"",
                            "#5\t\t400' 0\""};
    const std::string page = DULOPrintData::getRebarHTML(worksheet().rebarData, kInfo);
    EXPECT_EQ(reporthtml::paragraphs(page), expected);
    EXPECT_TRUE(reporthtml::tables(page).empty());
}

TEST_F(WorkedExampleTest, TiltPage)
{
    // 800 sq ft / 5.33 x 1.01 = 151.59: 152 panels in 13 bundles of 12, 532.00 lb; 456 inserts
    // in 2 bundles of 300, 22.80 lb.
    const std::vector<Table> expected = {{
        {"Dulo Ostrum Tilt Panels:", "", "Dulo Ostrum Tilt Inserts:"},
        {"Actual Parts Needed:", "152", "Actual Parts Needed:", "456"},
        {"Parts Per Bundle:", "12", "Parts Per Bundle:", "300"},
        {"Rounded up to Full Bundle:", "156", "Rounded up to Full Bundle:", "600"},
        {"Total Bundles:", "13", "Total Bundles:", "2"},
        {"Approximate Weight:", "532.00 lbs", "Approximate Weight:", "22.80 lbs"},
    }};
    const std::string page = DULOPrintData::getTiltHTML(worksheet().tiltData, kInfo);
    EXPECT_EQ(tableTexts(page), expected);
    // The figures above the table are one paragraph, its lines broken with <br />.
    EXPECT_EQ(reporthtml::paragraphs(page),
              (Texts{"Wall Height: 8' 0\"<br />\nLength of Wall: 100' 0\"<br />\n"
                     "Total Square Feet of Wall: 800.00",
                     "Total Approximate Weight: 554.80 lbs",
                     "Calculations based on one side of wall using panels with inserts at 16\" "
                     "o/c. 1% added to all calculations."}));
}

TEST_F(WorkedExampleTest, WallPage)
{
    // Height 0.667 + 8 + 0.334 = 9.001 ft in 6 rows; corners 2 x 41.4 / 12 = 6.9 ft inside,
    // 4 x 68 / 12 = 22.667 ft outside, T's 2 x 44 / 12 = 7.333 ft; 100 - 36.9 = 63.1 ft of
    // straight block. Weights at 8": 82 x 7.5, 16 x 3.75, 36 x 9.83, 6 x 4.92, 13 x 9.4,
    // 53 x 0.65, one box of 250 clips x 0.072, 426 x 0.65 and 11 x 3.0.
    const std::vector<Table> expected = {
        {
            {"Worksheet Info:"},
            {"Concrete Thickness (Block Size):", "8\""},
            {"Total Wall Height:", "9' 0\""},
            {"Number of Rows (Not including 1/2 Block):", "6"},
            {"Wall Length (Total Linear Feet):", "100' 0\""},
            {"Number of Inside 90° Corner Locations:", "2", "LF of Wall:", "6' 10\""},
            {"Number of Outside 90° Corner Locations:", "4", "LF of Wall:", "22' 8\""},
            {"Number of 45° Angle Locations:", "0", "LF of Wall:", "0' 0\""},
            {"Number of T-Block Locations:", "2", "LF of Wall:", "7' 4\""},
            {"Lineal Feet of Corbel Block:", "0' 0\""},
            {"Lineal Feet of Tapered Block:", "0' 0\""},
            {"Lineal Feet of 6\" Radius Block:", "0' 0\"", "@ 10 Foot Radius"},
            {"Total LF Taken up by Corners and T's:", "36' 10\""},
            {"Total LF Taken up by Straight Block:", "63' 1\""},
            {"Total Square Feet of Openings:", "100.00"},
            {"Openings in Block Count:", "15"},
            {"Gross Square Feet of Wall Area:", "900.10"},
            {"Net Square Feet of Wall Area:", "800.10"},
        },
        {
            {"Parts:", "", "Weights:"},
            {"Total Number of Straight Block:", "82", "615.00 lbs"},
            {"Total Number of Straight 1/2 Block:", "16", "60.00 lbs"},
            {"Total Number of 90° Corner Block:", "36", "353.88 lbs"},
            {"Total Number of 90° Corner 1/2 Block:", "6", "29.52 lbs"},
            {"Total Number of 45° Angle Block:", "0", "0.00 lbs"},
            {"Total Number of T-Block:", "13", "122.20 lbs"},
            {"Total Number of Straight Curb Block:", "0", "0.00 lbs"},
            {"Total Number of 90° Corner Curb Block:", "0", "0.00 lbs"},
            {"Total Number of Corbel Block:", "0", "0.00 lbs"},
            {"Total Number of Tapered Block:", "0", "0.00 lbs"},
            {"Total Number of 6\" Radius Block:", "0", "0.00 lbs"},
            {"Total Number of 4\" Extenders", "53", "34.45 lbs"},
            {"Total Number of Dulo Block HV Clips:", "1", "18.00 lbs"},
            {"Total Number of R9 Lumora Sticks:", "426", "276.90 lbs"},
            {"Total Number of Dulo Buck:", "11", "33.00 lbs"},
            {"Total Number of Corvane:", "0", "0.00 lbs"},
            {"Total Number of sarnel:", "0", "0.00 lbs"},
            {"    Total Approximate Weight:", "", "1542.95 lbs"},
        },
        // Trucks: bundles 7, 1, 6, 1, 3 T's, 2 buck, 3 extenders, 1 box, 12 sticks take
        // 381 + 55 + 246 + 41 + 121 + 27 + 51 + 11 + 204 = 1137 of 2520. Concrete on a 6"
        // core: 9.001 x 100 x 0.5 / 27 - 0.5 x 100 / 27 = 14.817 cu yd, 11.328 cu m.
        {
            {"Other Estimations:"},
            {"Approximate Number of 53' Truck Loads Needed:", "0.45"},
            {"Concrete (L x W x H, less openings, no pump allowance):", "14.82 Yds", "11.33 M"},
            {"Bracing Needed @ 6' on Center:", "17"},
        },
    };
    EXPECT_EQ(tableTexts(DULOPrintData::getWallHTML(worksheet().wallData, kInfo)), expected);
}

TEST_F(WorkedExampleTest, WorkbookSummaryPage)
{
    // G = 900.1 sq ft. The printed total leaves the sign out: 644 pieces, $605.05, and
    // $605.05 / 900.1 = $0.67 a square foot.
    const std::vector<Table> expected = {{
        {"", "Quantity", "Unit Price", "Total Cost", "Sq Ft Cost", "Approx. Weight"},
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
        {""},
        {"Totals", "644", " ", "$605.05", "$0.67", "1542.95 lbs"},
    }};
    EXPECT_EQ(tableTexts(DULOPrintData::getSummaryHTML(m_workbook)), expected);
}

TEST_F(WorkedExampleTest, JobSummaryPage)
{
    // The package line costs the summary's $605.05; the man hours line 216 hours at the
    // hour-weighted $30.00. The whole-number quantity total: 1, 2, 3, 298, 1028, then
    // 1033.14, 1047.07, 1049.47 and 1049.58 kept whole, 1657 and 1873.
    const std::vector<Table> expected = {{
        {"", "Quantity", "Unit", "Unit Price", "Total Cost"},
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
        {""},
        {"Totals", "1873", " ", " ", "$7785.05"},
    }};
    EXPECT_EQ(tableTexts(DULOPrintData::getJobSummaryHTML(m_workbook)), expected);
}
