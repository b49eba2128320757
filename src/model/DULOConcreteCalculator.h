#pragma once

#include <cstdint>
#include <string>

// Concrete volumes of box pours and piles, in cubic yards or cubic metres, and their weights.
class DULOConcreteCalculator
{
public:
    // "M" for metric, "Y" for every other measurement value.
    static std::string getStringForMeasurement(std::int32_t measurement);

    // A box pour of length, width and depth in inches, less the square feet of openings
    // through its width (the wall thickness). Not clamped: openings larger than the wall
    // give a negative volume.
    static double calculateConcreteWithLength(double length, double width, double depth,
                                              std::int32_t measurement, double removeSqFt);
    // One cylindrical pile; depth and radius in inches.
    static double calculatePileConcreteWithDepth(double depth, double radius,
                                                 std::int32_t measurement);
    // Pounds of concrete; a metric volume weighs the same as its cubic yards.
    static double calculateConcreteWeightForVolume(double volume, std::int32_t measurement);
};
