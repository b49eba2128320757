// The worksheet pages of the printed report: what each label cell says and how its value is
// written, read back from the HTML as a reader of the sheet would see it.

#include "ReportHTML.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOMeasurement.h"
#include "model/DULOWallData.h"
#include "report/DULOPrintData.h"

#include <ctime>

#include <gtest/gtest.h>

using reporthtml::Row;
using reporthtml::texts;
using Texts = std::vector<std::string>;

namespace {

// Stands in for the project info block. Page functions take that block as finished HTML, so a
// short marker is enough to check where it lands.
const std::string kInfo = "<div>\n<p>info</p>\n</div>";

// The value cells of a two-column table, by label; a label that appears twice keeps both.
std::vector<std::pair<std::string, std::string>> labelled(const std::vector<Row> &rows)
{
    std::vector<std::pair<std::string, std::string>> list;
    for (const Row &row : rows) {
        // Heading rows and single-cell rows are skipped, and cells past the second are ignored.
        // The list keeps table order, so comparing it with an expected list checks the order of
        // the rows as well.
        if (row.size() >= 2 && !row[0].heading)
            list.emplace_back(row[0].text, row[1].text);
    }
    return list;
}

std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour)
{
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so 2014 and March are stored as 114 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&fields));
}

} // namespace

TEST(PagesTest, ProjectInfoBlockIsExact)
{
    const DULOWorksheet worksheet("North wall");
    const auto date = localTime(2014, 3, 7, 9);

    EXPECT_EQ(DULOPrintData::getProjectInfoHTML(&worksheet, std::string("Lakeside"),
                                                std::string("2b"), std::string("Ann Roe"),
                                                std::string("Forms Inc"), date),
              "<div>\n<p>Project: Lakeside\tVersion: 2b<br />\n"
              "Client: Ann Roe\tDistributor: Forms Inc<br />\n"
              "Date: 03/07/2014<br />\nWorksheet: North wall</p>\n</div>");

    // Without a worksheet the block ends after the date; absent texts print as nothing, an
    // absent version as 1.0, and a version that holds no text as nothing.
    EXPECT_EQ(DULOPrintData::getProjectInfoHTML(nullptr, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, date),
              "<div>\n<p>Project: \tVersion: 1.0<br />\nClient: \tDistributor: <br />\n"
              "Date: 03/07/2014</p>\n</div>");
    // An empty string is a present value, unlike nullopt: the version then stays blank and does
    // not fall back to 1.0.
    const std::string emptyVersion = DULOPrintData::getProjectInfoHTML(
        nullptr, std::string(), std::string(), std::string(), std::string(), date);
    EXPECT_NE(emptyVersion.find("\tVersion: <br />"), std::string::npos);
}

TEST(PagesTest, EveryPageIsFramedWithItsKindTitleAndInfo)
{
    // A default-constructed tilt is enough, as only the frame around the content is compared. The
    // info block must follow the title directly and unaltered.
    const std::string page = DULOPrintData::getTiltHTML(DULOTilt(), kInfo);
    EXPECT_EQ(page.rfind("<div class=\"page\">\n<div class=\"content tilt\">\n<h1>Dulo Ostrum "
                         "Tilt</h1>\n" +
                             kInfo,
                         0),
              0u);
    // Fourteen characters are the two closing tags with their line breaks, for the content div and
    // the page div.
    EXPECT_EQ(page.substr(page.size() - 14), "</div>\n</div>\n");
}

TEST(PagesTest, ConcretePageTablesAndUnits)
{
    DULOConcrete concrete;
    concrete.footingWidth = 20;
    concrete.footingDepth = 10;
    // Lengths are decimal feet, printed as feet and inches: 100.5 gives 100' 6", 30.25 gives 30'
    // 3", and 9.334 gives 9' 4" because 0.334 x 12 is 4.008. The footing's width and depth and the
    // slab's depth print as bare numbers, while wall thickness and pile diameter carry an inch
    // mark.
    concrete.footingLength = 100.5;
    concrete.wallThickness = 8;
    concrete.wallHeight = 9.334;
    concrete.wallLength = 100.0;
    concrete.slabWidth = 20.0;
    concrete.slabDepth = 4;
    concrete.slabLength = 30.25;
    concrete.pileDiameter = 12;
    concrete.pileDepth = 6.0;
    concrete.pileCount = 4;

    // The measurement changes the unit after a volume, " M" or " Y". Weights stay in pounds and
    // dimensions in feet and inches, so those expectations are the same in both passes.
    for (std::int32_t measurement : {DULOMeasurement::Imperial, DULOMeasurement::Metric}) {
        SCOPED_TRACE(measurement);
        concrete.measurement = measurement;
        const std::string unit = measurement == DULOMeasurement::Metric ? " M" : " Y";
        const auto tables = reporthtml::tables(DULOPrintData::getConcreteHTML(concrete, kInfo));
        // Stops here if a table is missing, since the checks below index five of them.
        ASSERT_EQ(tables.size(), 5u);

        Texts headings;
        for (const auto &table : tables) {
            ASSERT_FALSE(table.empty());
            // The first row of each table is a lone heading cell, which is why labelled() leaves
            // it out of the pairs.
            ASSERT_EQ(table[0].size(), 1u);
            EXPECT_TRUE(table[0][0].heading);
            headings.push_back(table[0][0].text);
        }
        EXPECT_EQ(headings, (Texts{"Footing", "Wall", "Slab", "Piles", "Total Concrete"}));

        // Expected figures come from the model's own getters, read after the measurement is set.
        // The test therefore pins how a value is written, not how it is calculated.
        auto volume = [&](double value) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", value);
            return text + unit;
        };
        auto weight = [](double value) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f lbs", value);
            return std::string(text);
        };
        using Pairs = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(labelled(tables[0]),
                  (Pairs{{"Width of Footing:", "20"},
                         {"Depth of Footing:", "10"},
                         {"Length of Footing:", "100' 6\""},
                         {"Concrete Volume:", volume(concrete.getFootingVolume())},
                         {"Weight of Concrete:", weight(concrete.getFootingWeight())}}));
        EXPECT_EQ(labelled(tables[1]),
                  (Pairs{{"Wall Thickness:", "8\""},
                         {"Wall Height:", "9' 4\""},
                         {"Length of Wall:", "100' 0\""},
                         {"Concrete Volume:", volume(concrete.getWallVolume())},
                         {"Weight of Concrete:", weight(concrete.getWallWeight())}}));
        EXPECT_EQ(labelled(tables[2]),
                  (Pairs{{"Width of Slab:", "20' 0\""},
                         {"Depth of Slab:", "4"},
                         {"Length of Slab:", "30' 3\""},
                         {"Concrete Volume:", volume(concrete.getSlabVolume())},
                         {"Weight of Concrete:", weight(concrete.getSlabWeight())}}));
        EXPECT_EQ(labelled(tables[3]),
                  (Pairs{{"Pile Diameter:", "12\""},
                         {"Pile Depth:", "6' 0\""},
                         {"Number of Piles:", "4"},
                         {"Concrete Volume:", volume(concrete.getPileVolume())},
                         {"Weight of Concrete:", weight(concrete.getPileWeight())}}));
        // The totals add the unrounded parts and round once. Adding the printed figures could
        // differ in the last digit: 0.004 four times prints as 0.00 each, but as 0.02 in total.
        EXPECT_EQ(
            labelled(tables[4]),
            (Pairs{
                {"Total Volume:", volume(concrete.getFootingVolume() + concrete.getWallVolume() +
                                         concrete.getSlabVolume() + concrete.getPileVolume())},
                {"Total Weight:", weight(concrete.getFootingWeight() + concrete.getWallWeight() +
                                         concrete.getSlabWeight() + concrete.getPileWeight())}}));
    }
}

TEST(PagesTest, ManHourPageLabelsAndLabourCost)
{
    DULOManHours hours;
    hours.squareFeetOfWall = 1000.0;
    hours.cornersAndTs = 8;
    hours.squareFeetOfOpenings = 120.5;
    hours.linearFeetCorbelCurbTapered = 36.0;
    hours.wallHeight = 9.334;
    hours.crewSize = 4;
    hours.otherTurns = 2;
    // The rate appears twice, in the label of the labour cost row and as a factor in its value.
    hours.laborCost = 28.5;

    const auto rows = reporthtml::tables(DULOPrintData::getManHourHTML(hours, kInfo)).at(0);
    Texts labels;
    for (const Row &row : rows) {
        // Required before a label or value is read by index; the row numbers used below follow the
        // label list.
        ASSERT_EQ(row.size(), 2u);
        labels.push_back(row[0].text);
    }
    // The degree signs are compared as characters, because the cell text is read back decoded from
    // its entities.
    EXPECT_EQ(
        labels,
        (Texts{"Square Feet of Wall:", "Number of Corners and Ts:", "Square Feet of Openings:",
               "Lineal Feet of Corbel / Curb / Taper Top:", "Wall Height:", "Size of Crew:",
               "Complexity of Rebar / Embeds:", "Crew Experience:", "Site Conditions:",
               "Turns other than 90° or 45°:", "Target Man Hour Rate:",
               "Hours to Complete This Worksheet:", "Days to Complete This Worksheet:",
               "Cost of Labor @ $28.50:", "Cost of Labor Per Square Foot:"}));
    EXPECT_EQ(rows[0][1].text, "1000.00");
    EXPECT_EQ(rows[2][1].text, "120.50");
    EXPECT_EQ(rows[3][1].text, "36' 0\"");
    EXPECT_EQ(rows[4][1].text, "9' 4\"");
    // No complexity was set above, so this is the text for the default.
    EXPECT_EQ(rows[6][1].text, "Average");

    char expected[64];
    const double hoursToComplete = hours.getHoursToComplete();
    // With zero hours both costs would print as $0.00 and the two checks below would prove nothing
    // about the formula.
    ASSERT_GT(hoursToComplete, 0.0);
    std::snprintf(expected, sizeof expected, "$%.2f", hoursToComplete * 28.5);
    EXPECT_EQ(rows[13][1].text, expected);
    // The labour cost spread over the 1000 square feet of wall: 100 hours, for instance, would
    // cost $2850.00, or $2.85 per square foot.
    std::snprintf(expected, sizeof expected, "$%.2f", 28.5 * hoursToComplete / 1000.0);
    EXPECT_EQ(rows[14][1].text, expected);

    // No wall, no division: the cost per square foot is nothing.
    hours.squareFeetOfWall = 0.0;
    const auto noWall = reporthtml::tables(DULOPrintData::getManHourHTML(hours, kInfo)).at(0);
    EXPECT_EQ(noWall[14][1].text, "$0.00");
}

TEST(PagesTest, OpeningCellsHoldEightLinesTwoToARow)
{
    DULOOpenings openings;
    // Each opening differs in count and width, so a cell that shows the wrong opening is noticed.
    // The middle one alone has no sill.
    for (int i = 0; i < 3; ++i) {
        auto opening = std::make_shared<DULOOpening>();
        opening->numberOfOpenings = i + 1;
        opening->openingWidth = 36.0 + i;
        opening->openingHeight = 48.5;
        opening->useSill = i != 1;
        openings.addOpeningObject(opening);
    }
    const std::string page = DULOPrintData::getOpeningsHTML(openings, kInfo, 1, 1);
    EXPECT_EQ(reporthtml::title(page), "Openings");
    const auto rows = reporthtml::tables(page).at(0);
    // Three openings fill a row of two and leave one cell in the second row; no empty cell is
    // added to complete it.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 2u);
    ASSERT_EQ(rows[1].size(), 1u);

    // Index 1 is the opening with count 2, width 36 + 1 = 37 and no sill, hence "Remove Sill:
    // Yes". It has to appear as the second cell of the first row.
    const DULOOpening &second = *openings.openingList[1];
    char expected[512];
    std::snprintf(expected, sizeof expected,
                  "Number of Openings: 2\nWidth: 37.00\"\nHeight: 48.50\"\nRemove Sill: Yes\n"
                  "Net Sq Ft: %.2f\nTotal Sq Ft: %.2f\nNet LF: %s\nTotal LF: %s",
                  second.getNetSquareFeet(), second.getTotalSquareFeet(),
                  DULOCalculatorMaster::convertFeetToText(second.getNetLinearFeet()).c_str(),
                  DULOCalculatorMaster::convertFeetToText(second.getTotalLinearFeet()).c_str());
    EXPECT_EQ(rows[0][1].text, expected);
    // A sill kept means no sill to remove.
    EXPECT_NE(rows[0][0].text.find("\nRemove Sill: No\n"), std::string::npos);
    // The paragraph of the info block is not part of this list, so the note is the only entry.
    EXPECT_EQ(reporthtml::paragraphs(page),
              Texts{"All openings have 8\" added to allow for overlap of buck."});

    // The title follows the page number and page count passed in, not the number of openings: 1 of
    // 1 gives the bare title, 2 of 3 adds the suffix.
    EXPECT_EQ(reporthtml::title(DULOPrintData::getOpeningsHTML(openings, kInfo, 2, 3)),
              "Openings - Page 2 of 3");
}

TEST(PagesTest, RebarPageGroupsTotalsBySize)
{
    // 100 ft of wall, 8 ft high: 3 rows with a 30" lap give 330 ft, verticals at 24" give
    // 400 ft and 36" dowels at 48" give 75 ft.
    DULORebar rebar;
    // Each row of the first set comes to 110 ft, the wall's 100 plus 10, which equals four laps of
    // 2.5 ft. The second set has no lap, so its 2 rows give 200 ft. Verticals are 50 bars of 8 ft
    // and dowels 25 of 3 ft. Equal sizes therefore add up to 330 + 200 = 530 and 400 + 75 = 475.
    rebar.wallLength = 100.0;
    rebar.wallHeight = 8.0;
    rebar.horizontalRowCount1 = 3;
    rebar.horizontalLap1 = 30;
    rebar.horizontalRowCount2 = 2;
    rebar.horizontalLap2 = 0;
    rebar.verticalSpacing = 24;
    rebar.dowelSpacing = 48;
    rebar.dowelLength = 36;

    struct Case
    {
        // The sizes are codes and not bar numbers: in the cases below 1, 2 and 3 print as #4, #5
        // and #6, while the metric codes 2 and 4 print as 15M and 25M.
        std::int32_t measurement, h1, h2, vertical, dowel;
        Texts expected;
    };
    // Expected lists follow the page: wall length, the two horizontal sets and their totals, then
    // wall height, verticals, dowels and their totals. A total line has two tabs between size and
    // length. Horizontal and vertical totals are grouped apart, so #4 can appear in both.
    const Case cases[] = {
        // Same sizes: one line each, the two lengths added.
        {0,
         1,
         1,
         1,
         1,
         {"Linear Feet of Wall: 100' 0\"", "3 Rows of #4, with 30\" lap splice",
          "2 Rows of #4, with 0\" lap splice", "#4\t\t530' 0\"", "Wall Height: 8' 0\"",
          "#4 Vertical with 24 Spacing", "#4 Dowel with 48 Spacing", "#4\t\t475' 0\""}},
        // Different sizes: the smaller size number first, whichever set it belongs to.
        {0,
         3,
         1,
         2,
         1,
         {"Linear Feet of Wall: 100' 0\"", "3 Rows of #6, with 30\" lap splice",
          "2 Rows of #4, with 0\" lap splice", "#4\t\t200' 0\"", "#6\t\t330' 0\"",
          "Wall Height: 8' 0\"", "#5 Vertical with 24 Spacing", "#4 Dowel with 48 Spacing",
          "#4\t\t75' 0\"", "#5\t\t400' 0\""}},
        // Metric names, and a size the list does not have.
        {1,
         2,
         5,
         4,
         4,
         {"Linear Feet of Wall: 100' 0\"", "3 Rows of 15M, with 30\" lap splice",
          "2 Rows of Size 5, with 0\" lap splice", "15M\t\t330' 0\"", "Size 5\t\t200' 0\"",
          "Wall Height: 8' 0\"", "25M Vertical with 24 Spacing", "25M Dowel with 48 Spacing",
          "25M\t\t475' 0\""}},
        // Only metric picks the metric names, as everywhere else.
        {2,
         1,
         1,
         1,
         2,
         {"Linear Feet of Wall: 100' 0\"", "3 Rows of #4, with 30\" lap splice",
          "2 Rows of #4, with 0\" lap splice", "#4\t\t530' 0\"", "Wall Height: 8' 0\"",
          "#4 Vertical with 24 Spacing", "#5 Dowel with 48 Spacing", "#4\t\t400' 0\"",
          "#5\t\t75' 0\""}},
    };
    // One rebar object serves every case. Each pass overwrites the measurement and all four sizes,
    // while spacings, laps and lengths stay, so the cases differ only in naming and grouping.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "measurement " << c.measurement << " sizes " << c.h1
                                        << c.h2 << c.vertical << c.dowel);
        rebar.measurement = c.measurement;
        rebar.horizontalSize1 = c.h1;
        rebar.horizontalSize2 = c.h2;
        rebar.verticalSize = c.vertical;
        rebar.dowelSize = c.dowel;
        const std::string page = DULOPrintData::getRebarHTML(rebar, kInfo);
        // Comparing the whole list also catches a surplus total line, such as a second #4 entry
        // where two sets share a size.
        EXPECT_EQ(reporthtml::paragraphs(page), c.expected);
    }

    // The headings sit in two rebar-type blocks, totals after the h3.
    const std::string page = DULOPrintData::getRebarHTML(rebar, kInfo);
    const std::size_t horizontal =
        page.find("<div class=\"rebar-type\">\n<h2>Horizontal Rebar</h2>");
    const std::size_t totalHorizontal = page.find("<h3>Total Horizontal Rebar</h3>");
    const std::size_t vertical = page.find("<div class=\"rebar-type\">\n<h2>Vertical Rebar</h2>");
    const std::size_t totalVertical = page.find("<h3>Total Vertical Rebar</h3>");
    // find() returns npos, the largest possible value, when a heading is missing. Each of the
    // first three is shown to be smaller than the next and so was found; only the last needs a
    // check of its own.
    EXPECT_LT(horizontal, totalHorizontal);
    EXPECT_LT(totalHorizontal, vertical);
    EXPECT_LT(vertical, totalVertical);
    EXPECT_NE(totalVertical, std::string::npos);
}

TEST(PagesTest, TiltPagePanelsAndInsertsSideBySide)
{
    DULOTilt tilt;
    tilt.wallHeight = 9.334;
    tilt.wallLength = 120.0;
    const std::string page = DULOPrintData::getTiltHTML(tilt, kInfo);

    char area[64];
    // The area uses the exact height: 120 x 9.334 is 1120.08, whereas the printed 9' 4" would give
    // 1120.00.
    std::snprintf(area, sizeof area, "%.2f", 120.0 * 9.334);
    // The search text includes the word Wall to pass over the marker block, which opens with the
    // same tags.
    EXPECT_EQ(reporthtml::info(page.substr(page.find("<div>\n<p>Wall"))),
              std::string("Wall Height: 9' 4\"\nLength of Wall: 120' 0\"\n"
                          "Total Square Feet of Wall: ") +
                  area);

    const auto rows = reporthtml::tables(page).at(0);
    ASSERT_EQ(rows.size(), 6u);
    // The heading row has three cells and the rows below have four, two for panels and two for
    // inserts, so its cells do not line up with theirs by index.
    EXPECT_EQ(texts(rows[0]), (Texts{"Dulo Ostrum Tilt Panels:", "", "Dulo Ostrum Tilt Inserts:"}));
    auto number = [](std::int64_t value) { return std::to_string(value); };
    auto pounds = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f lbs", value);
        return std::string(text);
    };
    EXPECT_EQ(texts(rows[1]), (Texts{"Actual Parts Needed:", number(tilt.getPanels()),
                                     "Actual Parts Needed:", number(tilt.getInserts())}));
    EXPECT_EQ(texts(rows[2]), (Texts{"Parts Per Bundle:", "12", "Parts Per Bundle:", "300"}));
    // The rounded count is worked back from the bundles: two bundles would print as 24 panels or
    // 600 inserts.
    EXPECT_EQ(texts(rows[3]),
              (Texts{"Rounded up to Full Bundle:", number(tilt.getPanelBundles() * 12),
                     "Rounded up to Full Bundle:", number(tilt.getInsertBundles() * 300)}));
    EXPECT_EQ(texts(rows[4]), (Texts{"Total Bundles:", number(tilt.getPanelBundles()),
                                     "Total Bundles:", number(tilt.getInsertBundles())}));
    EXPECT_EQ(texts(rows[5]), (Texts{"Approximate Weight:", pounds(tilt.getPanelWeight()),
                                     "Approximate Weight:", pounds(tilt.getInsertWeight())}));
    EXPECT_EQ(reporthtml::paragraphs(page).back(),
              "Calculations based on one side of wall using panels with inserts at 16\" o/c. "
              "1% added to all calculations.");
    // The two weights are added before rounding, so this can differ in the last digit from the sum
    // of the two printed cells.
    EXPECT_EQ(reporthtml::paragraphs(page).at(1),
              "Total Approximate Weight: " +
                  pounds(tilt.getPanelWeight() + tilt.getInsertWeight()));
}

TEST(PagesTest, WallPageRowsCellsAndWeights)
{
    DULOWall wall;
    // The block size shows up in two places of the first table, as the concrete thickness and
    // inside the label of the radius row.
    wall.blockSize = 6;
    wall.wallHeight = 9.334;
    wall.wallLength = 120.0;
    wall.insideCornerLocations = 2;
    wall.outsideCornerLocations = 4;
    wall.angleLocations = 2;
    wall.tBlockLocations = 1;
    wall.linearFeetCorbel = 12.0;
    wall.linearFeetTapered = 8.0;
    wall.linearFeetRadius = 10.5;
    wall.radius = 10;
    wall.sqftOpenings = 40.0;
    wall.useExtenders = true;
    wall.lumoraStickLayers = 1;

    const auto tables = reporthtml::tables(DULOPrintData::getWallHTML(wall, kInfo));
    ASSERT_EQ(tables.size(), 3u);

    const auto &info = tables[0];
    EXPECT_EQ(texts(info[0]), Texts{"Worksheet Info:"});
    EXPECT_EQ(texts(info[1]), (Texts{"Concrete Thickness (Block Size):", "6\""}));
    EXPECT_EQ(
        texts(info[5]),
        (Texts{"Number of Inside 90° Corner Locations:", "2", "LF of Wall:",
               DULOCalculatorMaster::convertFeetToText(wall.getLinearFeetOfInsideCorners())}));
    EXPECT_EQ(info[5][2].cellClass, "tight");
    EXPECT_EQ(info[7][0].text, "Number of 45° Angle Locations:");
    // The radius row: label, length, then the radius in a tight cell.
    EXPECT_EQ(texts(info[11]),
              (Texts{"Lineal Feet of 6\" Radius Block:", "10' 6\"", "@ 10 Foot Radius"}));
    EXPECT_EQ(info[11][2].cellClass, "tight");
    // The sum covers inside corners, outside corners and T-blocks. The two 45° locations set above
    // are not part of it.
    EXPECT_EQ(texts(info[12]),
              (Texts{"Total LF Taken up by Corners and T's:",
                     DULOCalculatorMaster::convertFeetToText(wall.getLinearFeetOfInsideCorners() +
                                                             wall.getLinearFeetOfOutsideCorners() +
                                                             wall.getLinearFeetOfTBlock())}));
    EXPECT_EQ(texts(info[14]), (Texts{"Total Square Feet of Openings:", "40.00"}));
    EXPECT_EQ(info.size(), 18u);

    const auto &parts = tables[1];
    // One heading row, seventeen part rows and the total row.
    ASSERT_EQ(parts.size(), 19u);
    EXPECT_EQ(texts(parts[0]), (Texts{"Parts:", "", "Weights:"}));
    EXPECT_TRUE(parts[0][1].heading);
    EXPECT_EQ(parts[12][0].text, "Total Number of 4\" Extenders");
    EXPECT_EQ(parts[17][0].text, "Total Number of sarnel:");
    // HV clips are counted in boxes; their weight is that of the clips.
    EXPECT_EQ(parts[13][0].text, "Total Number of Dulo Block HV Clips:");
    EXPECT_EQ(parts[13][1].text,
              std::to_string(wall.getTotalBundlesWithPartType(DULOBlockType::HV)));
    double total = 0.0;
    // Types 0 to 16 are the seventeen parts listed. The weights are summed unrounded and formatted
    // once, so the total need not equal the sum of the printed cells.
    for (std::int32_t type = 0; type <= 16; ++type)
        total += wall.getApproximateWeightWithPartType(type, false);
    char weight[64];
    std::snprintf(weight, sizeof weight, "%.2f lbs", total);
    EXPECT_EQ(texts(parts[18]), (Texts{"    Total Approximate Weight:", "", weight}));
    // The buffer is used again; the total it held has been compared by now.
    std::snprintf(weight, sizeof weight, "%.2f lbs",
                  wall.getApproximateWeightWithPartType(DULOBlockType::TBlock, false));
    EXPECT_EQ(texts(parts[6]),
              (Texts{"Total Number of T-Block:", std::to_string(wall.getTBlocks()), weight}));

    const auto &other = tables[2];
    ASSERT_EQ(other.size(), 4u);
    EXPECT_EQ(texts(other[0]), Texts{"Other Estimations:"});
    EXPECT_EQ(other[2].size(), 3u);
    EXPECT_EQ(other[2][1].cellClass, "tight");
    // Only the unit is checked, yards in one cell and metres in the next. On a text shorter than
    // the suffix the subtraction wraps round and substr throws, which fails the test.
    EXPECT_EQ(other[2][1].text.substr(other[2][1].text.size() - 4), " Yds");
    EXPECT_EQ(other[2][2].text.substr(other[2][2].text.size() - 2), " M");
    EXPECT_EQ(texts(other[3]),
              (Texts{"Bracing Needed @ 6' on Center:", std::to_string(wall.getBracing())}));
}
