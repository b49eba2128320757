#include "ui/pages/FootprintEdits.h"

#include "takeoff/DULOFootprintCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace FootprintEdits {

namespace {

bool validPath(const DULOFootprint &footprint, std::int32_t path)
{
    return path >= 0 && static_cast<std::size_t>(path) < footprint.paths.size();
}

bool validPoint(const DULOFootprintPath &path, std::int32_t point)
{
    return point >= 0 && static_cast<std::size_t>(point) < path.points.size();
}

// The last point of an open wall starts no segment: it is straight.
void endOpen(DULOFootprintPath &path)
{
    path.closed = false;
    if (!path.points.empty())
        path.points.back().bulge = 0.0;
}

// An open wall made of the points of `path` from `first`, `count` of them, going round an
// outline.
DULOFootprintPath run(const DULOFootprintPath &path, std::size_t first, std::size_t count,
                      std::int32_t outsideSide)
{
    DULOFootprintPath open;
    open.outsideSide = outsideSide;
    const std::size_t size = path.points.size();
    for (std::size_t i = 0; i < count; ++i)
        open.points.push_back(path.points[(first + i) % size]);
    // The end keeps the colour of the segment it ends.
    if (count >= 2)
        open.points.back().worksheet = open.points[count - 2].worksheet;
    endOpen(open);
    return open;
}

// The segment from `segment` of a path as its two ends.
struct Ends
{
    const DULOFootprintPoint *from = nullptr;
    const DULOFootprintPoint *to = nullptr;
};

Ends endsOf(const DULOFootprintPath &path, std::int64_t segment)
{
    if (segment < 0 || segment >= path.segmentCount())
        return {};
    const auto index = static_cast<std::size_t>(segment);
    return {&path.points[index], &path.points[(index + 1) % path.points.size()]};
}

// The openings of `before` on the walls of `after`, an edit that took walls out or cut paths
// apart: an opening stays on the segment it was on when that segment is still there (the same
// ends and curve), or goes on the straight segment whose line holds its middle; an opening whose
// wall went goes with it.
std::vector<DULOFootprintOpening> carriedOpenings(const DULOFootprint &before,
                                                  const DULOFootprint &after)
{
    std::vector<DULOFootprintOpening> carried;
    for (const DULOFootprintOpening &opening : before.openings) {
        if (opening.path < 0 || static_cast<std::size_t>(opening.path) >= before.paths.size())
            continue;
        const Ends old =
            endsOf(before.paths[static_cast<std::size_t>(opening.path)], opening.segment);
        if (old.from == nullptr)
            continue;
        bool placed = false;
        for (std::size_t p = 0; p < after.paths.size() && !placed; ++p) {
            const DULOFootprintPath &path = after.paths[p];
            for (std::int64_t s = 0; s < path.segmentCount() && !placed; ++s) {
                const Ends now = endsOf(path, s);
                if (now.from->x == old.from->x && now.from->y == old.from->y &&
                    now.to->x == old.to->x && now.to->y == old.to->y &&
                    now.from->bulge == old.from->bulge) {
                    DULOFootprintOpening moved = opening;
                    moved.path = static_cast<std::int64_t>(p);
                    moved.segment = s;
                    carried.push_back(moved);
                    placed = true;
                }
            }
        }
        if (placed || old.from->bulge != 0.0)
            continue;
        // Its middle and where it starts, on the old wall's line.
        const double dx = old.to->x - old.from->x;
        const double dy = old.to->y - old.from->y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0.0))
            continue;
        const double ux = dx / length;
        const double uy = dy / length;
        const double startX = old.from->x + ux * opening.at;
        const double startY = old.from->y + uy * opening.at;
        const double middleX = startX + ux * opening.width / 2.0;
        const double middleY = startY + uy * opening.width / 2.0;
        for (std::size_t p = 0; p < after.paths.size() && !placed; ++p) {
            const DULOFootprintPath &path = after.paths[p];
            for (std::int64_t s = 0; s < path.segmentCount() && !placed; ++s) {
                const Ends now = endsOf(path, s);
                if (now.from->bulge != 0.0)
                    continue;
                const double nx = now.to->x - now.from->x;
                const double ny = now.to->y - now.from->y;
                const double span = std::hypot(nx, ny);
                if (!(span > 0.0))
                    continue;
                const double along =
                    ((middleX - now.from->x) * nx + (middleY - now.from->y) * ny) / span;
                const double off =
                    std::abs((middleX - now.from->x) * ny - (middleY - now.from->y) * nx) / span;
                if (off > 1.0 || along < 0.0 || along > span)
                    continue;
                DULOFootprintOpening moved = opening;
                moved.path = static_cast<std::int64_t>(p);
                moved.segment = s;
                moved.at = std::max(0.0, along - opening.width / 2.0);
                carried.push_back(moved);
                placed = true;
            }
        }
    }
    return carried;
}

} // namespace

std::int32_t segmentEnd(const DULOFootprintPath &path, std::int32_t segment)
{
    const auto size = static_cast<std::int32_t>(path.points.size());
    return segment + 1 < size ? segment + 1 : 0;
}

std::int32_t outsideSideOf(const DULOFootprintPath &path)
{
    if (!path.closed)
        return path.outsideSide;
    // Twice the signed area of the straight outline: positive when it runs counter-clockwise,
    // which leaves the enclosed area on the left and the outside on the right.
    double area = 0.0;
    const std::size_t size = path.points.size();
    for (std::size_t i = 0; i < size; ++i) {
        const DULOFootprintPoint &a = path.points[i];
        const DULOFootprintPoint &b = path.points[(i + 1) % size];
        area += a.x * b.y - b.x * a.y;
    }
    return area >= 0.0 ? DULOFootprintSide::Right : DULOFootprintSide::Left;
}

DULOFootprint withoutSegments(const DULOFootprint &footprint, const Segments &segments)
{
    DULOFootprint result = footprint;
    result.paths.clear();
    for (std::size_t p = 0; p < footprint.paths.size(); ++p) {
        const DULOFootprintPath &path = footprint.paths[p];
        const auto count = static_cast<std::size_t>(path.segmentCount());
        std::vector<bool> kept(count, true);
        bool anyGone = false;
        for (std::size_t s = 0; s < count; ++s) {
            if (segments.contains({static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)})) {
                kept[s] = false;
                anyGone = true;
            }
        }
        if (!anyGone) {
            result.paths.push_back(path);
            continue;
        }
        const std::int32_t side = outsideSideOf(path);
        // Round an outline from just after a segment that goes; along an open wall from its
        // start.
        std::size_t start = 0;
        if (path.closed) {
            while (kept[start])
                ++start;
            ++start;
        }
        std::size_t runFirst = 0;
        std::size_t runLength = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t s = (start + i) % count;
            if (kept[s]) {
                if (runLength == 0)
                    runFirst = s;
                ++runLength;
                continue;
            }
            if (runLength > 0)
                result.paths.push_back(run(path, runFirst, runLength + 1, side));
            runLength = 0;
        }
        if (runLength > 0)
            result.paths.push_back(run(path, runFirst, runLength + 1, side));
    }
    result.openings = carriedOpenings(footprint, result);
    return result;
}

DULOFootprint withoutPoint(const DULOFootprint &footprint, std::int32_t pathIndex,
                           std::int32_t point)
{
    if (!validPath(footprint, pathIndex) ||
        !validPoint(footprint.paths[static_cast<std::size_t>(pathIndex)], point))
        return footprint;
    DULOFootprint result = footprint;
    DULOFootprintPath &path = result.paths[static_cast<std::size_t>(pathIndex)];
    const auto index = static_cast<std::size_t>(point);
    // The segment before the point now runs straight to the point after it.
    if (index > 0)
        path.points[index - 1].bulge = 0.0;
    else if (path.closed)
        path.points.back().bulge = 0.0;
    path.points.erase(path.points.begin() + static_cast<std::ptrdiff_t>(index));
    if (path.points.size() < 2) {
        result.paths.erase(result.paths.begin() + pathIndex);
        result.openings = carriedOpenings(footprint, result);
        return result;
    }
    if (path.closed && path.points.size() < 3) {
        path.outsideSide = outsideSideOf(footprint.paths[static_cast<std::size_t>(pathIndex)]);
        endOpen(path);
    }
    if (!path.closed)
        endOpen(path);
    result.openings = carriedOpenings(footprint, result);
    return result;
}

DULOFootprint splitAtPoint(const DULOFootprint &footprint, std::int32_t pathIndex,
                           std::int32_t point)
{
    if (!validPath(footprint, pathIndex))
        return footprint;
    const DULOFootprintPath &path = footprint.paths[static_cast<std::size_t>(pathIndex)];
    const std::size_t size = path.points.size();
    if (!validPoint(path, point) || size < 2)
        return footprint;
    const auto at = static_cast<std::size_t>(point);
    DULOFootprint result = footprint;
    const auto place = result.paths.begin() + pathIndex;
    if (path.closed) {
        // The outline opens at the point: it starts and ends there.
        *place = run(path, at, size + 1, outsideSideOf(path));
        result.openings = carriedOpenings(footprint, result);
        return result;
    }
    if (at == 0 || at + 1 >= size)
        return footprint;
    DULOFootprintPath before = run(path, 0, at + 1, path.outsideSide);
    DULOFootprintPath after = run(path, at, size - at, path.outsideSide);
    *place = std::move(before);
    result.paths.insert(result.paths.begin() + pathIndex + 1, std::move(after));
    result.openings = carriedOpenings(footprint, result);
    return result;
}

DULOFootprint splitSegment(const DULOFootprint &footprint, const SegmentRef &segment)
{
    if (!validPath(footprint, segment.path))
        return footprint;
    const DULOFootprintPath &path = footprint.paths[static_cast<std::size_t>(segment.path)];
    if (segment.segment < 0 || segment.segment >= path.segmentCount())
        return footprint;
    const DULOFootprintPoint &from = path.points[static_cast<std::size_t>(segment.segment)];
    const DULOFootprintPoint &to =
        path.points[static_cast<std::size_t>(segmentEnd(path, segment.segment))];
    DULOFootprintPoint middle = from;
    middle.x = (from.x + to.x) / 2.0;
    middle.y = (from.y + to.y) / 2.0;
    double halfBulge = 0.0;
    if (from.bulge != 0.0) {
        // The middle of the arc is the sagitta off the chord's middle, to the right of the
        // chord for an arc that turns counter-clockwise; each half turns half as far.
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double chord = std::hypot(dx, dy);
        if (chord > 0.0) {
            const double sagitta = from.bulge * chord / 2.0;
            middle.x += sagitta * dy / chord;
            middle.y -= sagitta * dx / chord;
        }
        halfBulge = std::tan(std::atan(from.bulge) / 2.0);
    }
    middle.bulge = halfBulge;
    DULOFootprint result = footprint;
    DULOFootprintPath &changed = result.paths[static_cast<std::size_t>(segment.path)];
    changed.points[static_cast<std::size_t>(segment.segment)].bulge = halfBulge;
    changed.points.insert(changed.points.begin() + segment.segment + 1, middle);
    // The openings after the cut move along one segment; one on the cut segment goes on the
    // half that holds its middle (each half is half as long, along the arc too).
    const double half = DULOFootprintCalculator::getSegmentLength(from, to) / 2.0;
    for (DULOFootprintOpening &opening : result.openings) {
        if (opening.path != segment.path || opening.segment < segment.segment)
            continue;
        if (opening.segment > segment.segment) {
            ++opening.segment;
        } else if (opening.at + opening.width / 2.0 > half) {
            ++opening.segment;
            opening.at = std::max(0.0, opening.at - half);
        }
    }
    return result;
}

DULOFootprint assigned(const DULOFootprint &footprint, const Segments &segments,
                       std::int32_t worksheet)
{
    DULOFootprint result = footprint;
    for (const SegmentRef &segment : segments) {
        if (!validPath(result, segment.path))
            continue;
        DULOFootprintPath &path = result.paths[static_cast<std::size_t>(segment.path)];
        if (segment.segment < 0 || segment.segment >= path.segmentCount())
            continue;
        path.points[static_cast<std::size_t>(segment.segment)].worksheet = worksheet;
        // The free end of an open wall takes the colour of the segment it ends.
        if (!path.closed && segment.segment + 2 == static_cast<std::int32_t>(path.points.size()))
            path.points.back().worksheet = worksheet;
    }
    return result;
}

DULOFootprint flipped(const DULOFootprint &footprint, const std::set<std::int32_t> &paths)
{
    DULOFootprint result = footprint;
    for (const std::int32_t index : paths) {
        if (!validPath(result, index))
            continue;
        DULOFootprintPath &path = result.paths[static_cast<std::size_t>(index)];
        if (path.closed)
            continue;
        path.outsideSide = path.outsideSide == DULOFootprintSide::Left ? DULOFootprintSide::Right
                                                                       : DULOFootprintSide::Left;
    }
    return result;
}

DULOFootprint movedPath(const DULOFootprint &footprint, std::int32_t path, double dx, double dy)
{
    if (!validPath(footprint, path))
        return footprint;
    DULOFootprint result = footprint;
    for (DULOFootprintPoint &point : result.paths[static_cast<std::size_t>(path)].points) {
        point.x += dx;
        point.y += dy;
    }
    return result;
}

DULOFootprint movedPoint(const DULOFootprint &footprint, std::int32_t path, std::int32_t point,
                         double dx, double dy)
{
    if (!validPath(footprint, path) ||
        !validPoint(footprint.paths[static_cast<std::size_t>(path)], point))
        return footprint;
    DULOFootprint result = footprint;
    DULOFootprintPoint &moved =
        result.paths[static_cast<std::size_t>(path)].points[static_cast<std::size_t>(point)];
    moved.x += dx;
    moved.y += dy;
    return result;
}

} // namespace FootprintEdits
