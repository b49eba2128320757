#include "model/DULOWall.h"
#include "model/DULOWallData.h"
#include "support/WorkedExample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Type = DULOBlockType;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(WallTest, WorkedExampleGeometry)
{
    const DULOWall wall = makeWorkedExampleWall();
    EXPECT_NEAR(wall.getTotalWallHeight(), 9.001, 5e-4);
    EXPECT_EQ(wall.getRows(), 6);
    EXPECT_NEAR(wall.getLinearFeetOfInsideCorners(), 6.9, 0.05);
    EXPECT_NEAR(wall.getLinearFeetOfOutsideCorners(), 22.667, 5e-4);
    EXPECT_NEAR(wall.getLinearFeetOfTBlock(), 7.333, 5e-4);
    EXPECT_NEAR(wall.getLinearFeetOfStraightBlock(), 63.1, 0.05);
    EXPECT_EQ(wall.getOpeningsInBlockCount(), 15);
    EXPECT_NEAR(wall.getGrossSqFtOfWall(), 900.1, 0.05);
    EXPECT_NEAR(wall.getNetSqFtOfWall(), 800.1, 0.05);
}

TEST(WallTest, WorkedExamplePartCounts)
{
    const DULOWall wall = makeWorkedExampleWall();
    EXPECT_EQ(wall.getStraightBlocks(), 82);
    EXPECT_EQ(wall.getStraightHalfBlocks(), 16);
    EXPECT_EQ(wall.getCornerBlocks(), 36);
    EXPECT_EQ(wall.getCornerHalfBlocks(), 6);
    EXPECT_EQ(wall.getAngleBlocks(), 0);
    EXPECT_EQ(wall.getTBlocks(), 13);
    EXPECT_EQ(wall.getDuloBuck(), 11);
    EXPECT_EQ(wall.getExtenders(), 53);
    EXPECT_EQ(wall.getHVClips(), 250);
    EXPECT_EQ(wall.getLumoraSticks(), 426);

    // Without the waste allowance the straight count is the base of 80, after the 15
    // blocks the openings take.
    DULOWall noWaste = wall;
    noWaste.wastePercentage = 0;
    EXPECT_EQ(noWaste.getStraightBlocks(), 80);
    DULOWall noOpenings = noWaste;
    noOpenings.sqftOpenings = 0;
    EXPECT_EQ(noOpenings.getStraightBlocks(), 95);
}

TEST(WallTest, WorkedExamplePackingAndMaterials)
{
    const DULOWall wall = makeWorkedExampleWall();
    EXPECT_EQ(wall.getTotalBundlesWithPartType(Type::Straight), 7);
    EXPECT_EQ(wall.getPartCountRoundedToFullBundlesWithPartType(Type::Straight), 84);
    EXPECT_NEAR(wall.getApproximateWeightWithPartType(Type::Straight, false), 615.0, 0.05);
    EXPECT_NEAR(wall.getApproximateWeightWithPartType(Type::Straight, true), 630.0, 0.05);
    EXPECT_NEAR(wall.getConcreteYards(), 14.817, 5e-4);
    EXPECT_NEAR(wall.getConcreteMeters(), 14.817 * 0.76455485798, 5e-4);
    EXPECT_EQ(wall.getBracing(), 17);
    // Rebar is figured on the total height, half block and extenders included.
    EXPECT_NEAR(wall.getLinearFeetRebar(), 1444.444, 5e-4);
    // The block info page's total: every part at full bundles.
    double fullBundleWeight = 0;
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type)
        fullBundleWeight += wall.getApproximateWeightWithPartType(type, true);
    EXPECT_NEAR(fullBundleWeight, 1699.92, 0.005);
    EXPECT_NEAR(wall.getApproximateWeightWithPartType(Type::HV, true), 18.0, 0.005);
    EXPECT_EQ(wall.getLumoraStickBundles(), 12);
    EXPECT_NEAR(wall.getLumoraStickWeight(), 276.9, 1e-9);
}

// The named getters and the by-type lookup agree for every part type, on a wall that
// uses them all with a different count for each.
TEST(WallTest, PartCountByTypeMatchesNamedCounts)
{
    DULOWall wall;
    wall.wallLength = 240;
    wall.wallHeight = 9.334;
    wall.blockSize = DULOBlockSize::Six;
    wall.insideCornerLocations = 3;
    wall.outsideCornerLocations = 5;
    wall.angleLocations = 2;
    wall.tBlockLocations = 1;
    wall.linearFeetCorbel = 30;
    wall.linearFeetTapered = 14;
    wall.linearFeetRadius = 9;
    wall.linearFeetBuck = 60;
    wall.sqftOpenings = 80;
    wall.useHalfBlock = true;
    wall.useCutBlock = true;
    wall.useExtenders = true;
    wall.useCorvane = true;
    wall.lumoraStickLayers = 2;
    wall.sarnelBrickHeight = 4;
    wall.sarnelBrickLength = 20;
    const std::array<std::int32_t, 17> named = {
        wall.getStraightBlocks(),   wall.getStraightHalfBlocks(),
        wall.getCornerBlocks(),     wall.getCornerHalfBlocks(),
        wall.getAngleBlocks(),      wall.getStraightCurbBlocks(),
        wall.getCornerCurbBlocks(), wall.getTBlocks(),
        wall.getCorbelBlocks(),     wall.getTaperedBlocks(),
        wall.getRadiusBlocks(),     wall.getDuloBuck(),
        wall.getExtenders(),        wall.getHVClips(),
        wall.getLumoraSticks(),     wall.getCorvanes(),
        wall.getSarnels(),
    };
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(wall.getPartCountWithPartType(type), named[static_cast<std::size_t>(type)]);
    }
    // Size 6 makes no curb blocks; every other count is in use.
    EXPECT_EQ(wall.getStraightCurbBlocks(), 0);
    EXPECT_EQ(wall.getCornerCurbBlocks(), 0);
    EXPECT_EQ(wall.getAngleBlocks(), 2 * 7 + 1);
    EXPECT_EQ(wall.getTBlocks(), 7 + 1);
    EXPECT_EQ(wall.getCorbelBlocks(), 8);
    EXPECT_EQ(wall.getTaperedBlocks(), 4);
    EXPECT_EQ(wall.getRadiusBlocks(), 48); // 9 / 1.33 x 7 = 47.4
    EXPECT_EQ(wall.getCorvanes(), 8);
    EXPECT_EQ(wall.getSarnels(), 45); // 80 / 1.8 = 44.4

    for (const std::int32_t type : {17, 18, -1, kIntMax, kIntMin}) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(wall.getPartCountWithPartType(type), 0);
        EXPECT_EQ(wall.getTotalBundlesWithPartType(type), 0);
        EXPECT_EQ(wall.getPartCountRoundedToFullBundlesWithPartType(type), 0);
        EXPECT_EQ(wall.getApproximateWeightWithPartType(type, false), 0.0);
        EXPECT_EQ(wall.getApproximateWeightWithPartType(type, true), 0.0);
    }
}

TEST(WallTest, ClearedRecordHasTheDefaults)
{
    DULOWall wall = makeWorkedExampleWall();
    wall.radius = 3;
    wall.wastePercentage = 0.1;
    wall.sarnelPerBlock = 2;
    wall.clear();
    EXPECT_FALSE(wall.useCutBlock);
    EXPECT_FALSE(wall.useHalfBlock);
    EXPECT_FALSE(wall.useExtenders);
    EXPECT_FALSE(wall.useCorvane);
    EXPECT_EQ(wall.blockSize, 8);
    EXPECT_EQ(wall.insideCornerLocations, 0);
    EXPECT_EQ(wall.outsideCornerLocations, 0);
    EXPECT_EQ(wall.angleLocations, 0);
    EXPECT_EQ(wall.tBlockLocations, 0);
    EXPECT_EQ(wall.curbCornerLocations, 0);
    EXPECT_EQ(wall.radius, 10);
    EXPECT_EQ(wall.straightBlockAdded, 0);
    EXPECT_EQ(wall.cornerBlockAdded, 0);
    EXPECT_EQ(wall.lumoraStickLayers, 0);
    EXPECT_EQ(wall.sarnelPerBlock, 0);
    EXPECT_EQ(wall.wallHeight, 8.0);
    EXPECT_EQ(wall.wallLength, 0.0);
    EXPECT_EQ(wall.linearFeetCorbel, 0.0);
    EXPECT_EQ(wall.linearFeetCurb, 0.0);
    EXPECT_EQ(wall.linearFeetTapered, 0.0);
    EXPECT_EQ(wall.linearFeetRadius, 0.0);
    EXPECT_EQ(wall.sqftOpenings, 0.0);
    EXPECT_EQ(wall.linearFeetBuck, 0.0);
    EXPECT_EQ(wall.sarnelBrickHeight, 0.0);
    EXPECT_EQ(wall.sarnelBrickLength, 0.0);
    EXPECT_EQ(wall.wastePercentage, 0.02);

    // A new record is a cleared one.
    const DULOWall fresh;
    EXPECT_EQ(fresh.blockSize, 8);
    EXPECT_EQ(fresh.radius, 10);
    EXPECT_EQ(fresh.wallHeight, 8.0);
    EXPECT_EQ(fresh.wastePercentage, 0.02);
}

TEST(WallTest, ClearedRecordCountsNothing)
{
    const DULOWall wall;
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(wall.getPartCountWithPartType(type), 0);
        EXPECT_EQ(wall.getTotalBundlesWithPartType(type), 0);
    }
    EXPECT_EQ(wall.getRows(), 6);
    EXPECT_EQ(wall.getTotalWallHeight(), 8.0);
    EXPECT_EQ(wall.getGrossSqFtOfWall(), 0.0);
    EXPECT_EQ(wall.getConcreteYards(), 0.0);
    EXPECT_EQ(wall.getBracing(), 0);
    EXPECT_EQ(wall.getLinearFeetRebar(), 0.0);
    EXPECT_EQ(wall.getTrucks(), 0.0);
    EXPECT_EQ(wall.getTotalPartsWeight(), 0.0);
}

// Angle blocks are not made in 10 inches: none are counted, and they take no length.
TEST(WallTest, AnglesAtBlockSizeTen)
{
    DULOWall wall;
    wall.blockSize = DULOBlockSize::Ten;
    wall.wallLength = 100;
    wall.angleLocations = 4;
    EXPECT_EQ(wall.getAngleBlocks(), 0);
    EXPECT_EQ(wall.getLinearFeetOfAngles(), 0.0);
    EXPECT_EQ(wall.getPartCountRoundedToFullBundlesWithPartType(Type::Angle), 0);

    // At 8 inches they are counted and replace three quarters of a straight block each,
    // yet their length stays in the straight run.
    wall.blockSize = DULOBlockSize::Eight;
    wall.wastePercentage = 0;
    EXPECT_EQ(wall.getAngleBlocks(), 24);
    EXPECT_NEAR(wall.getLinearFeetOfAngles(), 4 * 37.0 / 12, 1e-9);
    EXPECT_NEAR(wall.getLinearFeetOfStraightBlock(), 100.0, 1e-9);
    EXPECT_EQ(wall.getStraightBlocks(), 150 - 18);
}

// Radius blocks come only in 6 inches, but the curved run is never straight block.
TEST(WallTest, RadiusBlocksOnlyAtBlockSizeSix)
{
    DULOWall wall;
    wall.wallLength = 100;
    wall.linearFeetRadius = 20;
    wall.wastePercentage = 0;
    for (const std::int32_t size : {4, 6, 8, 10, 12}) {
        SCOPED_TRACE(size);
        wall.blockSize = size;
        EXPECT_EQ(wall.getRadiusBlocks(), size == 6 ? 91 : 0); // 20 / 1.33 x 6 = 90.2
        EXPECT_NEAR(wall.getLinearFeetOfStraightBlock(), 80.0, 1e-9);
        EXPECT_EQ(wall.getStraightBlocks(), 120);
    }
}

TEST(WallTest, CutBlockCourse)
{
    DULOWall wall;
    wall.wallLength = 100;
    wall.wastePercentage = 0;
    wall.outsideCornerLocations = 3;
    const std::int32_t straightWithout = wall.getStraightBlocks();
    const std::int32_t cornersWithout = wall.getCornerBlocks();
    EXPECT_EQ(wall.getStraightCutBlocks(), 0);
    EXPECT_EQ(wall.getCornerCutBlocks(), 0);

    wall.useCutBlock = true;
    // 100 ft less 17 ft of corners is 20.75 blocks a row: 21 pieces from 11 blocks.
    EXPECT_EQ(wall.getStraightCutBlocks(), 11);
    EXPECT_EQ(wall.getCornerCutBlocks(), 2);
    EXPECT_EQ(wall.getStraightBlocks(), straightWithout + 11);
    EXPECT_EQ(wall.getCornerBlocks(), cornersWithout + 2);
    // The cut course raises the wall but is not a row.
    EXPECT_EQ(wall.getRows(), 6);
    EXPECT_NEAR(wall.getTotalWallHeight(), 8.667, 1e-12);

    // Without corners: 25 pieces, 13 blocks.
    wall.outsideCornerLocations = 0;
    EXPECT_EQ(wall.getStraightCutBlocks(), 13);
    EXPECT_EQ(wall.getStraightBlocks(), 163);
}

TEST(WallTest, HalfBlockCourseAddsAnglesAndTs)
{
    DULOWall wall;
    wall.angleLocations = 3;
    wall.tBlockLocations = 3;
    EXPECT_EQ(wall.getAngleBlocks(), 18);
    EXPECT_EQ(wall.getTBlocks(), 18);
    wall.useHalfBlock = true;
    EXPECT_EQ(wall.getAngleBlocks(), 20);
    EXPECT_EQ(wall.getTBlocks(), 20);
}

TEST(WallTest, CurbBlocks)
{
    DULOWall wall;
    wall.wallLength = 100;
    wall.wastePercentage = 0;
    wall.linearFeetCurb = 10;
    wall.outsideCornerLocations = 2;
    wall.curbCornerLocations = 2;
    struct Case
    {
        std::int32_t size;
        std::int32_t straightCurb, cornerCurb, corner;
    };
    // Corner curb blocks replace corner blocks at every size, even where none are made.
    const Case cases[] = {{8, 3, 2, 10}, {10, 3, 2, 10}, {6, 0, 0, 10}, {12, 0, 0, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        wall.blockSize = c.size;
        EXPECT_EQ(wall.getStraightCurbBlocks(), c.straightCurb);
        EXPECT_EQ(wall.getCornerCurbBlocks(), c.cornerCurb);
        EXPECT_EQ(wall.getCornerBlocks(), c.corner);
    }
}

TEST(WallTest, CorvanesFollowTheCorbelOnlyWhenChosen)
{
    DULOWall wall;
    wall.linearFeetCorbel = 10;
    EXPECT_EQ(wall.getCorvanes(), 0);
    wall.useCorvane = true;
    EXPECT_EQ(wall.getCorvanes(), 3);
    // Corvanes are counted at every block size, corbel blocks only where they are made.
    wall.blockSize = DULOBlockSize::Twelve;
    EXPECT_EQ(wall.getCorvanes(), 3);
    EXPECT_EQ(wall.getCorbelBlocks(), 0);
}

// The waste allowance is on straight blocks, and reaches only what is figured from them.
TEST(WallTest, WasteChangesOnlyStraightBlocksAndWhatFollows)
{
    DULOWall wall;
    wall.wallLength = 100;
    wall.outsideCornerLocations = 4;
    wall.insideCornerLocations = 1;
    wall.linearFeetBuck = 12;
    wall.sqftOpenings = 20;
    wall.useHalfBlock = true;
    wall.useExtenders = true;
    wall.lumoraStickLayers = 1;
    wall.sarnelBrickHeight = 8;
    wall.sarnelBrickLength = 20;
    wall.wastePercentage = 0;
    DULOWall withWaste = wall;
    withWaste.wastePercentage = 0.02;

    // 108 straight blocks, 111 with waste: with the 41 corner and half blocks the sum
    // for the clips goes from 149 to 152.
    EXPECT_EQ(wall.getStraightBlocks(), 108);
    EXPECT_EQ(withWaste.getStraightBlocks(), 111);
    EXPECT_EQ(wall.getHVClips(), 250);
    EXPECT_EQ(withWaste.getHVClips(), 500);
    EXPECT_EQ(withWaste.getLumoraSticks() - wall.getLumoraSticks(), 3 * 3);
    EXPECT_GT(withWaste.getTotalBundlesWithPartType(Type::Straight),
              wall.getTotalBundlesWithPartType(Type::Straight));
    EXPECT_GT(withWaste.getTrucks(), wall.getTrucks());
    EXPECT_GT(withWaste.getApproximateWeightWithPartType(Type::Straight, false),
              wall.getApproximateWeightWithPartType(Type::Straight, false));
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type) {
        if (type == Type::Straight || type == Type::HV || type == Type::R9)
            continue;
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_EQ(withWaste.getPartCountWithPartType(type), wall.getPartCountWithPartType(type));
    }
}

TEST(WallTest, RoundedCountsAreWholeBundles)
{
    DULOWall wall = makeWorkedExampleWall();
    wall.angleLocations = 3;
    wall.linearFeetCurb = 5;
    // Every count rounded up to its bundle size; HV clips to whole boxes of 250.
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const std::int32_t bundle = DULOWallData::getBundleSizeWithBlockType(type, 8);
        const std::int32_t count = wall.getPartCountWithPartType(type);
        const std::int32_t rounded = wall.getPartCountRoundedToFullBundlesWithPartType(type);
        if (bundle == 0) { // radius block, not made at 8 inches
            EXPECT_EQ(rounded, 0);
            continue;
        }
        EXPECT_EQ(rounded % bundle, 0);
        EXPECT_GE(rounded, count);
        EXPECT_LT(rounded - count, bundle);
    }
    EXPECT_EQ(wall.getPartCountRoundedToFullBundlesWithPartType(Type::HV), 250);
    EXPECT_EQ(wall.getTotalBundlesWithPartType(Type::HV), 1);
    // At 6 inches there are no curb blocks to round, however much curb is asked for.
    wall.blockSize = DULOBlockSize::Six;
    EXPECT_EQ(wall.getPartCountRoundedToFullBundlesWithPartType(Type::StraightCurb), 0);
    EXPECT_EQ(wall.getApproximateWeightWithPartType(Type::StraightCurb, true), 0.0);
}

TEST(WallTest, TotalPartsWeightSumsEveryPartUnrounded)
{
    const DULOWall wall = makeWorkedExampleWall();
    double sum = 0;
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type)
        sum += wall.getPartCountWithPartType(type) * DULOWallData::getWeightWithBlockType(type, 8);
    EXPECT_NEAR(wall.getTotalPartsWeight(), sum, 1e-9);
    EXPECT_GT(wall.getTotalPartsWeight(), 615.0);
}

// Trucks take the bundles of each part type with that type's trailer room. T-blocks and
// straight curb blocks differ in room and bundles here, so swapping them would show;
// sarnels and corvanes take no room.
TEST(WallTest, TrucksPackEachPartTypeInItsOwnRoom)
{
    DULOWall wall;
    wall.tBlockLocations = 2;
    wall.linearFeetCurb = 4;
    wall.sarnelBrickHeight = 8;
    wall.sarnelBrickLength = 100;
    wall.useCorvane = true;
    EXPECT_EQ(wall.getTBlocks(), 12);
    EXPECT_EQ(wall.getStraightCurbBlocks(), 1);
    EXPECT_EQ(wall.getSarnels(), 445);
    EXPECT_EQ(wall.getHVClips(), 250);
    // 2 bundles of T at 40.25, 1 of curb at 54.4, 1 box of clips at 11.
    EXPECT_NEAR(wall.getTrucks(), (81.0 + 55.0 + 11.0) / 2520, 1e-12);

    const DULOWall example = makeWorkedExampleWall();
    // 7 x 54.4, 1 x 54.4, 6 x 41, 1 x 41, 3 x 40.25, 2 x 13.25, 3 x 17, 1 x 11, 12 x 17.
    const double room = 381 + 55 + 246 + 41 + 121 + 27 + 51 + 11 + 204;
    EXPECT_NEAR(example.getTrucks(), room / 2520, 1e-12);
}

// A file may hold anything. Every derived value of every such wall must come back without
// undefined behaviour (the sanitizer build runs this), and counts saturate rather than wrap.
TEST(WallTest, AbsurdFieldValuesNeverMisbehave)
{
    const std::int32_t counts[] = {kIntMax, kIntMin, -1, 0, 1, 2, 7, kIntMax - 1};
    const double lengths[] = {1e300, -1e300, kNaN, kInf, -kInf, 0, -3.5, 100, 1e-300, 3e9};
    const std::int32_t sizes[] = {kIntMin, -8, -1, 0, 4, 6, 7, 8, 10, 12, kIntMax};
    const std::int32_t types[] = {kIntMin, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,
                                  9,       10, 11, 12, 13, 14, 15, 16, 17, 18, kIntMax};

    // A small fixed generator, so a failure names a wall that can be rebuilt.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state](std::size_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % n);
    };
    volatile double sink = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("wall " + std::to_string(round));
        DULOWall wall;
        // The first rounds put one value in every field; the rest mix them.
        const bool uniform = round < 80;
        auto count = [&] { return counts[uniform ? round % 8 : next(8)]; };
        auto length = [&] { return lengths[uniform ? round % 10 : next(10)]; };
        wall.useCutBlock = uniform ? round % 2 == 0 : next(2) == 0;
        wall.useHalfBlock = uniform ? round % 2 == 0 : next(2) == 0;
        wall.useExtenders = uniform ? round % 2 == 0 : next(2) == 0;
        wall.useCorvane = uniform ? round % 2 == 0 : next(2) == 0;
        wall.blockSize = sizes[uniform ? round % 11 : next(11)];
        wall.insideCornerLocations = count();
        wall.outsideCornerLocations = count();
        wall.angleLocations = count();
        wall.tBlockLocations = count();
        wall.curbCornerLocations = count();
        wall.radius = count();
        wall.straightBlockAdded = count();
        wall.cornerBlockAdded = count();
        wall.lumoraStickLayers = count();
        wall.sarnelPerBlock = count();
        wall.wallHeight = length();
        wall.wallLength = length();
        wall.linearFeetCorbel = length();
        wall.linearFeetCurb = length();
        wall.linearFeetTapered = length();
        wall.linearFeetRadius = length();
        wall.sqftOpenings = length();
        wall.linearFeetBuck = length();
        wall.sarnelBrickHeight = length();
        wall.sarnelBrickLength = length();
        wall.wastePercentage = length();

        // Each value is summed as a double so that the test itself cannot overflow.
        double total = 0;
        for (const double value : {wall.getTotalWallHeight(),
                                   double(wall.getRows()),
                                   wall.getLinearFeetOfInsideCorners(),
                                   wall.getLinearFeetOfOutsideCorners(),
                                   wall.getLinearFeetOfAngles(),
                                   wall.getLinearFeetOfTBlock(),
                                   wall.getLinearFeetOfStraightBlock(),
                                   double(wall.getOpeningsInBlockCount()),
                                   wall.getGrossSqFtOfWall(),
                                   wall.getNetSqFtOfWall(),
                                   double(wall.getStraightCutBlocks()),
                                   double(wall.getCornerCutBlocks()),
                                   wall.getTrucks(),
                                   wall.getConcreteYards(),
                                   wall.getConcreteMeters(),
                                   double(wall.getBracing()),
                                   wall.getLinearFeetRebar(),
                                   double(wall.getLumoraStickBundles()),
                                   wall.getLumoraStickWeight(),
                                   wall.getTotalPartsWeight()})
            total += value;
        for (const std::int32_t type : types) {
            total += double(wall.getPartCountWithPartType(type)) +
                     double(wall.getTotalBundlesWithPartType(type)) +
                     double(wall.getPartCountRoundedToFullBundlesWithPartType(type)) +
                     wall.getApproximateWeightWithPartType(type, false) +
                     wall.getApproximateWeightWithPartType(type, true);
        }
        sink = sink + total;

        // Straight and corner blocks are never negative, whatever the file says. (The file
        // keeps the waste allowance too, so any figure can arrive; a waste below -100 % has a
        // test of its own below.)
        if (!(wall.wastePercentage < -1.0)) {
            EXPECT_GE(wall.getStraightBlocks(), 0);
        }
        EXPECT_GE(wall.getCornerBlocks(), 0);
        EXPECT_GE(wall.getStraightHalfBlocks(), 0);
        EXPECT_GE(wall.getCornerHalfBlocks(), 0);
        EXPECT_GE(wall.getBracing(), 0);
    }

    // Saturation, not wrap-around.
    DULOWall wide;
    wide.insideCornerLocations = kIntMax;
    wide.outsideCornerLocations = kIntMax;
    wide.cornerBlockAdded = kIntMax;
    wide.useCutBlock = true;
    EXPECT_EQ(wide.getCornerBlocks(), kIntMax);
    EXPECT_EQ(wide.getHVClips(), kIntMax);
    EXPECT_EQ(wide.getPartCountRoundedToFullBundlesWithPartType(Type::Corner), kIntMax);
    EXPECT_EQ(wide.getPartCountRoundedToFullBundlesWithPartType(Type::HV), kIntMax);
    wide.lumoraStickLayers = kIntMax;
    EXPECT_EQ(wide.getLumoraSticks(), kIntMax);

    DULOWall longWall;
    longWall.wallLength = 1e300;
    longWall.useExtenders = true;
    EXPECT_EQ(longWall.getStraightBlocks(), kIntMax);
    EXPECT_EQ(longWall.getExtenders(), kIntMax);
    EXPECT_EQ(longWall.getBracing(), kIntMax);
    EXPECT_TRUE(std::isfinite(longWall.getTrucks()));
    longWall.wallLength = -1e300;
    EXPECT_EQ(longWall.getStraightBlocks(), 0);
    EXPECT_EQ(longWall.getExtenders(), kIntMin);
    EXPECT_EQ(longWall.getBracing(), 0);
    EXPECT_EQ(longWall.getLinearFeetRebar(), 0.0);
    longWall.wallLength = kNaN;
    EXPECT_EQ(longWall.getStraightBlocks(), 0);
    EXPECT_EQ(longWall.getBracing(), 0);

    DULOWall tall;
    tall.wallHeight = 1e300;
    tall.wallLength = 100;
    EXPECT_EQ(tall.getRows(), kIntMax);
    EXPECT_EQ(tall.getStraightBlocks(), kIntMax);
    tall.wallHeight = kNaN;
    EXPECT_EQ(tall.getRows(), 0);
    EXPECT_EQ(tall.getStraightBlocks(), 0);
}

} // namespace

// A file may hold any waste figure; below -100 % the straight count stops at 0 like the
// other clamped counts instead of going negative.
TEST(WallTest, StraightBlocksNeverNegativeWhateverTheWaste)
{
    DULOWall wall;
    wall.wallLength = 100;
    for (double waste : {-1.0, -5.0, -1e300}) {
        SCOPED_TRACE(waste);
        wall.wastePercentage = waste;
        EXPECT_EQ(wall.getStraightBlocks(), 0);
        EXPECT_GE(wall.getTotalBundlesWithPartType(0), 0);
    }
}
