#pragma once

#include "takeoff/DULOPlanScale.h"

#include <cstdint>
#include <string>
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
    // The page of the plan the path was traced on (DULOFootprintPlanPage::page), or kNoPage
    // for a path drawn without a plan under it.
    std::int32_t planPage = kNoPage;

    static constexpr std::int32_t kNoPage = -1;

    // The segments: points − 1 for an open wall, points for a closed outline (0 below 2 points).
    std::int64_t segmentCount() const;

    bool operator==(const DULOFootprintPath &) const = default;
};

// One page of the plan under the footprint and how it is read.
struct DULOFootprintPlanPage
{
    // The page's place in the plan, from 0 (the first page); a picture plan has page 0 alone.
    std::int32_t page = 0;
    // The page's scale; not set (kind None) while it has none, and then the page cannot be
    // traced on.
    DULOPlanScale scale;
    // The page point, in PDF points from its top-left, where the footprint's 0,0 lies.
    DULOPlanPoint origin;

    bool operator==(const DULOFootprintPlanPage &) const = default;
};

// The plan the walls were traced over. It is referred to, never copied into the project: a
// plan set runs to many megabytes, and the contractor keeps it with the job's other papers.
struct DULOFootprintPlan
{
    // Where the plan is, as the project stores it: relative to the project file's folder, with
    // '/' between names ("plans/basement.pdf", "../drawings/basement.pdf"), or absolute when it
    // lies on another disk. DULOPlanLocation makes it and finds the plan from it. Empty when
    // the footprint has no plan under it.
    std::string path;
    // The SHA-256 of the plan's bytes when the walls were traced over it, as 64 lowercase hex
    // digits, so that a plan changed since says so; empty when not known.
    std::string sha256;
    // The pages that have been given a scale or an origin, in the order they were first used;
    // a page not listed has no scale.
    std::vector<DULOFootprintPlanPage> pages;

    bool empty() const { return path.empty(); }
    // The page with this number, or null.
    const DULOFootprintPlanPage *findPage(std::int32_t page) const;

    bool operator==(const DULOFootprintPlan &) const = default;
};

// A window or door marked on a wall of the footprint: a gap in the segment, `count` openings of
// one size there. Which worksheet it belongs to is the segment's.
struct DULOFootprintOpening
{
    // The path by its place in DULOFootprint::paths, and the segment by its place in the path
    // (the segment that starts at that point).
    std::int64_t path = 0;
    std::int64_t segment = 0;
    // Inches along the segment (along the arc for an arc) from its start to the opening's nearer
    // side.
    double at = 0.0;
    // The rough opening, in inches, as the openings page takes it.
    double width = 0.0;
    double height = 0.0;
    // False leaves the bottom of the opening without buck.
    bool useSill = true;
    std::int32_t count = 1;

    bool operator==(const DULOFootprintOpening &) const = default;
};

class DULOFootprint
{
public:
    std::vector<DULOFootprintPath> paths;
    // The walls' overall width in inches: where an interior wall's end meets the inside face of
    // another. 0 takes the block size of the met wall's worksheet plus the foam on both sides.
    double wallWidth = 0.0;
    // The plan under the walls; empty when they were drawn without one.
    DULOFootprintPlan plan;
    // The openings marked on the walls, in the order they were marked.
    std::vector<DULOFootprintOpening> openings;

    // No walls drawn (a plan may still lie under the page).
    bool empty() const { return paths.empty(); }
    void clear();

    // Worksheets are referred to by position: after the worksheet at `position` is removed, its
    // walls are unassigned and the walls of the worksheets after it follow them down one place.
    void worksheetRemoved(std::int32_t position);
    // Openings refer to their path by position: after the path at `position` is removed from
    // `paths`, its openings go and those of the paths after it follow them down one place.
    void pathRemoved(std::int64_t position);

    bool operator==(const DULOFootprint &) const = default;

    // The foam on each side of the concrete core, in inches.
    static constexpr double kFoamThickness = 2.625;
};
