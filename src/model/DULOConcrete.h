#pragma once

#include <cstdint>

class DULOWall;

// The footing, wall, slab and pile concrete of one worksheet. Sizes are in feet or inches as
// each field says, whatever the measurement; only the volumes change unit.
class DULOConcrete
{
public:
    DULOConcrete();

    void clear();

    // Takes what the concrete has of the worksheet's wall: the height with the added courses,
    // the length, the core thickness (the block size) and the openings through it.
    void pullFromWall(const DULOWall &wall);

    bool operator==(const DULOConcrete &) const = default;

    // Volumes in cubic yards, or cubic metres when the measurement is metric.
    double getFootingVolume() const;
    double getWallVolume() const;
    double getSlabVolume() const;
    double getPileVolume() const;

    // Weights in pounds, the same in either measurement.
    double getFootingWeight() const;
    double getWallWeight() const;
    double getSlabWeight() const;
    double getPileWeight() const;

    std::int32_t measurement;
    std::int32_t footingWidth; // inches
    double footingLength;      // feet
    std::int32_t footingDepth; // inches
    double pileDepth;          // feet
    std::int32_t pileDiameter; // inches
    std::int32_t pileCount;
    double slabLength;          // feet
    double slabWidth;           // feet
    std::int32_t slabDepth;     // inches
    double wallLength;          // feet
    std::int32_t wallThickness; // inches
    double wallHeight;          // feet
    bool removeSqFtOpenings;
    double sqFtOpenings;
};
