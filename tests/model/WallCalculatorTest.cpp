/*
 * Checks the arithmetic of a wall estimate, from heights, lengths and corner counts to courses,
 * blocks, bundles, weight, concrete, rebar and truck loads. The calculator is called without an
 * object and the tests share nothing but constants, so they can run in any order. Most of them
 * walk a table of inputs and expected results. The figures for bundles, weights and trailer room
 * agree with those of DULOWallData, which the truck test also reads directly. The last test feeds
 * extreme values and expects results to stop at the 32-bit limits.
 */
#include "model/DULOWallCalculator.h"
#include "model/DULOWallData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Calc = DULOWallCalculator;
using Type = DULOBlockType;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(WallCalculatorTest, TotalHeightAddsEachCourseInTurn)
{
    struct Case
    {
        bool half, cut, extenders;
        double height;
    };
    // Each option adds its own fixed height: 0.667 for a half or a cut course and 0.334 for
    // extenders. All three on 8 ft give 8 + 0.667 + 0.667 + 0.334 = 9.668.
    const Case cases[] = {
        {false, false, false, 8.0},  {true, false, false, 8.667}, {false, true, false, 8.667},
        {false, false, true, 8.334}, {true, true, true, 9.668},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.half) + std::to_string(c.cut) + std::to_string(c.extenders));
        EXPECT_NEAR(Calc::calculateWallHeightWithBaseHeight(8.0, c.half, c.cut, c.extenders),
                    c.height, 1e-12);
    }
}

// The listed heights store their thirds slightly high so every 16-inch course counts.
TEST(WallCalculatorTest, RowsAreWholeSixteenInchCourses)
{
    struct Case
    {
        double height;
        std::int32_t rows;
    };
    // A height in feet times 12 / 16 gives the courses, and the fraction is cut off toward zero.
    // So 9.334 gives 7.0005 and counts 7, 9.33 gives 6.9975 and counts 6, and -1.5 gives -1.125
    // and counts -1, where rounding down would give -2. NaN counts as 0, and heights too large for
    // the result stop at the integer limits.
    const Case cases[] = {
        {8.0, 6},   {9.334, 7},       {10.667, 8},       {28.0 / 3.0, 7}, {9.33, 6},
        {1.334, 1}, {1.33, 0},        {0.0, 0},          {-1.5, -1},      {41.334, 31},
        {kNaN, 0},  {1e300, kIntMax}, {-1e300, kIntMin}, {kInf, kIntMax},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(Calc::calculateRowsWithWallHeight(c.height), c.rows);
    }
}

TEST(WallCalculatorTest, LinearFeetTakenByCornersAnglesAndTs)
{
    struct Case
    {
        const char *what;
        double feet;
        double expected;
    };
    // The feet grow in proportion to the count. An inside corner takes 3.45 ft whatever the block;
    // an outside corner takes 5 ft at size 4 and a third of a foot more for each 2 inches of
    // block, so four at size 8 take 4 * 17/3 = 68/3. A size with no figure gives 0 and no error: 5
    // for corners, 10 for angles, 4 and 12 for Ts.
    const Case cases[] = {
        {"inside 2", Calc::calculateLFInsideCornersWithNumberOfInsideCorners(2), 6.9},
        {"outside 4 @4", Calc::calculateLFOutsideCornersWithBlockSize(4, 4), 20.0},
        {"outside 4 @6", Calc::calculateLFOutsideCornersWithBlockSize(6, 4), 64.0 / 3},
        {"outside 4 @8", Calc::calculateLFOutsideCornersWithBlockSize(8, 4), 68.0 / 3},
        {"outside 4 @10", Calc::calculateLFOutsideCornersWithBlockSize(10, 4), 24.0},
        {"outside 4 @12", Calc::calculateLFOutsideCornersWithBlockSize(12, 4), 76.0 / 3},
        {"outside 4 @5", Calc::calculateLFOutsideCornersWithBlockSize(5, 4), 0.0},
        {"angles 3 @4", Calc::calculateLFAnglesWithBlockSize(4, 3), 11.0},
        {"angles 12 @6", Calc::calculateLFAnglesWithBlockSize(6, 12), 35.0},
        {"angles 12 @8", Calc::calculateLFAnglesWithBlockSize(8, 12), 37.0},
        {"angles 12 @10", Calc::calculateLFAnglesWithBlockSize(10, 12), 0.0},
        {"Ts 3 @6", Calc::calculateLFTsWithBlockSize(6, 3), 11.0},
        {"Ts 2 @8", Calc::calculateLFTsWithBlockSize(8, 2), 22.0 / 3},
        {"Ts 3 @4", Calc::calculateLFTsWithBlockSize(4, 3), 0.0},
        {"Ts 3 @12", Calc::calculateLFTsWithBlockSize(12, 3), 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.feet, c.expected, 1e-9);
    }
    // The same value as a rounded decimal, which is why the tolerance is wider here.
    EXPECT_NEAR(Calc::calculateLFOutsideCornersWithBlockSize(8, 4), 22.667, 5e-4);
}

// The direction of rounding differs by part, so changing it in one place must not spread. Openings
// round down: 6.2 sq ft deducts no block, 6.28 the first. Corbel, curb and bracing round up: 10 ft
// at 4 ft a block is 2.5 and gives 3, and bracing counts each started 6 ft, so 6 ft needs 1 and
// 6.01 ft needs 2.
TEST(WallCalculatorTest, BlockCounts)
{
    // The calls are made while the table is built, so `count` holds just a result and `what` is
    // needed to name the call in a failure message.
    struct Case
    {
        const char *what;
        std::int32_t count;
        std::int32_t expected;
    };
    // For straight blocks the second and third arguments are feet taken off the length, and the
    // last two are blocks taken off and added. With 4 ft a block, (100 - 10 - 2) / 4 * 6 = 132,
    // less 20, plus 7, is 119. Straight and corner counts stop at 0, but an angle or T count may
    // go negative: -2 places at 6 rows give -12. Sarnels have a separate figure for 2 a block,
    // while 3 gives the same as 1.
    const Case cases[] = {
        {"openings 100 sq ft", Calc::calculateOpeningDeductionWithSqFtOfOpenings(100), 15},
        {"openings 6.28 sq ft", Calc::calculateOpeningDeductionWithSqFtOfOpenings(6.28), 1},
        {"openings 6.2 sq ft", Calc::calculateOpeningDeductionWithSqFtOfOpenings(6.2), 0},
        {"straight 100 ft 6 rows", Calc::calculateStraightBlockWithWallLength(100, 0, 0, 6, 0, 0),
         150},
        {"straight rounds up", Calc::calculateStraightBlockWithWallLength(100, 36.9, 0, 6, 15, 0),
         80},
        {"straight deducts then adds",
         Calc::calculateStraightBlockWithWallLength(100, 10, 2, 6, 20, 7), 119},
        {"straight never negative", Calc::calculateStraightBlockWithWallLength(10, 0, 0, 6, 40, 0),
         0},
        {"straight past the corners",
         Calc::calculateStraightBlockWithWallLength(10, 20, 0, 6, 0, 0), 0},
        {"corners", Calc::calculateCornerBlocksWithInsideCorners(2, 4, 6, 0, 0), 36},
        {"corners less curb plus added",
         Calc::calculateCornerBlocksWithInsideCorners(2, 4, 6, 5, 3), 34},
        {"corners never negative", Calc::calculateCornerBlocksWithInsideCorners(0, 1, 6, 10, 0), 0},
        {"angle or T", Calc::calculateAngleOrTBlockWithNumberOfLocations(2, 6, 1), 13},
        {"angle or T not clamped", Calc::calculateAngleOrTBlockWithNumberOfLocations(-2, 6, 0),
         -12},
        {"added for 0", Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(0), 0},
        {"added for -3", Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(-3), 0},
        {"added for 1", Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(1), 1},
        {"added for 2", Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(2), 1},
        {"added for 3", Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(3), 2},
        {"corbel 10 ft", Calc::calculateCorbelOrTaperedBlockWithLinearFeet(10), 3},
        {"corbel 8 ft", Calc::calculateCorbelOrTaperedBlockWithLinearFeet(8), 2},
        {"curb 10 ft", Calc::calculateStraightCurbBlockWithLinearFeet(10), 3},
        {"corvane 10 ft", Calc::calculateCorvane(10), 3},
        {"radius 4 ft 6 rows", Calc::calculateRadiusBlockWithLinearFeetOfRadius(4, 6), 19},
        {"extenders 100 ft", Calc::calculateExtendersWithWallLength(100), 53},
        {"buck 40 ft", Calc::calculateBuckWithLinearFeet(40), 11},
        {"sarnels 1 a block", Calc::calculateSarnelsWithBrickHeight(8, 100, 1), 445},
        {"sarnels 2 a block", Calc::calculateSarnelsWithBrickHeight(8, 100, 2), 308},
        {"sarnels 3 a block", Calc::calculateSarnelsWithBrickHeight(8, 100, 3), 445},
        {"bracing 100 ft", Calc::calculateBracingWithWallLength(100), 17},
        {"bracing 6 ft", Calc::calculateBracingWithWallLength(6), 1},
        {"bracing 6.01 ft", Calc::calculateBracingWithWallLength(6.01), 2},
        {"bracing 0 ft", Calc::calculateBracingWithWallLength(0), 0},
        {"bracing -12 ft", Calc::calculateBracingWithWallLength(-12), 0},
        {"bracing NaN", Calc::calculateBracingWithWallLength(kNaN), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.count, c.expected);
    }
}

TEST(WallCalculatorTest, HVClipsComeInBoxesOfOnePerStarted150Blocks)
{
    struct Case
    {
        std::int32_t straight, straightHalf, corner, cornerHalf, radius;
        std::int32_t clips;
    };
    // Each pair of half blocks counts as one block, and the two kinds are halved apart with the
    // remainder dropped: one straight half and one corner half give 0, not 1. In the seventh row
    // 100 + 49 + 2/2 = 150 fills one box of 250, and one radius block more starts a second.
    // Negative sums round toward zero boxes as well, so -1 gives 0 and -151 gives -250.
    const Case cases[] = {
        {150, 0, 0, 0, 0, 250},   {151, 0, 0, 0, 0, 500},  {0, 0, 0, 0, 0, 0},
        {0, 2, 0, 0, 0, 250},     {0, 1, 0, 0, 0, 0},      {0, 1, 0, 1, 0, 0},
        {100, 0, 49, 2, 0, 250},  {100, 0, 49, 2, 1, 500}, {-1, 0, 0, 0, 0, 0},
        {-151, 0, 0, 0, 0, -250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.straight) + " straight, " + std::to_string(c.corner) +
                     " corner, " + std::to_string(c.radius) + " radius");
        EXPECT_EQ(Calc::calculateHVClipsWithStraightBlock(c.straight, c.straightHalf, c.corner,
                                                          c.cornerHalf, 0, 0, 0, 0, 0, 0, c.radius),
                  c.clips);
    }
    // Each of the eleven block counts is part of the sum; the half blocks at half weight.
    for (int position = 0; position < 11; ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        // Positions 1 and 3 hold the half blocks, so they get twice the number to reach the same
        // sum.
        const bool half = position == 1 || position == 3;
        // 150 just fills a box and 151 starts the next, so a position that was left out of the sum
        // would fail on both.
        for (const std::int32_t blocks : {150, 151}) {
            std::int32_t b[11] = {};
            b[position] = half ? 2 * blocks : blocks;
            EXPECT_EQ(Calc::calculateHVClipsWithStraightBlock(b[0], b[1], b[2], b[3], b[4], b[5],
                                                              b[6], b[7], b[8], b[9], b[10]),
                      blocks == 150 ? 250 : 500);
        }
    }
}

// Half blocks are halved with the remainder dropped here too. The first call is 82 + 16/2 + 36 +
// 6/2 + 13 = 142 blocks, times 3 sticks, 426. With a 1 in each place the two halves vanish and
// nine blocks remain, 27 sticks. The last argument is the number of layers, and 0 layers need no
// sticks.
TEST(WallCalculatorTest, LumoraSticksAreThreePerBlockPerLayer)
{
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(82, 16, 36, 6, 0, 13, 0, 0, 0, 0, 0, 1), 426);
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(82, 16, 36, 6, 0, 13, 0, 0, 0, 0, 0, 2), 852);
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(82, 16, 36, 6, 0, 13, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 27);
}

TEST(WallCalculatorTest, ConcreteCoreShrinksWithStickLayers)
{
    struct Case
    {
        std::int32_t blockSize;
        std::int32_t layers;
        double coreInches;
    };
    // Each layer takes 2 inches off the core until 4 inches are left, so size 12 goes 12, 10, 8,
    // 6, 4 and stays there. A negative layer count is treated as none, and the unlisted sizes 7
    // and 0 come back unreduced.
    const Case cases[] = {
        {4, 0, 4},  {4, 1, 4},  {4, 5, 4},  {6, 0, 6},    {6, 1, 4},   {6, 4, 4},
        {8, 0, 8},  {8, 1, 6},  {8, 2, 4},  {8, 9, 4},    {10, 0, 10}, {10, 1, 8},
        {10, 2, 6}, {10, 3, 4}, {10, 4, 4}, {12, 0, 12},  {12, 1, 10}, {12, 2, 8},
        {12, 3, 6}, {12, 4, 4}, {12, 7, 4}, {12, -1, 12}, {7, 2, 7},   {0, 1, 0},
    };
    // 27 ft x 12 ft of wall holds as many cubic yards as the core has inches.
    for (const Case &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.blockSize) + " layers " + std::to_string(c.layers));
        // 27 * 12 is 324 sq ft; times c / 12 ft of core that is 27c cubic feet, or c cubic yards.
        // The result can thus be compared with the inches directly.
        EXPECT_NEAR(
            Calc::calculateCubicYardsOfConcreteWithWallHeight(27, 12, c.blockSize, 0, c.layers),
            c.coreInches, 1e-9);
    }
}

// The fourth argument of the concrete call is the area of openings in square feet and comes off
// the wall: (800 - 100) * 8/12 / 27 = 17.284. One stick layer instead cuts the core to 6 inches,
// 800 * 6/12 / 27 = 14.815.
TEST(WallCalculatorTest, ConcreteAndRebar)
{
    EXPECT_NEAR(Calc::calculateCubicYardsOfConcreteWithWallHeight(8, 100, 8, 0, 0), 19.753, 5e-4);
    EXPECT_NEAR(Calc::calculateCubicYardsOfConcreteWithWallHeight(8, 100, 8, 0, 1), 14.815, 5e-4);
    EXPECT_NEAR(Calc::calculateCubicYardsOfConcreteWithWallHeight(8, 100, 8, 100, 0), 17.284, 5e-4);
    EXPECT_NEAR(Calc::calculateRebarWithWallHeight(8, 100), 1361.654, 5e-4);
    // The rows in the rebar come from the same height the caller passes.
    EXPECT_NEAR(Calc::calculateRebarWithWallHeight(9.001, 100), 1444.444, 5e-4);
    // A wall with no length, a negative one or NaN needs exactly no rebar, so no fixed share may
    // remain.
    EXPECT_EQ(Calc::calculateRebarWithWallHeight(8, 0), 0.0);
    EXPECT_EQ(Calc::calculateRebarWithWallHeight(8, -100), 0.0);
    EXPECT_EQ(Calc::calculateRebarWithWallHeight(8, kNaN), 0.0);
}

TEST(WallCalculatorTest, BundlesRoundUpToWholeBundles)
{
    struct Case
    {
        std::int32_t blockSize, type, quantity;
        std::int32_t bundles;
    };
    // The divisor is the bundle size of the part in that block size: 150 straight blocks are 12.5
    // bundles of 12 at size 8, so 13, and 16.7 bundles of 9 at size 10, so 17. Where a part has no
    // bundle size, such as an angle block at size 10 or an unknown type, the result is 0, so that
    // case must be caught before dividing. The largest quantity must be rounded up without
    // overflowing.
    const Case cases[] = {
        {8, Type::Straight, 150, 13},  {8, Type::Straight, 144, 12},
        {8, Type::Straight, 0, 0},     {8, Type::Straight, 1, 1},
        {10, Type::Straight, 150, 17}, {8, Type::HV, 250, 1},
        {8, Type::HV, 251, 2},         {10, Type::Angle, 150, 0},
        {8, Type::None, 150, 0},       {8, -1, 150, 0},
        {7, Type::Straight, 150, 0},   {8, Type::Straight, kIntMax, 178956971},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.blockSize) + " type " + std::to_string(c.type) +
                     " quantity " + std::to_string(c.quantity));
        EXPECT_EQ(Calc::calculateBundlesWithBlockSize(c.blockSize, c.type, c.quantity), c.bundles);
    }
}

// 82 straight blocks at 7.5 make 615. A part that is not made in the size weighs 0, however many
// are asked for.
TEST(WallCalculatorTest, BlockWeightIsPieceWeightTimesQuantity)
{
    EXPECT_DOUBLE_EQ(Calc::calculateBlockWeightWithBlockSize(8, Type::Straight, 82), 615.0);
    EXPECT_DOUBLE_EQ(Calc::calculateBlockWeightWithBlockSize(4, Type::Buck, 10), 25.0);
    EXPECT_NEAR(Calc::calculateBlockWeightWithBlockSize(8, Type::HV, 250), 18.0, 1e-9);
    EXPECT_EQ(Calc::calculateBlockWeightWithBlockSize(10, Type::Angle, 100), 0.0);
}

// The room of each part type is its trailer allowance times its bundles, rounded up to a whole
// number; the sum of these is divided by 2520 to give trucks. For 13 bundles at 54.4 that is
// 707.2, so 708, and 708 / 2520 is about 0.281 of a truck. A negative sum skips the division:
// -54.4 rounds up to -54 and is returned as it is.
TEST(WallCalculatorTest, TrucksRoundEachPartTypesRoomSeparately)
{
    // Puts the bundles into one of the fifteen arguments and leaves the others at 0, so a test can
    // address an argument by its position.
    auto trucks = [](std::int32_t blockSize, std::int32_t position, std::int32_t bundles) {
        std::int32_t b[15] = {};
        b[position] = bundles;
        return Calc::calculateTrucksWithBlockSize(blockSize, b[0], b[1], b[2], b[3], b[4], b[5],
                                                  b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                                                  b[13], b[14]);
    };
    EXPECT_NEAR(trucks(8, 0, 13), 708.0 / 2520, 1e-12);
    EXPECT_NEAR(trucks(8, 0, 13), 0.281, 5e-4);
    EXPECT_EQ(trucks(8, 0, 0), 0.0);

    // Each argument is packed with the trailer room of its own part type.
    const std::int32_t order[15] = {
        Type::Straight, Type::StraightHalf, Type::Corner,     Type::CornerHalf, Type::Angle,
        Type::TBlock,   Type::StraightCurb, Type::CornerCurb, Type::Corbel,     Type::Tapered,
        Type::Radius,   Type::Buck,         Type::Extender,   Type::HV,         Type::R9};
    // Neither size alone would do: radius blocks are made at 6 but not at 8, curb blocks at 8 but
    // not at 6. The argument order also differs from the numbering of the types, as the T block
    // comes before the curbs here.
    for (const std::int32_t size : {6, 8}) {
        for (std::int32_t position = 0; position < 15; ++position) {
            SCOPED_TRACE("size " + std::to_string(size) + " position " + std::to_string(position));
            // The expected room is taken from DULOWallData, so this loop tests which argument goes
            // with which part and not the figures themselves. For a part not made in the size it
            // is 0.
            const double room = std::ceil(
                DULOWallData::getTrailerAllowanceWithBlockType(order[position], size) * 3);
            EXPECT_NEAR(trucks(size, position, 3), room / 2520, 1e-12);
        }
    }

    // 54.4 + 54.4 rounded separately is 110, not 109.
    EXPECT_NEAR(Calc::calculateTrucksWithBlockSize(8, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                110.0 / 2520, 1e-12);
    // Negative bundles from negative counts are not divided into loads.
    EXPECT_EQ(trucks(8, 0, -1), -54.0);
}

// Counts from absurd file values saturate at the 32-bit limits instead of wrapping.
TEST(WallCalculatorTest, AbsurdCountsSaturate)
{
    // The corners sum to -2^32, and times -2^31 rows that is 2^63, one more than a signed 64-bit
    // integer can hold. Widening to 64 bits alone would therefore not be enough.
    EXPECT_EQ(Calc::calculateCornerBlocksWithInsideCorners(kIntMin, kIntMin, kIntMin, 0, 0),
              kIntMax);
    EXPECT_EQ(
        Calc::calculateCornerBlocksWithInsideCorners(kIntMax, kIntMax, kIntMax, kIntMin, kIntMax),
        kIntMax);
    // A hugely negative product ends at 0 and not at the lower limit, because corner counts are
    // never below zero.
    EXPECT_EQ(
        Calc::calculateCornerBlocksWithInsideCorners(kIntMax, kIntMax, kIntMin, kIntMin, kIntMax),
        0);
    EXPECT_EQ(Calc::calculateCornerBlocksWithInsideCorners(kIntMax, 0, 1, 0, kIntMax), kIntMax);
    EXPECT_EQ(Calc::calculateAngleOrTBlockWithNumberOfLocations(kIntMax, kIntMax, kIntMax),
              kIntMax);
    // Angle and T counts have no floor at 0, so they stop at the lower limit instead.
    EXPECT_EQ(Calc::calculateAngleOrTBlockWithNumberOfLocations(kIntMin, kIntMax, kIntMin),
              kIntMin);
    EXPECT_EQ(Calc::calculateAngleOrTBlockWithNumberOfLocations(kIntMin, kIntMin, kIntMin),
              kIntMax);
    // Half of 2147483647 rounded up is 2^30; adding 1 before halving would overflow in 32 bits.
    EXPECT_EQ(Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(kIntMax), 1073741824);
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                 kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                 kIntMax, kIntMax),
              kIntMax);
    // The layer count alone turns the sign: the same blocks as above with a negative factor stop
    // at the lower limit, and negative blocks with negative layers come back to the upper one.
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                 kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                 kIntMax, kIntMin),
              kIntMin);
    EXPECT_EQ(Calc::calculateR9WithStraightBlock(kIntMin, kIntMin, kIntMin, kIntMin, kIntMin,
                                                 kIntMin, kIntMin, kIntMin, kIntMin, kIntMin,
                                                 kIntMin, kIntMin),
              kIntMax);
    EXPECT_EQ(Calc::calculateHVClipsWithStraightBlock(kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                      kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
                                                      kIntMax),
              kIntMax);
    EXPECT_EQ(Calc::calculateStraightBlockWithWallLength(1e300, 0, 0, 6, 0, 0), kIntMax);
    EXPECT_EQ(Calc::calculateStraightBlockWithWallLength(-1e300, 0, 0, 6, 0, 0), 0);
    EXPECT_EQ(Calc::calculateStraightBlockWithWallLength(kNaN, 0, 0, 6, 0, 0), 0);
    // Infinity minus infinity is NaN, so this takes the same path as a NaN length and gives 0.
    EXPECT_EQ(Calc::calculateStraightBlockWithWallLength(kInf, kInf, 0, 6, 0, 0), 0);
    EXPECT_EQ(Calc::calculateStraightBlockWithWallLength(100, 0, 0, kIntMax, kIntMin, kIntMax),
              kIntMax);
    EXPECT_EQ(Calc::calculateExtendersWithWallLength(1e300), kIntMax);
    EXPECT_EQ(Calc::calculateBracingWithWallLength(kInf), kIntMax);
    // The product of the two lengths is beyond a double and becomes minus infinity, which must
    // still turn into a valid integer.
    EXPECT_EQ(Calc::calculateSarnelsWithBrickHeight(1e300, -1e300, 2), kIntMin);
    EXPECT_EQ(Calc::calculateOpeningDeductionWithSqFtOfOpenings(kNaN), 0);
    EXPECT_EQ(Calc::calculateBundlesWithBlockSize(8, Type::Straight, kIntMin), -178956969);
    // The number of trucks is a double and has no integer limit to stop at, so the test asks just
    // for a finite value.
    EXPECT_TRUE(std::isfinite(Calc::calculateTrucksWithBlockSize(
        8, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax,
        kIntMax, kIntMax, kIntMax, kIntMax, kIntMax)));
}

} // namespace
