/*
 * Derives panels, inserts, bundles and weights from the wall's length and height. Each getter
 * starts again from the panel count, so the figures stay consistent with the current fields. A 40
 * x 8 ft wall takes 61 panels in 6 bundles and 183 inserts in 1 bundle.
 */
#include "model/DULOTilt.h"

#include "model/DULOTiltCalculator.h"

DULOTilt::DULOTilt()
{
    clear();
}

void DULOTilt::clear()
{
    wallHeight = 0.0;
    wallLength = 0.0;
}

std::int32_t DULOTilt::getPanels() const
{
    return DULOTiltCalculator::calculatePanelsWithSqFtOfWall(wallLength * wallHeight);
}

std::int32_t DULOTilt::getPanelBundles() const
{
    return DULOTiltCalculator::calculatePanelBundlesWithPanels(getPanels());
}

double DULOTilt::getPanelWeight() const
{
    return DULOTiltCalculator::calculatePanelWeightWithPanels(getPanels());
}

std::int32_t DULOTilt::getInserts() const
{
    return DULOTiltCalculator::calculateInsertsWithPanels(getPanels());
}

std::int32_t DULOTilt::getInsertBundles() const
{
    return DULOTiltCalculator::calculateInsertBundlesWithInserts(getInserts());
}

double DULOTilt::getInsertWeight() const
{
    return DULOTiltCalculator::calculateInsertWeightWithInserts(getInserts());
}
