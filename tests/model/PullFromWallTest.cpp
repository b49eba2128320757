#include "model/DULOConcrete.h"
#include "model/DULOManHourCalculator.h"
#include "model/DULOManHours.h"
#include "model/DULOMeasurement.h"
#include "model/DULOOpening.h"
#include "model/DULOOpenings.h"
#include "model/DULORebar.h"
#include "model/DULOWall.h"
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

std::shared_ptr<DULOOpening> makeOpening(std::int32_t count, double width, double height, bool sill)
{
    auto opening = std::make_shared<DULOOpening>();
    opening->numberOfOpenings = count;
    opening->openingWidth = width;
    opening->openingHeight = height;
    opening->useSill = sill;
    return opening;
}

// Two rows of openings, worked by hand:
//  - 3 windows 36 x 48 in with a sill: 12 sq ft each, and 2 x 4 + 2 x 3 + 0.67 = 14.67 ft of
//    buck each, so 36 sq ft and 44.01 ft;
//  - 2 doors 30 x 60 in without a sill: 12.5 sq ft each, and 2 x 5 + 2.5 + 0.67 = 13.17 ft of
//    buck each (one run across the head only), so 25 sq ft and 26.34 ft.
// Together 61 sq ft of openings framed by 70.35 ft of buck.
DULOOpenings windowsAndDoors()
{
    DULOOpenings openings;
    openings.addOpeningObject(makeOpening(3, 36, 48, true));
    openings.addOpeningObject(makeOpening(2, 30, 60, false));
    return openings;
}

// A 120 ft run of 6-inch block, 8.2 ft high with a half block and a cut block course on top:
// 8.2 + 0.667 + 0.667 = 9.534 ft in all, which is not one of the 4" heights (9.334 is 0.2 ft
// below it, 9.667 only 0.133 ft above). Three inside and six outside corners, two T's and four
// 45° angles, with five curb corners and 30 ft of radius the labour does not count as corners
// or as corbel, curb and taper. The openings are the two rows above.
DULOWall workedWall()
{
    DULOWall wall;
    wall.blockSize = DULOBlockSize::Six;
    wall.wallLength = 120;
    wall.wallHeight = 8.2;
    wall.useHalfBlock = true;
    wall.useCutBlock = true;
    wall.insideCornerLocations = 3;
    wall.outsideCornerLocations = 6;
    wall.tBlockLocations = 2;
    wall.angleLocations = 4;
    wall.curbCornerLocations = 5;
    wall.linearFeetCorbel = 12.5;
    wall.linearFeetCurb = 20;
    wall.linearFeetTapered = 7.5;
    wall.linearFeetRadius = 30;
    wall.takeOpenings(windowsAndDoors());
    return wall;
}

// Records with every field away from its default, so that a pull that touched a field it
// should not would show.
DULOConcrete busyConcrete()
{
    DULOConcrete concrete;
    concrete.measurement = DULOMeasurement::Metric;
    concrete.footingWidth = 20;
    concrete.footingLength = 100;
    concrete.footingDepth = 10;
    concrete.pileDepth = 5;
    concrete.pileDiameter = 12;
    concrete.pileCount = 4;
    concrete.slabLength = 20;
    concrete.slabWidth = 10;
    concrete.slabDepth = 4;
    concrete.wallLength = 77;
    concrete.wallThickness = 10;
    concrete.wallHeight = 3.5;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 11;
    return concrete;
}

DULORebar busyRebar()
{
    DULORebar rebar;
    rebar.measurement = DULOMeasurement::Metric;
    rebar.wallLength = 77;
    rebar.wallHeight = 3.5;
    rebar.horizontalSize1 = 3;
    rebar.horizontalRowCount1 = 3;
    rebar.horizontalLap1 = 30;
    rebar.horizontalSize2 = 2;
    rebar.horizontalRowCount2 = 2;
    rebar.horizontalLap2 = 24;
    rebar.verticalSize = 3;
    rebar.verticalSpacing = 24;
    rebar.dowelSize = 2;
    rebar.dowelSpacing = 48;
    rebar.dowelLength = 36;
    return rebar;
}

DULOManHours busyManHours()
{
    DULOManHours manHours;
    manHours.squareFeetOfWall = 2400;
    manHours.cornersAndTs = 8;
    manHours.squareFeetOfOpenings = 150;
    manHours.linearFeetCorbelCurbTapered = 40;
    manHours.wallHeight = 10;
    manHours.rebarComplexity = DULOComplexityRating::Intense;
    manHours.crewExperience = DULOExperienceRating::High;
    manHours.siteConditions = DULOConditionRating::Poor;
    manHours.otherTurns = 3;
    manHours.laborCost = 30;
    manHours.crewSize = 4;
    return manHours;
}

DULOWall busyWall()
{
    DULOWall wall;
    wall.useCutBlock = true;
    wall.useHalfBlock = true;
    wall.useExtenders = true;
    wall.useCorvane = true;
    wall.blockSize = DULOBlockSize::Ten;
    wall.insideCornerLocations = 2;
    wall.outsideCornerLocations = 4;
    wall.angleLocations = 1;
    wall.tBlockLocations = 2;
    wall.curbCornerLocations = 3;
    wall.radius = 14;
    wall.straightBlockAdded = 5;
    wall.cornerBlockAdded = 6;
    wall.lumoraStickLayers = 2;
    wall.sarnelPerBlock = 2;
    wall.wallHeight = 9.334;
    wall.wallLength = 100;
    wall.linearFeetCorbel = 10;
    wall.linearFeetCurb = 11;
    wall.linearFeetTapered = 12;
    wall.linearFeetRadius = 13;
    wall.sqftOpenings = 100;
    wall.linearFeetBuck = 40;
    wall.sarnelBrickHeight = 2.5;
    wall.sarnelBrickLength = 8;
    wall.wastePercentage = 0.05;
    return wall;
}

TEST(PullFromWall, ConcreteTakesTheTotalHeightLengthBlockSizeAndOpenings)
{
    const DULOWall wall = workedWall();
    DULOConcrete concrete = busyConcrete();
    const DULOConcrete before = concrete;

    concrete.pullFromWall(wall);

    EXPECT_NEAR(concrete.wallHeight, 9.534, 1e-9);
    EXPECT_EQ(concrete.wallLength, 120.0);
    EXPECT_EQ(concrete.wallThickness, 6);
    EXPECT_NEAR(concrete.sqFtOpenings, 61.0, 1e-9);

    // Whether the openings come off the pour is the contractor's choice, not the wall's.
    DULOConcrete expected = before;
    expected.wallHeight = concrete.wallHeight;
    expected.wallLength = 120;
    expected.wallThickness = 6;
    expected.sqFtOpenings = concrete.sqFtOpenings;
    EXPECT_TRUE(concrete == expected);
    EXPECT_TRUE(expected.removeSqFtOpenings);
}

TEST(PullFromWall, RebarTakesTheLengthAndTheTotalHeightOnTheFourInchList)
{
    const DULOWall wall = workedWall();
    DULORebar rebar = busyRebar();

    rebar.pullFromWall(wall);

    // 9.534 ft snaps up to 9' 8", the nearer of the two 4" heights around it.
    DULORebar expected = busyRebar();
    expected.wallLength = 120;
    expected.wallHeight = 9.667;
    EXPECT_EQ(rebar.wallLength, 120.0);
    EXPECT_EQ(rebar.wallHeight, 9.667);
    EXPECT_TRUE(rebar == expected);
}

TEST(PullFromWall, ManHoursTakeCornersCorbelOpeningsAreaAndBaseHeight)
{
    const DULOWall wall = workedWall();
    DULOManHours manHours = busyManHours();

    manHours.pullFromWall(wall);

    // 3 inside + 6 outside + 2 T's + 4 angles; the 5 curb corners do not count.
    EXPECT_EQ(manHours.cornersAndTs, 15);
    // 12.5 corbel + 20 curb + 7.5 tapered; the 30 ft of radius does not count.
    EXPECT_NEAR(manHours.linearFeetCorbelCurbTapered, 40.0, 1e-9);
    EXPECT_NEAR(manHours.squareFeetOfOpenings, 61.0, 1e-9);
    // Gross, with the added courses: 9.534 x 120, the openings left in.
    EXPECT_NEAR(manHours.squareFeetOfWall, 1144.08, 1e-9);
    // The crew stacks and braces the base wall, so the height is 8.2 and not 9.534.
    EXPECT_EQ(manHours.wallHeight, 8.2);

    // The crew, the site, the rebar and the rate stay as the contractor rated them.
    DULOManHours expected = busyManHours();
    expected.cornersAndTs = 15;
    expected.linearFeetCorbelCurbTapered = manHours.linearFeetCorbelCurbTapered;
    expected.squareFeetOfOpenings = manHours.squareFeetOfOpenings;
    expected.squareFeetOfWall = manHours.squareFeetOfWall;
    expected.wallHeight = 8.2;
    EXPECT_TRUE(manHours == expected);
}

TEST(PullFromWall, PullingTwiceChangesNothingMore)
{
    const DULOWall wall = workedWall();
    DULOConcrete concrete = busyConcrete();
    DULORebar rebar = busyRebar();
    DULOManHours manHours = busyManHours();
    concrete.pullFromWall(wall);
    rebar.pullFromWall(wall);
    manHours.pullFromWall(wall);

    // A second click finds nothing to change: the page records no edit for it.
    DULOConcrete concreteAgain = concrete;
    DULORebar rebarAgain = rebar;
    DULOManHours manHoursAgain = manHours;
    concreteAgain.pullFromWall(wall);
    rebarAgain.pullFromWall(wall);
    manHoursAgain.pullFromWall(wall);
    EXPECT_TRUE(concreteAgain == concrete);
    EXPECT_TRUE(rebarAgain == rebar);
    EXPECT_TRUE(manHoursAgain == manHours);
}

// One wall height with its added courses, 50 ft long, and what each record takes of it.
struct HeightCase
{
    const char *name;
    double baseHeight;
    bool halfBlock;
    bool cutBlock;
    bool extenders;
    double totalHeight;     // what the concrete takes
    double rebarHeight;     // the total snapped to the 4" list
    double grossSquareFeet; // total x 50 ft, what the labour takes
};

const HeightCase heightCases[] = {
    // Eight whole feet, no courses added: every record takes 8 ft.
    {"PlainEightFoot", 8.0, false, false, false, 8.0, 8.0, 400.0},
    // 8 + 0.667 + 0.334 = 9.001: 9' 0" is not on the list below 9' 4", and 8' 8" (0.331 ft
    // off) is nearer than 9' 4" (0.333 ft off), so the bars are cut 4" shorter.
    {"HalfBlockAndExtenders", 8.0, true, false, true, 9.001, 8.67, 450.05},
    // 8.2 + 0.667 + 0.667 = 9.534, nearer 9' 8" than 9' 4".
    {"HalfAndCutBlock", 8.2, true, true, false, 9.534, 9.667, 476.7},
    // 8.9 + 0.667 + 0.334 = 9.901 snaps across the foot to 10' 0".
    {"SnapsIntoTheNextFoot", 8.9, true, false, true, 9.901, 10.0, 495.05},
    // 12 + 0.667 + 0.667 + 0.334 = 13.668, 0.002 ft short of 13' 8".
    {"EveryCourseAdded", 12.0, true, true, true, 13.668, 13.67, 683.4},
    // The extenders alone on a listed height: 10 + 0.334 = 10' 4".
    {"ExtendersOnly", 10.0, false, false, true, 10.334, 10.334, 516.7},
    // Taller than the list: the bars are cut to the tallest height, 42' 0".
    {"AboveTheList", 45.0, false, false, false, 45.0, 42.0, 2250.0},
};

class PullFromWallHeights : public ::testing::TestWithParam<HeightCase>
{
};

TEST_P(PullFromWallHeights, EachRecordTakesItsOwnHeight)
{
    const HeightCase &c = GetParam();
    DULOWall wall;
    wall.wallLength = 50;
    wall.wallHeight = c.baseHeight;
    wall.useHalfBlock = c.halfBlock;
    wall.useCutBlock = c.cutBlock;
    wall.useExtenders = c.extenders;

    DULOConcrete concrete;
    DULORebar rebar;
    DULOManHours manHours;
    concrete.pullFromWall(wall);
    rebar.pullFromWall(wall);
    manHours.pullFromWall(wall);

    EXPECT_NEAR(concrete.wallHeight, c.totalHeight, 1e-9);
    EXPECT_EQ(rebar.wallHeight, c.rebarHeight);
    EXPECT_EQ(manHours.wallHeight, c.baseHeight);
    EXPECT_NEAR(manHours.squareFeetOfWall, c.grossSquareFeet, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Walls, PullFromWallHeights, ::testing::ValuesIn(heightCases),
                         [](const ::testing::TestParamInfo<HeightCase> &info) {
                             return std::string(info.param.name);
                         });

// Corner counts a file can hold, and the corners and T's the labour takes of them.
struct CornerCase
{
    const char *name;
    std::int32_t inside, outside, tBlocks, angles;
    std::int32_t cornersAndTs;
};

const CornerCase cornerCases[] = {
    {"OneOfEach", 1, 1, 1, 1, 4},
    {"EveryCountAtTheLimit", kIntMax, kIntMax, kIntMax, kIntMax, kIntMax},
    {"OneCountAtTheLimitPlusOne", kIntMax, 0, 1, 0, kIntMax},
    {"SumExactlyAtTheLimit", kIntMax - 3, 1, 1, 1, kIntMax},
    {"SumOnePastTheLimit", kIntMax - 3, 1, 1, 2, kIntMax},
    {"EveryCountAtTheLowLimit", kIntMin, kIntMin, kIntMin, kIntMin, kIntMin},
    // Huge counts of both signs cancel exactly when summed wide: -1 + 5.
    {"HugeCountsThatCancel", kIntMax, kIntMin, 5, 0, 4},
};

class PullFromWallCorners : public ::testing::TestWithParam<CornerCase>
{
};

TEST_P(PullFromWallCorners, CornersAndTsSaturateAtTheLimits)
{
    const CornerCase &c = GetParam();
    DULOWall wall;
    wall.insideCornerLocations = c.inside;
    wall.outsideCornerLocations = c.outside;
    wall.tBlockLocations = c.tBlocks;
    wall.angleLocations = c.angles;
    wall.curbCornerLocations = kIntMax;

    DULOManHours manHours;
    manHours.pullFromWall(wall);
    EXPECT_EQ(manHours.cornersAndTs, c.cornersAndTs);
}

INSTANTIATE_TEST_SUITE_P(Counts, PullFromWallCorners, ::testing::ValuesIn(cornerCases),
                         [](const ::testing::TestParamInfo<CornerCase> &info) {
                             return std::string(info.param.name);
                         });

// Openings lists sent to a wall that still holds 100 sq ft and 40 ft of buck from before.
struct OpeningsCase
{
    const char *name;
    std::vector<std::shared_ptr<DULOOpening>> rows;
    double squareFeet;
    double linearFeetOfBuck;
};

class WallTakeOpenings : public ::testing::TestWithParam<OpeningsCase>
{
};

TEST_P(WallTakeOpenings, SetsSquareFeetAndBuckAndNothingElse)
{
    const OpeningsCase &c = GetParam();
    DULOOpenings openings;
    openings.openingList = c.rows;

    DULOWall wall = busyWall();
    wall.takeOpenings(openings);

    EXPECT_NEAR(wall.sqftOpenings, c.squareFeet, 1e-9);
    EXPECT_NEAR(wall.linearFeetBuck, c.linearFeetOfBuck, 1e-9);

    DULOWall expected = busyWall();
    expected.sqftOpenings = wall.sqftOpenings;
    expected.linearFeetBuck = wall.linearFeetBuck;
    EXPECT_TRUE(wall == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WallTakeOpenings,
    ::testing::Values(
        // The two rows worked out above windowsAndDoors().
        OpeningsCase{"WindowsAndDoors", windowsAndDoors().openingList, 61.0, 70.35},
        // A row with no width frames nothing: no overlap allowance is added for it.
        OpeningsCase{"WithABlankRow",
                     {makeOpening(3, 36, 48, true), makeOpening(4, 0, 80, true),
                      makeOpening(2, 30, 60, false)},
                     61.0,
                     70.35},
        // An emptied list clears what the wall held from the last time it was sent.
        OpeningsCase{"NoRows", {}, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<OpeningsCase> &info) {
        return std::string(info.param.name);
    });

} // namespace
