#pragma once

#include "takeoff/DULOFootprint.h"

#include <compare>
#include <cstdint>
#include <set>

// The edits the footprint page makes to a footprint, each giving the footprint as it is after
// the edit (the page hands that to the document as one step). Walls cut apart stay walls:
// what is left of an outline when a piece of it goes is an open wall whose outside stays on
// the side it was.
namespace FootprintEdits {

// A segment of a path: the one that starts at point `segment`.
struct SegmentRef
{
    std::int32_t path = 0;
    std::int32_t segment = 0;

    auto operator<=>(const SegmentRef &) const = default;
};
using Segments = std::set<SegmentRef>;

// The point where a segment ends: the next point, or the first for the last segment of an
// outline.
std::int32_t segmentEnd(const DULOFootprintPath &path, std::int32_t segment);

// Which side of an outline, seen along its direction, is away from the area it encloses.
std::int32_t outsideSideOf(const DULOFootprintPath &path);

// Takes the segments out; what is left of each path stays in its place, an open wall per run.
DULOFootprint withoutSegments(const DULOFootprint &footprint, const Segments &segments);
// Takes a point out, its two segments becoming one straight segment; a path left with one
// point goes, an outline left with two points becomes an open wall.
DULOFootprint withoutPoint(const DULOFootprint &footprint, std::int32_t path, std::int32_t point);
// Cuts a path in two at one of its points (an outline opens there); a free end is not cut.
DULOFootprint splitAtPoint(const DULOFootprint &footprint, std::int32_t path, std::int32_t point);
// Cuts a segment in two halves at its middle, along its arc when it has one.
DULOFootprint splitSegment(const DULOFootprint &footprint, const SegmentRef &segment);
// Gives the segments to the worksheet at `worksheet` (DULOFootprintPoint::kUnassigned: none).
DULOFootprint assigned(const DULOFootprint &footprint, const Segments &segments,
                       std::int32_t worksheet);
// Puts the outside of the open walls among `paths` on their other side.
DULOFootprint flipped(const DULOFootprint &footprint, const std::set<std::int32_t> &paths);
// Moves a whole path, or one point, by (dx, dy) inches.
DULOFootprint movedPath(const DULOFootprint &footprint, std::int32_t path, double dx, double dy);
DULOFootprint movedPoint(const DULOFootprint &footprint, std::int32_t path, std::int32_t point,
                         double dx, double dy);

} // namespace FootprintEdits
