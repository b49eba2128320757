/*
 * Checks the takeoff for a tilt wall, which runs in a chain: area to panels, panels to inserts,
 * and both to bundles and weights. DULOTilt's getters are tested on whole walls, the calculator's
 * functions on tables of edge values. Counts are rounded up and held within the 32-bit range, so a
 * mistake in the panel count would carry through to the other figures.
 */
#include "model/DULOTilt.h"
#include "model/DULOTiltCalculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();

TEST(TiltRecord, NewRecordNeedsNothing)
{
    const DULOTilt tilt;
    EXPECT_EQ(tilt.wallHeight, 0.0);
    EXPECT_EQ(tilt.wallLength, 0.0);
    // A zero area must give exactly 0 panels; the 1 % allowance is a factor, not an extra panel.
    EXPECT_EQ(tilt.getPanels(), 0);
    EXPECT_EQ(tilt.getPanelBundles(), 0);
    EXPECT_EQ(tilt.getPanelWeight(), 0.0);
    EXPECT_EQ(tilt.getInserts(), 0);
    EXPECT_EQ(tilt.getInsertBundles(), 0);
    EXPECT_EQ(tilt.getInsertWeight(), 0.0);
}

TEST(TiltRecord, WorkedWall)
{
    DULOTilt tilt;
    tilt.wallHeight = 8;
    tilt.wallLength = 100;
    // 800 / 5.33 x 1.01 = 151.59.
    EXPECT_EQ(tilt.getPanels(), 152);
    EXPECT_EQ(tilt.getPanelBundles(), 13);
    EXPECT_EQ(tilt.getPanelBundles() * DULOTiltCalculator::getPanelBundleSize(), 156);
    // The weight is that of the 152 panels needed, 152 x 3.5, and not of the 156 in 13 full
    // bundles. The 456 inserts, three to a panel, are weighed the same way.
    EXPECT_DOUBLE_EQ(tilt.getPanelWeight(), 532.0);
    EXPECT_EQ(tilt.getInserts(), 456);
    EXPECT_EQ(tilt.getInsertBundles(), 2);
    EXPECT_EQ(tilt.getInsertBundles() * DULOTiltCalculator::getInsertBundleSize(), 600);
    EXPECT_DOUBLE_EQ(tilt.getInsertWeight(), 22.8);

    tilt.clear();
    EXPECT_EQ(tilt.wallHeight, 0.0);
    EXPECT_EQ(tilt.wallLength, 0.0);
}

TEST(TiltRecord, NegativeWallRoundsUpTowardZero)
{
    DULOTilt tilt;
    tilt.wallHeight = -1.2;
    tilt.wallLength = 11; // -13.2 sq ft: -2.50 panels
    // Rounding up means toward the greater number, so -2.50 becomes -2, and -2 / 12 then becomes 0
    // bundles. Inserts and weight follow from the -2 and stay negative.
    EXPECT_EQ(tilt.getPanels(), -2);
    EXPECT_EQ(tilt.getPanelBundles(), 0);
    EXPECT_EQ(tilt.getInserts(), -6);
    EXPECT_DOUBLE_EQ(tilt.getPanelWeight(), -7.0);
}

TEST(TiltCalculator, Panels)
{
    struct Case
    {
        double sqFt;
        std::int32_t panels;
    };
    // A result that is not a number counts as 0 panels, and one outside the 32-bit range stops at
    // its nearer end, as converting either straight to an integer would be undefined.
    const Case cases[] = {
        {0.0, 0},        {5.33, 2}, // the 1% lifts one panel's area to 1.01 panels
        {5.0, 1},        {800.0, 152},
        {-13.2, -2},     {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, intMax}, {-1e300, intMin},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sqFt);
        EXPECT_EQ(DULOTiltCalculator::calculatePanelsWithSqFtOfWall(c.sqFt), c.panels);
    }
}

TEST(TiltCalculator, BundlesAndInserts)
{
    struct Case
    {
        std::int32_t count;
        std::int32_t panelBundles;
        std::int32_t inserts;
        std::int32_t insertBundles; // of count taken as inserts
    };
    // At the upper end 2147483647 / 12 is 178956970.58 and goes up to 178956971, which the usual
    // count + 11 before dividing would miss by overflowing. Three inserts to a panel would
    // overflow as well, so that count stays at the limit.
    const Case cases[] = {
        {0, 0, 0, 0},
        {12, 1, 36, 1},
        {13, 2, 39, 1},
        {24, 2, 72, 1},
        {100, 9, 300, 1},
        {101, 9, 303, 1},
        {300, 25, 900, 1},
        {301, 26, 903, 2},
        {-13, -1, -39, 0},
        {intMax, 178956971, intMax, 7158279},
        {intMin, -178956970, intMin, -7158278},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(DULOTiltCalculator::calculatePanelBundlesWithPanels(c.count), c.panelBundles);
        EXPECT_EQ(DULOTiltCalculator::calculateInsertsWithPanels(c.count), c.inserts);
        EXPECT_EQ(DULOTiltCalculator::calculateInsertBundlesWithInserts(c.count), c.insertBundles);
    }
    // 100 panels fill one insert bundle exactly; 101 need a second.
    EXPECT_EQ(DULOTiltCalculator::calculateInsertBundlesWithInserts(
                  DULOTiltCalculator::calculateInsertsWithPanels(100)),
              1);
    EXPECT_EQ(DULOTiltCalculator::calculateInsertBundlesWithInserts(
                  DULOTiltCalculator::calculateInsertsWithPanels(101)),
              2);
}

TEST(TiltCalculator, ProductConstantsAndWeights)
{
    EXPECT_EQ(DULOTiltCalculator::getPanelBundleSize(), 12);
    EXPECT_EQ(DULOTiltCalculator::getPanelWeight(), 3.5);
    EXPECT_EQ(DULOTiltCalculator::getInsertBundleSize(), 300);
    EXPECT_EQ(DULOTiltCalculator::getInsertWeight(), 0.05);
    // Weights are floating point and aren't held to the 32-bit range: this one is about 7.5
    // billion.
    EXPECT_DOUBLE_EQ(DULOTiltCalculator::calculatePanelWeightWithPanels(intMax), intMax * 3.5);
    EXPECT_DOUBLE_EQ(DULOTiltCalculator::calculateInsertWeightWithInserts(300), 15.0);
}

} // namespace
