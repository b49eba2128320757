/*
 * Scores job figures against fixed bands, then maps a point total to man hours per square foot,
 * hours and days. Ratings that depend on a ratio divide by the wall area and walk the limits from
 * the lowest up, so the first match wins. The days build on the hours, and the hours on the rate.
 * Three small tables serve the text, index and value lookups, which share three templates.
 */
#include "model/DULOManHourCalculator.h"

#include <array>
#include <cstddef>

namespace {

// One row of a list of ratings: the value and its text, in list order.
struct RatingRow
{
    std::int32_t value;
    const char *text;
};

// Row order is the list position callers see, so moving a row changes what an index means. The
// Average row must stay at position 2 here, and at 1 in the two tables below, because the index
// lookups pass those numbers as fallbacks.
constexpr std::array<RatingRow, 5> complexityRows{{
    {DULOComplexityRating::None, "None"},
    {DULOComplexityRating::Minor, "Minor"},
    {DULOComplexityRating::Average, "Average"},
    {DULOComplexityRating::AboveAverage, "Above Average"},
    {DULOComplexityRating::Intense, "Intense"},
}};

constexpr std::array<RatingRow, 3> experienceRows{{
    {DULOExperienceRating::Low, "Low"},
    {DULOExperienceRating::Average, "Average"},
    {DULOExperienceRating::High, "High"},
}};

constexpr std::array<RatingRow, 3> conditionRows{{
    {DULOConditionRating::Poor, "Poor"},
    {DULOConditionRating::Average, "Average"},
    {DULOConditionRating::Ideal, "Ideal"},
}};

template <std::size_t N>
std::string textOf(const std::array<RatingRow, N> &rows, std::int32_t rating)
{
    for (const RatingRow &row : rows) {
        if (row.value == rating)
            return row.text;
    }
    return "Average";
}

template <std::size_t N>
std::int32_t indexOf(const std::array<RatingRow, N> &rows, std::int32_t rating,
                     std::int32_t averageIndex)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].value == rating)
            return static_cast<std::int32_t>(i);
    }
    return averageIndex;
}

template <std::size_t N>
std::int32_t valueAt(const std::array<RatingRow, N> &rows, std::int64_t index,
                     std::int32_t defaultValue)
{
    // The range test runs on the 64-bit index before the cast, so -1 cannot turn into a huge
    // unsigned position.
    if (index < 0 || index >= static_cast<std::int64_t>(N))
        return defaultValue;
    return rows[static_cast<std::size_t>(index)].value;
}

} // namespace

// Tested from the largest limit down, so an area on a limit takes the lower rating: 4000 gives 2
// and 3999 gives 3.
std::int32_t DULOManHourCalculator::getSqFtWallRatingWithSqFtOfWall(double sqFtOfWall)
{
    if (sqFtOfWall >= 6000)
        return 1;
    if (sqFtOfWall >= 4000)
        return 2;
    if (sqFtOfWall >= 2000)
        return 3;
    if (sqFtOfWall >= 1000)
        return 4;
    return 5;
}

std::int32_t
DULOManHourCalculator::getCornerTsRatingWithNumberOfCornersAndTs(std::int32_t cornersAndTs,
                                                                 double sqFtOfWall)
{
    // Returns before the division when the wall is 0. Otherwise 36 corners on 1200 square feet
    // give 0.03, which passes 0.003 and stops at 0.045 for 3 points.
    if (cornersAndTs == 0 || sqFtOfWall == 0)
        return 1;
    const double ratio = static_cast<double>(cornersAndTs) / sqFtOfWall;
    if (ratio <= 0.003)
        return 1;
    if (ratio <= 0.045)
        return 3;
    if (ratio <= 0.06)
        return 5;
    if (ratio <= 0.07)
        return 7;
    return 9;
}

std::int32_t DULOManHourCalculator::getOpeningsRatingWithSqFtOfOpenings(double sqFtOfOpenings,
                                                                        double sqFtOfWall)
{
    if (sqFtOfOpenings == 0 || sqFtOfWall == 0)
        return 1;
    const double ratio = sqFtOfOpenings / sqFtOfWall;
    if (ratio <= 0.03)
        return 1;
    if (ratio <= 0.06)
        return 3;
    if (ratio <= 0.09)
        return 5;
    if (ratio <= 0.2)
        return 7;
    return 9;
}

std::int32_t DULOManHourCalculator::getCorbelCurbTaperRatingWithLinealFeet(double linealFeet,
                                                                           double sqFtOfWall)
{
    // Only the divisor needs a test: 0 lineal feet give a ratio of 0 and land in the first band
    // anyway.
    if (sqFtOfWall == 0)
        return 1;
    const double ratio = linealFeet / sqFtOfWall;
    if (ratio <= 0.02)
        return 1;
    if (ratio <= 0.05)
        return 3;
    if (ratio <= 0.1)
        return 5;
    if (ratio <= 0.15)
        return 7;
    return 9;
}

// Works on the height itself, not a ratio. The points rise unevenly: 12 gives 5, and anything
// above it up to 20 gives 8.
std::int32_t DULOManHourCalculator::getWallHeightRatingWithWallHeight(double wallHeight)
{
    if (wallHeight <= 4)
        return 1;
    if (wallHeight <= 10)
        return 3;
    if (wallHeight <= 12)
        return 5;
    if (wallHeight <= 20)
        return 8;
    return 9;
}

std::int32_t DULOManHourCalculator::getCrewSizeRatingWithCrewSize(std::int32_t crewSize,
                                                                  double sqFtOfWall)
{
    // An empty wall gets the lowest band's 3 points here, not the 1 used by the other ratios.
    if (sqFtOfWall == 0)
        return 3;
    const double ratio = static_cast<double>(crewSize) / sqFtOfWall;
    if (ratio <= 0.003)
        return 3;
    if (ratio <= 0.0045)
        return 4;
    if (ratio <= 0.006)
        return 5;
    if (ratio <= 0.0075)
        return 7;
    return 9;
}

std::int32_t
DULOManHourCalculator::getOtherTurnsRatingWithNumberOfOtherTurns(std::int32_t otherTurns)
{
    // Passed through unbanded and unlimited, so a large or negative count moves the project total
    // directly.
    return otherTurns;
}

double DULOManHourCalculator::getManHourRateWithRating(std::int32_t rating)
{
    // Rates of the two-point bands from 16-17 up to 44-45 points.
    static constexpr std::array<double, 15> bandRates{
        0.055, 0.06, 0.065, 0.07, 0.075, 0.08, 0.085, 0.09,
        0.095, 0.10, 0.11,  0.12, 0.125, 0.13, 0.14,
    };
    if (rating <= 15)
        return 0.05;
    if (rating >= 46)
        return 0.15;
    // Integer division pairs the points: 36 and 37 both give position 10 and a rate of 0.11. The
    // two returns above keep the position within 0 to 14; changing their limits means resizing the
    // table.
    return bandRates[static_cast<std::size_t>((rating - 16) / 2)];
}

double DULOManHourCalculator::getHoursToCompleteWithRating(std::int32_t rating, double sqFtOfWall)
{
    return getManHourRateWithRating(rating) * sqFtOfWall;
}

double DULOManHourCalculator::getDaysToCompleteWithRating(std::int32_t rating, double sqFtOfWall,
                                                          std::int32_t crewSize)
{
    if (crewSize == 0)
        return 0;
    // At 30 points and 1200 square feet the rate 0.09 gives 108 hours; a crew of 6 works 51 hours
    // a day, so about 2.1 days.
    return getHoursToCompleteWithRating(rating, sqFtOfWall) / (static_cast<double>(crewSize) * 8.5);
}

std::string DULOManHourCalculator::getComplexityRatingText(std::int32_t rating)
{
    return textOf(complexityRows, rating);
}

std::string DULOManHourCalculator::getExperienceRatingText(std::int32_t rating)
{
    return textOf(experienceRows, rating);
}

std::string DULOManHourCalculator::getConditionRatingText(std::int32_t rating)
{
    return textOf(conditionRows, rating);
}

std::int32_t DULOManHourCalculator::getComplexityRatingIndex(std::int32_t rating)
{
    return indexOf(complexityRows, rating, 2);
}

std::int32_t DULOManHourCalculator::getExperienceRatingIndex(std::int32_t rating)
{
    return indexOf(experienceRows, rating, 1);
}

std::int32_t DULOManHourCalculator::getConditionRatingIndex(std::int32_t rating)
{
    return indexOf(conditionRows, rating, 1);
}

std::int32_t DULOManHourCalculator::getComplexityRatingForIndex(std::int64_t index)
{
    return valueAt(complexityRows, index, DULOComplexityRating::Average);
}

std::int32_t DULOManHourCalculator::getExperienceRatingForIndex(std::int64_t index)
{
    return valueAt(experienceRows, index, DULOExperienceRating::Average);
}

std::int32_t DULOManHourCalculator::getConditionRatingForIndex(std::int64_t index)
{
    return valueAt(conditionRows, index, DULOConditionRating::Average);
}
