/*
 * Checks the steel takeoff for a wall: two sets of horizontal rows, vertical bars and dowels, each
 * given as a total length in feet. The record tests go through DULORebar's getters, while the
 * parameterised suites call the calculator's functions directly with edge values. Wall sizes are
 * in feet, but laps, spacings and dowel lengths are in inches and are mostly cut to whole feet
 * before use, which explains many of the expected figures. A bar size is a number starting at 1
 * that the measurement turns into a text.
 */
#include "model/DULOMeasurement.h"
#include "model/DULORebar.h"
#include "model/DULORebarCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The ends of the 32-bit range, for fields that hold whatever number they are given.
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();

// 100 ft of 8 ft wall: 3 rows with 30 in laps, verticals at 24 in, 36 in dowels at 48 in.
DULORebar workedWall()
{
    // The second horizontal set is left at its defaults, so it has no rows and adds no length
    // until a test gives it some.
    DULORebar rebar;
    rebar.wallLength = 100;
    rebar.wallHeight = 8;
    rebar.horizontalRowCount1 = 3;
    rebar.horizontalLap1 = 30;
    rebar.verticalSpacing = 24;
    rebar.dowelSpacing = 48;
    rebar.dowelLength = 36;
    return rebar;
}

TEST(RebarRecord, NewRecordHasNoSteel)
{
    const DULORebar rebar;
    EXPECT_EQ(rebar.measurement, DULOMeasurement::Imperial);
    EXPECT_EQ(rebar.wallHeight, 8.0);
    EXPECT_EQ(rebar.wallLength, 0.0);
    // Size 1 is the first entry of the size list, so even a record without steel has a valid size
    // to show. The lengths are zero because rows, spacings and lengths are, not because a size is
    // missing.
    for (std::int32_t size :
         {rebar.horizontalSize1, rebar.horizontalSize2, rebar.verticalSize, rebar.dowelSize}) {
        EXPECT_EQ(size, 1);
        EXPECT_EQ(DULORebarCalculator::getRebarSizeTextWithMeasurement(rebar.measurement, size),
                  "#4");
    }
    EXPECT_EQ(rebar.getHorizontalLength1(), 0.0);
    EXPECT_EQ(rebar.getHorizontalLength2(), 0.0);
    EXPECT_EQ(rebar.getVerticalLength(), 0.0);
    EXPECT_EQ(rebar.getDowelLength(), 0.0);
}

TEST(RebarRecord, ClearRestoresTheDefaults)
{
    DULORebar rebar = workedWall();
    rebar.measurement = DULOMeasurement::Metric;
    rebar.horizontalSize2 = 4;
    rebar.horizontalLap2 = 12;
    // Sizes go back to 1 rather than 0, since 0 has no entry in the list and would read "Size 0".
    rebar.clear();
    EXPECT_EQ(rebar.measurement, DULOMeasurement::Imperial);
    EXPECT_EQ(rebar.wallHeight, 8.0);
    EXPECT_EQ(rebar.horizontalSize2, 1);
    EXPECT_EQ(rebar.horizontalLap2, 0);
    EXPECT_EQ(rebar.horizontalRowCount1, 0);
    EXPECT_EQ(rebar.dowelLength, 0);
}

TEST(RebarRecord, WorkedWall)
{
    DULORebar rebar = workedWall();
    // Rows: 3 x 100 ft, plus 100 / 20 = 5 laps of 2 ft in each of the 3 rows, 330 in all.
    // Verticals: 100 / 2 = 50 bars of 8 ft. Dowels: 100 / 4 = 25 of 3 ft.
    EXPECT_DOUBLE_EQ(rebar.getHorizontalLength1(), 330.0);
    EXPECT_DOUBLE_EQ(rebar.getHorizontalLength2(), 0.0);
    EXPECT_DOUBLE_EQ(rebar.getVerticalLength(), 400.0);
    EXPECT_DOUBLE_EQ(rebar.getDowelLength(), 75.0);

    // The measurement only relabels the sizes.
    rebar.measurement = DULOMeasurement::Metric;
    EXPECT_DOUBLE_EQ(rebar.getHorizontalLength1(), 330.0);
    EXPECT_DOUBLE_EQ(rebar.getVerticalLength(), 400.0);
    EXPECT_DOUBLE_EQ(rebar.getDowelLength(), 75.0);
    EXPECT_EQ(rebar.verticalSize, 1);
}

TEST(RebarRecord, LengthForSizeCountsEveryLengthOfThatSize)
{
    DULORebar rebar = workedWall();
    rebar.horizontalSize1 = 2;
    rebar.horizontalRowCount2 = 1; // 100 ft, no lap
    rebar.horizontalSize2 = 3;
    rebar.verticalSize = 2;
    rebar.dowelSize = 3;
    // The first rows and the verticals share size 2, the second rows and the dowels size 3. Size 1
    // has nothing left on it, and asking for it gives 0 rather than an error.
    EXPECT_DOUBLE_EQ(rebar.getLengthForSize(2), 330.0 + 400.0);
    EXPECT_DOUBLE_EQ(rebar.getLengthForSize(3), 100.0 + 75.0);
    EXPECT_DOUBLE_EQ(rebar.getLengthForSize(1), 0.0);

    // All four on one size, including one the metric list does not hold.
    rebar.horizontalSize1 = rebar.horizontalSize2 = rebar.verticalSize = rebar.dowelSize = 5;
    rebar.measurement = DULOMeasurement::Metric;
    // Lengths are matched by the size number alone, so a size without a metric name still gets its
    // full 905 ft.
    EXPECT_DOUBLE_EQ(rebar.getLengthForSize(5), 330.0 + 100.0 + 400.0 + 75.0);
}

// The wall length is in feet and the lap in inches.
struct HorizontalCase
{
    double wallLength;
    std::int32_t lap;
    std::int32_t rows;
    double feet;
};

class RebarHorizontal : public testing::TestWithParam<HorizontalCase>
{
};

// The length is rows x (wall + wall / 20 x lap), with the lap cut to whole feet toward zero. The
// number of laps keeps its fraction: 50 ft with a 12 in lap has 2.5 laps and gives 52.5 ft.
TEST_P(RebarHorizontal, RowsPlusWholeFootLapsPerTwentyFeet)
{
    const HorizontalCase &c = GetParam();
    EXPECT_DOUBLE_EQ(
        DULORebarCalculator::calculateHorizontalRebarWithWallLength(c.wallLength, c.lap, c.rows),
        c.feet);
}

INSTANTIATE_TEST_SUITE_P(Bars, RebarHorizontal,
                         testing::Values(HorizontalCase{100, 30, 3, 330}, // 30 in laps count 2 ft
                                         HorizontalCase{50, 0, 2, 100},
                                         HorizontalCase{20, 11, 1, 20}, // under a foot: no lap
                                         HorizontalCase{20, 12, 1, 21},
                                         HorizontalCase{50, 12, 1, 52.5}, // laps not rounded
                                         HorizontalCase{40, -13, 1, 38},  // -13 in is -1 ft
                                         HorizontalCase{100, 30, 0, 0}));

// Serves both the vertical and the dowel suite: wall length in feet, spacing in inches.
struct SpacingCase
{
    double wallLength;
    std::int32_t spacing;
    double feet;
};

class RebarVertical : public testing::TestWithParam<SpacingCase>
{
};

// The number of bars is the wall length over the spacing and isn't rounded. A spacing of a foot or
// more is cut to whole feet, so 23 in counts as 1 ft and 10 ft of wall takes 10 bars, 80 ft.
TEST_P(RebarVertical, OneBarOfWallHeightPerSpacing)
{
    const SpacingCase &c = GetParam();
    EXPECT_DOUBLE_EQ(
        DULORebarCalculator::calculateVerticalRebarWithWallLength(c.wallLength, c.spacing, 8.0),
        c.feet);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, RebarVertical,
    testing::Values(SpacingCase{100, 24, 400}, SpacingCase{10, 16, 80}, // 16 in is 1 ft
                    SpacingCase{10, 23, 80}, SpacingCase{10, 0, 0}, SpacingCase{10, -5, 0},
                    SpacingCase{10, intMin, 0},
                    // Under a foot the spacing counts at its fraction, not as 0 ft.
                    SpacingCase{12, 6, 192}, SpacingCase{12, 1, 1152}, SpacingCase{11, 11, 96},
                    SpacingCase{12, 12, 96}));

class RebarDowels : public testing::TestWithParam<SpacingCase>
{
};

// The spacing follows the same rule as for vertical bars, and the 36 in dowel counts as 3 ft. At
// 30 in the spacing is cut to 2 ft, so 100 ft takes 50 dowels, 150 ft.
TEST_P(RebarDowels, WholeFootDowelsPerSpacing)
{
    const SpacingCase &c = GetParam();
    EXPECT_DOUBLE_EQ(
        DULORebarCalculator::calculateDowelsWithWallLength(c.wallLength, c.spacing, 36), c.feet);
}

INSTANTIATE_TEST_SUITE_P(Bars, RebarDowels,
                         testing::Values(SpacingCase{100, 48, 75}, SpacingCase{100, 30, 150},
                                         SpacingCase{100, 0, 0}, SpacingCase{100, -48, 0},
                                         SpacingCase{12, 6, 72},
                                         SpacingCase{12, 11, 39.272727272727273}));

// The dowel's own length is cut to whole feet with no exception for short ones, unlike the
// spacing: 11 in is 0 ft, and 12 in gives 25 dowels of 1 ft.
TEST(RebarCalculator, ShortDowelsCountNothing)
{
    EXPECT_EQ(DULORebarCalculator::calculateDowelsWithWallLength(100, 48, 6), 0.0);
    EXPECT_EQ(DULORebarCalculator::calculateDowelsWithWallLength(100, 48, 11), 0.0);
    EXPECT_DOUBLE_EQ(DULORebarCalculator::calculateDowelsWithWallLength(100, 48, 12), 25.0);
}

TEST(RebarCalculator, SizeLists)
{
    EXPECT_EQ(DULORebarCalculator::getImperialRebarSizes(),
              (std::vector<std::string>{"#4", "#5", "#6", "#7", "#8"}));
    EXPECT_EQ(DULORebarCalculator::getMetricRebarSizes(),
              (std::vector<std::string>{"10M", "15M", "20M", "25M"}));
}

TEST(RebarCalculator, SizeTexts)
{
    struct Case
    {
        std::int32_t measurement;
        std::int32_t size;
        const char *text;
    };
    // A number outside the list of its measurement gets a text of its own instead of an index past
    // the end. Both extremes are here because size - 1 would overflow at the lowest value.
    const Case cases[] = {
        {DULOMeasurement::Imperial, 1, "#4"},
        {DULOMeasurement::Imperial, 2, "#5"},
        {DULOMeasurement::Imperial, 5, "#8"},
        {DULOMeasurement::Metric, 1, "10M"},
        {DULOMeasurement::Metric, 2, "15M"},
        {DULOMeasurement::Metric, 4, "25M"},
        // An imperial #8 kept after switching to metric.
        {DULOMeasurement::Metric, 5, "Size 5"},
        {DULOMeasurement::Imperial, 6, "Size 6"},
        {DULOMeasurement::Imperial, 0, "Size 0"},
        {DULOMeasurement::Imperial, -3, "Size -3"},
        {DULOMeasurement::Metric, intMin, "Size -2147483648"},
        {DULOMeasurement::Imperial, intMax, "Size 2147483647"},
        // Only 1 is metric.
        {2, 2, "#5"},
        {-1, 5, "#8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.measurement << " / " << c.size);
        EXPECT_EQ(DULORebarCalculator::getRebarSizeTextWithMeasurement(c.measurement, c.size),
                  c.text);
    }
}

TEST(RebarRecord, AbsurdFieldsGiveFiguresNotUndefinedBehaviour)
{
    DULORebar rebar;
    rebar.wallLength = 1e300;
    rebar.wallHeight = std::numeric_limits<double>::quiet_NaN();
    rebar.horizontalRowCount1 = intMax;
    rebar.horizontalLap1 = intMin;
    rebar.horizontalRowCount2 = intMin;
    rebar.horizontalLap2 = intMax;
    rebar.verticalSpacing = intMax;
    rebar.dowelSpacing = 1;
    rebar.dowelLength = intMin;
    rebar.horizontalSize1 = intMin;
    rebar.dowelSize = -7;

    // NaN never compares equal, even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(rebar.getHorizontalLength1())); // inf runs less inf of laps
    EXPECT_TRUE(std::isnan(rebar.getVerticalLength()));
    EXPECT_EQ(rebar.getDowelLength(), -std::numeric_limits<double>::infinity());
    // The vertical length is NaN but sits on size 1. A sum that took in lengths of other sizes
    // would turn NaN and fail here.
    EXPECT_EQ(rebar.getLengthForSize(-7), rebar.getDowelLength());

    rebar.wallLength = 100;
    rebar.wallHeight = 8;
    // 178956970 whole feet between bars.
    EXPECT_DOUBLE_EQ(rebar.getVerticalLength(), 800.0 / 178956970.0);
    // With ordinary wall sizes the extreme rows and laps must give finite figures. Their product
    // is far past 32 bits, so it has to be formed in floating point.
    EXPECT_TRUE(std::isfinite(rebar.getHorizontalLength1()));
    EXPECT_TRUE(std::isfinite(rebar.getHorizontalLength2()));
}

} // namespace
