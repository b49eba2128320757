// The footprint built from a drawing's shapes: lines joined into wall paths where their ends
// meet, outlines that close, and inside faces left out, on small drawings made here.

#include "DXFDrawings.h"

#include "takeoff/dxf/DULODXFFootprintBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dxftest;

struct Shape
{
    Points points;
    bool closed = false;
    // The bulge of each segment, by the point it starts at; none for straight ones.
    std::vector<double> bulges = {};
};

DULODXFDrawing drawingOf(const std::vector<Shape> &shapes)
{
    DULODXFDrawing drawing;
    drawing.fileName = "plan.dxf";
    drawing.units = DULODXFUnits::Inches;
    drawing.layers.push_back(DULODXFLayer{"WALLS", 0, 0, {}});
    for (const Shape &shape : shapes) {
        DULODXFShape read;
        read.closed = shape.closed;
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            DULOFootprintPoint point;
            point.x = shape.points[i].first;
            point.y = shape.points[i].second;
            point.bulge = i < shape.bulges.size() ? shape.bulges[i] : 0.0;
            read.points.push_back(point);
        }
        drawing.shapes.push_back(read);
        ++drawing.layers[0].entityCount;
        ++drawing.layers[0].shapeCount;
    }
    return drawing;
}

DULODXFFootprintResult build(const std::vector<Shape> &shapes)
{
    return DULODXFFootprintBuilder::getFootprint(drawingOf(shapes), DULODXFFootprintRequest());
}

// A path as the cases expect it.
struct Expected
{
    bool closed;
    Points points;
};

TEST(DXFFootprintBuilderTest, LinesWhoseEndsMeetAreJoinedIntoPaths)
{
    struct Case
    {
        const char *name;
        std::vector<Shape> shapes;
        std::vector<Expected> paths;
        const char *note;
    } cases[] = {
        {"a square of four lines in order",
         {{{{0, 0}, {100, 0}}},
          {{{100, 0}, {100, 100}}},
          {{{100, 100}, {0, 100}}},
          {{{0, 100}, {0, 0}}}},
         {{true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
         nullptr},
        {"the same lines out of order, two of them drawn backwards",
         {{{{100, 100}, {0, 100}}},
          {{{100, 0}, {0, 0}}},
          {{{0, 0}, {0, 100}}},
          {{{100, 0}, {100, 100}}}},
         {{true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
         nullptr},
        {"a gap within the tolerance closes, the point the path came to kept",
         {{{{0, 0}, {100, 0}}},
          {{{100.5, 0.5}, {100, 100}}},
          {{{100, 100}, {0, 100}}},
          {{{0, 100}, {0.25, -0.5}}}},
         {{true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}}},
         nullptr},
        {"a gap wider than the tolerance leaves an open wall",
         {{{{0, 0}, {100, 0}}},
          {{{100, 0}, {100, 100}}},
          {{{100, 100}, {0, 100}}},
          {{{0, 100}, {0, 1.5}}}},
         {{false, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 1.5}}}},
         nullptr},
        {"a polyline and a line that carry on from it",
         {{{{0, 0}, {100, 0}, {100, 100}}}, {{{0, 0}, {-50, 0}}}},
         {{false, {{-50, 0}, {0, 0}, {100, 0}, {100, 100}}}},
         nullptr},
        {"an open polyline back on its first point closes",
         {{{{0, 0}, {100, 0}, {100, 100}, {0, 0.5}}}},
         {{true, {{0, 0}, {100, 0}, {100, 100}}}},
         nullptr},
        {"three ends at one point are not joined",
         {{{{0, 0}, {100, 0}}}, {{{0, 0}, {0, 100}}}, {{{0, 0}, {-100, 0}}}},
         {{false, {{0, 0}, {100, 0}}}, {false, {{0, 0}, {0, 100}}}, {false, {{0, 0}, {-100, 0}}}},
         "Three or more wall ends meet at "},
        {"a line crossing another's middle is no join",
         {{{{0, 0}, {100, 0}}}, {{{50, -50}, {50, 50}}}},
         {{false, {{0, 0}, {100, 0}}}, {false, {{50, -50}, {50, 50}}}},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DULODXFFootprintResult result = build(c.shapes);
        ASSERT_TRUE(result.succeeded()) << result.error;
        ASSERT_EQ(result.footprint.paths.size(), c.paths.size())
            << ::testing::PrintToString(result.footprint.paths.front().points);
        for (const Expected &expected : c.paths) {
            bool found = false;
            for (const DULOFootprintPath &path : result.footprint.paths)
                found = found ||
                        (path.closed == expected.closed && runsThrough(path, expected.points, 0.0));
            EXPECT_TRUE(found) << ::testing::PrintToString(expected.points);
        }
        bool noted = false;
        for (const std::string &note : result.notes)
            noted = noted || (c.note != nullptr && note.find(c.note) != std::string::npos);
        EXPECT_EQ(noted, c.note != nullptr) << ::testing::PrintToString(result.notes);
    }
}

// An arc keeps its curve on the segment it draws, whichever way the path runs through it.
TEST(DXFFootprintBuilderTest, AJoinedArcKeepsItsBulgeOnItsSegment)
{
    // A line along the bottom, then a half circle drawn from its far end (counter-clockwise
    // up to (100, 100)) or backwards from (100, 100) (clockwise down).
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "arc drawn backwards" : "arc drawn forwards");
        const Shape arc = backwards ? Shape{{{100, 100}, {100, 0}}, false, {-1.0}}
                                    : Shape{{{100, 0}, {100, 100}}, false, {1.0}};
        const DULODXFFootprintResult result = build({{{{0, 0}, {100, 0}}}, arc});
        ASSERT_EQ(result.footprint.paths.size(), 1u);
        const DULOFootprintPath &path = result.footprint.paths[0];
        ASSERT_EQ(path.points.size(), 3u);
        // Whichever way the path was walked, the segment between (100, 0) and (100, 100) is
        // the half circle that bulges to the right, seen from (100, 0).
        const bool forwards = path.points[0].x == 0.0;
        if (forwards) {
            EXPECT_EQ(path.points[0].bulge, 0.0);
            EXPECT_EQ(path.points[1].bulge, 1.0);
        } else {
            EXPECT_EQ(path.points[0].bulge, -1.0);
            EXPECT_EQ(path.points[1].bulge, 0.0);
        }
        EXPECT_EQ(path.points[2].bulge, 0.0);
    }
}

TEST(DXFFootprintBuilderTest, AClosedOutlineInsideAnotherIsLeftOutAsItsInsideFace)
{
    const Shape outer{{{0, 0}, {480, 0}, {480, 432}, {0, 432}}, true};
    struct Case
    {
        const char *name;
        std::vector<Shape> shapes;
        std::size_t kept;
        std::size_t insideFaces;
    } cases[] = {
        {"the inside face of a rectangle",
         {outer, {{{11.25, 11.25}, {468.75, 11.25}, {468.75, 420.75}, {11.25, 420.75}}, true}},
         1,
         1},
        {"the inside face given first",
         {{{{11.25, 11.25}, {468.75, 11.25}, {468.75, 420.75}, {11.25, 420.75}}, true}, outer},
         1,
         1},
        {"a circle within the walls", {outer, {{{124, 100}, {76, 100}}, true, {1.0, 1.0}}}, 1, 1},
        {"an outline beside another", {outer, {{{500, 0}, {600, 0}, {600, 100}}, true}}, 2, 0},
        {"an outline on the other's face is not inside it",
         {outer, {{{0, 100}, {100, 100}, {100, 200}, {0, 200}}, true}},
         2,
         0},
        {"an outline crossing the other's face",
         {outer, {{{400, 100}, {500, 100}, {500, 200}, {400, 200}}, true}},
         2,
         0},
        {"an arc bulging out of the walls",
         {outer, {{{240, 420}, {240, 12}}, true, {0.0, 2.0}}},
         2,
         0},
        {"an open wall inside stays", {outer, {{{240, 11.25}, {240, 155.25}}}}, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DULODXFFootprintResult result = build(c.shapes);
        ASSERT_TRUE(result.succeeded()) << result.error;
        EXPECT_EQ(result.footprint.paths.size(), c.kept);
        EXPECT_EQ(result.insideFaces.size(), c.insideFaces);
        if (c.insideFaces > 0) {
            EXPECT_TRUE(
                runsThrough(result.footprint.paths[0], {{0, 0}, {480, 0}, {480, 432}, {0, 432}}));
        }
    }
}

} // namespace
