/*
 * Turns an opening's width and height in inches into linear feet, with a fixed allowance added
 * once per opening.
 */
#include "model/DULOOpeningsCalculator.h"

namespace {

// Buck overlaps at the corners of each opening: about 8 inches more per opening.
constexpr double overlapAllowance = 0.67;

} // namespace

double DULOOpeningsCalculator::calculateLFOpeningsWithOpeningHeight(double height, double width)
{
    // Without this test a row with no size yet would still count the 0.67 ft allowance.
    if (height == 0.0 || width == 0.0)
        return 0.0;
    return (width / 12.0 + width / 12.0) + (height / 12.0 + height / 12.0) + overlapAllowance;
}

double DULOOpeningsCalculator::calculateLFDuloBuckWithOpeningHeight(double height, double width,
                                                                    bool sill)
{
    if (height == 0.0 || width == 0.0)
        return 0.0;
    // The top is always counted, the bottom only with a sill: 36 x 48 inches gives 14.67 ft with
    // one and 11.67 ft without.
    const double runs = sill ? 2.0 : 1.0;
    return (height / 12.0 + height / 12.0) + runs * (width / 12.0) + overlapAllowance;
}
