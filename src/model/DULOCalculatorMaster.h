#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Operations shared by every estimate: the lists of selectable wall heights, the text
// form of a length, snapping to a listed height, areas, volumes and volume conversions.
class DULOCalculatorMaster
{
public:
    static std::vector<double> getAvailableWallHeightsAtSixteenInches();
    static std::vector<double> getAvailableWallHeightsAtFourInches();
    static double getWallHeightValueAtSixteenInchesForIndex(std::int64_t index);
    static double getWallHeightValueAtFourInchesForIndex(std::int64_t index);
    static std::string getWallHeightTextAtSixteenInchesForIndex(std::int64_t index);
    static std::string getWallHeightTextAtFourInchesForIndex(std::int64_t index);

    static std::string convertFeetToText(double feet);
    static double convertWallHeightToSixteenInchCompatible(double height);
    static double convertWallHeightToFourInchCompatible(double height);

    static double calculateSqFtWithWidth(double width, double height, bool inInches);
    static double calculateLFWidthWidth(double width, double height, bool inInches);
    static double calculateVolumeRectWithLength(double length, double width, double height);
    static double calculateVolumeCylinderWithRadius(double radius, double height);

    static double convertCubicYardsToMeters(double volume);
    static double convertCubicMetersToYards(double volume);
    static double convertCubicInchesToYards(double volume);
    static double convertCubicYardsToInches(double volume);
    static double convertCubicInchesToFeet(double volume);
};
