#include "model/DULOWall.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

DULOFootprintWorksheetFigures basementFigures()
{
    DULOFootprintWorksheetFigures figures;
    figures.worksheet = 0;
    figures.wallLength = 168.0;
    figures.insideCornerLocations = 2;
    figures.outsideCornerLocations = 6;
    figures.angleLocations = 1;
    figures.tBlockLocations = 1;
    figures.linearFeetRadius = 15.708;
    figures.radius = 10;
    return figures;
}

TEST(takeoff, WallTakesTheFiguresAndThenMatchesThem)
{
    DULOWall wall;
    wall.wallHeight = 9.0;
    wall.radius = 20;
    wall.takeFootprint(basementFigures());
    EXPECT_EQ(wall.wallLength, 168.0);
    EXPECT_EQ(wall.insideCornerLocations, 2);
    EXPECT_EQ(wall.outsideCornerLocations, 6);
    EXPECT_EQ(wall.angleLocations, 1);
    EXPECT_EQ(wall.tBlockLocations, 1);
    EXPECT_EQ(wall.linearFeetRadius, 15.708);
    EXPECT_EQ(wall.radius, 10);
    EXPECT_EQ(wall.wallHeight, 9.0);
    EXPECT_FALSE(wall.getFootprintDifferences(basementFigures()).any());

    // Without an arc the footprint gives no radius, and the wall keeps its own.
    DULOFootprintWorksheetFigures straight = basementFigures();
    straight.radius.reset();
    straight.linearFeetRadius = 0.0;
    wall.radius = 30;
    wall.takeFootprint(straight);
    EXPECT_EQ(wall.radius, 30);
    EXPECT_FALSE(wall.getFootprintDifferences(straight).any());
}

// Each field that differs is marked alone; a length differs only when the page, at
// hundredths of a foot, shows it apart.
TEST(takeoff, WallDifferencesAsThePageShowsThem)
{
    const struct
    {
        const char *name;
        void (*edit)(DULOWall &);
        bool DULOFootprintDifferences::*field;
    } cases[] = {
        {"length", [](DULOWall &w) { w.wallLength = 168.01; },
         &DULOFootprintDifferences::wallLength},
        {"inside", [](DULOWall &w) { w.insideCornerLocations = 3; },
         &DULOFootprintDifferences::insideCornerLocations},
        {"outside", [](DULOWall &w) { w.outsideCornerLocations = 5; },
         &DULOFootprintDifferences::outsideCornerLocations},
        {"angles", [](DULOWall &w) { w.angleLocations = 0; },
         &DULOFootprintDifferences::angleLocations},
        {"tees", [](DULOWall &w) { w.tBlockLocations = 2; },
         &DULOFootprintDifferences::tBlockLocations},
        {"radius length", [](DULOWall &w) { w.linearFeetRadius = 15.7; },
         &DULOFootprintDifferences::linearFeetRadius},
        {"radius", [](DULOWall &w) { w.radius = 11; }, &DULOFootprintDifferences::radius},
        {"length below a hundredth", [](DULOWall &w) { w.wallLength = 168.004; }, nullptr},
        {"radius length below a hundredth", [](DULOWall &w) { w.linearFeetRadius = 15.7079; },
         nullptr},
        {"not a number",
         [](DULOWall &w) { w.wallLength = std::numeric_limits<double>::quiet_NaN(); },
         &DULOFootprintDifferences::wallLength},
        {"far off", [](DULOWall &w) { w.wallLength = 1e300; },
         &DULOFootprintDifferences::wallLength},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        DULOWall wall;
        wall.takeFootprint(basementFigures());
        test.edit(wall);
        const DULOFootprintDifferences differences =
            wall.getFootprintDifferences(basementFigures());
        DULOFootprintDifferences expected;
        if (test.field)
            expected.*test.field = true;
        EXPECT_EQ(differences.wallLength, expected.wallLength);
        EXPECT_EQ(differences.insideCornerLocations, expected.insideCornerLocations);
        EXPECT_EQ(differences.outsideCornerLocations, expected.outsideCornerLocations);
        EXPECT_EQ(differences.angleLocations, expected.angleLocations);
        EXPECT_EQ(differences.tBlockLocations, expected.tBlockLocations);
        EXPECT_EQ(differences.linearFeetRadius, expected.linearFeetRadius);
        EXPECT_EQ(differences.radius, expected.radius);
    }
}

} // namespace
