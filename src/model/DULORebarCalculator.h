#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lengths of horizontal bars, vertical bars and dowels in feet, and the bar size lists.
// Inch inputs count in whole feet (30 inches is 2 feet) except where a spacing under a foot
// would leave no whole foot to divide by.
class DULORebarCalculator
{
public:
    // "#4" to "#8"; size number n is entry n - 1.
    static std::vector<std::string> getImperialRebarSizes();
    // "10M" to "25M"; size number n is entry n - 1.
    static std::vector<std::string> getMetricRebarSizes();
    // The text of a size number in the list of the measurement, "Size N" when that list has
    // no such size (a metric job keeping an imperial #8, or a number from a file).
    static std::string getRebarSizeTextWithMeasurement(std::int32_t measurement,
                                                       std::int32_t sizeNumber);

    // Every row runs the wall length, plus one lap splice per 20 feet of wall.
    static double calculateHorizontalRebarWithWallLength(double wallLength, std::int32_t lapSplice,
                                                         std::int32_t rows);
    // One bar of the wall height per spacing along the wall; 0 for a spacing under 1 inch.
    static double calculateVerticalRebarWithWallLength(double wallLength, std::int32_t spacing,
                                                       double wallHeight);
    // One dowel per spacing along the wall; 0 for a spacing under 1 inch.
    static double calculateDowelsWithWallLength(double wallLength, std::int32_t spacing,
                                                std::int32_t dowelLength);
};
