/*
 * Turns wall area into whole panels, then panels into inserts, and either count into bundles and
 * pounds. Results that are counts are held within the 32-bit range.
 */
#include "model/DULOTiltCalculator.h"

#include "model/DULONumbers.h"

namespace {

constexpr double sqFtPerPanel = 5.33;
constexpr double panelAllowance = 1.01;
constexpr std::int64_t insertsPerPanel = 3;

} // namespace

std::int32_t DULOTiltCalculator::calculatePanelsWithSqFtOfWall(double sqFtOfWall)
{
    // The allowance goes on before the rounding up: exactly one panel's area takes two.
    return dulo::roundUpToInt((sqFtOfWall / sqFtPerPanel) * panelAllowance);
}

std::int32_t DULOTiltCalculator::calculatePanelBundlesWithPanels(std::int32_t panels)
{
    // The cast keeps the fraction for the rounding up: 13 panels make 1.08 and so 2 bundles, where
    // integer division would give 1.
    return dulo::roundUpToInt(static_cast<double>(panels) / getPanelBundleSize());
}

double DULOTiltCalculator::calculatePanelWeightWithPanels(std::int32_t panels)
{
    return panels * getPanelWeight();
}

std::int32_t DULOTiltCalculator::calculateInsertsWithPanels(std::int32_t panels)
{
    // insertsPerPanel is 64-bit, so the product is formed without overflow before it is clamped:
    // 1000000000 panels give 2147483647 inserts.
    return dulo::saturate(panels * insertsPerPanel);
}

std::int32_t DULOTiltCalculator::calculateInsertBundlesWithInserts(std::int32_t inserts)
{
    return dulo::roundUpToInt(static_cast<double>(inserts) / getInsertBundleSize());
}

double DULOTiltCalculator::calculateInsertWeightWithInserts(std::int32_t inserts)
{
    return inserts * getInsertWeight();
}
