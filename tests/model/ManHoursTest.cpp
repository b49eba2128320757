/*
 * Checks how a wall job becomes points, a man-hour rate, hours, days and labor cost. A
 * DULOManHours record holds the job's raw figures; its getters rate the parts, the sum of the
 * ratings picks a rate per square foot, and that rate times the wall area gives the hours, from
 * which days and cost follow. The ManHours cases go through a record, while the ManHourCalculator
 * cases call the static functions with values on and beside the thresholds. The last case feeds in
 * extreme, NaN and infinite figures.
 */
#include "model/DULOManHourCalculator.h"
#include "model/DULOManHours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calc = DULOManHourCalculator;

constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t longMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t longMin = std::numeric_limits<std::int64_t>::min();
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The job of the estimating sheet's example: 2,400 square feet, 8 corners and Ts, 150 of
// openings, 40 feet of corbel, curb and taper, 10 feet high, a crew of 6.
DULOManHours exampleJob()
{
    // Fields not set here keep the record's defaults: rebar complexity 3, crew experience 5 and
    // site conditions 5, together 13 points. Changing a figure here moves the expected numbers in
    // the cases that start from this job.
    DULOManHours job;
    job.squareFeetOfWall = 2400;
    job.cornersAndTs = 8;
    job.squareFeetOfOpenings = 150;
    job.linearFeetCorbelCurbTapered = 40;
    job.wallHeight = 10;
    job.crewSize = 6;
    return job;
}

TEST(ManHours, ExampleJob)
{
    const DULOManHours job = exampleJob();
    EXPECT_EQ(job.getSquareFeetOfWallRating(), 3);
    // Corners, openings, corbel and crew are rated by their ratio to the wall area, not by their
    // own size: 8 / 2400 = 0.0033 is just over 0.003 and gives 3, 150 / 2400 = 0.0625 is over 0.06
    // and gives 5, 40 / 2400 = 0.0167 is under 0.02 and gives 1, and 6 / 2400 = 0.0025 gives 3.
    EXPECT_EQ(job.getCornersAndTsRating(), 3);
    EXPECT_EQ(job.getSquareFeetOfOpeningsRating(), 5);
    EXPECT_EQ(job.getLinearFeetCorbelCurbTaperedRating(), 1);
    EXPECT_EQ(job.getWallHeightRating(), 3);
    EXPECT_EQ(job.getCrewSizeRating(), 3);
    EXPECT_EQ(job.getOtherTurnsRating(), 0);
    // The ratings above add up to 18, and the default 3 + 5 + 5 brings the total to 31.
    EXPECT_EQ(job.getTotalProjectRating(), 31);
    EXPECT_DOUBLE_EQ(job.getManHourRate(), 0.09);
    EXPECT_DOUBLE_EQ(job.getHoursToComplete(), 216.0);
    // Six people at 8.5 hours a day work off 51 man-hours a day.
    EXPECT_DOUBLE_EQ(job.getDaysToComplete(), 216.0 / 51.0);
    EXPECT_NEAR(job.getDaysToComplete(), 4.235, 0.001);
}

TEST(ManHours, FreshRecord)
{
    DULOManHours job;
    EXPECT_EQ(job.squareFeetOfWall, 0);
    EXPECT_EQ(job.wallHeight, 8.0);
    EXPECT_EQ(job.rebarComplexity, 3);
    EXPECT_EQ(job.crewExperience, 5);
    EXPECT_EQ(job.siteConditions, 5);
    EXPECT_EQ(job.crewSize, 6);

    // An area of 0 rates 5, as the smallest job, and with no wall to divide by the ratio ratings
    // fall to their lowest values. These 14 points and the 13 default points make 27, the top of
    // the 0.08 band.
    EXPECT_EQ(job.getSquareFeetOfWallRating(), 5);
    EXPECT_EQ(job.getCornersAndTsRating(), 1);
    EXPECT_EQ(job.getSquareFeetOfOpeningsRating(), 1);
    EXPECT_EQ(job.getLinearFeetCorbelCurbTaperedRating(), 1);
    EXPECT_EQ(job.getWallHeightRating(), 3);
    EXPECT_EQ(job.getCrewSizeRating(), 3);
    EXPECT_EQ(job.getOtherTurnsRating(), 0);
    EXPECT_EQ(job.getTotalProjectRating(), 27);
    EXPECT_DOUBLE_EQ(job.getManHourRate(), 0.08);
    EXPECT_EQ(job.getHoursToComplete(), 0.0);
    EXPECT_EQ(job.getDaysToComplete(), 0.0);
    EXPECT_EQ(job.getLaborCostTotal(), 0.0);
}

TEST(ManHours, ClearForgetsTheJob)
{
    DULOManHours job = exampleJob();
    // exampleJob() leaves these three fields alone, so they are changed here to show that clear()
    // resets them too.
    job.rebarComplexity = DULOComplexityRating::Intense;
    job.otherTurns = 4;
    job.laborCost = 30;
    job.clear();
    // This is the total of a fresh record, so clear() has to bring back the nonzero defaults and
    // not just zero the fields.
    EXPECT_EQ(job.getTotalProjectRating(), 27);
    EXPECT_EQ(job.squareFeetOfOpenings, 0);
    EXPECT_EQ(job.linearFeetCorbelCurbTapered, 0);
    EXPECT_EQ(job.otherTurns, 0);
    EXPECT_EQ(job.laborCost, 0);
}

TEST(ManHours, LaborCostIsHourlyCostTimesHours)
{
    DULOManHours job = exampleJob();
    // The field is a price per man-hour, not a sum for the job: 32.5 * 216 = 7020.
    job.laborCost = 32.5;
    EXPECT_DOUBLE_EQ(job.getLaborCostTotal(), 32.5 * 216.0);
}

// Ratings and points outside the lists stay as stored and count their own value.
TEST(ManHours, EveryRatingFieldAddsItsPoints)
{
    DULOManHours job = exampleJob();
    job.rebarComplexity = 4;
    job.crewExperience = DULOExperienceRating::Low;
    job.siteConditions = DULOConditionRating::Ideal;
    job.otherTurns = 7;
    // Each default rating is taken out of the example's 31 and its replacement put in, which gives
    // 41, the top of the 0.125 band. Other turns count one point each.
    EXPECT_EQ(job.getTotalProjectRating(), 31 - 3 + 4 - 5 + 9 - 5 + 3 + 7);
    EXPECT_DOUBLE_EQ(job.getManHourRate(), 0.125);
}

struct RatingCase
{
    // Names the row in a failure message, since all rows share one comparison in the loop.
    const char *what;
    std::int32_t rating;
    std::int32_t expected;
};

// Each band edge: a ratio exactly on a threshold takes the lower band.
TEST(ManHourCalculator, RatingBandEdges)
{
    // The calculator runs while this table is built; the loop below only compares stored numbers.
    // More wall means fewer points, so 6000 gives 1 and 5999.99 gives 2. The ratio ratings climb
    // instead: 45 corners on 1000 is 0.045 and still gives 3, while 46 gives 5. A wall of 0 must
    // not lead to an infinite ratio, which would land in the top band: 50 corners on no wall give
    // 1, not 9.
    const RatingCase cases[] = {
        {"wall 6000 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(6000), 1},
        {"wall 5999.99 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(5999.99), 2},
        {"wall 4000 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(4000), 2},
        {"wall 2000 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(2000), 3},
        {"wall 1000 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(1000), 4},
        {"wall 999.99 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(999.99), 5},
        {"wall 0 sq ft", Calc::getSqFtWallRatingWithSqFtOfWall(0), 5},

        {"3 corners on 1000 (0.003)", Calc::getCornerTsRatingWithNumberOfCornersAndTs(3, 1000), 1},
        {"4 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(4, 1000), 3},
        {"45 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(45, 1000), 3},
        {"46 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(46, 1000), 5},
        {"60 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(60, 1000), 5},
        {"70 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(70, 1000), 7},
        {"71 corners on 1000", Calc::getCornerTsRatingWithNumberOfCornersAndTs(71, 1000), 9},
        {"corners on no wall", Calc::getCornerTsRatingWithNumberOfCornersAndTs(50, 0), 1},
        {"no corners", Calc::getCornerTsRatingWithNumberOfCornersAndTs(0, 10), 1},

        {"no openings", Calc::getOpeningsRatingWithSqFtOfOpenings(0, 1000), 1},
        {"openings on no wall", Calc::getOpeningsRatingWithSqFtOfOpenings(500, 0), 1},
        {"openings 30 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(30, 1000), 1},
        {"openings 31 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(31, 1000), 3},
        {"openings 60 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(60, 1000), 3},
        {"openings 90 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(90, 1000), 5},
        {"openings 200 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(200, 1000), 7},
        {"openings 201 on 1000", Calc::getOpeningsRatingWithSqFtOfOpenings(201, 1000), 9},

        {"corbel on no wall", Calc::getCorbelCurbTaperRatingWithLinealFeet(500, 0), 1},
        {"corbel 20 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(20, 1000), 1},
        {"corbel 21 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(21, 1000), 3},
        {"corbel 50 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(50, 1000), 3},
        {"corbel 100 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(100, 1000), 5},
        {"corbel 150 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(150, 1000), 7},
        {"corbel 151 on 1000", Calc::getCorbelCurbTaperRatingWithLinealFeet(151, 1000), 9},

        {"height 4", Calc::getWallHeightRatingWithWallHeight(4), 1},
        {"height 4.01", Calc::getWallHeightRatingWithWallHeight(4.01), 3},
        {"height 10", Calc::getWallHeightRatingWithWallHeight(10), 3},
        {"height 12", Calc::getWallHeightRatingWithWallHeight(12), 5},
        {"height 20", Calc::getWallHeightRatingWithWallHeight(20), 8},
        {"height 20.01", Calc::getWallHeightRatingWithWallHeight(20.01), 9},

        {"crew on no wall", Calc::getCrewSizeRatingWithCrewSize(6, 0), 3},
        {"crew 6 on 2000 (0.003)", Calc::getCrewSizeRatingWithCrewSize(6, 2000), 3},
        {"crew 7 on 2000", Calc::getCrewSizeRatingWithCrewSize(7, 2000), 4},
        {"crew 9 on 2000 (0.0045)", Calc::getCrewSizeRatingWithCrewSize(9, 2000), 4},
        {"crew 6 on 1000 (0.006)", Calc::getCrewSizeRatingWithCrewSize(6, 1000), 5},
        {"crew 15 on 2000 (0.0075)", Calc::getCrewSizeRatingWithCrewSize(15, 2000), 7},
        {"crew 16 on 2000", Calc::getCrewSizeRatingWithCrewSize(16, 2000), 9},

        {"other turns", Calc::getOtherTurnsRatingWithNumberOfOtherTurns(12), 12},
    };
    for (const RatingCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rating, c.expected);
    }
}

// Both ends of every row of the rate table.
TEST(ManHourCalculator, ManHourRateTable)
{
    // Both ends are inclusive and each low is one above the high before it, so the rows cover the
    // whole 32-bit range without a gap or an overlap. Keep it that way when a row changes.
    struct Band
    {
        std::int32_t low;
        std::int32_t high;
        double rate;
    };
    const Band bands[] = {
        {intMin, 15, 0.05}, {16, 17, 0.055},    {18, 19, 0.06},  {20, 21, 0.065}, {22, 23, 0.07},
        {24, 25, 0.075},    {26, 27, 0.08},     {28, 29, 0.085}, {30, 31, 0.09},  {32, 33, 0.095},
        {34, 35, 0.10},     {36, 37, 0.11},     {38, 39, 0.12},  {40, 41, 0.125}, {42, 43, 0.13},
        {44, 45, 0.14},     {46, intMax, 0.15},
    };
    for (const Band &band : bands) {
        SCOPED_TRACE(band.low);
        // Compared exactly, so the rate must be the same double as the literal in the table; a
        // rate reached by arithmetic could miss it in the last bit.
        EXPECT_EQ(Calc::getManHourRateWithRating(band.low), band.rate);
        EXPECT_EQ(Calc::getManHourRateWithRating(band.high), band.rate);
    }
    // The first band is far wider than two points, so a total inside it is tried as well as its
    // ends.
    EXPECT_EQ(Calc::getManHourRateWithRating(0), 0.05);
}

TEST(ManHourCalculator, HoursAndDays)
{
    // 46 is the lowest total at 0.15, so 1000 square feet take 150 hours; four people at 8.5 hours
    // make the 34 a day below.
    EXPECT_DOUBLE_EQ(Calc::getHoursToCompleteWithRating(46, 1000), 150.0);
    EXPECT_DOUBLE_EQ(Calc::getDaysToCompleteWithRating(46, 1000, 4), 150.0 / 34.0);
    // With nobody on the crew the answer is 0 days, not a division by zero.
    EXPECT_EQ(Calc::getDaysToCompleteWithRating(46, 1000, 0), 0.0);
}

TEST(ManHourCalculator, RatingLists)
{
    struct ListCase
    {
        const char *what;
        // Function pointers let one loop drive all three lists. index turns a stored rating into
        // its position, and forIndex turns a position back into a rating.
        std::string (*text)(std::int32_t);
        std::int32_t (*index)(std::int32_t);
        std::int32_t (*forIndex)(std::int64_t);
        // Rating and label in list order: a row's place in this vector is the position the
        // calculator must report for it.
        std::vector<std::pair<std::int32_t, std::string>> rows;
        std::int32_t defaultValue;
        std::int32_t averageIndex;
    };
    const ListCase lists[] = {
        {"complexity",
         Calc::getComplexityRatingText,
         Calc::getComplexityRatingIndex,
         Calc::getComplexityRatingForIndex,
         {{1, "None"}, {2, "Minor"}, {3, "Average"}, {6, "Above Average"}, {9, "Intense"}},
         3,
         2},
        {"experience",
         Calc::getExperienceRatingText,
         Calc::getExperienceRatingIndex,
         Calc::getExperienceRatingForIndex,
         {{9, "Low"}, {5, "Average"}, {2, "High"}},
         5,
         1},
        {"condition",
         Calc::getConditionRatingText,
         Calc::getConditionRatingIndex,
         Calc::getConditionRatingForIndex,
         {{9, "Poor"}, {5, "Average"}, {3, "Ideal"}},
         5,
         1},
    };
    for (const ListCase &list : lists) {
        SCOPED_TRACE(list.what);
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            const auto &[value, text] = list.rows[i];
            SCOPED_TRACE(text);
            EXPECT_EQ(list.text(value), text);
            EXPECT_EQ(list.index(value), static_cast<std::int32_t>(i));
            EXPECT_EQ(list.forIndex(static_cast<std::int64_t>(i)), value);
        }
        // Values a file can hold that no list offers.
        for (const std::int32_t value : {0, 4, 7, -3, intMax, intMin}) {
            SCOPED_TRACE(value);
            // An unlisted rating reads as Average and is not matched to its nearest neighbour:
            // complexity 7 does not become Above Average, although that is 6.
            EXPECT_EQ(list.text(value), "Average");
            EXPECT_EQ(list.index(value), list.averageIndex);
        }
        // -1 is the position of an empty selection.
        for (const std::int64_t index :
             {std::int64_t{-1}, static_cast<std::int64_t>(list.rows.size()), longMax, longMin}) {
            SCOPED_TRACE(index);
            // The list's size is the first position past its end. longMin also guards the 64-bit
            // parameter: cut down to 32 bits it would become 0 and pick the first row instead of
            // the default.
            EXPECT_EQ(list.forIndex(index), list.defaultValue);
        }
    }
}

// Values no page would let through but a project file can hold.
TEST(ManHours, AbsurdFileValues)
{
    DULOManHours job;
    job.squareFeetOfWall = 1000;
    job.otherTurns = intMax;
    job.rebarComplexity = intMax;
    job.crewExperience = intMax;
    job.siteConditions = intMax;
    // Adding these in 32 bits would overflow, which is undefined for signed integers. The total
    // has to stop at the limit, where it still falls in the top band.
    EXPECT_EQ(job.getTotalProjectRating(), intMax);
    EXPECT_EQ(job.getManHourRate(), 0.15);
    EXPECT_DOUBLE_EQ(job.getHoursToComplete(), 150.0);

    job.otherTurns = intMin;
    job.rebarComplexity = intMin;
    job.crewExperience = intMin;
    job.siteConditions = intMin;
    EXPECT_EQ(job.getTotalProjectRating(), intMin);
    EXPECT_EQ(job.getManHourRate(), 0.05);

    job.clear();
    job.cornersAndTs = intMax;
    job.crewSize = intMin;
    job.squareFeetOfWall = 1e300;
    job.squareFeetOfOpenings = 1e300;
    job.linearFeetCorbelCurbTapered = -1e300;
    job.wallHeight = 1e300;
    job.laborCost = 1e300;
    // Wall 1, corners 1, openings 9 (ratio 1), corbel 1 (ratio -1), height 9 and crew 3, with the
    // defaults 3, 5 and 5, make 37 points, hence the rate of 0.11 below.
    EXPECT_EQ(job.getTotalProjectRating(), 1 + 5 + 3 + 1 + 3 + 5 + 9 + 1 + 9 + 0);
    EXPECT_EQ(job.getHoursToComplete(), 0.11 * 1e300);
    // Only a crew of 0 gets the special answer; a negative crew is divided by and makes the days
    // negative.
    EXPECT_LT(job.getDaysToComplete(), 0.0);
    // 1e300 an hour times 0.11e300 hours is beyond the range of a double.
    EXPECT_TRUE(std::isinf(job.getLaborCostTotal()));

    // NaN takes no band's lower edge: it rates like the largest ratio and never divides.
    job.clear();
    job.squareFeetOfWall = nan;
    job.squareFeetOfOpenings = nan;
    job.linearFeetCorbelCurbTapered = nan;
    job.wallHeight = nan;
    job.cornersAndTs = 1;
    // The wall's last band is 5, the one for the smallest areas, while the last band of the other
    // ratings here is 9.
    EXPECT_EQ(job.getSquareFeetOfWallRating(), 5);
    EXPECT_EQ(job.getCornersAndTsRating(), 9);
    EXPECT_EQ(job.getSquareFeetOfOpeningsRating(), 9);
    EXPECT_EQ(job.getLinearFeetCorbelCurbTaperedRating(), 9);
    EXPECT_EQ(job.getWallHeightRating(), 9);
    EXPECT_EQ(job.getCrewSizeRating(), 9);
    EXPECT_TRUE(std::isnan(job.getHoursToComplete()));
    EXPECT_TRUE(std::isnan(job.getDaysToComplete()));

    job.clear();
    job.squareFeetOfWall = inf;
    job.cornersAndTs = intMin;
    EXPECT_EQ(job.getSquareFeetOfWallRating(), 1);
    // Dividing by an infinite area gives zero, with a minus sign for these corners, so corners and
    // crew both take their lowest rating.
    EXPECT_EQ(job.getCornersAndTsRating(), 1);
    EXPECT_EQ(job.getCrewSizeRating(), 3);
    EXPECT_TRUE(std::isinf(job.getHoursToComplete()));
}

} // namespace
