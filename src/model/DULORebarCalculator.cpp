#include "model/DULORebarCalculator.h"

#include "model/DULOMeasurement.h"

#include <cstddef>

namespace {

// Inches counted in whole feet, truncated toward zero: 11 inches is 0 feet, -13 is -1.
double wholeFeet(std::int32_t inches)
{
    return static_cast<double>(inches / 12);
}

// The feet between bars for a spacing of at least 1 inch. A spacing under a foot has no
// whole foot, so it counts at its exact fraction rather than dividing the wall by zero.
double spacingInFeet(std::int32_t spacing)
{
    const double feet = wholeFeet(spacing);
    if (feet == 0.0)
        return spacing / 12.0;
    return feet;
}

} // namespace

std::vector<std::string> DULORebarCalculator::getImperialRebarSizes()
{
    return {"#4", "#5", "#6", "#7", "#8"};
}

std::vector<std::string> DULORebarCalculator::getMetricRebarSizes()
{
    return {"10M", "15M", "20M", "25M"};
}

std::string DULORebarCalculator::getRebarSizeTextWithMeasurement(std::int32_t measurement,
                                                                 std::int32_t sizeNumber)
{
    const std::vector<std::string> sizes =
        measurement == DULOMeasurement::Metric ? getMetricRebarSizes() : getImperialRebarSizes();
    if (sizeNumber >= 1 && static_cast<std::size_t>(sizeNumber) <= sizes.size())
        return sizes[static_cast<std::size_t>(sizeNumber) - 1];
    return "Size " + std::to_string(sizeNumber);
}

double DULORebarCalculator::calculateHorizontalRebarWithWallLength(double wallLength,
                                                                   std::int32_t lapSplice,
                                                                   std::int32_t rows)
{
    const double runs = rows * wallLength;
    // Laps are counted per 20 feet as a fraction: 50 feet of wall takes 2.5 laps a row.
    const double laps = ((wallLength / 20.0) * wholeFeet(lapSplice)) * rows;
    return laps + runs;
}

double DULORebarCalculator::calculateVerticalRebarWithWallLength(double wallLength,
                                                                 std::int32_t spacing,
                                                                 double wallHeight)
{
    if (spacing < 1)
        return 0.0;
    return (wallLength / spacingInFeet(spacing)) * wallHeight;
}

double DULORebarCalculator::calculateDowelsWithWallLength(double wallLength, std::int32_t spacing,
                                                          std::int32_t dowelLength)
{
    if (spacing < 1)
        return 0.0;
    return wholeFeet(dowelLength) * (wallLength / spacingInFeet(spacing));
}
