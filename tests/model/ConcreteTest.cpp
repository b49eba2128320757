/*
 * Checks the volumes and weights of the four concrete pours of a record: footing, wall, slab and
 * piles. Lengths are in feet and thicknesses in inches, so each volume is worked out in cubic
 * inches and then turned into cubic yards, or cubic metres if the record is metric. Weight follows
 * from the volume and must not depend on that choice. Most tests start from one filled job and
 * change a field or two, and the last one fills a record with extreme values.
 */
#include "model/DULOConcrete.h"
#include "model/DULOConcreteCalculator.h"
#include "model/DULOMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Written out here so that metric results are checked against a figure of the test's own.
constexpr double cubicMetresPerCubicYard = 0.76455485798;

// Every pour in use: 100 ft of 20 x 10 in footing, 100 ft of 6 in wall 8 ft high with 40 sq ft
// of openings, a 20 x 30 ft slab 4 in thick and three 12 in piles 10 ft deep.
DULOConcrete busyJob()
{
    DULOConcrete concrete;
    concrete.footingLength = 100;
    concrete.footingWidth = 20;
    concrete.footingDepth = 10;
    concrete.wallLength = 100;
    concrete.wallThickness = 6;
    concrete.wallHeight = 8;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 40;
    concrete.slabLength = 20;
    concrete.slabWidth = 30;
    concrete.slabDepth = 4;
    concrete.pileDepth = 10;
    concrete.pileDiameter = 12;
    concrete.pileCount = 3;
    return concrete;
}

TEST(ConcreteRecord, NewRecordPoursNothing)
{
    const DULOConcrete concrete;
    EXPECT_EQ(concrete.measurement, DULOMeasurement::Imperial);
    EXPECT_FALSE(concrete.removeSqFtOpenings);
    // With its lengths, sizes and count at zero, a new record must give exactly 0 for each pour,
    // so no tolerance is used.
    for (double figure :
         {concrete.getFootingVolume(), concrete.getWallVolume(), concrete.getSlabVolume(),
          concrete.getPileVolume(), concrete.getFootingWeight(), concrete.getWallWeight(),
          concrete.getSlabWeight(), concrete.getPileWeight()})
        EXPECT_EQ(figure, 0.0);
}

TEST(ConcreteRecord, ClearRestoresTheDefaults)
{
    // Starts from a filled record, since clearing a new one would prove nothing.
    DULOConcrete concrete = busyJob();
    concrete.measurement = DULOMeasurement::Metric;
    concrete.clear();
    EXPECT_EQ(concrete.measurement, DULOMeasurement::Imperial);
    EXPECT_EQ(concrete.footingWidth, 0);
    EXPECT_EQ(concrete.pileCount, 0);
    EXPECT_EQ(concrete.wallHeight, 0.0);
    EXPECT_FALSE(concrete.removeSqFtOpenings);
    EXPECT_EQ(concrete.sqFtOpenings, 0.0);
}

TEST(ConcreteRecord, WorkedFootingAndWall)
{
    DULOConcrete concrete = busyJob();
    // 240000 cubic inches of footing.
    EXPECT_NEAR(concrete.getFootingVolume(), 5.14403, 1e-5);
    // 5.14403 cubic yards at about 3871.26 pounds each.
    EXPECT_NEAR(concrete.getFootingWeight(), 19913.89, 0.005);
    // 691200 - 40 x 144 x 6 = 656640 cubic inches of wall.
    EXPECT_NEAR(concrete.getWallVolume(), 14.07407, 1e-5);
    // 20 x 30 ft x 4 in = 200 cubic feet.
    EXPECT_NEAR(concrete.getSlabVolume(), 200.0 / 27.0, 1e-6);
    // Three piles of 6 in radius, 120 in deep.
    EXPECT_NEAR(concrete.getPileVolume(), 0.8726646, 1e-6);

    // Only the unit changes from here on: the volume is multiplied by 0.76455485798, while the
    // weight stays the same number of pounds.
    concrete.measurement = DULOMeasurement::Metric;
    EXPECT_NEAR(concrete.getFootingVolume(), 3.93290, 1e-5);
    EXPECT_NEAR(concrete.getFootingWeight(), 19913.89, 0.005);
}

TEST(ConcreteRecord, MetricChangesVolumesButNotWeights)
{
    const DULOConcrete imperial = busyJob();
    DULOConcrete metric = busyJob();
    metric.measurement = DULOMeasurement::Metric;

    struct Pour
    {
        const char *name;
        // Member pointers let one loop check each pour by the same two rules.
        double (DULOConcrete::*volume)() const;
        double (DULOConcrete::*weight)() const;
    };
    const Pour pours[] = {
        {"footing", &DULOConcrete::getFootingVolume, &DULOConcrete::getFootingWeight},
        {"wall", &DULOConcrete::getWallVolume, &DULOConcrete::getWallWeight},
        {"slab", &DULOConcrete::getSlabVolume, &DULOConcrete::getSlabWeight},
        {"pile", &DULOConcrete::getPileVolume, &DULOConcrete::getPileWeight},
    };
    for (const Pour &pour : pours) {
        SCOPED_TRACE(pour.name);
        const double yards = (imperial.*pour.volume)();
        // Without this, pours that all came out as 0 would satisfy the comparisons below.
        EXPECT_GT(yards, 0.0);
        EXPECT_DOUBLE_EQ((metric.*pour.volume)(), yards * cubicMetresPerCubicYard);
        EXPECT_DOUBLE_EQ((metric.*pour.weight)(), (imperial.*pour.weight)());
    }
}

TEST(ConcreteRecord, OpeningsComeOffTheWallOnlyWhenAsked)
{
    DULOConcrete concrete = busyJob();
    concrete.removeSqFtOpenings = false;
    // Far larger than the wall, so that any deduction would show clearly in the volume.
    concrete.sqFtOpenings = 1e6;
    // 691200 cubic inches: the openings are ignored.
    EXPECT_NEAR(concrete.getWallVolume(), 691200 * 0.000021433470508, 1e-9);

    // More openings than wall: the volume and weight go negative, not to 0.
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = 1000;
    EXPECT_LT(concrete.getWallVolume(), 0.0);
    EXPECT_LT(concrete.getWallWeight(), 0.0);
    // 1000 sq ft x 144 x 6 in = 864000 cubic inches come off 691200, which leaves -172800, or
    // about -3.7 cubic yards.
    EXPECT_NEAR(concrete.getWallVolume(), (691200 - 864000) * 0.000021433470508, 1e-9);
}

TEST(ConcreteRecord, PileRadiusIsWholeInches)
{
    DULOConcrete nine = busyJob();
    // Halving in whole numbers gives 9 / 2 = 4, the same radius as for a diameter of 8, so the two
    // volumes are exactly equal.
    nine.pileDiameter = 9;
    DULOConcrete eight = busyJob();
    eight.pileDiameter = 8;
    EXPECT_EQ(nine.getPileVolume(), eight.getPileVolume());
    // Keeps the equality above from passing merely because both volumes are 0.
    EXPECT_GT(nine.getPileVolume(), 0.0);

    nine.pileCount = 0;
    EXPECT_EQ(nine.getPileVolume(), 0.0);
    EXPECT_EQ(nine.getPileWeight(), 0.0);
}

TEST(ConcreteCalculator, OneCubicYardWeighs3871Pounds)
{
    EXPECT_NEAR(
        DULOConcreteCalculator::calculateConcreteWeightForVolume(1.0, DULOMeasurement::Imperial),
        3871.26, 0.005);
    // The same amount of concrete given in cubic metres: it has to be turned back into yards
    // before it is weighed.
    EXPECT_NEAR(DULOConcreteCalculator::calculateConcreteWeightForVolume(cubicMetresPerCubicYard,
                                                                         DULOMeasurement::Metric),
                3871.26, 0.005);
    // Any value but 1 weighs as cubic yards.
    EXPECT_NEAR(DULOConcreteCalculator::calculateConcreteWeightForVolume(1.0, 7), 3871.26, 0.005);
}

TEST(ConcreteCalculator, UnitLetter)
{
    struct Case
    {
        std::int32_t measurement;
        const char *letter;
    };
    // Only 1 stands for metric; values outside the two known units fall back to yards, as they do
    // for the weight.
    const Case cases[] = {
        {1, "M"}, {0, "Y"}, {2, "Y"}, {-1, "Y"}, {std::numeric_limits<std::int32_t>::max(), "Y"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.measurement);
        EXPECT_EQ(DULOConcreteCalculator::getStringForMeasurement(c.measurement), c.letter);
    }
}

TEST(ConcreteRecord, AbsurdFieldsGiveFiguresNotUndefinedBehaviour)
{
    // The whole-number fields sit at their limits, so their products would overflow 32 bits. They
    // have to be multiplied as doubles, where too large a result becomes infinity.
    DULOConcrete concrete;
    concrete.footingLength = 1e300;
    concrete.footingWidth = std::numeric_limits<std::int32_t>::max();
    concrete.footingDepth = std::numeric_limits<std::int32_t>::min();
    concrete.pileDiameter = std::numeric_limits<std::int32_t>::min();
    concrete.pileCount = std::numeric_limits<std::int32_t>::max();
    concrete.pileDepth = std::numeric_limits<double>::quiet_NaN();
    concrete.wallLength = -1e300;
    concrete.wallThickness = std::numeric_limits<std::int32_t>::min();
    concrete.wallHeight = 1e300;
    concrete.removeSqFtOpenings = true;
    concrete.sqFtOpenings = std::numeric_limits<double>::infinity();
    concrete.measurement = std::numeric_limits<std::int32_t>::min();

    // One negative factor, the depth, makes the overflowing footing product minus infinity.
    EXPECT_EQ(concrete.getFootingVolume(), -std::numeric_limits<double>::infinity());
    // A NaN depth passes through the volume into the weight and is not turned into 0.
    EXPECT_TRUE(std::isnan(concrete.getPileWeight()));
    // Length and thickness are both negative, so the wall product is plus infinity. The openings
    // times the negative thickness are minus infinity, and subtracting that keeps plus infinity
    // where equal signs would have given NaN.
    EXPECT_EQ(concrete.getWallVolume(), std::numeric_limits<double>::infinity());

    concrete.pileDepth = 1;
    // -1073741824 in radius, 12 in deep, a count beyond any job: large but finite.
    EXPECT_TRUE(std::isfinite(concrete.getPileVolume()));
    // The radius is squared, so its negative sign drops out and the volume is positive.
    EXPECT_GT(concrete.getPileVolume(), 0.0);
}

} // namespace
