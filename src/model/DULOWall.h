#pragma once

#include <cstdint>

struct DULOFootprintWorksheetFigures;

class DULOOpenings;

// Which of the wall's fields a footprint fills hold something else than the footprint gives.
struct DULOFootprintDifferences
{
    bool wallLength = false;
    bool insideCornerLocations = false;
    bool outsideCornerLocations = false;
    bool angleLocations = false;
    bool tBlockLocations = false;
    bool linearFeetRadius = false;
    bool radius = false;

    bool any() const
    {
        return wallLength || insideCornerLocations || outsideCornerLocations || angleLocations ||
               tBlockLocations || linearFeetRadius || radius;
    }
};

// The block wall of one worksheet: the inputs a contractor types in, and every count,
// bundle, weight, truck load and material figure derived from them on demand. Nothing
// derived is stored, so a figure always reflects the fields as they are now.
class DULOWall
{
public:
    DULOWall();
    void clear();

    // Takes the openings' square feet and linear feet of buck, which change together.
    void takeOpenings(const DULOOpenings &openings);
    // Sets the length, corner, angle, T, radius-length and radius fields from a footprint's
    // figures of this worksheet; the radius only when the figures give one.
    void takeFootprint(const DULOFootprintWorksheetFigures &figures);
    // The fields that differ from those figures, as the wall page shows them (lengths to the
    // hundredth of a foot).
    DULOFootprintDifferences
    getFootprintDifferences(const DULOFootprintWorksheetFigures &figures) const;

    bool operator==(const DULOWall &) const = default;

    bool useCutBlock;
    bool useHalfBlock;
    bool useExtenders;
    bool useCorvane;
    std::int32_t blockSize;
    std::int32_t insideCornerLocations;
    std::int32_t outsideCornerLocations;
    std::int32_t angleLocations;
    std::int32_t tBlockLocations;
    std::int32_t curbCornerLocations;
    std::int32_t radius;
    std::int32_t straightBlockAdded;
    std::int32_t cornerBlockAdded;
    std::int32_t lumoraStickLayers;
    std::int32_t sarnelPerBlock;
    double wallHeight;
    double wallLength;
    double linearFeetCorbel;
    double linearFeetCurb;
    double linearFeetTapered;
    double linearFeetRadius;
    double sqftOpenings;
    double linearFeetBuck;
    double sarnelBrickHeight;
    double sarnelBrickLength;
    double wastePercentage;

    // Geometry.
    double getTotalWallHeight() const;
    std::int32_t getRows() const;
    double getLinearFeetOfInsideCorners() const;
    double getLinearFeetOfOutsideCorners() const;
    double getLinearFeetOfAngles() const;
    double getLinearFeetOfTBlock() const;
    double getLinearFeetOfStraightBlock() const;
    std::int32_t getOpeningsInBlockCount() const;
    double getGrossSqFtOfWall() const;
    double getNetSqFtOfWall() const;

    // Part counts.
    std::int32_t getStraightBlocks() const;
    std::int32_t getStraightHalfBlocks() const;
    std::int32_t getCornerBlocks() const;
    std::int32_t getCornerHalfBlocks() const;
    std::int32_t getAngleBlocks() const;
    std::int32_t getStraightCurbBlocks() const;
    std::int32_t getCornerCurbBlocks() const;
    std::int32_t getTBlocks() const;
    std::int32_t getCorbelBlocks() const;
    std::int32_t getTaperedBlocks() const;
    std::int32_t getRadiusBlocks() const;
    std::int32_t getDuloBuck() const;
    std::int32_t getExtenders() const;
    std::int32_t getHVClips() const;
    std::int32_t getLumoraSticks() const;
    std::int32_t getCorvanes() const;
    std::int32_t getSarnels() const;
    std::int32_t getStraightCutBlocks() const;
    std::int32_t getCornerCutBlocks() const;

    // By part type; a type outside 0 to 16 counts 0.
    std::int32_t getPartCountWithPartType(std::int32_t type) const;
    std::int32_t getTotalBundlesWithPartType(std::int32_t type) const;
    std::int32_t getPartCountRoundedToFullBundlesWithPartType(std::int32_t type) const;
    double getApproximateWeightWithPartType(std::int32_t type, bool rounded) const;

    // Shipping and materials.
    double getTrucks() const;
    double getConcreteYards() const;
    double getConcreteMeters() const;
    std::int32_t getBracing() const;
    double getLinearFeetRebar() const;
    std::int32_t getLumoraStickBundles() const;
    double getLumoraStickWeight() const;
    double getTotalPartsWeight() const;

private:
    // The eleven block counts of one moment, worked out together so that a figure built
    // from all of them (clips, sticks, trucks, weight) figures each count once per call.
    struct BlockCounts
    {
        std::int32_t straight, straightHalf, corner, cornerHalf, angle, tBlock, straightCurb,
            cornerCurb, corbel, tapered, radius;
    };

    double getLinearFeetOfCornersAndTs() const;
    std::int32_t getStraightBlocksFrom(std::int32_t angleBlocks, std::int32_t straightCurbBlocks,
                                       std::int32_t taperedBlocks, std::int32_t corbelBlocks) const;
    BlockCounts getBlockCounts() const;
    static std::int32_t getHVClipsFrom(const BlockCounts &counts);
    std::int32_t getLumoraSticksFrom(const BlockCounts &counts) const;
    std::int32_t getPartCountFrom(const BlockCounts &counts, std::int32_t type) const;
};
