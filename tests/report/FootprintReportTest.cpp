// The footprint as it prints: its page in the report, the drawing it holds (read back as XML),
// the small drawing of the proposal, and a report without a footprint left as it was.

#include "ReportHTML.h"

#include "model/DULONumberFormat.h"
#include "report/DULOFootprintDrawing.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

DULOFootprintPoint point(double x, double y, std::int32_t worksheet = 0, double bulge = 0.0)
{
    DULOFootprintPoint p;
    p.x = x;
    p.y = y;
    p.bulge = bulge;
    p.worksheet = worksheet;
    return p;
}

DULOFootprintPath path(std::vector<DULOFootprintPoint> points, bool closed)
{
    DULOFootprintPath p;
    p.points = std::move(points);
    p.closed = closed;
    return p;
}

// 40' x 44', counter-clockwise, all of the first worksheet.
DULOFootprint rectangle()
{
    DULOFootprint footprint;
    footprint.paths = {path({point(0, 0), point(480, 0), point(480, 528), point(0, 528)}, true)};
    return footprint;
}

DULOWorkbook workbookWith(const DULOFootprint &footprint, const std::string &name = "Basement")
{
    DULOWorkbook workbook = makeBusyWorkbook(2);
    workbook.worksheets[0]->name = name;
    workbook.worksheets[0]->wallData.blockSize = 8;
    workbook.footprint = footprint;
    return workbook;
}

// ---- The drawing read back as XML, with expat, as any SVG reader would.

struct Element
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<std::string> groups; // the class of each enclosing g, outermost first
};

struct ParsedSVG
{
    bool ok = false;
    std::string error;
    std::vector<Element> elements;

    std::vector<const Element *> inGroup(std::string_view group, std::string_view name) const
    {
        std::vector<const Element *> list;
        for (const Element &element : elements) {
            if (element.name == name && !element.groups.empty() && element.groups.back() == group)
                list.push_back(&element);
        }
        return list;
    }
    std::vector<std::string> textsIn(std::string_view group) const
    {
        std::vector<std::string> list;
        for (const Element *element : inGroup(group, "text"))
            list.push_back(element->text);
        return list;
    }
    const Element &root() const { return elements.front(); }
};

ParsedSVG parseSVG(const std::string &svg)
{
    struct State
    {
        ParsedSVG result;
        std::vector<std::size_t> open; // indexes of open elements
        std::vector<std::string> groups;
    } state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void *data, const XML_Char *name, const XML_Char **attributes) {
            auto &s = *static_cast<State *>(data);
            Element element;
            element.name = name;
            for (std::size_t i = 0; attributes[i]; i += 2)
                element.attributes[attributes[i]] = attributes[i + 1];
            element.groups = s.groups;
            if (element.name == "g")
                s.groups.push_back(element.attributes["class"]);
            s.open.push_back(s.result.elements.size());
            s.result.elements.push_back(std::move(element));
        },
        [](void *data, const XML_Char *name) {
            auto &s = *static_cast<State *>(data);
            if (std::string_view(name) == "g")
                s.groups.pop_back();
            s.open.pop_back();
        });
    XML_SetCharacterDataHandler(parser, [](void *data, const XML_Char *text, int length) {
        auto &s = *static_cast<State *>(data);
        if (!s.open.empty())
            s.result.elements[s.open.back()].text.append(text, static_cast<std::size_t>(length));
    });
    state.result.ok =
        XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    if (!state.result.ok)
        state.result.error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    if (state.result.elements.empty())
        state.result.ok = false;
    return state.result;
}

std::string svgOf(std::string_view html)
{
    const std::size_t start = html.find("<svg");
    const std::size_t end = html.find("</svg>", start);
    if (start == std::string_view::npos || end == std::string_view::npos)
        return {};
    return std::string(html.substr(start, end + 6 - start));
}

const DULOProposal::Date kDate{std::chrono::year{2026}, std::chrono::month{5}, std::chrono::day{1}};

// Every number of a text of numbers and letters ("M26.0 40.5 L...", "rotate(90.0 1.0 2.0)").
std::vector<std::string> numberTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
            (c == 'e' && !current.empty())) {
            current += c;
        } else if (!current.empty()) {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

double number(const std::string &text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = std::numeric_limits<double>::quiet_NaN();
    in >> value;
    return in && in.eof() ? value : std::numeric_limits<double>::quiet_NaN();
}

// The drawing is whole XML, the box it was asked for, and every position in it on the sheet:
// a finite number inside the view box.
void expectSaneDrawing(const std::string &svg, double widthCm, double heightCm)
{
    const ParsedSVG parsed = parseSVG(svg);
    ASSERT_TRUE(parsed.ok) << parsed.error << "\n" << svg.substr(0, 400);
    EXPECT_EQ(parsed.root().name, "svg");
    EXPECT_EQ(parsed.root().attributes.at("width"), dulo::formatDecimal(widthCm) + "cm");
    EXPECT_EQ(parsed.root().attributes.at("height"), dulo::formatDecimal(heightCm) + "cm");
    const std::vector<std::string> box = numberTokens(parsed.root().attributes.at("viewBox"));
    ASSERT_EQ(box.size(), 4u);
    const double width = number(box[2]);
    const double height = number(box[3]);
    EXPECT_NEAR(width, widthCm * 96 / 2.54, 0.1);
    EXPECT_NEAR(height, heightCm * 96 / 2.54, 0.1);
    const auto inside = [&](const std::string &x, const std::string &y) {
        const double px = number(x);
        const double py = number(y);
        EXPECT_TRUE(px >= 0.0 && px <= width) << x;
        EXPECT_TRUE(py >= 0.0 && py <= height) << y;
    };
    for (const Element &element : parsed.elements) {
        for (const auto &[key, value] : element.attributes) {
            if (key == "d" || key == "x" || key == "y" || key == "cx" || key == "cy" ||
                key == "r" || key == "transform" || key == "viewBox") {
                EXPECT_EQ(value.find("nan"), std::string::npos) << key << "=\"" << value << "\"";
                EXPECT_EQ(value.find("inf"), std::string::npos) << key << "=\"" << value << "\"";
                for (const std::string &token : numberTokens(value))
                    EXPECT_TRUE(std::isfinite(number(token))) << key << "=\"" << value << "\"";
            }
        }
        if (element.attributes.count("x") && element.attributes.count("y"))
            inside(element.attributes.at("x"), element.attributes.at("y"));
        if (element.attributes.count("cx"))
            inside(element.attributes.at("cx"), element.attributes.at("cy"));
        if (element.name == "path") {
            // M and L take a point, A five numbers and then its end point.
            const std::string &d = element.attributes.at("d");
            std::string word;
            std::vector<std::string> tokens;
            for (char c : d) {
                if (c == 'M' || c == 'L' || c == 'A' || c == 'Z')
                    word += std::string(" ") + c + " ";
                else
                    word += c;
            }
            std::istringstream words(word);
            for (std::string token; words >> token;)
                tokens.push_back(token);
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                if (tokens[i] == "M" || tokens[i] == "L") {
                    ASSERT_LT(i + 2, tokens.size() + 1);
                    inside(tokens[i + 1], tokens[i + 2]);
                } else if (tokens[i] == "A") {
                    ASSERT_LT(i + 7, tokens.size() + 1);
                    inside(tokens[i + 6], tokens[i + 7]);
                }
            }
        }
    }
}

// The heading of a worksheet's table: a square of its colour, and its name.
std::string heading(std::int32_t worksheet, const std::string &name)
{
    return "<span style=\"color:" +
           std::string(DULOFootprintDrawing::getWorksheetColour(worksheet)) + "\">\u25A0</span> " +
           name;
}

// ---- The page in the report.

TEST(FootprintReportTest, PrintedAfterTheJobSummaryOnlyForAProjectWithAFootprint)
{
    DULOPrintSettings all = DULOPrintSettings::getAllPages();
    DULOPrintSettings allButFootprint = all;
    allButFootprint.printFootprint = false;
    DULOPrintSettings footprintOnly;
    footprintOnly.printFootprint = true;
    const std::vector<std::string> tail = {"wall-summary", "job-summary", "footprint", "notes"};
    const std::vector<std::string> tailWithout = {"wall-summary", "job-summary", "notes"};

    struct Case
    {
        const char *name;
        bool hasFootprint;
        DULOPrintSettings settings;
        std::optional<std::int64_t> worksheet;
        std::vector<std::string> workbookPages; // the kinds after the worksheets' pages
    } cases[] = {
        {"every worksheet", true, all, std::nullopt, tail},
        {"one worksheet", true, all, 1, tail},
        {"footprint page turned off", true, allButFootprint, std::nullopt, tailWithout},
        {"no footprint", false, all, std::nullopt, tailWithout},
        {"the footprint page alone", true, footprintOnly, std::nullopt, {"footprint"}},
        {"the footprint page alone, no footprint", false, footprintOnly, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DULOWorkbook workbook = workbookWith(c.hasFootprint ? rectangle() : DULOFootprint());
        std::string html;
        DULOPrintData::writeHTMLWithWorkbook(workbook, c.worksheet, c.settings,
                                             [&html](std::string_view piece) { html += piece; });
        std::vector<std::string> kinds;
        for (const std::string &page : reporthtml::pages(html))
            kinds.push_back(reporthtml::kind(page));
        ASSERT_GE(kinds.size(), c.workbookPages.size());
        EXPECT_EQ(std::vector<std::string>(kinds.end() -
                                               static_cast<std::ptrdiff_t>(c.workbookPages.size()),
                                           kinds.end()),
                  c.workbookPages);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "footprint"),
                  std::count(c.workbookPages.begin(), c.workbookPages.end(), "footprint"));
    }
}

TEST(FootprintReportTest, AProjectWithoutAFootprintPrintsAsItDidBefore)
{
    const DULOWorkbook workbook = workbookWith(DULOFootprint());
    DULOPrintSettings without = DULOPrintSettings::getAllPages();
    without.printFootprint = false;
    const std::string before = DULOPrintData::getHTMLWithWorkbook(workbook, without);
    EXPECT_EQ(DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages()),
              before);
    EXPECT_EQ(before.find("<svg"), std::string::npos);
    const std::string proposal = DULOProposal::getHTMLWithWorkbook(workbook, {}, kDate);
    EXPECT_EQ(proposal.find("<svg"), std::string::npos);
}

TEST(FootprintReportTest, RectanglePageHoldsItsDrawingAndFigures)
{
    const DULOWorkbook workbook = workbookWith(rectangle(), "Basement Walls");
    const std::string page = DULOPrintData::getFootprintHTML(workbook);
    EXPECT_EQ(reporthtml::title(page), "Footprint");
    EXPECT_EQ(reporthtml::kind(page), "footprint");
    // The project's heading, without a worksheet.
    EXPECT_EQ(reporthtml::info(page).find("Worksheet:"), std::string::npos);

    const auto tables = reporthtml::tables(page);
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::vector<std::string>> expected = {
        {heading(0, "Basement Walls")},
        {"Wall Length (Total Linear Feet):", "168' 0\""},
        {"Number of Outside 90\u00B0 Corner Locations:", "4"},
        {"Number of Inside 90\u00B0 Corner Locations:", "0"},
        {"Number of 45\u00B0 Angle Locations:", "0"},
        {"Number of T-Block Locations:", "0"},
        {"Lineal Feet of 6\" Radius Block:", "0' 0\""},
        {"Radius:", "None"},
    };
    ASSERT_EQ(tables[0].size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(reporthtml::texts(tables[0][row]), expected[row]) << row;

    const std::string svg = svgOf(page);
    expectSaneDrawing(svg, 18.5, 12.0);
    const ParsedSVG drawing = parseSVG(svg);
    const auto walls = drawing.inGroup("walls", "path");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->attributes.at("stroke"), DULOFootprintDrawing::getWorksheetColour(0));
    // Four sides and the outline closed.
    const std::string &d = walls[0]->attributes.at("d");
    EXPECT_EQ(std::count(d.begin(), d.end(), 'L'), 4);
    EXPECT_EQ(d.back(), 'Z');
    std::vector<std::string> lengths = drawing.textsIn("dimensions");
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::string>{"40' 0\"", "40' 0\"", "44' 0\"", "44' 0\""}));
    EXPECT_EQ(drawing.textsIn("vertices"), (std::vector<std::string>{"O", "O", "O", "O"}));
    EXPECT_EQ(drawing.textsIn("legend"), (std::vector<std::string>{"Basement Walls"}));
    // No notes for a clean outline.
    EXPECT_EQ(page.find("<h3>Notes</h3>"), std::string::npos);
}

TEST(FootprintReportTest, EachWorksheetsWallsInItsColourWithATableEach)
{
    // The rectangle's first two sides belong to the second worksheet, the last side to none.
    DULOFootprint footprint = rectangle();
    footprint.paths[0].points[0].worksheet = 1;
    footprint.paths[0].points[1].worksheet = 1;
    footprint.paths[0].points[3].worksheet = DULOFootprintPoint::kUnassigned;
    DULOWorkbook workbook = workbookWith(footprint, "North");
    workbook.worksheets[1]->name = "South";
    const std::string page = DULOPrintData::getFootprintHTML(workbook);

    const ParsedSVG drawing = parseSVG(svgOf(page));
    ASSERT_TRUE(drawing.ok) << drawing.error;
    std::vector<std::string> strokes;
    for (const Element *wall : drawing.inGroup("walls", "path"))
        strokes.push_back(wall->attributes.at("stroke"));
    EXPECT_EQ(strokes, (std::vector<std::string>{
                           std::string(DULOFootprintDrawing::getWorksheetColour(1)),
                           std::string(DULOFootprintDrawing::getWorksheetColour(0)),
                           std::string(DULOFootprintDrawing::getWorksheetColour(-1)),
                       }));
    EXPECT_NE(DULOFootprintDrawing::getWorksheetColour(0),
              DULOFootprintDrawing::getWorksheetColour(1));
    EXPECT_EQ(drawing.textsIn("legend"),
              (std::vector<std::string>{"North", "South", "Unassigned"}));

    // Worksheet by worksheet, in order, and nothing for the unassigned side.
    const auto tables = reporthtml::tables(page);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0][0][0].text, heading(0, "North"));
    EXPECT_EQ(tables[1][0][0].text, heading(1, "South"));
    EXPECT_EQ(reporthtml::texts(tables[0][1]),
              (std::vector<std::string>{"Wall Length (Total Linear Feet):", "40' 0\""}));
    EXPECT_EQ(reporthtml::texts(tables[1][1]),
              (std::vector<std::string>{"Wall Length (Total Linear Feet):", "84' 0\""}));
}

TEST(FootprintReportTest, OneWallDrawsAsThisText)
{
    // A 10' garage wall in a 5 x 3 cm box: its length written on its outside (the left, going
    // east), over the wall, and the legend under it.
    DULOFootprint footprint;
    footprint.paths = {path({point(0, 0), point(120, 0)}, false)};
    DULOFootprintDrawingLayout layout;
    layout.widthCm = 5.0;
    layout.heightCm = 3.0;
    layout.vertexKinds = false;
    EXPECT_EQ(DULOFootprintDrawing::getSVG(footprint, {}, {"Garage"}, layout),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"footprint\" width=\"5.00cm\" "
              "height=\"3.00cm\" viewBox=\"0 0 189.0 113.4\" font-family=\"Arial, sans-serif\" "
              "font-size=\"10.0\">\n"
              "<g class=\"walls\" fill=\"none\" stroke-width=\"2.5\" stroke-linejoin=\"round\" "
              "stroke-linecap=\"round\">\n"
              "<path stroke=\"#1f5fbf\" d=\"M26.0 48.7 L163.0 48.7\" />\n"
              "</g>\n"
              "<g class=\"dimensions\" text-anchor=\"middle\" dominant-baseline=\"middle\" "
              "fill=\"#222222\">\n"
              "<text x=\"94.5\" y=\"39.7\">10&#39; 0&quot;</text>\n"
              "</g>\n"
              "<g class=\"legend\" font-size=\"10.0\" dominant-baseline=\"middle\" "
              "fill=\"#222222\">\n"
              "<rect x=\"6.0\" y=\"100.4\" width=\"10\" height=\"10\" fill=\"#1f5fbf\" />\n"
              "<text x=\"21.0\" y=\"105.4\">Garage</text>\n"
              "</g>\n"
              "</svg>");
}

TEST(FootprintReportTest, ArcsAreDrawnAsArcsInsideTheBox)
{
    // A half disc 40' across: the straight side along y = 0, the arc over it. Traced either
    // way, the arc bulges up, so the straight side sits in the lower half of the walls' box.
    struct Case
    {
        const char *name;
        DULOFootprintPath outline;
        const char *sweep; // SVG's flag: 0 is counter-clockwise on the sheet
    } cases[] = {
        {"counter-clockwise", path({point(0, 0), point(480, 0, 0, 1.0)}, true), "0"},
        {"clockwise", path({point(0, 0, 0, -1.0), point(480, 0)}, true), "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DULOFootprint footprint;
        footprint.paths = {c.outline};
        const std::string svg = DULOFootprintDrawing::getSVG(footprint, {}, {"Curved"}, {});
        expectSaneDrawing(svg, 18.5, 12.0);
        const ParsedSVG drawing = parseSVG(svg);
        const auto walls = drawing.inGroup("walls", "path");
        ASSERT_EQ(walls.size(), 1u);
        std::string d = walls[0]->attributes.at("d");
        const std::size_t arc = d.find('A');
        ASSERT_NE(arc, std::string::npos) << d;
        std::istringstream in(d.substr(arc + 1));
        std::string rx, ry, rotation, large, sweep;
        in >> rx >> ry >> rotation >> large >> sweep;
        EXPECT_EQ(large, "0");
        EXPECT_EQ(sweep, c.sweep);
        // The points of the path all lie on the straight side, whose length on the sheet is
        // the arc's diameter.
        std::istringstream start(d.substr(1));
        std::string x, y;
        start >> x >> y;
        std::istringstream arcEnd(d.substr(arc + 1));
        std::string skip, endX, endY;
        arcEnd >> skip >> skip >> skip >> skip >> skip >> endX >> endY;
        const std::size_t line = d.find('L');
        ASSERT_NE(line, std::string::npos);
        std::istringstream lineEnd(d.substr(line + 1));
        std::string lineX, lineY;
        lineEnd >> lineX >> lineY;
        for (const std::string &side : {y, endY, lineY})
            EXPECT_GT(number(side), 453.5 / 2 + 50) << d;
        const double across = std::max({number(x), number(endX), number(lineX)}) -
                              std::min({number(x), number(endX), number(lineX)});
        EXPECT_NEAR(across / 2, number(rx), 0.2) << d;
    }
}

TEST(FootprintReportTest, DrawingFitsItsBoxWhateverTheFootprint)
{
    constexpr double kHuge = std::numeric_limits<double>::max();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    DULOFootprintPath zigzag;
    for (int i = 0; i <= 10000; ++i)
        zigzag.points.push_back(point(i * 12.0, (i % 2) * 12.0, i % 3));
    DULOFootprintPath spiral;
    for (int i = 0; i < 10000; ++i)
        spiral.points.push_back(point(std::cos(i * 0.01) * i, std::sin(i * 0.01) * i, 0, 0.2));
    spiral.closed = true;

    struct Case
    {
        const char *name;
        std::vector<DULOFootprintPath> paths;
    } cases[] = {
        {"one point", {path({point(100, 100)}, false)}},
        {"a closed outline of one point", {path({point(100, 100, 0, 1.0)}, true)}},
        {"all points alike", {path({point(5, 5), point(5, 5), point(5, 5)}, true)}},
        {"an empty path", {path({}, true), path({point(0, 0), point(120, 0)}, false)}},
        {"a straight line", {path({point(0, 0), point(0, 600)}, false)}},
        {"10,000 segments", {zigzag}},
        {"10,000 arcs", {spiral}},
        {"coordinates of 1e300",
         {path({point(-1e300, -1e300), point(1e300, -1e300), point(1e300, 1e300)}, true)}},
        {"the largest coordinates",
         {path({point(-kHuge, -kHuge), point(kHuge, kHuge), point(kHuge, -kHuge, 0, 1.0)}, true)}},
        {"a small wall far away",
         {path({point(1e300, 1e300), point(1e300 + 1e285, 1e300)}, false)}},
        {"coordinates a hair apart", {path({point(0, 0), point(5e-324, 5e-324)}, false)}},
        {"coordinates that are not numbers",
         {path({point(0, 0), point(kNaN, 0), point(0, kInfinity)}, true),
          path({point(0, 0), point(480, 0)}, false)}},
        {"bulges out of range",
         {path({point(0, 0, 0, 1e300), point(480, 0, 0, -1e300), point(480, 480, 0, kNaN),
                point(0, 480, 0, kInfinity), point(0, 240, 0, 1e-300), point(-240, 240, 0, 5e-324)},
               true)}},
        {"a nearly full circle", {path({point(0, 0, 0, 1e9), point(1, 0)}, false)}},
        {"worksheets out of range",
         {path({point(0, 0, std::numeric_limits<std::int32_t>::max()), point(480, 0, -7),
                point(480, 480, std::numeric_limits<std::int32_t>::min())},
               true)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DULOFootprint footprint;
        footprint.paths = c.paths;
        const DULOWorkbook workbook = workbookWith(footprint);
        const std::string page = DULOPrintData::getFootprintHTML(workbook);
        const std::string svg = svgOf(page);
        expectSaneDrawing(svg, 18.5, 12.0);
        // Every wall drawn, and the file still of a size a printer takes.
        EXPECT_LT(svg.size(), 1'000'000u);

        DULOFootprintDrawingLayout small;
        small.widthCm = 3.0;
        small.heightCm = 2.0;
        expectSaneDrawing(DULOFootprintDrawing::getSVGWithWorkbook(workbook, small), 3.0, 2.0);
    }
}

TEST(FootprintReportTest, APathWithACoordinateThatIsNoNumberIsLeftOut)
{
    DULOFootprint footprint;
    footprint.paths = {path({point(0, 0), point(std::nan(""), 0), point(0, 100)}, true),
                       path({point(0, 0), point(480, 0)}, false)};
    const ParsedSVG drawing =
        parseSVG(DULOFootprintDrawing::getSVG(footprint, {}, {"Retaining"}, {}));
    ASSERT_TRUE(drawing.ok) << drawing.error;
    const auto walls = drawing.inGroup("walls", "path");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(
        std::count(walls[0]->attributes.at("d").begin(), walls[0]->attributes.at("d").end(), 'L'),
        1);
}

TEST(FootprintReportTest, NamesFromTheFileArePlainText)
{
    struct Case
    {
        const char *name;
        std::string worksheetName;
        std::string shown;        // as a reader of the drawing sees it
        std::string shownInTable; // as a reader of the page sees it, when it differs
    } cases[] = {
        {"markup", "<script>alert(\"x\")</script>", "<script>alert(\"x\")</script>", {}},
        {"entities and quotes", "Ann's & Bob's \"East\" wall", "Ann's & Bob's \"East\" wall", {}},
        {"control characters", std::string("North\x01\x1F\x7F wall"), "North wall", {}},
        {"bytes that are not UTF-8", std::string("Caf\xE9 \xFF"), "Caf\uFFFD \uFFFD", {}},
        // HTML takes them; XML does not.
        {"characters XML refuses",
         std::string("A\xEF\xBF\xBE"
                     "B\xEF\xBF\xBF"),
         "A\uFFFDB\uFFFD", "A\uFFFEB\uFFFF"},
        {"beyond ASCII",
         "Nordwand \u00C4u\u00DFere \u2013 \U0001F3E0",
         "Nordwand \u00C4u\u00DFere \u2013 \U0001F3E0",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DULOWorkbook workbook = workbookWith(rectangle(), c.worksheetName);
        const std::string page = DULOPrintData::getFootprintHTML(workbook);
        const ParsedSVG drawing = parseSVG(svgOf(page));
        ASSERT_TRUE(drawing.ok) << drawing.error;
        EXPECT_EQ(drawing.textsIn("legend"), std::vector<std::string>{c.shown});
        EXPECT_EQ(page.find("<script"), std::string::npos);
        // The page's own text is plain ASCII, as the rest of the report.
        for (const char ch : page)
            EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
        const auto tables = reporthtml::tables(page);
        ASSERT_FALSE(tables.empty());
        EXPECT_EQ(tables[0][0][0].text,
                  heading(0, c.shownInTable.empty() ? c.shown : c.shownInTable));
    }
}

TEST(FootprintReportTest, NumbersAreTheSameInEveryLocale)
{
    DULOFootprint footprint = rectangle();
    footprint.paths[0].points[1].bulge = 0.25;
    const DULOWorkbook workbook = workbookWith(footprint);
    const std::string inC = DULOPrintData::getFootprintHTML(workbook);
    const std::string proposalInC = DULOProposal::getHTMLWithWorkbook(workbook, {}, kDate);

    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::locale german;
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error &) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::locale oldGlobal = std::locale::global(german);
    const std::string inGerman = DULOPrintData::getFootprintHTML(workbook);
    const std::string proposalInGerman = DULOProposal::getHTMLWithWorkbook(workbook, {}, kDate);
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(inGerman, inC);
    EXPECT_EQ(proposalInGerman, proposalInC);
    const ParsedSVG drawing = parseSVG(svgOf(inC));
    ASSERT_TRUE(drawing.ok);
    EXPECT_EQ(drawing.root().attributes.at("viewBox").find(','), std::string::npos);
}

TEST(FootprintReportTest, NotesSayWhatTheFiguresCouldNotUse)
{
    // A 30° corner: the bottom side, then a side at 30° back over it.
    DULOFootprint footprint;
    footprint.paths = {path({point(0, 0), point(480, 0), point(480 - 415.69, 240)}, false)};
    DULOWorkbook workbook = workbookWith(footprint, "Wing <A>");
    const std::string page = DULOPrintData::getFootprintHTML(workbook);
    const DULOFootprintFigures figures = DULOFootprintDrawing::getFiguresWithWorkbook(workbook);
    ASSERT_FALSE(figures.notes.empty());
    EXPECT_EQ(reporthtml::decode(reporthtml::between(page, "<h3>Notes</h3>\n<p>", "</p>")),
              figures.notes.front().text);
    // The warned vertex is marked in the drawing.
    const ParsedSVG drawing = parseSVG(svgOf(page));
    ASSERT_TRUE(drawing.ok);
    const auto marks = drawing.textsIn("vertices");
    EXPECT_NE(std::find(marks.begin(), marks.end(), "!"), marks.end());
}

TEST(FootprintReportTest, AFootprintOfManyFaultsNamesTheFirstHundred)
{
    // 300 walls each half an inch long, every one of them named.
    DULOFootprintPath crumbs;
    for (int i = 0; i <= 300; ++i)
        crumbs.points.push_back(point(i * 0.5, 0));
    DULOFootprint footprint;
    footprint.paths = {crumbs};
    const DULOWorkbook workbook = workbookWith(footprint);
    const std::size_t notes = DULOFootprintDrawing::getFiguresWithWorkbook(workbook).notes.size();
    ASSERT_GT(notes, 100u);
    const std::string page = DULOPrintData::getFootprintHTML(workbook);
    const std::string named = page.substr(page.find("<h3>Notes</h3>"));
    std::size_t paragraphs = 0;
    for (std::size_t at = named.find("<p>"); at != std::string::npos;
         at = named.find("<p>", at + 1))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 101u);
    EXPECT_NE(named.find("<p>And " + dulo::formatCount(static_cast<std::int64_t>(notes - 100)) +
                         " more.</p>"),
              std::string::npos);
}

// ---- The proposal's small drawing.

TEST(FootprintReportTest, ProposalDrawsTheWallsWithTheirLengthsInTheScope)
{
    const DULOWorkbook workbook = workbookWith(rectangle(), "Basement Walls");
    const std::string proposal = DULOProposal::getHTMLWithWorkbook(workbook, {}, kDate);
    const std::size_t scope = proposal.find("<h2>Scope of Work</h2>");
    const std::size_t drawingAt = proposal.find("<svg");
    const std::size_t inAll = proposal.find("<p>In all:</p>");
    ASSERT_NE(drawingAt, std::string::npos);
    EXPECT_LT(scope, drawingAt);
    EXPECT_LT(proposal.find("</table>", scope), drawingAt);
    EXPECT_LT(drawingAt, inAll);
    EXPECT_EQ(proposal.find("<svg", drawingAt + 1), std::string::npos);

    const std::string svg = svgOf(proposal);
    expectSaneDrawing(svg, 12.0, 8.0);
    const ParsedSVG drawing = parseSVG(svg);
    std::vector<std::string> lengths = drawing.textsIn("dimensions");
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::string>{"40' 0\"", "40' 0\"", "44' 0\"", "44' 0\""}));
    // The corner marks are the estimator's; the customer gets the walls and their lengths.
    EXPECT_TRUE(drawing.inGroup("vertices", "text").empty());
    EXPECT_EQ(drawing.textsIn("legend"), (std::vector<std::string>{"Basement Walls"}));
}

TEST(FootprintReportTest, ChunkedReportKeepsTheFootprintPageInItsPlace)
{
    const DULOWorkbook workbook = workbookWith(rectangle());
    const DULOPrintSettings settings = DULOPrintSettings::getAllPages();
    const std::string whole = DULOPrintData::getHTMLWithWorkbook(workbook, settings);
    std::vector<std::string> chunks;
    DULOPrintData::writeHTMLChunksWithWorkbook(workbook, std::nullopt, settings, 2,
                                               [&](std::size_t chunk, std::string_view html) {
                                                   if (chunk >= chunks.size())
                                                       chunks.resize(chunk + 1);
                                                   chunks[chunk] += html;
                                               });
    std::vector<std::string> pages;
    for (const std::string &chunk : chunks) {
        for (const std::string &page : reporthtml::pages(chunk))
            pages.push_back(page);
    }
    EXPECT_EQ(pages, reporthtml::pages(whole));
}

// ---- The plan under the walls, which only the desktop program draws.

// The box of the walls on the sheet: the least and greatest x and y of their paths.
struct SheetBox
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
};

SheetBox wallsBox(const ParsedSVG &drawing)
{
    SheetBox box;
    for (const Element *wall : drawing.inGroup("walls", "path")) {
        const std::vector<std::string> tokens = numberTokens(wall->attributes.at("d"));
        for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
            box.left = std::min(box.left, number(tokens[i]));
            box.right = std::max(box.right, number(tokens[i]));
            box.top = std::min(box.top, number(tokens[i + 1]));
            box.bottom = std::max(box.bottom, number(tokens[i + 1]));
        }
    }
    return box;
}

DULOFootprintPlanImage planImage(double left, double top, double right, double bottom,
                                 std::string base64 = "iVBORw0KGgo=")
{
    DULOFootprintPlanImage image;
    image.pngBase64 = std::move(base64);
    image.left = left;
    image.top = top;
    image.right = right;
    image.bottom = bottom;
    return image;
}

TEST(FootprintReportTest, PlanPictureLiesUnderTheWallsOnlyWhenGivenAndSound)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The 40' x 44' rectangle: its walls from 0,0 to 480,528 inches.
    struct Case
    {
        const char *name;
        std::optional<DULOFootprintPlanImage> image;
        bool placed;
        double grow; // the picture's box over the walls' box on the sheet, each side
    } cases[] = {
        {"none", std::nullopt, false, 0},
        {"the walls' own box", planImage(0, 528, 480, 0), true, 0},
        {"ten feet beyond them", planImage(-120, 648, 600, -120), true, 120},
        {"bytes that are not base64", planImage(0, 528, 480, 0, "\"/><script>x</script>"), false,
         0},
        {"no bytes", planImage(0, 528, 480, 0, ""), false, 0},
        {"corners the wrong way round", planImage(480, 0, 0, 528), false, 0},
        {"a corner that is no number", planImage(kNaN, 528, 480, 0), false, 0},
        {"no size", planImage(0, 528, 0, 528), false, 0},
    };
    const DULOFootprint footprint = rectangle();
    const std::string walls = DULOFootprintDrawing::getSVG(footprint, {}, {"Basement"}, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DULOFootprintDrawingLayout layout;
        if (c.image)
            layout.planImage = &*c.image;
        const std::string svg = DULOFootprintDrawing::getSVG(footprint, {}, {"Basement"}, layout);
        const ParsedSVG drawing = parseSVG(svg);
        ASSERT_TRUE(drawing.ok) << drawing.error;
        std::vector<const Element *> images;
        for (const Element &element : drawing.elements) {
            if (element.name == "image")
                images.push_back(&element);
        }
        if (!c.placed) {
            // The walls alone, byte for byte as without a picture.
            EXPECT_TRUE(images.empty());
            EXPECT_EQ(svg, walls);
            continue;
        }
        ASSERT_EQ(images.size(), 1u);
        const Element &image = *images[0];
        // Under the walls: drawn first, outside every group.
        EXPECT_EQ(&image, &drawing.elements[1]);
        EXPECT_TRUE(image.groups.empty());
        EXPECT_EQ(image.attributes.at("href"), "data:image/png;base64," + c.image->pngBase64);
        EXPECT_EQ(image.attributes.at("preserveAspectRatio"), "none");
        // Where the walls lie on the sheet, at their scale: 480" across is the walls' width.
        const SheetBox box = wallsBox(drawing);
        const double perInch = (box.right - box.left) / 480.0;
        const double x = number(image.attributes.at("x"));
        const double y = number(image.attributes.at("y"));
        const double width = number(image.attributes.at("width"));
        const double height = number(image.attributes.at("height"));
        EXPECT_NEAR(x, box.left - c.grow * perInch, 0.15);
        EXPECT_NEAR(y, box.top - c.grow * perInch, 0.15);
        EXPECT_NEAR(x + width, box.right + c.grow * perInch, 0.15);
        EXPECT_NEAR(y + height, box.bottom + c.grow * perInch, 0.15);
        // Everything else is as without the picture.
        std::string without = svg;
        const std::size_t start = without.find("<image");
        without.erase(start, without.find("/>\n", start) + 3 - start);
        EXPECT_EQ(without, walls);
    }
}

TEST(FootprintReportTest, ReportAndProposalCarryThePlanOnlyWhenGiven)
{
    const DULOWorkbook workbook = workbookWith(rectangle());
    const DULOFootprintPlanImage plan = planImage(-12, 540, 492, -12);
    const DULOPrintSettings settings = DULOPrintSettings::getAllPages();
    const auto report = [&](const DULOFootprintPlanImage *image) {
        std::string out;
        DULOPrintData::writeHTMLChunksWithWorkbook(
            workbook, std::nullopt, settings, 1000,
            [&](std::size_t, std::string_view html) { out += html; },
            DULOPrintData::getBackgroundImageFileName(), image);
        return out;
    };
    const auto proposal = [&](const DULOFootprintPlanImage *image) {
        std::string out;
        DULOProposal::writeHTMLChunksWithWorkbook(
            workbook, {}, kDate, DULOProposal::kScopeRowsPerChunk,
            [&](std::size_t, std::string_view html) { out += html; }, image);
        return out;
    };
    // Without a picture, every byte as the command line prints it.
    EXPECT_EQ(report(nullptr), DULOPrintData::getHTMLWithWorkbook(workbook, settings));
    EXPECT_EQ(proposal(nullptr), DULOProposal::getHTMLWithWorkbook(workbook, {}, kDate));

    const std::string uri = "href=\"data:image/png;base64," + plan.pngBase64 + "\"";
    const std::vector<std::string> plain = reporthtml::pages(report(nullptr));
    const std::vector<std::string> withPlan = reporthtml::pages(report(&plan));
    ASSERT_EQ(withPlan.size(), plain.size());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (withPlan[i] == plain[i])
            continue;
        // The footprint page alone changes, by the picture under its walls.
        ++placed;
        EXPECT_EQ(withPlan[i], DULOPrintData::getFootprintHTML(workbook, &plan));
        EXPECT_NE(withPlan[i].find(uri), std::string::npos);
        EXPECT_LT(withPlan[i].find(uri), withPlan[i].find("<g class=\"walls\""));
    }
    EXPECT_EQ(placed, 1u);

    const std::string offer = proposal(&plan);
    EXPECT_NE(offer.find(uri), std::string::npos);
    EXPECT_LT(offer.find(uri), offer.find("<g class=\"walls\""));
    EXPECT_EQ(proposal(nullptr).find("<image"), std::string::npos);
}

} // namespace
