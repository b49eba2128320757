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
    // Indexes are combo-box rows of the same list; one outside it reads the nearest end.
    static double getWallHeightValueAtSixteenInchesForIndex(std::int64_t index);
    static double getWallHeightValueAtFourInchesForIndex(std::int64_t index);
    static std::string getWallHeightTextAtSixteenInchesForIndex(std::int64_t index);
    static std::string getWallHeightTextAtFourInchesForIndex(std::int64_t index);

    // Whole feet and inches, "8' 8\"", both truncated toward zero; a length that is not a
    // number reads 0' 0" and one too long for a count saturates.
    static std::string convertFeetToText(double feet);
    // The nearest listed height (the first of two equally near); the tallest listed height
    // when no listed height shares the whole feet of the given one.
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
