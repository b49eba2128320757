#pragma once

#include <cstdint>

class DULOWall;

// The labour estimate of one worksheet's wall: the characteristics of the job and the
// hourly labour cost. Ratings, hours, days and cost are worked out on every request.
class DULOManHours
{
public:
    DULOManHours();

    // Every field back to the figures of a fresh worksheet.
    void clear();

    // Takes what the labour has of the worksheet's wall: its area, every corner the crew forms
    // and braces (the 45° angles with the 90° ones and the T's), the openings, the corbel, curb
    // and taper, and its base height (the rating goes by the wall the crew stacks and braces).
    void pullFromWall(const DULOWall &wall);

    bool operator==(const DULOManHours &) const = default;

    std::int32_t getSquareFeetOfWallRating() const;
    std::int32_t getCornersAndTsRating() const;
    std::int32_t getSquareFeetOfOpeningsRating() const;
    std::int32_t getLinearFeetCorbelCurbTaperedRating() const;
    std::int32_t getWallHeightRating() const;
    std::int32_t getCrewSizeRating() const;
    std::int32_t getOtherTurnsRating() const;
    // Sum of all ten ratings, saturated at the 32-bit limits.
    std::int32_t getTotalProjectRating() const;
    double getManHourRate() const;
    double getHoursToComplete() const;
    double getDaysToComplete() const;
    // laborCost x hours to complete: what the crew's hours cost.
    double getLaborCostTotal() const;

    double squareFeetOfWall;
    std::int32_t cornersAndTs;
    double squareFeetOfOpenings;
    double linearFeetCorbelCurbTapered;
    double wallHeight;
    std::int32_t rebarComplexity;
    std::int32_t crewExperience;
    std::int32_t siteConditions;
    std::int32_t otherTurns;
    double laborCost;
    std::int32_t crewSize;
};
