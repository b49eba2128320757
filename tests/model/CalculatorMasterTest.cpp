/*
 * Checks the arithmetic shared by the calculators: the lists of wall heights, their texts in feet
 * and inches, snapping to a listed height, and areas and volumes. Heights are decimal feet, with
 * thirds of a foot rounded up in the last digit so that cutting off fractions still gives the
 * right inches and courses. Index lookups and snapping return values taken from the lists, which
 * is why many results are compared exactly. Out of range, infinite and NaN inputs have defined
 * results as well.
 */
#include "model/DULOCalculatorMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds the expected text from whole inches, apart from the code under test: 112 inches is 9 feet
// and 4 left over, so 9' 4". Meant for counts that are not negative.
std::string feetAndInches(std::int32_t inches)
{
    return std::to_string(inches / 12) + "' " + std::to_string(inches % 12) + "\"";
}

TEST(CalculatorMasterHeights, SixteenInchListIsEveryCourseUpTo31)
{
    const std::vector<double> heights =
        DULOCalculatorMaster::getAvailableWallHeightsAtSixteenInches();
    ASSERT_EQ(heights.size(), 31u);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // Row 0 is one course of 16 inches, so row i stands for i + 1 courses.
        const auto courses = static_cast<std::int32_t>(i + 1);
        SCOPED_TRACE(heights[i]);
        EXPECT_EQ(DULOCalculatorMaster::convertFeetToText(heights[i]), feetAndInches(courses * 16));
        // A wall of this height must count all its courses: 9.334 ft is 7 rows, never 6.
        EXPECT_EQ(static_cast<std::int32_t>(heights[i] * 0.75), courses);
        EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(
                      static_cast<std::int64_t>(i)),
                  heights[i]);
    }
}

TEST(CalculatorMasterHeights, FourInchListHoldsTheStepsContractorsPick)
{
    const std::vector<double> heights = DULOCalculatorMaster::getAvailableWallHeightsAtFourInches();
    // Thirteen irregular low heights and 99 even steps from 9' 4" to 42' 0" make 112.
    ASSERT_EQ(heights.size(), 112u);

    std::vector<std::string> texts;
    for (double height : heights)
        texts.push_back(DULOCalculatorMaster::convertFeetToText(height));

    const std::vector<std::string> low = {"1' 4\"", "2' 8\"", "3' 0\"", "4' 0\"", "4' 4\"",
                                          "5' 4\"", "5' 8\"", "6' 8\"", "7' 0\"", "7' 4\"",
                                          "8' 0\"", "8' 4\"", "8' 8\""};
    for (std::size_t i = 0; i < low.size(); ++i)
        EXPECT_EQ(texts[i], low[i]) << "index " << i;
    // From 9' 4" on, every 4-inch step up to 42' 0", in order.
    for (std::size_t i = low.size(); i < texts.size(); ++i) {
        // Here 112 is a number of inches, 9 x 12 + 4, and not the length of the list. The last
        // index, 111, gives 112 + 4 x 98 = 504 inches, which is 42' 0".
        const auto inches = static_cast<std::int32_t>(112 + 4 * (i - low.size()));
        EXPECT_EQ(texts[i], feetAndInches(inches)) << "index " << i;
    }
    // Strictly rising values also rule out duplicates.
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_LT(heights[i - 1], heights[i]) << "index " << i;
}

TEST(CalculatorMasterHeights, IndexTextsAndStrayIndexes)
{
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightTextAtFourInchesForIndex(2), "3' 0\"");
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightTextAtFourInchesForIndex(111), "42' 0\"");
    // Index 6 is the seventh course: 7 x 16 = 112 inches.
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightTextAtSixteenInchesForIndex(6), "9' 4\"");
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightTextAtSixteenInchesForIndex(30), "41' 4\"");

    // A row number outside the list reads the nearest end instead of memory past it.
    const std::int64_t far = std::numeric_limits<std::int64_t>::max();
    const std::int64_t below = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(31), 41.334);
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(far), 41.334);
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(-1), 1.334);
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtFourInchesForIndex(112), 42.0);
    EXPECT_EQ(DULOCalculatorMaster::getWallHeightValueAtFourInchesForIndex(below), 1.334);
}

struct TextCase
{
    double feet;
    const char *text;
};

class CalculatorMasterFeetText : public testing::TestWithParam<TextCase>
{
};

TEST_P(CalculatorMasterFeetText, WritesWholeFeetAndInches)
{
    EXPECT_EQ(DULOCalculatorMaster::convertFeetToText(GetParam().feet), GetParam().text);
}

// Inches are what is left of the total inches after dividing by 12, with the fraction cut off.
// Both parts keep the sign, so -1.5 ft is -18 inches and reads -1' -6". At 2e8 ft the feet still
// fit, but the 2.4e9 inches do not: they stop at 2147483647, whose remainder by 12 is 7.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CalculatorMasterFeetText,
    testing::Values(TextCase{8.0, "8' 0\""}, TextCase{1.334, "1' 4\""}, TextCase{41.67, "41' 8\""},
                    TextCase{8.667, "8' 8\""}, TextCase{9.001, "9' 0\""}, TextCase{9.668, "9' 8\""},
                    TextCase{0.5, "0' 6\""}, TextCase{0.0, "0' 0\""}, TextCase{-1.5, "-1' -6\""},
                    TextCase{-0.5, "0' -6\""},
                    // Not a length at all.
                    TextCase{nan, "0' 0\""}, TextCase{inf, "0' 0\""}, TextCase{-inf, "0' 0\""},
                    // Too long for a count: both figures saturate.
                    TextCase{1e300, "2147483647' 7\""}, TextCase{-1e300, "-2147483648' -8\""},
                    TextCase{2e8, "200000000' 7\""}));

struct SnapCase
{
    // Chooses the list to snap to: 16-inch courses if true, 4-inch steps if false.
    bool sixteenInch;
    double height;
    double snapped;
};

class CalculatorMasterSnap : public testing::TestWithParam<SnapCase>
{
};

TEST_P(CalculatorMasterSnap, PicksTheNearestListedHeight)
{
    const SnapCase &c = GetParam();
    const double snapped =
        c.sixteenInch ? DULOCalculatorMaster::convertWallHeightToSixteenInchCompatible(c.height)
                      : DULOCalculatorMaster::convertWallHeightToFourInchCompatible(c.height);
    // The result is a value from the list, not a computed one, so exact equality holds.
    EXPECT_EQ(snapped, c.snapped);
}

// In these rows a height whose whole feet match no listed height gets the last, tallest one, as
// 0.5, 50.0 and NaN do. Otherwise the nearest in the entire list wins: 6.0 shares its whole feet
// with 6' 8" but is closer to 5.667. The 16-inch row for 3.0 goes to 41.334 although 2.667 is only
// 0.333 away.
INSTANTIATE_TEST_SUITE_P(
    Heights, CalculatorMasterSnap,
    testing::Values(SnapCase{false, 9.001, 8.67}, SnapCase{false, 0.5, 42.0},
                    SnapCase{false, 50.0, 42.0}, SnapCase{false, 7.5, 7.334},
                    // 0.333 below beats 0.67 above, though 5.667 has other whole feet.
                    SnapCase{false, 6.0, 5.667}, SnapCase{false, 42.0, 42.0},
                    SnapCase{false, 10.334, 10.334}, SnapCase{false, -3.0, 42.0},
                    SnapCase{false, nan, 42.0}, SnapCase{false, -inf, 42.0},
                    // No course ends between 3 and 4 feet.
                    SnapCase{true, 3.0, 41.334},
                    // 9.334 is 0.634 away, 8.0 is 0.7 away.
                    SnapCase{true, 8.7, 9.334}, SnapCase{true, 8.0, 8.0},
                    SnapCase{true, 41.9, 41.334}, SnapCase{true, 1e300, 41.334},
                    SnapCase{true, nan, 41.334}));

TEST(CalculatorMasterAreas, SquareAndLinearFeet)
{
    // The flag says whether the answer is in feet. 36 x 48 is 1728 square inches, or 12 square
    // feet after dividing by 144.
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateSqFtWithWidth(36, 48, true), 12.0);
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateSqFtWithWidth(36, 48, false), 1728.0);
    // Linear feet go around the rectangle: 2 x (36 + 48) = 168 inches, or 14 feet.
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateLFWidthWidth(36, 48, true), 14.0);
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateLFWidthWidth(36, 48, false), 168.0);
}

TEST(CalculatorMasterVolumes, VolumesAndConversions)
{
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateVolumeRectWithLength(2, 3, 4), 24.0);
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::calculateVolumeCylinderWithRadius(2, 3),
                     12.0 * 3.141592653589793);
    EXPECT_EQ(DULOCalculatorMaster::convertCubicYardsToMeters(1), 0.76455485798);
    EXPECT_DOUBLE_EQ(DULOCalculatorMaster::convertCubicMetersToYards(0.76455485798), 1.0);
    // A yard is 36 inches, and 36 cubed is 46656. The conversion factors have a limited number of
    // digits, so these results are compared with a tolerance, wider where the result itself is
    // large.
    EXPECT_NEAR(DULOCalculatorMaster::convertCubicInchesToYards(46656), 1.0, 1e-9);
    EXPECT_NEAR(DULOCalculatorMaster::convertCubicYardsToInches(1), 46656.0, 1e-4);
    EXPECT_NEAR(DULOCalculatorMaster::convertCubicInchesToFeet(1728), 1.0, 1e-8);
}

} // namespace
