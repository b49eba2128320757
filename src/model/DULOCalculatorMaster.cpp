#include "model/DULOCalculatorMaster.h"

#include "model/DULONumbers.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

// k x 16 inches for k = 1 to 31: one height per block course. Thirds of a foot are written
// .334 and .667 (or .67) so that height x 0.75 never truncates to one course too few.
constexpr std::array<double, 31> sixteenInchHeights = {
    1.334,  2.67,   4.0,    5.334,  6.67,   8.0,    9.334,  10.667, 12.0,   13.334, 14.667,
    16.0,   17.334, 18.667, 20.0,   21.334, 22.667, 24.0,   25.334, 26.667, 28.0,   29.334,
    30.667, 32.0,   33.334, 34.667, 36.0,   37.334, 38.667, 40.0,   41.334};

// Every 4-inch step from 9' 4" to 42' 0", and below that only the steps contractors use.
constexpr std::array<double, 112> fourInchHeights = {
    1.334, 2.67,   3.0,   4.0,  4.334,  5.334,  5.667, 6.67,   7.0,   7.334, 8.0,    8.334,
    8.67,  9.334,  9.667, 10.0, 10.334, 10.667, 11.0,  11.334, 11.67, 12.0,  12.334, 12.67,
    13.0,  13.334, 13.67, 14.0, 14.334, 14.667, 15.0,  15.334, 15.67, 16.0,  16.334, 16.67,
    17.0,  17.334, 17.67, 18.0, 18.334, 18.667, 19.0,  19.334, 19.67, 20.0,  20.334, 20.67,
    21.0,  21.334, 21.67, 22.0, 22.334, 22.667, 23.0,  23.334, 23.67, 24.0,  24.334, 24.67,
    25.0,  25.334, 25.67, 26.0, 26.334, 26.667, 27.0,  27.334, 27.67, 28.0,  28.334, 28.67,
    29.0,  29.334, 29.67, 30.0, 30.334, 30.667, 31.0,  31.334, 31.67, 32.0,  32.334, 32.67,
    33.0,  33.334, 33.67, 34.0, 34.334, 34.667, 35.0,  35.334, 35.67, 36.0,  36.334, 36.67,
    37.0,  37.334, 37.67, 38.0, 38.334, 38.667, 39.0,  39.334, 39.67, 40.0,  40.334, 40.67,
    41.0,  41.334, 41.67, 42.0};

constexpr double pi = 3.141592653589793;
constexpr double cubicMetresPerCubicYard = 0.76455485798;
constexpr double cubicYardsPerCubicInch = 2.1433470508e-5;
constexpr double cubicFeetPerCubicInch = 0.000578703704;

// A combo-box row always names a listed height; a stray index is held to the ends of the
// list rather than read past them.
template <std::size_t N>
double heightAtIndex(const std::array<double, N> &heights, std::int64_t index)
{
    if (index < 0)
        return heights.front();
    if (static_cast<std::uint64_t>(index) >= N)
        return heights.back();
    return heights[static_cast<std::size_t>(index)];
}

// Nearest listed height, the first one winning a tie. A height whose whole feet no listed
// height shares (too low, too high, between two courses, NaN) goes to the tallest height.
template <std::size_t N> double snapToList(const std::array<double, N> &heights, double height)
{
    const double wholeFeet = std::floor(height);
    bool sharesFloor = false;
    for (double listed : heights) {
        if (std::floor(listed) == wholeFeet) {
            sharesFloor = true;
            break;
        }
    }
    if (!sharesFloor)
        return heights.back();

    double best = heights.back();
    double bestDifference = 9999.0;
    for (double listed : heights) {
        const double difference = std::fabs(height - listed);
        if (difference < bestDifference) {
            bestDifference = difference;
            best = listed;
        }
    }
    return best;
}

} // namespace

std::vector<double> DULOCalculatorMaster::getAvailableWallHeightsAtSixteenInches()
{
    return {sixteenInchHeights.begin(), sixteenInchHeights.end()};
}

std::vector<double> DULOCalculatorMaster::getAvailableWallHeightsAtFourInches()
{
    return {fourInchHeights.begin(), fourInchHeights.end()};
}

double DULOCalculatorMaster::getWallHeightValueAtSixteenInchesForIndex(std::int64_t index)
{
    return heightAtIndex(sixteenInchHeights, index);
}

double DULOCalculatorMaster::getWallHeightValueAtFourInchesForIndex(std::int64_t index)
{
    return heightAtIndex(fourInchHeights, index);
}

std::string DULOCalculatorMaster::getWallHeightTextAtSixteenInchesForIndex(std::int64_t index)
{
    return convertFeetToText(getWallHeightValueAtSixteenInchesForIndex(index));
}

std::string DULOCalculatorMaster::getWallHeightTextAtFourInchesForIndex(std::int64_t index)
{
    return convertFeetToText(getWallHeightValueAtFourInchesForIndex(index));
}

std::string DULOCalculatorMaster::convertFeetToText(double feet)
{
    if (!std::isfinite(feet))
        return "0' 0\"";
    const std::int32_t wholeFeet = dulo::truncateToInt(feet);
    const std::int32_t totalInches = dulo::truncateToInt(feet * 12.0);
    // The remainder keeps the sign of the inch count: -1.5 ft reads -1' -6".
    const std::int32_t inches = totalInches % 12;
    return std::to_string(wholeFeet) + "' " + std::to_string(inches) + "\"";
}

double DULOCalculatorMaster::convertWallHeightToSixteenInchCompatible(double height)
{
    return snapToList(sixteenInchHeights, height);
}

double DULOCalculatorMaster::convertWallHeightToFourInchCompatible(double height)
{
    return snapToList(fourInchHeights, height);
}

double DULOCalculatorMaster::calculateSqFtWithWidth(double width, double height, bool inInches)
{
    if (inInches)
        return (height / 12.0) * (width / 12.0);
    return height * width;
}

double DULOCalculatorMaster::calculateLFWidthWidth(double width, double height, bool inInches)
{
    if (inInches)
        return (height / 12.0 + height / 12.0) + (width / 12.0 + width / 12.0);
    return (height + height) + (width + width);
}

double DULOCalculatorMaster::calculateVolumeRectWithLength(double length, double width,
                                                           double height)
{
    return length * width * height;
}

double DULOCalculatorMaster::calculateVolumeCylinderWithRadius(double radius, double height)
{
    return radius * radius * pi * height;
}

double DULOCalculatorMaster::convertCubicYardsToMeters(double volume)
{
    return volume * cubicMetresPerCubicYard;
}

double DULOCalculatorMaster::convertCubicMetersToYards(double volume)
{
    return volume / cubicMetresPerCubicYard;
}

double DULOCalculatorMaster::convertCubicInchesToYards(double volume)
{
    return volume * cubicYardsPerCubicInch;
}

double DULOCalculatorMaster::convertCubicYardsToInches(double volume)
{
    return volume / cubicYardsPerCubicInch;
}

double DULOCalculatorMaster::convertCubicInchesToFeet(double volume)
{
    return volume * cubicFeetPerCubicInch;
}
