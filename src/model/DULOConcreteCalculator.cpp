/*
 * Works out pours in cubic inches, then converts them to the requested unit in one shared helper.
 * Inches become cubic yards first, and cubic metres are derived from the yards. The weight path
 * runs the other way, from metres to yards to inches to feet, before the density applies.
 */
#include "model/DULOConcreteCalculator.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOMeasurement.h"

namespace {

constexpr double poundsPerCubicFoot = 143.38;
constexpr double squareInchesPerSquareFoot = 144.0;

double inMeasurement(double cubicInches, std::int32_t measurement)
{
    double volume = DULOCalculatorMaster::convertCubicInchesToYards(cubicInches);
    if (measurement == DULOMeasurement::Metric)
        volume = DULOCalculatorMaster::convertCubicYardsToMeters(volume);
    return volume;
}

} // namespace

std::string DULOConcreteCalculator::getStringForMeasurement(std::int32_t measurement)
{
    return measurement == DULOMeasurement::Metric ? "M" : "Y";
}

double DULOConcreteCalculator::calculateConcreteWithLength(double length, double width,
                                                           double depth, std::int32_t measurement,
                                                           double removeSqFt)
{
    double volume = DULOCalculatorMaster::calculateVolumeRectWithLength(length, width, depth);
    // Square feet times 144 gives square inches, and times the width in inches gives cubic inches:
    // 20 square feet of openings through an 8-inch wall take off 20 x 144 x 8 = 23040.
    volume = (removeSqFt * -squareInchesPerSquareFoot) * width + volume;
    return inMeasurement(volume, measurement);
}

double DULOConcreteCalculator::calculatePileConcreteWithDepth(double depth, double radius,
                                                              std::int32_t measurement)
{
    return inMeasurement(DULOCalculatorMaster::calculateVolumeCylinderWithRadius(radius, depth),
                         measurement);
}

double DULOConcreteCalculator::calculateConcreteWeightForVolume(double volume,
                                                                std::int32_t measurement)
{
    // A metric volume must return to yards first, since the steps below read it as cubic yards.
    if (measurement == DULOMeasurement::Metric)
        volume = DULOCalculatorMaster::convertCubicMetersToYards(volume);
    const double cubicInches = DULOCalculatorMaster::convertCubicYardsToInches(volume);
    return DULOCalculatorMaster::convertCubicInchesToFeet(cubicInches) * poundsPerCubicFoot;
}
