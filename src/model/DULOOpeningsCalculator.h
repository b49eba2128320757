#pragma once

// Linear feet around an opening and of the buck framed into it, from its size in inches.
class DULOOpeningsCalculator
{
public:
    // The perimeter in feet plus 0.67 ft; 0 when either side is exactly 0.
    static double calculateLFOpeningsWithOpeningHeight(double height, double width);
    // Both sides, the top and, with a sill, the bottom, plus 0.67 ft for the overlap of the
    // buck at the corners; 0 when either side is exactly 0.
    static double calculateLFDuloBuckWithOpeningHeight(double height, double width, bool sill);
};
