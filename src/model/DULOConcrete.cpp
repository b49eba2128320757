#include "model/DULOConcrete.h"

#include "model/DULOConcreteCalculator.h"
#include "model/DULOMeasurement.h"
#include "model/DULOWall.h"

DULOConcrete::DULOConcrete()
{
    clear();
}

void DULOConcrete::clear()
{
    measurement = DULOMeasurement::Imperial;
    footingWidth = 0;
    footingLength = 0.0;
    footingDepth = 0;
    pileDepth = 0.0;
    pileDiameter = 0;
    pileCount = 0;
    slabLength = 0.0;
    slabWidth = 0.0;
    slabDepth = 0;
    wallLength = 0.0;
    wallThickness = 0;
    wallHeight = 0.0;
    removeSqFtOpenings = false;
    sqFtOpenings = 0.0;
}

double DULOConcrete::getFootingVolume() const
{
    return DULOConcreteCalculator::calculateConcreteWithLength(footingLength * 12.0, footingWidth,
                                                               footingDepth, measurement, 0.0);
}

double DULOConcrete::getWallVolume() const
{
    // Thickness goes in as the width argument because the calculator multiplies the openings by
    // that argument. With the flag off, sqFtOpenings keeps its value but takes nothing off.
    return DULOConcreteCalculator::calculateConcreteWithLength(
        wallLength * 12.0, wallThickness, wallHeight * 12.0, measurement,
        removeSqFtOpenings ? sqFtOpenings : 0.0);
}

double DULOConcrete::getSlabVolume() const
{
    return DULOConcreteCalculator::calculateConcreteWithLength(slabLength * 12.0, slabWidth * 12.0,
                                                               slabDepth, measurement, 0.0);
}

double DULOConcrete::getPileVolume() const
{
    // The radius is half the diameter in whole inches: a 9-inch pile is poured at 4.
    const std::int32_t radius = pileDiameter / 2;
    // The calculator handles a single pile, so the count multiplies its result and a count of 0
    // gives 0.
    return DULOConcreteCalculator::calculatePileConcreteWithDepth(pileDepth * 12.0, radius,
                                                                  measurement) *
           pileCount;
}

double DULOConcrete::getFootingWeight() const
{
    // The weight call undoes the metric conversion the volume call made, so both need the same
    // measurement value.
    return DULOConcreteCalculator::calculateConcreteWeightForVolume(getFootingVolume(),
                                                                    measurement);
}

double DULOConcrete::getWallWeight() const
{
    return DULOConcreteCalculator::calculateConcreteWeightForVolume(getWallVolume(), measurement);
}

double DULOConcrete::getSlabWeight() const
{
    return DULOConcreteCalculator::calculateConcreteWeightForVolume(getSlabVolume(), measurement);
}

double DULOConcrete::getPileWeight() const
{
    return DULOConcreteCalculator::calculateConcreteWeightForVolume(getPileVolume(), measurement);
}

void DULOConcrete::pullFromWall(const DULOWall &wall)
{
    wallHeight = wall.getTotalWallHeight();
    wallLength = wall.wallLength;
    wallThickness = wall.blockSize;
    sqFtOpenings = wall.sqftOpenings;
}
