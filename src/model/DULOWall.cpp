#include "model/DULOWall.h"

#include <algorithm>
#include <cmath>

#include "model/DULOCalculatorMaster.h"
#include "model/DULONumbers.h"
#include "model/DULOOpenings.h"
#include "model/DULOWallCalculator.h"
#include "model/DULOWallData.h"
#include "takeoff/DULOFootprintCalculator.h"

using Calc = DULOWallCalculator;
using Type = DULOBlockType;

DULOWall::DULOWall()
{
    // The fields have no initialisers in the class, so this call is what gives them defined
    // values; a field added to the class must also be set in clear().
    clear();
}

void DULOWall::clear()
{
    useCutBlock = false;
    useHalfBlock = false;
    useExtenders = false;
    useCorvane = false;
    blockSize = DULOBlockSize::Eight;
    insideCornerLocations = 0;
    outsideCornerLocations = 0;
    angleLocations = 0;
    tBlockLocations = 0;
    curbCornerLocations = 0;
    radius = 10;
    straightBlockAdded = 0;
    cornerBlockAdded = 0;
    lumoraStickLayers = 0;
    sarnelPerBlock = 0;
    // Feet. With the default 8.0 the wall has 6 courses, since 96 inches divided by 16 is 6.
    wallHeight = 8.0;
    wallLength = 0.0;
    linearFeetCorbel = 0.0;
    linearFeetCurb = 0.0;
    linearFeetTapered = 0.0;
    linearFeetRadius = 0.0;
    sqftOpenings = 0.0;
    linearFeetBuck = 0.0;
    sarnelBrickHeight = 0.0;
    sarnelBrickLength = 0.0;
    // A fraction, not a percentage figure: 0.02 adds 2 %, so 60 straight blocks become 61.2 and
    // are rounded up to 62.
    wastePercentage = 0.02;
}

double DULOWall::getTotalWallHeight() const
{
    // With all three switches on, a base of 8 feet becomes 8 + 0.667 + 0.667 + 0.334 = 9.668 feet.
    // Area, concrete and rebar use this height, while block rows use the base height.
    return Calc::calculateWallHeightWithBaseHeight(wallHeight, useHalfBlock, useCutBlock,
                                                   useExtenders);
}

// Rows come from the base height: half, cut and extender courses are counted on their own.
std::int32_t DULOWall::getRows() const
{
    return Calc::calculateRowsWithWallHeight(wallHeight);
}

double DULOWall::getLinearFeetOfInsideCorners() const
{
    return Calc::calculateLFInsideCornersWithNumberOfInsideCorners(insideCornerLocations);
}

double DULOWall::getLinearFeetOfOutsideCorners() const
{
    return Calc::calculateLFOutsideCornersWithBlockSize(blockSize, outsideCornerLocations);
}

double DULOWall::getLinearFeetOfAngles() const
{
    return Calc::calculateLFAnglesWithBlockSize(blockSize, angleLocations);
}

double DULOWall::getLinearFeetOfTBlock() const
{
    return Calc::calculateLFTsWithBlockSize(blockSize, tBlockLocations);
}

double DULOWall::getLinearFeetOfCornersAndTs() const
{
    // The feet that corner and T blocks cover in one course, which straight blocks therefore do
    // not fill. For size Eight, 2 inside corners, 4 outside corners and 1 T take 6.9 + 22.67 +
    // 3.67 = 33.23 feet.
    return (getLinearFeetOfInsideCorners() + getLinearFeetOfOutsideCorners()) +
           getLinearFeetOfTBlock();
}

// Angle blocks sit in the straight run, so their length is not taken off it.
double DULOWall::getLinearFeetOfStraightBlock() const
{
    // The result is signed: it drops below zero when corners, Ts and radius together are longer
    // than the wall. The straight block count does not use this function; it passes the same three
    // lengths to the calculator, which stops at 0.
    return wallLength - getLinearFeetOfCornersAndTs() - linearFeetRadius;
}

std::int32_t DULOWall::getOpeningsInBlockCount() const
{
    return Calc::calculateOpeningDeductionWithSqFtOfOpenings(sqftOpenings);
}

double DULOWall::getGrossSqFtOfWall() const
{
    // Uses the total height, so half block, cut block and extender courses add to the area.
    return Calc::calculateGrossSqFtWithTotalWallHeight(getTotalWallHeight(), wallLength);
}

double DULOWall::getNetSqFtOfWall() const
{
    return getGrossSqFtOfWall() - sqftOpenings;
}

// Each block cut for the cut block course gives two pieces of the course.
std::int32_t DULOWall::getStraightCutBlocks() const
{
    if (!useCutBlock)
        return 0;
    // One row with nothing deducted or added gives the pieces of a single course. A 50-foot wall
    // with 10 feet of corners needs 40 / 4 = 10 pieces, which come from 5 blocks.
    const std::int32_t pieces = Calc::calculateStraightBlockWithWallLength(
        wallLength, getLinearFeetOfCornersAndTs(), linearFeetRadius, 1, 0, 0);
    // Dividing by 2.0 keeps the odd piece: 9 pieces give 4.5 and so 5 blocks, where an integer
    // division would give 4.
    return dulo::roundUpToInt(pieces / 2.0);
}

std::int32_t DULOWall::getCornerCutBlocks() const
{
    if (!useCutBlock)
        return 0;
    // Corners of one course, less those taken by curb corner blocks: 7 corners with 2 curb corners
    // leave 5 pieces, cut from 3 blocks.
    const std::int32_t pieces = Calc::calculateCornerBlocksWithInsideCorners(
        insideCornerLocations, outsideCornerLocations, 1, curbCornerLocations, 0);
    return dulo::roundUpToInt(pieces / 2.0);
}

std::int32_t DULOWall::getAngleBlocks() const
{
    // When the table does not accept the size for this type, the count is 0 whatever was typed.
    // That zero also keeps the angles out of the straight block deduction and out of the clip and
    // stick sums.
    if (!DULOWallData::getValidSizeWithBlockType(Type::Angle, blockSize))
        return 0;
    const std::int32_t added =
        useHalfBlock ? Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(angleLocations) : 0;
    // With 3 locations, 6 rows and a half block course this gives 3 x 6 + 2 = 20.
    return Calc::calculateAngleOrTBlockWithNumberOfLocations(angleLocations, getRows(), added);
}

std::int32_t DULOWall::getTBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::TBlock, blockSize))
        return 0;
    // T blocks follow the angle block scheme, but they are not deducted from the straight count by
    // number: their length has already been taken off the wall in getLinearFeetOfCornersAndTs.
    const std::int32_t added =
        useHalfBlock ? Calc::calculateAddedAngleOrTBlockWithNumberOfLocations(tBlockLocations) : 0;
    return Calc::calculateAngleOrTBlockWithNumberOfLocations(tBlockLocations, getRows(), added);
}

std::int32_t DULOWall::getStraightCurbBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::StraightCurb, blockSize))
        return 0;
    return Calc::calculateStraightCurbBlockWithLinearFeet(linearFeetCurb);
}

std::int32_t DULOWall::getCornerCurbBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::CornerCurb, blockSize))
        return 0;
    // One block per location, without rows, as the curb is a single course. getCornerBlocks
    // subtracts the same field from the ordinary corners.
    return curbCornerLocations;
}

std::int32_t DULOWall::getCorbelBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::Corbel, blockSize))
        return 0;
    return Calc::calculateCorbelOrTaperedBlockWithLinearFeet(linearFeetCorbel);
}

std::int32_t DULOWall::getTaperedBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::Tapered, blockSize))
        return 0;
    return Calc::calculateCorbelOrTaperedBlockWithLinearFeet(linearFeetTapered);
}

std::int32_t DULOWall::getRadiusBlocks() const
{
    if (!DULOWallData::getValidSizeWithBlockType(Type::Radius, blockSize))
        return 0;
    // The radius feet are taken off the straight run as a length, so these blocks are not deducted
    // a second time in getStraightBlocksFrom.
    return Calc::calculateRadiusBlockWithLinearFeetOfRadius(linearFeetRadius, getRows());
}

// Special blocks stand in for straight blocks: an angle block replaces three quarters of
// one, a curb, tapered or corbel block a whole one, and so do the blocks openings remove.
// The waste allowance is put on straight blocks only.
std::int32_t DULOWall::getStraightBlocks() const
{
    return getStraightBlocksFrom(getAngleBlocks(), getStraightCurbBlocks(), getTaperedBlocks(),
                                 getCorbelBlocks());
}

// Takes the four counts as arguments so that getBlockCounts can hand over those it already has.
// Openings and cut blocks are still worked out here from the fields.
std::int32_t DULOWall::getStraightBlocksFrom(std::int32_t angleBlocks,
                                             std::int32_t straightCurbBlocks,
                                             std::int32_t taperedBlocks,
                                             std::int32_t corbelBlocks) const
{
    // The first term is widened to 64 bits, which makes the whole sum 64-bit; four large 32-bit
    // counts could otherwise overflow.
    const std::int64_t replaced =
        std::int64_t{getOpeningsInBlockCount()} + straightCurbBlocks + taperedBlocks + corbelBlocks;
    // The fraction is dropped only after everything is summed: 5 angle blocks and 2 others give
    // 3.75 + 2 = 5.75, so 5 blocks are deducted. Dropping it leaves the wall with slightly more
    // blocks, not fewer.
    const std::int32_t deduct =
        dulo::truncateToInt(angleBlocks * 0.75 + static_cast<double>(replaced));
    // Typed extras and the blocks to be cut join the count before the waste allowance, so waste is
    // added on them too.
    const std::int32_t added =
        dulo::saturate(std::int64_t{straightBlockAdded} + getStraightCutBlocks());
    // For 100 feet without corners, 6 rows and 5 blocks to deduct, the base is 150 - 5 = 145. With
    // 2 % waste that is 147.9, rounded up to 148.
    const std::int32_t base = Calc::calculateStraightBlockWithWallLength(
        wallLength, getLinearFeetOfCornersAndTs(), linearFeetRadius, getRows(), deduct, added);
    // A waste allowance below -100 % (possible from a hand-edited file) must not turn the
    // straight count negative.
    return std::max(0, dulo::roundUpToInt((wastePercentage + 1.0) * base));
}

std::int32_t DULOWall::getStraightHalfBlocks() const
{
    if (!useHalfBlock)
        return 0;
    // A single course without waste, typed extras or any deduction for openings and special
    // blocks.
    return Calc::calculateStraightBlockWithWallLength(wallLength, getLinearFeetOfCornersAndTs(),
                                                      linearFeetRadius, 1, 0, 0);
}

std::int32_t DULOWall::getCornerBlocks() const
{
    // Summed in 64 bits and then held to the 32-bit range, because a large typed extra plus the
    // cut blocks could overflow.
    const std::int32_t added =
        dulo::saturate(std::int64_t{cornerBlockAdded} + getCornerCutBlocks());
    // With 6 corners in all, 6 rows, 1 curb corner and nothing added, this gives 36 - 1 = 35.
    // Waste is not applied to corners.
    return Calc::calculateCornerBlocksWithInsideCorners(
        insideCornerLocations, outsideCornerLocations, getRows(), curbCornerLocations, added);
}

std::int32_t DULOWall::getCornerHalfBlocks() const
{
    if (!useHalfBlock)
        return 0;
    return Calc::calculateCornerBlocksWithInsideCorners(
        insideCornerLocations, outsideCornerLocations, 1, curbCornerLocations, 0);
}

std::int32_t DULOWall::getDuloBuck() const
{
    return Calc::calculateBuckWithLinearFeet(linearFeetBuck);
}

std::int32_t DULOWall::getExtenders() const
{
    if (!useExtenders)
        return 0;
    // Goes by the full wall length; corners, Ts and radius are not taken off.
    return Calc::calculateExtendersWithWallLength(wallLength);
}

DULOWall::BlockCounts DULOWall::getBlockCounts() const
{
    BlockCounts counts{};
    counts.angle = getAngleBlocks();
    counts.tBlock = getTBlocks();
    counts.straightCurb = getStraightCurbBlocks();
    counts.cornerCurb = getCornerCurbBlocks();
    counts.corbel = getCorbelBlocks();
    counts.tapered = getTaperedBlocks();
    counts.radius = getRadiusBlocks();
    // The angle, curb, tapered and corbel counts must be filled in before this call, which deducts
    // them. Moved further up, it would read the zeros from the initialisation and give too many
    // straight blocks.
    counts.straight =
        getStraightBlocksFrom(counts.angle, counts.straightCurb, counts.tapered, counts.corbel);
    counts.straightHalf = getStraightHalfBlocks();
    counts.corner = getCornerBlocks();
    counts.cornerHalf = getCornerHalfBlocks();
    return counts;
}

std::int32_t DULOWall::getHVClipsFrom(const BlockCounts &c)
{
    // The arguments are all of one integer type, so the compiler does not notice two that are
    // swapped. Keep them in the order of the calculator's parameters.
    return Calc::calculateHVClipsWithStraightBlock(c.straight, c.straightHalf, c.corner,
                                                   c.cornerHalf, c.angle, c.tBlock, c.straightCurb,
                                                   c.cornerCurb, c.corbel, c.tapered, c.radius);
}

std::int32_t DULOWall::getLumoraSticksFrom(const BlockCounts &c) const
{
    // Not static like getHVClipsFrom, since the number of layers comes from the wall's own field.
    // With 0 layers the result is 0.
    return Calc::calculateR9WithStraightBlock(c.straight, c.straightHalf, c.corner, c.cornerHalf,
                                              c.angle, c.tBlock, c.straightCurb, c.cornerCurb,
                                              c.corbel, c.tapered, c.radius, lumoraStickLayers);
}

std::int32_t DULOWall::getHVClips() const
{
    // The result is a number of clips in full boxes, not a number of boxes.
    return getHVClipsFrom(getBlockCounts());
}

std::int32_t DULOWall::getLumoraSticks() const
{
    return getLumoraSticksFrom(getBlockCounts());
}

// One piece per 4 feet of corbel.
std::int32_t DULOWall::getCorvanes() const
{
    if (!useCorvane)
        return 0;
    return Calc::calculateCorvane(linearFeetCorbel);
}

std::int32_t DULOWall::getSarnels() const
{
    return Calc::calculateSarnelsWithBrickHeight(sarnelBrickHeight, sarnelBrickLength,
                                                 sarnelPerBlock);
}

std::int32_t DULOWall::getPartCountWithPartType(std::int32_t type) const
{
    // Works from the fields on each call, and for HV and R9 that means gathering all the block
    // counts. Code that loops over many types should use getPartCountFrom with one BlockCounts
    // instead.
    switch (type) {
    case Type::Straight:
        return getStraightBlocks();
    case Type::StraightHalf:
        return getStraightHalfBlocks();
    case Type::Corner:
        return getCornerBlocks();
    case Type::CornerHalf:
        return getCornerHalfBlocks();
    case Type::Angle:
        return getAngleBlocks();
    case Type::StraightCurb:
        return getStraightCurbBlocks();
    case Type::CornerCurb:
        return getCornerCurbBlocks();
    case Type::TBlock:
        return getTBlocks();
    case Type::Corbel:
        return getCorbelBlocks();
    case Type::Tapered:
        return getTaperedBlocks();
    case Type::Radius:
        return getRadiusBlocks();
    case Type::Buck:
        return getDuloBuck();
    case Type::Extender:
        return getExtenders();
    case Type::HV:
        return getHVClips();
    case Type::R9:
        return getLumoraSticks();
    case Type::Corvane:
        return getCorvanes();
    case Type::Sarnel:
        return getSarnels();
    default:
        return 0;
    }
}

std::int32_t DULOWall::getTotalBundlesWithPartType(std::int32_t type) const
{
    // A started bundle counts as a whole one, and a type whose bundle size is 0 or less has 0
    // bundles.
    return Calc::calculateBundlesWithBlockSize(blockSize, type, getPartCountWithPartType(type));
}

std::int32_t DULOWall::getPartCountRoundedToFullBundlesWithPartType(std::int32_t type) const
{
    // Held in 64 bits so that the product below cannot overflow before it is saturated. With
    // bundles of 10, 25 parts need 3 bundles and give 30. A bundle size of 0 gives 0 here even
    // when parts are needed.
    const std::int64_t bundleSize = DULOWallData::getBundleSizeWithBlockType(type, blockSize);
    return dulo::saturate(bundleSize * getTotalBundlesWithPartType(type));
}

double DULOWall::getApproximateWeightWithPartType(std::int32_t type, bool rounded) const
{
    // The rounded weight is that of the full bundles shipped; the other is that of the parts the
    // wall needs.
    const std::int32_t quantity = rounded ? getPartCountRoundedToFullBundlesWithPartType(type)
                                          : getPartCountWithPartType(type);
    return Calc::calculateBlockWeightWithBlockSize(blockSize, type, quantity);
}

// The count of one part type, given the block counts of the same moment.
std::int32_t DULOWall::getPartCountFrom(const BlockCounts &c, std::int32_t type) const
{
    switch (type) {
    case Type::Straight:
        return c.straight;
    case Type::StraightHalf:
        return c.straightHalf;
    case Type::Corner:
        return c.corner;
    case Type::CornerHalf:
        return c.cornerHalf;
    case Type::Angle:
        return c.angle;
    case Type::StraightCurb:
        return c.straightCurb;
    case Type::CornerCurb:
        return c.cornerCurb;
    case Type::TBlock:
        return c.tBlock;
    case Type::Corbel:
        return c.corbel;
    case Type::Tapered:
        return c.tapered;
    case Type::Radius:
        return c.radius;
    // Clips and sticks are derived from the counts passed in; left to the default branch, each
    // would gather all the block counts again.
    case Type::HV:
        return getHVClipsFrom(c);
    case Type::R9:
        return getLumoraSticksFrom(c);
    default:
        // Reached by Buck, Extender, Corvane and Sarnel, which depend on the wall's fields and not
        // on block counts, and by unknown types, which give 0.
        return getPartCountWithPartType(type);
    }
}

// Corvane and sarnel bundles are left out of the truck loads.
double DULOWall::getTrucks() const
{
    const BlockCounts counts = getBlockCounts();
    // Captures the one set of counts taken above, so the loads of all types, clips and sticks
    // included, rest on the same blocks.
    auto bundles = [&](std::int32_t type) {
        return Calc::calculateBundlesWithBlockSize(blockSize, type, getPartCountFrom(counts, type));
    };
    // The bundle counts must stay in the order of the calculator's parameters: each is multiplied
    // by the trailer allowance of the type at its position.
    return Calc::calculateTrucksWithBlockSize(
        blockSize, bundles(Type::Straight), bundles(Type::StraightHalf), bundles(Type::Corner),
        bundles(Type::CornerHalf), bundles(Type::Angle), bundles(Type::TBlock),
        bundles(Type::StraightCurb), bundles(Type::CornerCurb), bundles(Type::Corbel),
        bundles(Type::Tapered), bundles(Type::Radius), bundles(Type::Buck), bundles(Type::Extender),
        bundles(Type::HV), bundles(Type::R9));
}

double DULOWall::getConcreteYards() const
{
    // The total height makes the added courses count as concrete, and the stick layers narrow the
    // core.
    return Calc::calculateCubicYardsOfConcreteWithWallHeight(
        getTotalWallHeight(), wallLength, blockSize, sqftOpenings, lumoraStickLayers);
}

double DULOWall::getConcreteMeters() const
{
    return DULOCalculatorMaster::convertCubicYardsToMeters(getConcreteYards());
}

std::int32_t DULOWall::getBracing() const
{
    return Calc::calculateBracingWithWallLength(wallLength);
}

double DULOWall::getLinearFeetRebar() const
{
    // Passes the total height, so a half and a cut block course together count as one more course
    // of bars.
    return Calc::calculateRebarWithWallHeight(getTotalWallHeight(), wallLength);
}

std::int32_t DULOWall::getLumoraStickBundles() const
{
    return Calc::calculateBundlesWithBlockSize(blockSize, Type::R9, getLumoraSticks());
}

double DULOWall::getLumoraStickWeight() const
{
    // Weighs the sticks counted, not the full bundles they ship in.
    return Calc::calculateBlockWeightWithBlockSize(blockSize, Type::R9, getLumoraSticks());
}

double DULOWall::getTotalPartsWeight() const
{
    const BlockCounts counts = getBlockCounts();
    double weight = 0.0;
    // Relies on the type constants being consecutive from Straight to Sarnel; a type placed
    // outside that range would be left out of the sum. Unlike the truck load, this includes
    // corvane and sarnels, and it uses exact counts rather than full bundles.
    for (std::int32_t type = Type::Straight; type <= Type::Sarnel; ++type)
        weight += Calc::calculateBlockWeightWithBlockSize(blockSize, type,
                                                          getPartCountFrom(counts, type));
    return weight;
}

void DULOWall::takeOpenings(const DULOOpenings &openings)
{
    linearFeetBuck = openings.getTotalLinearFeetOfBuck();
    sqftOpenings = openings.getTotalSquareFeet();
}

void DULOWall::takeFootprint(const DULOFootprintWorksheetFigures &figures)
{
    wallLength = figures.wallLength;
    insideCornerLocations = figures.insideCornerLocations;
    outsideCornerLocations = figures.outsideCornerLocations;
    angleLocations = figures.angleLocations;
    tBlockLocations = figures.tBlockLocations;
    linearFeetRadius = figures.linearFeetRadius;
    if (figures.radius)
        radius = *figures.radius;
}

namespace {

// Two lengths in feet differ when the wall page, which shows hundredths, shows them apart.
bool differAtHundredths(double a, double b)
{
    constexpr double kLargest = 1.0e12;
    if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a) > kLargest || std::abs(b) > kLargest)
        return !(a == b);
    return std::llround(a * 100.0) != std::llround(b * 100.0);
}

} // namespace

DULOFootprintDifferences
DULOWall::getFootprintDifferences(const DULOFootprintWorksheetFigures &figures) const
{
    DULOFootprintDifferences differences;
    differences.wallLength = differAtHundredths(wallLength, figures.wallLength);
    differences.insideCornerLocations = insideCornerLocations != figures.insideCornerLocations;
    differences.outsideCornerLocations = outsideCornerLocations != figures.outsideCornerLocations;
    differences.angleLocations = angleLocations != figures.angleLocations;
    differences.tBlockLocations = tBlockLocations != figures.tBlockLocations;
    differences.linearFeetRadius = differAtHundredths(linearFeetRadius, figures.linearFeetRadius);
    differences.radius = figures.radius.has_value() && radius != *figures.radius;
    return differences;
}
