#pragma once

#include <cstdint>

// The tilt panels lining one side of a worksheet's wall, with their inserts.
class DULOTilt
{
public:
    DULOTilt();

    void clear();

    std::int32_t getPanels() const;
    std::int32_t getPanelBundles() const;
    // Pounds of panels.
    double getPanelWeight() const;
    std::int32_t getInserts() const;
    std::int32_t getInsertBundles() const;
    // Pounds of inserts.
    double getInsertWeight() const;

    double wallHeight; // feet
    double wallLength; // feet
};
