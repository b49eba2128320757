#pragma once

#include "takeoff/DULOFootprint.h"

// A footprint of 10,000 segments: an outline whose south wall steps in and out 2' every 2'
// (9,990 walls), and five interior walls that start on the inside face of the north wall (6"
// block) and turn east.
inline DULOFootprint makeLargeFootprint()
{
    constexpr int kTeeth = 2497;
    constexpr double kStep = 24.0;
    constexpr double kDepth = 600.0;
    constexpr double kWallWidth = 6.0 + 2.0 * DULOFootprint::kFoamThickness;
    DULOFootprint footprint;
    DULOFootprintPath outline;
    outline.closed = true;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const double x = tooth * 2.0 * kStep;
        outline.points.push_back({x, 0.0, 0.0, 0});
        outline.points.push_back({x + kStep, 0.0, 0.0, 0});
        outline.points.push_back({x + kStep, kStep, 0.0, 0});
        outline.points.push_back({x + 2.0 * kStep, kStep, 0.0, 0});
    }
    const double width = kTeeth * 2.0 * kStep;
    outline.points.push_back({width, kDepth, 0.0, 0});
    outline.points.push_back({0.0, kDepth, 0.0, 0});
    footprint.paths.push_back(outline);
    for (int room = 1; room <= 5; ++room) {
        const double x = width * room / 6.0;
        DULOFootprintPath interior;
        interior.points = {{x, kDepth - kWallWidth, 0.0, 0},
                           {x, kDepth - kWallWidth - 240.0, 0.0, 0},
                           {x + 240.0, kDepth - kWallWidth - 240.0, 0.0, 0}};
        footprint.paths.push_back(interior);
    }
    return footprint;
}
