#pragma once

#include <cstdint>

class DULOWall;

// The reinforcing steel of one worksheet's wall: two sets of horizontal rows, vertical bars
// and dowels. Bar sizes are size numbers, 1 for the first size of the measurement's list.
class DULORebar
{
public:
    DULORebar();

    void clear();

    // Takes what the rebar has of the worksheet's wall: the length, and the total height
    // snapped to a course of the 4" list the vertical bars are cut to.
    void pullFromWall(const DULOWall &wall);

    bool operator==(const DULORebar &) const = default;

    // Lengths in feet; their bar sizes are horizontalSize1, horizontalSize2, verticalSize and
    // dowelSize.
    double getHorizontalLength1() const;
    double getHorizontalLength2() const;
    double getVerticalLength() const;
    double getDowelLength() const;

    // Feet of bar of one size number: every length of that size counts, so a job whose
    // dowels and verticals are both #4 orders them together.
    double getLengthForSize(std::int32_t sizeNumber) const;

    std::int32_t measurement;
    double wallLength; // feet
    double wallHeight; // feet
    std::int32_t horizontalSize1;
    std::int32_t horizontalRowCount1;
    std::int32_t horizontalLap1; // inches
    std::int32_t horizontalSize2;
    std::int32_t horizontalRowCount2;
    std::int32_t horizontalLap2; // inches
    std::int32_t verticalSize;
    std::int32_t verticalSpacing; // inches
    std::int32_t dowelSize;
    std::int32_t dowelSpacing; // inches
    std::int32_t dowelLength;  // inches
};
