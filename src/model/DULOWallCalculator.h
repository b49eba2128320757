/*
 * Declares a set of static estimating formulas with no data members, so whatever one step produces
 * has to be carried to the next by the caller. Wall height leads to a number of rows, and rows
 * with lengths and corner counts lead to block counts. Those counts feed the clip and stick
 * formulas and the packing formulas, whose bundle counts are what the truck formula takes. Nearly
 * all arguments are plain doubles or 32-bit integers, so the compiler will not catch two of them
 * passed in the wrong order.
 */
#pragma once

#include <cstdint>

// The wall formulas: from length, height, block size, corner and special-block locations
// and openings to linear feet, part counts, bundles, weights, truck loads, bracing, rebar
// and concrete. Lengths are in feet; counts are 32-bit and saturate instead of wrapping.
// Note the packing formulas take the block size before the part type.
class DULOWallCalculator
{
public:
    // Wall geometry.
    static double calculateWallHeightWithBaseHeight(double baseHeight, bool halfBlock,
                                                    bool cutBlock, bool extenders);
    // Turns a height in feet into a whole number of courses, the form in which the block formulas
    // below take their rows argument.
    static std::int32_t calculateRowsWithWallHeight(double wallHeight);
    static double calculateGrossSqFtWithTotalWallHeight(double totalWallHeight,
                                                        double linearFeetOfWall);
    static double calculateLFInsideCornersWithNumberOfInsideCorners(std::int32_t insideCorners);
    // Size and count are both 32-bit integers, so swapping them still compiles; the size goes
    // first here and in the angle and T formulas below.
    static double calculateLFOutsideCornersWithBlockSize(std::int32_t blockSize,
                                                         std::int32_t outsideCorners);
    static double calculateLFAnglesWithBlockSize(std::int32_t blockSize, std::int32_t angles);
    static double calculateLFTsWithBlockSize(std::int32_t blockSize, std::int32_t ts);

    // Block counts.
    static std::int32_t calculateOpeningDeductionWithSqFtOfOpenings(double sqFtOfOpenings);
    // Openings come in as a whole number of blocks, not as an area; the deduction formula above is
    // the one that goes from square feet to a count.
    static std::int32_t
    calculateStraightBlockWithWallLength(double wallLength, double linearFeetOfCornersAndTs,
                                         double linearFeetOfRadius, std::int32_t rows,
                                         std::int32_t blocksToDeduct, std::int32_t addedBlock);
    static std::int32_t calculateCornerBlocksWithInsideCorners(std::int32_t insideCorners,
                                                               std::int32_t outsideCorners,
                                                               std::int32_t rows,
                                                               std::int32_t curbBlock,
                                                               std::int32_t addedBlock);
    static std::int32_t calculateAngleOrTBlockWithNumberOfLocations(std::int32_t locations,
                                                                    std::int32_t rows,
                                                                    std::int32_t addedBlock);
    // Depends on the locations alone and not on the rows; the count has the same form as the
    // addedBlock argument of the formula above.
    static std::int32_t calculateAddedAngleOrTBlockWithNumberOfLocations(std::int32_t locations);
    static std::int32_t calculateCorbelOrTaperedBlockWithLinearFeet(double linearFeet);
    static std::int32_t calculateStraightCurbBlockWithLinearFeet(double linearFeet);
    static std::int32_t calculateRadiusBlockWithLinearFeetOfRadius(double linearFeetOfRadius,
                                                                   std::int32_t rows);

    // Accessories.
    static std::int32_t calculateExtendersWithWallLength(double wallLength);
    static std::int32_t calculateBuckWithLinearFeet(double linearFeet);
    static std::int32_t calculateCorvane(double linearFeet);
    static std::int32_t calculateSarnelsWithBrickHeight(double brickHeight, double brickLength,
                                                        std::int32_t sarnelsPerBlock);
    // The counts do not follow the numbering of DULOBlockType: T blocks (7) come before the two
    // curb blocks (5 and 6). Filling the arguments from a loop over the part types would put those
    // three counts in the wrong places.
    static std::int32_t calculateHVClipsWithStraightBlock(
        std::int32_t straightBlock, std::int32_t straightHalfBlock, std::int32_t cornerBlock,
        std::int32_t cornerHalfBlock, std::int32_t angleBlock, std::int32_t tBlock,
        std::int32_t straightCurbBlock, std::int32_t cornerCurbBlock, std::int32_t corbelBlock,
        std::int32_t taperedBlock, std::int32_t radiusBlock);
    static std::int32_t calculateR9WithStraightBlock(
        std::int32_t straightBlock, std::int32_t straightHalfBlock, std::int32_t cornerBlock,
        std::int32_t cornerHalfBlock, std::int32_t angleBlock, std::int32_t tBlock,
        std::int32_t straightCurbBlock, std::int32_t cornerCurbBlock, std::int32_t corbelBlock,
        std::int32_t taperedBlock, std::int32_t radiusBlock, std::int32_t layers);

    // Materials.
    static double calculateRebarWithWallHeight(double wallHeight, double linearFeetOfWall);
    // Openings are given in square feet here, unlike in the straight block formula, which wants
    // them as blocks.
    static double calculateCubicYardsOfConcreteWithWallHeight(double wallHeight,
                                                              double linearFeetOfWall,
                                                              std::int32_t blockSize,
                                                              double sqFtOfOpenings,
                                                              std::int32_t lumoraStickLayers);
    static std::int32_t calculateBracingWithWallLength(double wallLength);

    // Packing.
    static std::int32_t calculateBundlesWithBlockSize(std::int32_t blockSize,
                                                      std::int32_t blockType,
                                                      std::int32_t quantity);
    // DULOWallData takes these two values the other way round. Eight-inch straight blocks are (8,
    // 0) here but (0, 8) there, where the weight is 7.5 each; (8, 0) passed to the catalogue means
    // a corbel at size 0 and yields 0.
    static double calculateBlockWeightWithBlockSize(std::int32_t blockSize, std::int32_t blockType,
                                                    std::int32_t quantity);
    // One call covers a single block size. The arguments are bundles, or boxes for the HV clips,
    // not pieces, and T bundles again precede the curb bundles. The double result can express a
    // part load.
    static double calculateTrucksWithBlockSize(
        std::int32_t blockSize, std::int32_t straightBundles, std::int32_t straightHalfBundles,
        std::int32_t cornerBundles, std::int32_t cornerHalfBundles, std::int32_t angleBundles,
        std::int32_t tBundles, std::int32_t straightCurbBundles, std::int32_t cornerCurbBundles,
        std::int32_t corbelBundles, std::int32_t taperedBundles, std::int32_t radiusBundles,
        std::int32_t buckBundles, std::int32_t extenderBundles, std::int32_t hvClipBoxes,
        std::int32_t lumoraStickBundles);
};
