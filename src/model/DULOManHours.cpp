#include "model/DULOManHours.h"

#include "model/DULOManHourCalculator.h"
#include "model/DULONumbers.h"
#include "model/DULOWall.h"

DULOManHours::DULOManHours()
{
    clear();
}

void DULOManHours::clear()
{
    // With no wall entered, these defaults still total 27 points and a rate of 0.08, but the hours
    // are 0 because the area is 0.
    squareFeetOfWall = 0;
    cornersAndTs = 0;
    squareFeetOfOpenings = 0;
    linearFeetCorbelCurbTapered = 0;
    wallHeight = 8.0;
    rebarComplexity = DULOComplexityRating::Average;
    crewExperience = DULOExperienceRating::Average;
    siteConditions = DULOConditionRating::Average;
    otherTurns = 0;
    laborCost = 0;
    crewSize = 6;
}

std::int32_t DULOManHours::getSquareFeetOfWallRating() const
{
    return DULOManHourCalculator::getSqFtWallRatingWithSqFtOfWall(squareFeetOfWall);
}

std::int32_t DULOManHours::getCornersAndTsRating() const
{
    return DULOManHourCalculator::getCornerTsRatingWithNumberOfCornersAndTs(cornersAndTs,
                                                                            squareFeetOfWall);
}

std::int32_t DULOManHours::getSquareFeetOfOpeningsRating() const
{
    return DULOManHourCalculator::getOpeningsRatingWithSqFtOfOpenings(squareFeetOfOpenings,
                                                                      squareFeetOfWall);
}

std::int32_t DULOManHours::getLinearFeetCorbelCurbTaperedRating() const
{
    return DULOManHourCalculator::getCorbelCurbTaperRatingWithLinealFeet(
        linearFeetCorbelCurbTapered, squareFeetOfWall);
}

std::int32_t DULOManHours::getWallHeightRating() const
{
    return DULOManHourCalculator::getWallHeightRatingWithWallHeight(wallHeight);
}

std::int32_t DULOManHours::getCrewSizeRating() const
{
    return DULOManHourCalculator::getCrewSizeRatingWithCrewSize(crewSize, squareFeetOfWall);
}

std::int32_t DULOManHours::getOtherTurnsRating() const
{
    return DULOManHourCalculator::getOtherTurnsRatingWithNumberOfOtherTurns(otherTurns);
}

std::int32_t DULOManHours::getTotalProjectRating() const
{
    // The three rating fields and the other turns come straight from the file and can
    // hold any 32-bit value, so the sum is taken in 64 bits.
    const std::int64_t total = std::int64_t{getCornersAndTsRating()} + crewExperience +
                               getCrewSizeRating() + getLinearFeetCorbelCurbTaperedRating() +
                               rebarComplexity + siteConditions + getSquareFeetOfOpeningsRating() +
                               getSquareFeetOfWallRating() + getWallHeightRating() +
                               getOtherTurnsRating();
    // A wrapped total could turn negative and drop to the lowest rate; saturating keeps a huge
    // total in the top band.
    return dulo::saturate(total);
}

double DULOManHours::getManHourRate() const
{
    return DULOManHourCalculator::getManHourRateWithRating(getTotalProjectRating());
}

double DULOManHours::getHoursToComplete() const
{
    // The area counts twice, in the rating and as the multiplier. A fresh worksheet with 1200
    // square feet totals 28 points, so 0.085 x 1200 = 102 hours.
    return DULOManHourCalculator::getHoursToCompleteWithRating(getTotalProjectRating(),
                                                               squareFeetOfWall);
}

double DULOManHours::getDaysToComplete() const
{
    return DULOManHourCalculator::getDaysToCompleteWithRating(getTotalProjectRating(),
                                                              squareFeetOfWall, crewSize);
}

double DULOManHours::getLaborCostTotal() const
{
    // Crew size affects the cost only through its rating; with a crew of 0 the days are 0 but the
    // hours are still charged.
    return laborCost * getHoursToComplete();
}

void DULOManHours::pullFromWall(const DULOWall &wall)
{
    cornersAndTs =
        dulo::saturate(std::int64_t{wall.insideCornerLocations} + wall.outsideCornerLocations +
                       wall.tBlockLocations + wall.angleLocations);
    linearFeetCorbelCurbTapered =
        wall.linearFeetCorbel + wall.linearFeetCurb + wall.linearFeetTapered;
    squareFeetOfOpenings = wall.sqftOpenings;
    squareFeetOfWall = wall.getGrossSqFtOfWall();
    wallHeight = wall.wallHeight;
}
