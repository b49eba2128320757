#pragma once

#include <cstdint>
#include <vector>

// The walls of a project as drawn on its plan: a list of wall paths, each a closed outline or an
// open wall, made of straight segments and arcs. Coordinates are inches on the plan (x to the
// right, y up). The footprint holds what was drawn only; its figures (lengths, corners, angles,
// T's, arcs) are worked out on demand by DULOFootprintCalculator.

// A point of a path and the segment that starts there: to the next point, or, for the last point
// of a closed outline, back to the first.
struct DULOFootprintPoint
{
    double x = 0.0;
    double y = 0.0;
    // The segment's curve as a DXF bulge: 0 is straight; otherwise the tangent of a quarter of
    // the arc's included angle, positive when the arc turns counter-clockwise (1 is a half
    // circle). The last point of an open wall starts no segment and keeps 0.
    double bulge = 0.0;
    // The worksheet the segment belongs to, by its position in the workbook; kUnassigned when
    // it belongs to none (drawn grey, counted nowhere).
    std::int32_t worksheet = kUnassigned;

    static constexpr std::int32_t kUnassigned = -1;

    bool operator==(const DULOFootprintPoint &) const = default;
};

struct DULOFootprintSide
{
    enum : std::int32_t { Left = 0, Right = 1 };
};

class DULOFootprintPath
{
public:
    std::vector<DULOFootprintPoint> points;
    // A closed outline runs from its last point back to its first; its outside is away from the
    // area it encloses, whichever way it was traced.
    bool closed = false;
    // The outside of an open wall, seen along its direction: DULOFootprintSide::Left or Right.
    std::int32_t outsideSide = DULOFootprintSide::Left;

    // The segments: points − 1 for an open wall, points for a closed outline (0 below 2 points).
    std::int64_t segmentCount() const;

    bool operator==(const DULOFootprintPath &) const = default;
};

class DULOFootprint
{
public:
    std::vector<DULOFootprintPath> paths;
    // The walls' overall width in inches: where an interior wall's end meets the inside face of
    // another. 0 takes the block size of the met wall's worksheet plus the foam on both sides.
    double wallWidth = 0.0;

    bool empty() const { return paths.empty(); }
    void clear();

    // Worksheets are referred to by position: after the worksheet at `position` is removed, its
    // walls are unassigned and the walls of the worksheets after it follow them down one place.
    void worksheetRemoved(std::int32_t position);

    bool operator==(const DULOFootprint &) const = default;

    // The foam on each side of the concrete core, in inches.
    static constexpr double kFoamThickness = 2.625;
};
