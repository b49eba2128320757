/*
 * Holds the formulas that turn wall measurements and block counts into lengths, part counts,
 * bundles, weights, concrete and truck loads. The functions keep no state: each result follows
 * from the arguments and from the tables in DULOWallData. Lengths are worked out in double and
 * rounded once at the end, while products of counts are formed in 64 bits and held to the 32-bit
 * range last. Rounding earlier would change the counts, and narrowing earlier could overflow.
 * Block counts come first, since clips, sticks, bundles and then trucks are built on them.
 */
#include "model/DULOWallCalculator.h"

#include "model/DULONumbers.h"
#include "model/DULOWallData.h"

#include <algorithm>
#include <cmath>

namespace {

// Products of counts (locations x rows, blocks x layers) can pass even 64 bits when a
// file holds absurd values. They are held at +-2^62, far beyond any 32-bit result, so
// that adding a few 32-bit terms afterwards cannot overflow before the final saturation.
constexpr std::int64_t kWideLimit = std::int64_t{1} << 62;

// Multiplies two counts and holds the result within kWideLimit on either side, so results can be
// multiplied again or have small terms added.
std::int64_t wideProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    // On overflow the stored product has wrapped and even its sign means nothing, so the sign is
    // taken from the factors: negative when exactly one of them is. A zero factor cannot get here,
    // as its product does not overflow.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? -kWideLimit : kWideLimit;
    // A product can fit into 64 bits and still lie beyond 2^62, so it is clamped as well.
    return std::clamp(product, -kWideLimit, kWideLimit);
}

// Inches of wall one outside corner takes, by block size.
double outsideCornerInches(std::int32_t blockSize)
{
    // Each size step adds 4 inches. An unknown size takes no length, so its corners leave the
    // straight run as it is.
    switch (blockSize) {
    case DULOBlockSize::Four:
        return 60.0;
    case DULOBlockSize::Six:
        return 64.0;
    case DULOBlockSize::Eight:
        return 68.0;
    case DULOBlockSize::Ten:
        return 72.0;
    case DULOBlockSize::Twelve:
        return 76.0;
    default:
        return 0.0;
    }
}

double angleInches(std::int32_t blockSize)
{
    // Sizes Ten and Twelve have no entry and give 0, and the lengths do not rise steadily with the
    // size, so a new size needs its own figure.
    switch (blockSize) {
    case DULOBlockSize::Four:
        return 44.0;
    case DULOBlockSize::Six:
        return 35.0;
    case DULOBlockSize::Eight:
        return 37.0;
    default:
        return 0.0;
    }
}

// Sum of the blocks that HV clips and R9 sticks are counted from; two half blocks make one.
std::int64_t clipBlockSum(std::int32_t straightBlock, std::int32_t straightHalfBlock,
                          std::int32_t cornerBlock, std::int32_t cornerHalfBlock,
                          std::int32_t angleBlock, std::int32_t tBlock,
                          std::int32_t straightCurbBlock, std::int32_t cornerCurbBlock,
                          std::int32_t corbelBlock, std::int32_t taperedBlock,
                          std::int32_t radiusBlock)
{
    // Widening the first term makes the whole sum 64-bit. The two kinds of half block are halved
    // separately and each drops its odd one: 3 straight and 3 corner halves add 1 + 1 = 2, not 3.
    return std::int64_t{straightBlock} + cornerBlock + angleBlock + tBlock + straightCurbBlock +
           cornerCurbBlock + corbelBlock + taperedBlock + radiusBlock + straightHalfBlock / 2 +
           cornerHalfBlock / 2;
}

// Inches of concrete core left when R9 stick layers fill part of the block.
double concreteCoreInches(std::int32_t blockSize, std::int32_t layers)
{
    // Without sticks the size number itself serves as the core in inches, so a block of size 8 has
    // an 8-inch core.
    if (layers <= 0)
        return blockSize;
    // Each layer takes 2 inches of core until 4 inches are left, and further layers change
    // nothing: size Ten goes 8, 6, 4 and stays there. A size not listed, such as Four, keeps its
    // full core whatever the layers.
    switch (blockSize) {
    case DULOBlockSize::Six:
        return 4.0;
    case DULOBlockSize::Eight:
        return layers == 1 ? 6.0 : 4.0;
    case DULOBlockSize::Ten:
        return layers == 1 ? 8.0 : layers == 2 ? 6.0 : 4.0;
    case DULOBlockSize::Twelve:
        return layers == 1 ? 10.0 : layers == 2 ? 8.0 : layers == 3 ? 6.0 : 4.0;
    default:
        return blockSize;
    }
}

double truckRoom(std::int32_t blockSize, std::int32_t type, std::int32_t bundles)
{
    // Rounded up for the whole type, not for each bundle: with an allowance of 2.5, 3 bundles take
    // 7.5 and so 8 units.
    return std::ceil(DULOWallData::getTrailerAllowanceWithBlockType(type, blockSize) * bundles);
}

} // namespace

// Half block and cut block courses add 8 inches each, extenders 4 inches; the thirds are
// stored slightly high (.667, .334) like the listed wall heights.
double DULOWallCalculator::calculateWallHeightWithBaseHeight(double baseHeight, bool halfBlock,
                                                             bool cutBlock, bool extenders)
{
    // The high thirds matter when rows are counted from the result. An 8-foot wall with a half and
    // a cut block course is 9.334 feet, or 7.0005 courses, which truncates to 7; with 0.666 each
    // it would come out just under 7 and be cut to 6.
    return ((halfBlock ? 0.667 : 0.0) + baseHeight) + (cutBlock ? 0.667 : 0.0) +
           (extenders ? 0.334 : 0.0);
}

// Whole 16-inch courses.
std::int32_t DULOWallCalculator::calculateRowsWithWallHeight(double wallHeight)
{
    // The factors make 0.75 courses per foot. A part course is dropped: 8 feet give 6 rows, and 9
    // feet give 6.75 and so 6 as well.
    return dulo::truncateToInt(wallHeight * 12 * 0.0625);
}

double DULOWallCalculator::calculateGrossSqFtWithTotalWallHeight(double totalWallHeight,
                                                                 double linearFeetOfWall)
{
    return totalWallHeight * linearFeetOfWall;
}

double
DULOWallCalculator::calculateLFInsideCornersWithNumberOfInsideCorners(std::int32_t insideCorners)
{
    // Each inside corner takes 41.4 inches whatever the block size, so 4 of them take 13.8 feet.
    return static_cast<double>(insideCorners) * 41.4 / 12;
}

double DULOWallCalculator::calculateLFOutsideCornersWithBlockSize(std::int32_t blockSize,
                                                                  std::int32_t outsideCorners)
{
    // For size Eight, 4 corners take 4 x 68 = 272 inches, or 22.67 feet.
    return static_cast<double>(outsideCorners) * outsideCornerInches(blockSize) / 12;
}

double DULOWallCalculator::calculateLFAnglesWithBlockSize(std::int32_t blockSize,
                                                          std::int32_t angles)
{
    // Three angles of size Six take 3 x 35 = 105 inches, or 8.75 feet.
    return static_cast<double>(angles) * angleInches(blockSize) / 12;
}

double DULOWallCalculator::calculateLFTsWithBlockSize(std::int32_t blockSize, std::int32_t ts)
{
    // Only sizes Six and Eight have a T length; for other sizes Ts take nothing off the straight
    // run.
    const double inches =
        (blockSize == DULOBlockSize::Six || blockSize == DULOBlockSize::Eight) ? 44.0 : 0.0;
    return static_cast<double>(ts) * inches / 12;
}

// 85 % of the opening area, in straight block faces of 5.33 sq ft.
std::int32_t DULOWallCalculator::calculateOpeningDeductionWithSqFtOfOpenings(double sqFtOfOpenings)
{
    // Rounded down so that a part block is not deducted: 100 square feet give 18.76 faces, 85 % of
    // that is 15.95, and 15 blocks come off.
    return dulo::truncateToInt(std::floor(sqFtOfOpenings / 5.33 * 0.85));
}

// One straight block per 4 feet of each row.
std::int32_t DULOWallCalculator::calculateStraightBlockWithWallLength(
    double wallLength, double linearFeetOfCornersAndTs, double linearFeetOfRadius,
    std::int32_t rows, std::int32_t blocksToDeduct, std::int32_t addedBlock)
{
    // Rounding waits until the rows are multiplied in, so a piece left over in one row can serve
    // another. A run of 70 feet is 17.5 blocks a row, and 6 rows make 105; rounding each row up
    // would make 108.
    const double blocks =
        (wallLength - linearFeetOfCornersAndTs - linearFeetOfRadius) * 0.25 * rows -
        blocksToDeduct + addedBlock;
    // Corners longer than the wall, or more deductions than blocks, give a negative number, which
    // becomes 0. Added blocks are counted before this floor, so they first make up for deductions.
    return std::max(dulo::roundUpToInt(blocks), 0);
}

std::int32_t DULOWallCalculator::calculateCornerBlocksWithInsideCorners(std::int32_t insideCorners,
                                                                        std::int32_t outsideCorners,
                                                                        std::int32_t rows,
                                                                        std::int32_t curbBlock,
                                                                        std::int32_t addedBlock)
{
    // One corner is widened before the addition, so the sum of two 32-bit counts cannot overflow.
    // With 6 corners, 6 rows, 2 curb corners and 3 added blocks the result is 36 - 2 + 3 = 37.
    const std::int64_t blocks =
        wideProduct(std::int64_t{insideCorners} + outsideCorners, rows) - curbBlock + addedBlock;
    // Saturated first, so the comparison with 0 is made on a value that already fits into 32 bits.
    return std::max(dulo::saturate(blocks), 0);
}

std::int32_t DULOWallCalculator::calculateAngleOrTBlockWithNumberOfLocations(
    std::int32_t locations, std::int32_t rows, std::int32_t addedBlock)
{
    // The added blocks are the caller's share for a half block course; they come on top of the
    // full rows and are not multiplied by them.
    return dulo::saturate(wideProduct(locations, rows) + addedBlock);
}

// A half block course needs one extra angle or T piece for every two locations.
std::int32_t
DULOWallCalculator::calculateAddedAngleOrTBlockWithNumberOfLocations(std::int32_t locations)
{
    if (locations <= 0)
        return 0;
    // An odd location still needs a whole block, so 3 locations give 1.5 and then 2.
    return dulo::roundUpToInt(locations * 0.5);
}

std::int32_t DULOWallCalculator::calculateCorbelOrTaperedBlockWithLinearFeet(double linearFeet)
{
    // One block per 4 feet, with a started one counted whole: 10 feet give 2.5 and so 3. Rows play
    // no part, so the length typed in must cover every course that has such blocks.
    return dulo::roundUpToInt(linearFeet * 0.25);
}

std::int32_t DULOWallCalculator::calculateStraightCurbBlockWithLinearFeet(double linearFeet)
{
    return dulo::roundUpToInt(linearFeet * 0.25);
}

std::int32_t
DULOWallCalculator::calculateRadiusBlockWithLinearFeetOfRadius(double linearFeetOfRadius,
                                                               std::int32_t rows)
{
    // One block per 1.33 feet, rounded after the rows are multiplied in: 10 feet over 6 rows give
    // 45.1 and so 46, where rounding each row would give 48.
    return dulo::roundUpToInt(linearFeetOfRadius / 1.33 * rows);
}

// One extender per 2 feet of wall, plus 5 %.
std::int32_t DULOWallCalculator::calculateExtendersWithWallLength(double wallLength)
{
    // The 5 % is added before rounding: 50 feet give 25 x 1.05 = 26.25 and so 27.
    return dulo::roundUpToInt(wallLength * 0.5 * 1.05);
}

std::int32_t DULOWallCalculator::calculateBuckWithLinearFeet(double linearFeet)
{
    // A piece covers 3.95 feet, a little under 4, so 20 feet take 5.06 pieces and 6 are counted.
    return dulo::roundUpToInt(linearFeet / 3.95);
}

std::int32_t DULOWallCalculator::calculateCorvane(double linearFeet)
{
    return dulo::roundUpToInt(linearFeet * 0.25);
}

std::int32_t DULOWallCalculator::calculateSarnelsWithBrickHeight(double brickHeight,
                                                                 double brickLength,
                                                                 std::int32_t sarnelsPerBlock)
{
    // Only the value 2 selects 2.6 square feet per piece; any other number, the wall's default of
    // 0 included, uses 1.8. For 40 square feet that means 16 pieces against 23.
    const double divisor = sarnelsPerBlock == 2 ? 2.6 : 1.8;
    return dulo::roundUpToInt(brickHeight * brickLength / divisor);
}

// One box of clips for every started 150 blocks.
std::int32_t DULOWallCalculator::calculateHVClipsWithStraightBlock(
    std::int32_t straightBlock, std::int32_t straightHalfBlock, std::int32_t cornerBlock,
    std::int32_t cornerHalfBlock, std::int32_t angleBlock, std::int32_t tBlock,
    std::int32_t straightCurbBlock, std::int32_t cornerCurbBlock, std::int32_t corbelBlock,
    std::int32_t taperedBlock, std::int32_t radiusBlock)
{
    const std::int64_t blocks = clipBlockSum(
        straightBlock, straightHalfBlock, cornerBlock, cornerHalfBlock, angleBlock, tBlock,
        straightCurbBlock, cornerCurbBlock, corbelBlock, taperedBlock, radiusBlock);
    // The box size is read under size Four whatever the wall is built of; this function is not
    // given a block size.
    const std::int32_t clipsPerBox =
        DULOWallData::getBundleSizeWithBlockType(DULOBlockType::HV, DULOBlockSize::Four);
    // Dividing as double keeps the fraction that ceil needs: 301 blocks give 2.007 and so 3 boxes.
    // The result is boxes times clips per box, and no blocks give no clips.
    return dulo::truncateToInt(clipsPerBox * std::ceil(static_cast<double>(blocks) / 150.0));
}

// Three sticks per block in every layer.
std::int32_t DULOWallCalculator::calculateR9WithStraightBlock(
    std::int32_t straightBlock, std::int32_t straightHalfBlock, std::int32_t cornerBlock,
    std::int32_t cornerHalfBlock, std::int32_t angleBlock, std::int32_t tBlock,
    std::int32_t straightCurbBlock, std::int32_t cornerCurbBlock, std::int32_t corbelBlock,
    std::int32_t taperedBlock, std::int32_t radiusBlock, std::int32_t layers)
{
    const std::int64_t blocks = clipBlockSum(
        straightBlock, straightHalfBlock, cornerBlock, cornerHalfBlock, angleBlock, tBlock,
        straightCurbBlock, cornerCurbBlock, corbelBlock, taperedBlock, radiusBlock);
    // With 160 blocks and 2 layers this gives 960 sticks. Each product is limited on its own,
    // since the inner one may already be at the limit when it is multiplied by 3.
    return dulo::saturate(wideProduct(wideProduct(blocks, layers), 3));
}

std::int32_t DULOWallCalculator::calculateBracingWithWallLength(double wallLength)
{
    // Written as a negated comparison so that a NaN length also returns 0; a plain test for zero
    // or less would let it through.
    if (!(wallLength > 0))
        return 0;
    // One brace every 6 feet on centre.
    return dulo::roundUpToInt(wallLength / 6);
}

double DULOWallCalculator::calculateRebarWithWallHeight(double wallHeight, double linearFeetOfWall)
{
    // The same form of test as for bracing: zero, negative and NaN lengths all give no rebar.
    if (!(linearFeetOfWall > 0))
        return 0.0;
    const double rows = calculateRowsWithWallHeight(wallHeight);
    // The first term is one wall height of bar for every 1.33 feet, plus 10 %; then comes one wall
    // length per course and one length more. A wall 40 feet long and 8 feet high needs 264.7 + 240
    // + 40 = 544.7 feet.
    return linearFeetOfWall / 1.33 * wallHeight * 1.1 + rows * linearFeetOfWall + linearFeetOfWall;
}

// The concrete of the wall less the openings, with no pump allowance.
double DULOWallCalculator::calculateCubicYardsOfConcreteWithWallHeight(
    double wallHeight, double linearFeetOfWall, std::int32_t blockSize, double sqFtOfOpenings,
    std::int32_t lumoraStickLayers)
{
    const double core = concreteCoreInches(blockSize, lumoraStickLayers) / 12;
    // Openings are taken off at the same core thickness, and 27 cubic feet make a yard. For 40 by
    // 8 feet with a 6-inch core and 20 square feet of openings, that is (160 - 10) / 27 = 5.56
    // yards.
    return wallHeight * linearFeetOfWall * core / 27 - core * sqFtOfOpenings / 27;
}

std::int32_t DULOWallCalculator::calculateBundlesWithBlockSize(std::int32_t blockSize,
                                                               std::int32_t blockType,
                                                               std::int32_t quantity)
{
    const std::int32_t bundleSize = DULOWallData::getBundleSizeWithBlockType(blockType, blockSize);
    // Keeps the division below from dividing by zero for a part that has no bundle size.
    if (bundleSize <= 0)
        return 0;
    // A started bundle is a whole bundle.
    const std::int64_t bundles =
        std::int64_t{quantity / bundleSize} + (quantity % bundleSize != 0 ? 1 : 0);
    // The remainder test rounds up without first adding to the quantity, which could overflow near
    // the 32-bit limit: 25 parts in bundles of 10 give 2 + 1 = 3.
    return dulo::saturate(bundles);
}

double DULOWallCalculator::calculateBlockWeightWithBlockSize(std::int32_t blockSize,
                                                             std::int32_t blockType,
                                                             std::int32_t quantity)
{
    // The weight is left unrounded, so sums over many part types do not gather rounding errors.
    return DULOWallData::getWeightWithBlockType(blockType, blockSize) * quantity;
}

// Trailer room is taken bundle by bundle, so each part type's room is rounded up on its
// own before the 2520 units of a 53-foot trailer divide the total.
double DULOWallCalculator::calculateTrucksWithBlockSize(
    std::int32_t blockSize, std::int32_t straightBundles, std::int32_t straightHalfBundles,
    std::int32_t cornerBundles, std::int32_t cornerHalfBundles, std::int32_t angleBundles,
    std::int32_t tBundles, std::int32_t straightCurbBundles, std::int32_t cornerCurbBundles,
    std::int32_t corbelBundles, std::int32_t taperedBundles, std::int32_t radiusBundles,
    std::int32_t buckBundles, std::int32_t extenderBundles, std::int32_t hvClipBoxes,
    std::int32_t lumoraStickBundles)
{
    using Type = DULOBlockType;
    // Adds up trailer units, not bundles, so parts of different bulk can share a trailer. Each
    // line must pair a type with its own bundle count, as the allowance is looked up by type.
    double room = 0.0;
    room += truckRoom(blockSize, Type::Straight, straightBundles);
    room += truckRoom(blockSize, Type::StraightHalf, straightHalfBundles);
    room += truckRoom(blockSize, Type::Corner, cornerBundles);
    room += truckRoom(blockSize, Type::CornerHalf, cornerHalfBundles);
    room += truckRoom(blockSize, Type::Angle, angleBundles);
    room += truckRoom(blockSize, Type::TBlock, tBundles);
    room += truckRoom(blockSize, Type::StraightCurb, straightCurbBundles);
    room += truckRoom(blockSize, Type::CornerCurb, cornerCurbBundles);
    room += truckRoom(blockSize, Type::Corbel, corbelBundles);
    room += truckRoom(blockSize, Type::Tapered, taperedBundles);
    room += truckRoom(blockSize, Type::Radius, radiusBundles);
    room += truckRoom(blockSize, Type::Buck, buckBundles);
    room += truckRoom(blockSize, Type::Extender, extenderBundles);
    room += truckRoom(blockSize, Type::HV, hvClipBoxes);
    room += truckRoom(blockSize, Type::R9, lumoraStickBundles);
    // The load stays a fraction, so 3780 units are 1.5 trucks, and a caller that wants whole
    // trucks must round up itself. Without any bundles the result is 0.
    if (room > 0)
        return room / 2520;
    return room;
}
