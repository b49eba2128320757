/*
 * Checks the area, the perimeter and the length of buck for rows of wall openings, and their sums
 * over a list. A row takes its sides in inches and gives figures in feet, first for one opening
 * and then times the count; DULOOpenings adds up the totals of its rows. The list holds shared
 * pointers, so the cases also cover null entries and copies of the list taken earlier.
 */
#include "model/DULOOpenings.h"
#include "model/DULOOpeningsCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Width comes before height here, while the calculator functions called below take the height
// first.
std::shared_ptr<DULOOpening> makeOpening(std::int32_t count, double width, double height, bool sill)
{
    auto opening = std::make_shared<DULOOpening>();
    opening->numberOfOpenings = count;
    opening->openingWidth = width;
    opening->openingHeight = height;
    opening->useSill = sill;
    return opening;
}

TEST(OpeningsRow, NewRowHasASillAndNothingElse)
{
    DULOOpening opening;
    EXPECT_EQ(opening.rowNumber, 0);
    EXPECT_EQ(opening.numberOfOpenings, 0);
    EXPECT_EQ(opening.openingWidth, 0.0);
    EXPECT_EQ(opening.openingHeight, 0.0);
    EXPECT_TRUE(opening.useSill);

    opening = *makeOpening(3, 36, 48, false);
    // clear() also forgets the row's place in the list, so the number is set to something other
    // than its default first.
    opening.rowNumber = 4;
    opening.clear();
    EXPECT_EQ(opening.rowNumber, 0);
    EXPECT_EQ(opening.numberOfOpenings, 0);
    EXPECT_EQ(opening.openingWidth, 0.0);
    EXPECT_TRUE(opening.useSill);
}

struct RowCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits,
    // without spaces.
    const char *name;
    std::int32_t count;
    double width;
    double height;
    bool sill;
    // The net figures are for a single opening and do not depend on the count: a row with no
    // openings still has 12 square feet net, but 0 in total.
    double netSquareFeet;
    double netLinearFeet;
    double totalSquareFeet;
    double totalLinearFeet;
    double totalBuck;
};

class OpeningsRowTotals : public testing::TestWithParam<RowCase>
{
};

TEST_P(OpeningsRowTotals, ComputesAreaPerimeterAndBuck)
{
    const RowCase &c = GetParam();
    // For 36 by 48 inches the sides are 3 and 4 feet: the area is 12 and the perimeter 6 + 8 +
    // 0.67 = 14.67. Buck with a sill runs all the way round; without one it drops a single width,
    // 3 + 8 + 0.67 = 11.67, and three openings need 35.01.
    const auto opening = makeOpening(c.count, c.width, c.height, c.sill);
    EXPECT_NEAR(opening->getNetSquareFeet(), c.netSquareFeet, 1e-9);
    EXPECT_NEAR(opening->getNetLinearFeet(), c.netLinearFeet, 1e-9);
    EXPECT_NEAR(opening->getTotalSquareFeet(), c.totalSquareFeet, 1e-9);
    EXPECT_NEAR(opening->getTotalLinearFeet(), c.totalLinearFeet, 1e-9);
    EXPECT_NEAR(opening->getTotalLinearFeetOfBuck(), c.totalBuck, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpeningsRowTotals,
    testing::Values(
        // Three 3' x 4' windows: the 0.67 ft overlap goes on each opening before the count.
        RowCase{"WithSill", 3, 36, 48, true, 12, 14.67, 36, 44.01, 44.01},
        RowCase{"WithoutSill", 3, 36, 48, false, 12, 14.67, 36, 44.01, 35.01},
        RowCase{"NoWidth", 3, 0, 48, true, 0, 0, 0, 0, 0},
        RowCase{"NoHeight", 3, 36, 0, false, 0, 0, 0, 0, 0},
        RowCase{"NoOpenings", 0, 36, 48, true, 12, 14.67, 0, 0, 0},
        // A negative width is used as typed: -6 + 8 + 0.67 around, 8 - 6 + 0.67 of buck.
        RowCase{"NegativeWidth", 1, -36, 48, true, -12, 2.67, -12, 2.67, 2.67}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

TEST(OpeningsCalculator, OnlyAnExactZeroSideSkipsTheOverlap)
{
    EXPECT_EQ(DULOOpeningsCalculator::calculateLFOpeningsWithOpeningHeight(0.0, 36), 0.0);
    // Negative zero compares equal to zero, so it counts as a missing side too.
    EXPECT_EQ(DULOOpeningsCalculator::calculateLFDuloBuckWithOpeningHeight(48, -0.0, true), 0.0);
    EXPECT_NEAR(DULOOpeningsCalculator::calculateLFOpeningsWithOpeningHeight(1e-9, 1e-9), 0.67,
                1e-9);
    // One foot high and two feet wide: 2 + 4 + 0.67 with the sill, and 2 + 2 + 0.67 without it.
    // Unequal sides are needed here, as a square would not show height and width being swapped.
    EXPECT_NEAR(DULOOpeningsCalculator::calculateLFDuloBuckWithOpeningHeight(12, 24, true), 6.67,
                1e-9);
    EXPECT_NEAR(DULOOpeningsCalculator::calculateLFDuloBuckWithOpeningHeight(12, 24, false), 4.67,
                1e-9);
}

TEST(OpeningsList, EmptyListTotalsNothing)
{
    DULOOpenings openings;
    EXPECT_TRUE(openings.openingList.empty());
    EXPECT_EQ(openings.getTotalSquareFeet(), 0.0);
    EXPECT_EQ(openings.getTotalLinearFeet(), 0.0);
    EXPECT_EQ(openings.getTotalLinearFeetOfBuck(), 0.0);
}

TEST(OpeningsList, TotalsSumEveryRow)
{
    DULOOpenings openings;
    openings.addOpeningObject(makeOpening(3, 36, 48, true));
    openings.addOpeningObject(makeOpening(1, 72, 84, false));
    // 6' x 7' door: 42 sq ft, 12 + 14 + 0.67 around, 14 + 6 + 0.67 of buck.
    EXPECT_NEAR(openings.getTotalSquareFeet(), 36 + 42, 1e-9);
    EXPECT_NEAR(openings.getTotalLinearFeet(), 44.01 + 26.67, 1e-9);
    EXPECT_NEAR(openings.getTotalLinearFeetOfBuck(), 44.01 + 20.67, 1e-9);

    openings.clear();
    EXPECT_TRUE(openings.openingList.empty());
    EXPECT_EQ(openings.getTotalSquareFeet(), 0.0);
}

TEST(OpeningsList, AddingARowLeavesAnEarlierCopyAlone)
{
    DULOOpenings openings;
    const auto first = makeOpening(3, 36, 48, true);
    openings.addOpeningObject(first);
    // Copies the pointers, not the rows: the copy keeps its own length, but both lists refer to
    // the same first row.
    const std::vector<std::shared_ptr<DULOOpening>> shown = openings.openingList;

    openings.addOpeningObject(makeOpening(1, 72, 84, false));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], first);
    ASSERT_EQ(openings.openingList.size(), 2u);
    EXPECT_EQ(openings.openingList[0], first);
    EXPECT_EQ(openings.openingList[1]->openingWidth, 72.0);
}

TEST(OpeningsList, EmptyRowsAreNeitherAddedNorCounted)
{
    DULOOpenings openings;
    openings.addOpeningObject(nullptr);
    EXPECT_TRUE(openings.openingList.empty());

    // Assigning the list directly gets round the null check in addOpeningObject, so the totals
    // have to skip null entries themselves.
    openings.openingList = {nullptr, makeOpening(1, 36, 48, true)};
    EXPECT_NEAR(openings.getTotalSquareFeet(), 12.0, 1e-9);
}

TEST(OpeningsList, AbsurdRowsGiveFiguresNotUndefinedBehaviour)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    DULOOpenings openings;
    openings.addOpeningObject(
        makeOpening(std::numeric_limits<std::int32_t>::max(), 1e300, 1e300, true));
    openings.addOpeningObject(makeOpening(std::numeric_limits<std::int32_t>::min(), 36, 48, false));
    // NaN is not equal to zero, so this side is not taken as missing, and it carries through to
    // the sums over the whole list.
    openings.addOpeningObject(makeOpening(1, nan, 48, true));
    EXPECT_TRUE(std::isnan(openings.getTotalSquareFeet()));
    EXPECT_TRUE(std::isnan(openings.getTotalLinearFeetOfBuck()));

    const auto huge = makeOpening(std::numeric_limits<std::int32_t>::max(), 1e300, 1e300, true);
    // The area alone, about 1e300 / 12 squared, already exceeds the range of a double and becomes
    // infinity.
    EXPECT_EQ(huge->getTotalSquareFeet(), std::numeric_limits<double>::infinity());
    const auto many = makeOpening(std::numeric_limits<std::int32_t>::min(), 36, 48, false);
    // The count is multiplied as a floating-point number and keeps its sign, giving about -25.8
    // billion, far outside the 32-bit range.
    EXPECT_NEAR(many->getTotalSquareFeet(), -12.0 * 2147483648.0, 1.0);
}

} // namespace
