#pragma once

#include <cstdint>
#include <string>

// How involved the rebar work of a job is. Each value is the rating points it adds to
// the total project rating.
struct DULOComplexityRating
{
    enum : std::int32_t {
        None = 1,
        Minor = 2,
        Average = 3,
        AboveAverage = 6,
        Intense = 9,
    };
};

// How experienced the crew is with the block system; fewer points for a seasoned crew.
struct DULOExperienceRating
{
    enum : std::int32_t {
        Low = 9,
        Average = 5,
        High = 2,
    };
};

// How kind the job site is to the crew; fewer points for an easy site.
struct DULOConditionRating
{
    enum : std::int32_t {
        Poor = 9,
        Average = 5,
        Ideal = 3,
    };
};

// Turns the characteristics of a job into rating points, the points into a man-hour rate,
// and the rate into hours and days of work. Stateless.
//
// Every ratio is taken in double, and a ratio exactly on a band's edge takes the lower
// band. A wall of 0 square feet never divides: each rating has a fixed answer for it.
class DULOManHourCalculator
{
public:
    static std::int32_t getSqFtWallRatingWithSqFtOfWall(double sqFtOfWall);
    static std::int32_t getCornerTsRatingWithNumberOfCornersAndTs(std::int32_t cornersAndTs,
                                                                  double sqFtOfWall);
    static std::int32_t getOpeningsRatingWithSqFtOfOpenings(double sqFtOfOpenings,
                                                            double sqFtOfWall);
    static std::int32_t getCorbelCurbTaperRatingWithLinealFeet(double linealFeet,
                                                               double sqFtOfWall);
    static std::int32_t getWallHeightRatingWithWallHeight(double wallHeight);
    static std::int32_t getCrewSizeRatingWithCrewSize(std::int32_t crewSize, double sqFtOfWall);
    static std::int32_t getOtherTurnsRatingWithNumberOfOtherTurns(std::int32_t otherTurns);

    // Man hours per square foot of wall for a total project rating: 0.05 up to 15 points,
    // rising in steps of two points to 0.15 from 46 points on.
    static double getManHourRateWithRating(std::int32_t rating);
    static double getHoursToCompleteWithRating(std::int32_t rating, double sqFtOfWall);
    // A crew member works 8.5 hours a day; a crew of 0 takes 0 days.
    static double getDaysToCompleteWithRating(std::int32_t rating, double sqFtOfWall,
                                              std::int32_t crewSize);

    // Texts of the rating values; a value outside a list reads "Average".
    static std::string getComplexityRatingText(std::int32_t rating);
    static std::string getExperienceRatingText(std::int32_t rating);
    static std::string getConditionRatingText(std::int32_t rating);

    // Position at which a list offers the value; a value outside a list sits at the
    // position of "Average".
    static std::int32_t getComplexityRatingIndex(std::int32_t rating);
    static std::int32_t getExperienceRatingIndex(std::int32_t rating);
    static std::int32_t getConditionRatingIndex(std::int32_t rating);

    // Value at a list position; a position outside the list (-1 when nothing is chosen)
    // gives the default rating.
    static std::int32_t getComplexityRatingForIndex(std::int64_t index);
    static std::int32_t getExperienceRatingForIndex(std::int64_t index);
    static std::int32_t getConditionRatingForIndex(std::int64_t index);
};
