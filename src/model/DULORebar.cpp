#include "model/DULORebar.h"

#include "model/DULOCalculatorMaster.h"
#include "model/DULOMeasurement.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOWall.h"

DULORebar::DULORebar()
{
    clear();
}

void DULORebar::clear()
{
    // Zero row counts and spacings make all four lengths 0 until the user fills them in. Sizes
    // start at 1 because size numbers are one-based.
    measurement = DULOMeasurement::Imperial;
    wallLength = 0.0;
    wallHeight = 8.0;
    horizontalSize1 = 1;
    horizontalRowCount1 = 0;
    horizontalLap1 = 0;
    horizontalSize2 = 1;
    horizontalRowCount2 = 0;
    horizontalLap2 = 0;
    verticalSize = 1;
    verticalSpacing = 0;
    dowelSize = 1;
    dowelSpacing = 0;
    dowelLength = 0;
}

double DULORebar::getHorizontalLength1() const
{
    // A 40 ft wall with 3 rows and a 24 inch lap takes 120 ft of runs plus 12 ft of laps, 132 ft.
    return DULORebarCalculator::calculateHorizontalRebarWithWallLength(wallLength, horizontalLap1,
                                                                       horizontalRowCount1);
}

double DULORebar::getHorizontalLength2() const
{
    return DULORebarCalculator::calculateHorizontalRebarWithWallLength(wallLength, horizontalLap2,
                                                                       horizontalRowCount2);
}

double DULORebar::getVerticalLength() const
{
    return DULORebarCalculator::calculateVerticalRebarWithWallLength(wallLength, verticalSpacing,
                                                                     wallHeight);
}

double DULORebar::getDowelLength() const
{
    return DULORebarCalculator::calculateDowelsWithWallLength(wallLength, dowelSpacing,
                                                              dowelLength);
}

double DULORebar::getLengthForSize(std::int32_t sizeNumber) const
{
    double total = 0.0;
    // Separate tests rather than an else chain, since several sets may share a size and each must
    // be added.
    if (dowelSize == sizeNumber)
        total += getDowelLength();
    if (horizontalSize1 == sizeNumber)
        total += getHorizontalLength1();
    if (horizontalSize2 == sizeNumber)
        total += getHorizontalLength2();
    if (verticalSize == sizeNumber)
        total += getVerticalLength();
    return total;
}

void DULORebar::pullFromWall(const DULOWall &wall)
{
    wallLength = wall.wallLength;
    wallHeight =
        DULOCalculatorMaster::convertWallHeightToFourInchCompatible(wall.getTotalWallHeight());
}
