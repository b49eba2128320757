#include "support/LargeFootprint.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Calc = DULOFootprintCalculator;
using Kind = DULOFootprintVertexKind;
using Side = DULOFootprintSide;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kQuarterBulge = std::tan(22.5 * 3.14159265358979323846 / 180.0);

// Plans are dimensioned in feet; the footprint holds inches.
DULOFootprintPoint at(double xFeet, double yFeet, std::int32_t worksheet = 0, double bulge = 0.0)
{
    return {xFeet * 12.0, yFeet * 12.0, bulge, worksheet};
}

DULOFootprintPath outline(std::vector<DULOFootprintPoint> points)
{
    DULOFootprintPath path;
    path.points = std::move(points);
    path.closed = true;
    return path;
}

DULOFootprintPath wall(std::vector<DULOFootprintPoint> points, std::int32_t outside = Side::Left)
{
    DULOFootprintPath path;
    path.points = std::move(points);
    path.outsideSide = outside;
    return path;
}

// The same straight outline traced the other way round.
DULOFootprintPath reversed(DULOFootprintPath path)
{
    std::reverse(path.points.begin(), path.points.end());
    return path;
}

// 40' x 36' with a notch 10' wide and 2' deep in the north wall, traced counter-clockwise on
// the outside face.
DULOFootprintPath basementOutline()
{
    return outline({at(0, 0), at(40, 0), at(40, 36), at(25, 36), at(25, 34), at(15, 34), at(15, 36),
                    at(0, 36)});
}

// A 12' interior wall traced north from the inside face of the south wall: 6" block and the
// foam on both sides put that face 11 1/4" in.
DULOFootprintPath basementInteriorWall()
{
    return wall({{240.0, 11.25, 0.0, 0}, {240.0, 11.25 + 144.0, 0.0, 0}});
}

struct Figures
{
    std::int32_t worksheet;
    double wallLength;
    std::int32_t inside;
    std::int32_t outside;
    std::int32_t angles;
    std::int32_t tees;
    double linearFeetRadius;
    std::optional<std::int32_t> radius;
};

struct Case
{
    const char *name;
    std::vector<DULOFootprintPath> paths;
    std::vector<Figures> expected;
    // The kinds of the points, one character each (. plain, E end, O outside, I inside, A 45°
    // angle, T, ! named), a bar between paths.
    std::string kinds;
    std::vector<std::string> notes;
};

char kindLetter(std::int32_t kind)
{
    switch (kind) {
    case Kind::Plain:
        return '.';
    case Kind::End:
        return 'E';
    case Kind::Outside:
        return 'O';
    case Kind::Inside:
        return 'I';
    case Kind::Angle:
        return 'A';
    case Kind::TJoint:
        return 'T';
    case Kind::Warning:
        return '!';
    default:
        return '?';
    }
}

std::string kindsOf(const DULOFootprintFigures &figures)
{
    std::string text;
    for (const auto &path : figures.vertexKinds) {
        if (!text.empty() || &path != &figures.vertexKinds.front())
            text += '|';
        for (const std::int32_t kind : path)
            text += kindLetter(kind);
    }
    return text;
}

std::vector<Case> cases()
{
    const double diagonal = 4.0 * std::sqrt(2.0);
    const double bend = 89.5 * 3.14159265358979323846 / 180.0;
    const double thirty = 30.0 * 3.14159265358979323846 / 180.0;
    const double quarter = 3.14159265358979323846 / 2.0;
    const double odd = 123.0 / 12.0; // 10' 3"
    return {
        {"Rectangle40x44",
         {outline({at(0, 0), at(40, 0), at(40, 44), at(0, 44)})},
         {{0, 168.0, 0, 4, 0, 0, 0.0, std::nullopt}},
         "OOOO",
         {}},
        {"BasementWithNotchAndInteriorWall",
         {basementOutline(), basementInteriorWall()},
         {{0, 168.0, 2, 6, 0, 1, 0.0, std::nullopt}},
         "OOOOIIOO|TE",
         {}},
        {"BasementTracedClockwise",
         {reversed(basementOutline()), reversed(basementInteriorWall())},
         {{0, 168.0, 2, 6, 0, 1, 0.0, std::nullopt}},
         "OOIIOOOO|ET",
         {}},
        {"BayWithTwo45s",
         {outline({at(0, 0), at(36, 0), at(40, 4), at(40, 30), at(0, 30)})},
         {{0, 132.0 + diagonal, 0, 3, 2, 0, 0.0, std::nullopt}},
         "OAAOO",
         {}},
        // The stem is drawn 10" short of the wall it meets: its length runs to the wall's face.
        {"TWallSnapsToTheFace",
         {wall({at(0, 0), at(30, 0)}), wall({{180.0, 10.0, 0.0, 0}, at(15, 10)})},
         {{0, 40.0, 0, 0, 0, 1, 0.0, std::nullopt}},
         "EE|TE",
         {}},
        {"RetainingWallOutsideRight",
         {wall({at(0, 0), at(30, 0), at(30, 20)}, Side::Right)},
         {{0, 50.0, 0, 1, 0, 0, 0.0, std::nullopt}},
         "EOE",
         {}},
        {"RetainingWallOutsideLeft",
         {wall({at(0, 0), at(30, 0), at(30, 20)}, Side::Left)},
         {{0, 50.0, 1, 0, 0, 0, 0.0, std::nullopt}},
         "EIE",
         {}},
        {"CornerOf89AndAHalfDegrees",
         {wall({at(0, 0), at(40, 0), at(40 + 20 * std::cos(bend), 20 * std::sin(bend))},
               Side::Right)},
         {{0, 60.0, 0, 1, 0, 0, 0.0, std::nullopt}},
         "EOE",
         {}},
        {"CornerOf30Degrees",
         {wall({at(0, 0), at(40, 0), at(40 + 20 * std::cos(thirty), 20 * std::sin(thirty))})},
         {{0, 60.0, 0, 0, 0, 0, 0.0, std::nullopt}},
         "E!E",
         {"a corner turning 30\xc2\xb0 at 40' 0\", 0' 0\""}},
        {"SelfCrossingOutline",
         {outline({at(0, 0), at(20, 0), at(20, 10), at(10, 10), at(10, -10), at(0, -10)})},
         {{0, 80.0, 3, 3, 0, 0, 0.0, std::nullopt}},
         "IOOOII",
         {"the outline crosses itself at 10' 0\", 0' 0\""}},
        // A 10' radius turning a quarter, tangent to the straight walls on either side.
        {"ArcOfARadiusThePageOffers",
         {wall({at(0, 0), at(10, 0, 0, kQuarterBulge), at(20, 10), at(20, 20)})},
         {{0, 20.0 + 10.0 * quarter, 0, 0, 0, 0, 10.0 * quarter, 10}},
         "E..E",
         {}},
        {"ArcOfARadiusThePageDoesNotOffer",
         {wall({at(0, 0, 0, kQuarterBulge), at(odd, odd)})},
         {{0, odd * quarter, 0, 0, 0, 0, odd * quarter, std::nullopt}},
         "EE",
         {"an arc of radius 10' 3\" at 0' 0\", 0' 0\"; the wall page takes whole feet from 5' "
          "to 100'"}},
        // The bay split between two worksheets: a vertex counts with the segment ending there,
        // and the unassigned west wall counts nowhere, though its end still gets its kind.
        {"TwoWorksheetsShareVertices",
         {outline({at(0, 0, 0), at(36, 0, 0), at(40, 4, 1), at(40, 30, 1), at(0, 30, -1)})},
         {{0, 36.0 + diagonal, 0, 0, 2, 0, 0.0, std::nullopt},
          {1, 66.0, 0, 2, 0, 0, 0.0, std::nullopt}},
         "OAAOO",
         {}},
        // A corner drawn as two points half an inch apart is still one corner.
        {"SegmentShorterThanAnInch",
         {outline({at(0, 0), at(40, 0), {480.0, 0.5, 0.0, 0}, at(40, 44), at(0, 44)})},
         {{0, 168.0, 0, 4, 0, 0, 0.0, std::nullopt}},
         "O!OOO",
         {"a segment shorter than 1\" at 40' 0\", 0' 0\""}},
        {"TwoWallsEndOnOnePoint",
         {wall({at(0, 0), at(20, 0)}), wall({at(20, 0), at(20, 10)})},
         {{0, 30.0, 0, 0, 0, 0, 0.0, std::nullopt}},
         "E!|!E",
         {"two walls end at 20' 0\", 0' 0\"; draw them as one wall to count the corner there"}},
    };
}

class FootprintCases : public testing::TestWithParam<Case>
{
};

TEST_P(FootprintCases, Figures)
{
    const Case &test = GetParam();
    DULOFootprint footprint;
    footprint.paths = test.paths;
    const DULOFootprintFigures figures = Calc::getFigures(footprint, {6, 8});

    ASSERT_EQ(figures.worksheets.size(), test.expected.size());
    for (std::size_t i = 0; i < test.expected.size(); ++i) {
        const Figures &want = test.expected[i];
        const DULOFootprintWorksheetFigures &got = figures.worksheets[i];
        SCOPED_TRACE("worksheet " + std::to_string(want.worksheet));
        EXPECT_EQ(got.worksheet, want.worksheet);
        EXPECT_NEAR(got.wallLength, want.wallLength, 1e-6);
        EXPECT_EQ(got.insideCornerLocations, want.inside);
        EXPECT_EQ(got.outsideCornerLocations, want.outside);
        EXPECT_EQ(got.angleLocations, want.angles);
        EXPECT_EQ(got.tBlockLocations, want.tees);
        EXPECT_NEAR(got.linearFeetRadius, want.linearFeetRadius, 1e-6);
        EXPECT_EQ(got.radius, want.radius);
    }
    EXPECT_EQ(kindsOf(figures), test.kinds);
    std::vector<std::string> notes;
    for (const DULOFootprintNote &note : figures.notes)
        notes.push_back(note.text);
    EXPECT_EQ(notes, test.notes);
}

INSTANTIATE_TEST_SUITE_P(takeoff, FootprintCases, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// A note says where it is, so the page can mark the point and the worksheet can be named.
TEST(takeoff, NoteNamesItsPathPointAndWorksheet)
{
    DULOFootprint footprint;
    footprint.paths = {outline({at(0, 0), at(40, 0), at(40, 44), at(0, 44)}),
                       wall({at(0, 0, 3), at(40, 0, 3), at(40, 20, 3), at(60, 20, 3)})};
    footprint.paths[1].points[2] = {480.0 + 120.0 * std::cos(0.5), 120.0 * std::sin(0.5), 0.0, 3};
    const DULOFootprintFigures figures = Calc::getFigures(footprint, {});
    ASSERT_FALSE(figures.notes.empty());
    EXPECT_EQ(figures.notes.front().path, 1);
    EXPECT_EQ(figures.notes.front().point, 1);
    EXPECT_EQ(figures.notes.front().worksheet, 3);
    ASSERT_NE(figures.forWorksheet(3), nullptr);
    EXPECT_EQ(figures.forWorksheet(1), nullptr);
}

// The width of the walls decides where an inside face is: set on the footprint, or the block
// size of the met wall's worksheet and the foam.
TEST(takeoff, InsideFaceFollowsTheWallWidth)
{
    DULOFootprint footprint;
    footprint.paths = {outline({at(0, 0), at(40, 0), at(40, 44), at(0, 44)}),
                       wall({{240.0, 13.25, 0.0, 0}, {240.0, 13.25 + 144.0, 0.0, 0}})};
    // 8" block: the inside face is 13 1/4" in, where the wall starts.
    const auto eight = Calc::getFigures(footprint, {8});
    EXPECT_NEAR(eight.worksheets.at(0).wallLength, 168.0 + 12.0, 1e-9);
    // 6" block: the nearest face is 2" further out, and the wall runs to it.
    const auto six = Calc::getFigures(footprint, {6});
    EXPECT_NEAR(six.worksheets.at(0).wallLength, 168.0 + 12.0 + 2.0 / 12.0, 1e-9);
    footprint.wallWidth = 13.25;
    const auto set = Calc::getFigures(footprint, {6});
    EXPECT_NEAR(set.worksheets.at(0).wallLength, 168.0 + 12.0, 1e-9);
    EXPECT_EQ(set.worksheets.at(0).tBlockLocations, 1);
}

// The T counts with the wall met, not with the wall that ends on it.
TEST(takeoff, TCountsInTheWorksheetOfTheWallMet)
{
    DULOFootprint footprint;
    footprint.paths = {outline({at(0, 0, 1), at(40, 0, 1), at(40, 44, 1), at(0, 44, 1)}),
                       wall({{240.0, 0.0, 0.0, 0}, at(20, 12, 0)})};
    const auto figures = Calc::getFigures(footprint, {6, 6});
    ASSERT_EQ(figures.worksheets.size(), 2u);
    EXPECT_EQ(figures.forWorksheet(0)->tBlockLocations, 0);
    EXPECT_NEAR(figures.forWorksheet(0)->wallLength, 12.0, 1e-9);
    EXPECT_EQ(figures.forWorksheet(1)->tBlockLocations, 1);
}

TEST(takeoff, HostileInputIsNamedAndSkipped)
{
    DULOFootprint footprint;
    footprint.wallWidth = kNaN;
    footprint.paths = {
        outline({at(0, 0), at(40, 0), at(40, 44), at(0, 44)}),
        outline({at(0, 0), {kNaN, 0.0, 0.0, 0}, at(10, 10)}),
        wall({at(0, 0), {1e308, -1e308, 0.0, 0}}),
        wall({at(0, 0), {12.0, 0.0, std::numeric_limits<double>::infinity(), 0}}),
        wall({}),
        outline({at(5, 5)}),
        wall({at(100, 100, -7), at(101, 101, 99)}),
        outline({at(3, 3), at(3, 3), at(3, 3)}),
        // An arc of a radius of billions of miles across the whole plan.
        wall({{-1e7, 0.0, 1e-8, -1}, {1e7, 0.0, 0.0, -1}}),
        // Nearly a whole turn on a 40' chord: a circle of millions of miles.
        outline({{0.0, 0.0, 1e300, 0}, at(40, 0), at(40, 44), at(0, 44)}),
    };
    const auto figures = Calc::getFigures(footprint, {6});
    ASSERT_EQ(figures.vertexKinds.size(), footprint.paths.size());
    EXPECT_EQ(kindsOf(figures), "OOOO|!!!|!!|!!||!|EE|!!!|EE|!!!!");
    ASSERT_EQ(figures.worksheets.size(), 1u);
    EXPECT_NEAR(figures.worksheets[0].wallLength, 168.0 + 0.0, 1e-9);
    EXPECT_EQ(figures.worksheets[0].outsideCornerLocations, 4);
    std::vector<std::string> notes;
    for (const auto &note : figures.notes)
        notes.push_back(note.text);
    const std::string unusable =
        "a point that is not a number or lies miles off the plan; this wall is left out";
    EXPECT_EQ(notes,
              (std::vector<std::string>{unusable, unusable, unusable, "a wall of a single point",
                                        "an arc that swings miles off the plan; this wall is "
                                        "left out",
                                        "a segment shorter than 1\" at 3' 0\", 3' 0\"",
                                        "a segment shorter than 1\" at 3' 0\", 3' 0\"",
                                        "a segment shorter than 1\" at 3' 0\", 3' 0\""}));
    EXPECT_EQ(Calc::getSegmentLength({kNaN, 0.0, 0.0, 0}, {1.0, 0.0, 0.0, 0}), 0.0);
}

// The figures of a large outline, and a crossing found among its thousands of walls.
TEST(takeoff, LargeFootprint)
{
    DULOFootprint footprint = makeLargeFootprint();
    const auto figures = Calc::getFigures(footprint, {6});
    ASSERT_EQ(figures.worksheets.size(), 1u);
    const auto &sheet = figures.worksheets[0];
    // 2,497 steps of 2' each way, the east wall from the last step, the north and west walls,
    // and the five interior walls of 20' each way.
    EXPECT_NEAR(sheet.wallLength, (144.0 * 2497 + 1152.0 + 5 * 480.0) / 12.0, 1e-6);
    EXPECT_EQ(sheet.outsideCornerLocations, 2 * 2497 + 3);
    EXPECT_EQ(sheet.insideCornerLocations, 2 * 2497 - 1 + 5);
    EXPECT_EQ(sheet.tBlockLocations, 5);
    EXPECT_TRUE(figures.notes.empty());

    // The north-west corner pulled down through the stepped south wall.
    footprint.paths[0].points.back() = {1000.0, -100.0, 0.0, 0};
    const auto crossed = Calc::getFigures(footprint, {6});
    const auto crossing =
        std::find_if(crossed.notes.begin(), crossed.notes.end(), [](const auto &n) {
            return n.text.rfind("the outline crosses itself at ", 0) == 0;
        });
    ASSERT_NE(crossing, crossed.notes.end());
    EXPECT_EQ(crossing->path, 0);
}

TEST(takeoff, WorksheetRemovedUnassignsItsWallsAndMovesTheOthersDown)
{
    DULOFootprint footprint;
    footprint.paths = {wall({at(0, 0, 0), at(10, 0, 1), at(20, 0, 2), at(30, 0, -1)})};
    footprint.worksheetRemoved(1);
    std::vector<std::int32_t> worksheets;
    for (const auto &point : footprint.paths[0].points)
        worksheets.push_back(point.worksheet);
    EXPECT_EQ(worksheets, (std::vector<std::int32_t>{0, -1, 1, -1}));
    const auto figures = Calc::getFigures(footprint, {});
    ASSERT_EQ(figures.worksheets.size(), 2u);
    EXPECT_EQ(figures.worksheets[0].worksheet, 0);
    EXPECT_EQ(figures.worksheets[1].worksheet, 1);
    EXPECT_NEAR(figures.worksheets[0].wallLength, 10.0, 1e-9);
    EXPECT_NEAR(figures.worksheets[1].wallLength, 10.0, 1e-9);
}

TEST(takeoff, FormatLength)
{
    const struct
    {
        double inches;
        const char *text;
    } cases[] = {
        {480.0, "40' 0\""},  {150.5, "12' 6 1/2\""},         {0.75, "0' 3/4\""},
        {0.0, "0' 0\""},     {-150.5, "-12' 6 1/2\""},       {-0.01, "0' 0\""},
        {143.99, "12' 0\""}, {12.0 + 1.0 / 16, "1' 1/16\""}, {144.5, "12' 1/2\""},
        {kNaN, "?"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Calc::formatLength(test.inches), test.text);
    }
}

TEST(takeoff, ParseLength)
{
    const struct
    {
        const char *text;
        std::optional<double> inches;
    } cases[] = {
        {"40'", 480.0},
        {"12' 6\"", 150.0},
        {"12'6", 150.0},
        {"12'6\"", 150.0},
        {"6\"", 6.0},
        {"6 1/2\"", 6.5},
        {"12' 6 1/2\"", 150.5},
        {"1/2\"", 0.5},
        {" 40 ", 480.0},
        {"12.5", 150.0},
        {"3.5 m", 3500.0 / 25.4},
        {"3.5m", 3500.0 / 25.4},
        {"350 cm", 3500.0 / 25.4},
        {"3500 mm", 3500.0 / 25.4},
        {"3500 MM", 3500.0 / 25.4},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-3'", std::nullopt},
        {"12' x", std::nullopt},
        {"1/0\"", std::nullopt},
        {"inf", std::nullopt},
        {"nan m", std::nullopt},
        {"1e999", std::nullopt},
        {"12,5", std::nullopt},
        {"12' 6\" 3", std::nullopt},
        {"m", std::nullopt},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.text);
        const auto value = Calc::parseLength(test.text);
        ASSERT_EQ(value.has_value(), test.inches.has_value());
        if (value) {
            EXPECT_NEAR(*value, *test.inches, 1e-9);
        }
    }
}

// Whatever a formatted length shows reads back to within a sixteenth.
TEST(takeoff, FormattedLengthsReadBack)
{
    for (const double inches : {0.0, 0.75, 150.5, 480.0, 1234.5678}) {
        const auto back = Calc::parseLength(Calc::formatLength(inches));
        ASSERT_TRUE(back.has_value()) << Calc::formatLength(inches);
        EXPECT_NEAR(*back, inches, 1.0 / 32.0);
    }
}

} // namespace
