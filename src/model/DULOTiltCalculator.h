#pragma once

#include <cstdint>

// Tilt panels and their inserts for one side of a wall, their bundles and weights.
class DULOTiltCalculator
{
public:
    // Wall area over the 5.33 square feet a panel covers, plus 1%, rounded up. A negative
    // area rounds up toward zero.
    static std::int32_t calculatePanelsWithSqFtOfWall(double sqFtOfWall);
    static std::int32_t calculatePanelBundlesWithPanels(std::int32_t panels);
    static double calculatePanelWeightWithPanels(std::int32_t panels);
    // Three inserts per panel.
    static std::int32_t calculateInsertsWithPanels(std::int32_t panels);
    static std::int32_t calculateInsertBundlesWithInserts(std::int32_t inserts);
    static double calculateInsertWeightWithInserts(std::int32_t inserts);

    static std::int32_t getPanelBundleSize() { return 12; }
    static double getPanelWeight() { return 3.5; }
    static std::int32_t getInsertBundleSize() { return 300; }
    static double getInsertWeight() { return 0.05; }
};
