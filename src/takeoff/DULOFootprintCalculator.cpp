#include "takeoff/DULOFootprintCalculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>

namespace {

using Calc = DULOFootprintCalculator;
using Kind = DULOFootprintVertexKind;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLargestCoordinate = Calc::kLargestCoordinate;
// A bulge below this is a straight segment: its arc would be wider than any plan.
constexpr double kStraightBulge = 1.0e-9;
constexpr double kInchesPerMetre = 1000.0 / 25.4;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec rotate(Vec v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

double cross(Vec a, Vec b)
{
    return a.x * b.y - a.y * b.x;
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}
// Coordinates are bounded (kLargestCoordinate), so the squares cannot overflow.
double distanceBetween(Vec a, Vec b)
{
    return std::sqrt(dot({a.x - b.x, a.y - b.y}, {a.x - b.x, a.y - b.y}));
}

// One segment of a path as the figures see it: its ends, its length along the traced face and,
// for an arc, its centre, radius and signed sweep (positive counter-clockwise).
struct Segment
{
    Vec from;
    Vec to;
    Vec startTangent{1.0, 0.0};
    Vec endTangent{1.0, 0.0};
    Vec centre;
    double length = 0.0;
    double radius = 0.0;
    double sweep = 0.0;
    double startAngle = 0.0;
    std::int32_t worksheet = DULOFootprintPoint::kUnassigned;
    bool arc = false;
    // Shorter than kShortestSegment: named, counted in the length, but too short to give a
    // direction, so the turn at its ends is measured across it.
    bool tooShort = false;
};

Segment makeSegment(const DULOFootprintPoint &a, const DULOFootprintPoint &b)
{
    Segment segment;
    segment.from = {a.x, a.y};
    segment.to = {b.x, b.y};
    segment.worksheet = a.worksheet < 0 ? DULOFootprintPoint::kUnassigned : a.worksheet;
    const Vec chord{b.x - a.x, b.y - a.y};
    const double chordLength = std::sqrt(dot(chord, chord));
    segment.length = chordLength;
    if (chordLength > 0.0) {
        const Vec direction{chord.x / chordLength, chord.y / chordLength};
        segment.startTangent = direction;
        segment.endTangent = direction;
        if (std::abs(a.bulge) > kStraightBulge) {
            const double sweep = 4.0 * std::atan(a.bulge);
            const double half = sweep / 2.0;
            segment.arc = true;
            segment.sweep = sweep;
            segment.radius = chordLength / (2.0 * std::abs(std::sin(half)));
            segment.length = segment.radius * std::abs(sweep);
            const double offset = chordLength / 2.0 / std::tan(half);
            segment.centre = {(a.x + b.x) / 2.0 - direction.y * offset,
                              (a.y + b.y) / 2.0 + direction.x * offset};
            segment.startAngle = std::atan2(a.y - segment.centre.y, a.x - segment.centre.x);
            segment.startTangent = rotate(direction, -half);
            segment.endTangent = rotate(direction, half);
        }
    }
    segment.tooShort = segment.length < Calc::kShortestSegment;
    return segment;
}

bool usable(const DULOFootprintPoint &point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.bulge) &&
           std::abs(point.x) <= kLargestCoordinate && std::abs(point.y) <= kLargestCoordinate;
}

// An arc whose bulge nears a whole turn swings out on a circle far wider than its chord: its
// farthest point from the chord (the sagitta, beyond which a turn of more than half a circle
// reaches no further than its diameter) must stay on the plan as its points do.
bool reachesFar(const DULOFootprintPoint &a, const DULOFootprintPoint &b)
{
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    return std::abs(a.bulge) * chord / 2.0 > kLargestCoordinate;
}

std::string place(double x, double y)
{
    return Calc::formatLength(x) + ", " + Calc::formatLength(y);
}

// The nearest point of a face to `p`: the segment itself, or the segment moved `offset` inches
// to its left (negative: to its right), as the other face of the wall is.
struct Foot
{
    Vec point;
    double distance = std::numeric_limits<double>::infinity();
};

Foot footOnFace(const Segment &segment, Vec p, double offset)
{
    Foot foot;
    if (!segment.arc) {
        const Vec d{segment.to.x - segment.from.x, segment.to.y - segment.from.y};
        const double lengthSquared = dot(d, d);
        if (lengthSquared <= 0.0)
            return foot;
        const double length = std::sqrt(lengthSquared);
        const Vec shift{-d.y / length * offset, d.x / length * offset};
        const Vec a{segment.from.x + shift.x, segment.from.y + shift.y};
        double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / lengthSquared;
        t = std::clamp(t, 0.0, 1.0);
        foot.point = {a.x + t * d.x, a.y + t * d.y};
        foot.distance = distanceBetween(p, foot.point);
        return foot;
    }
    // Moving an arc to its left brings it towards its centre when it turns left.
    const double radius = segment.sweep > 0.0 ? segment.radius - offset : segment.radius + offset;
    if (radius <= 0.0)
        return foot;
    const Vec fromCentre{p.x - segment.centre.x, p.y - segment.centre.y};
    const double angle = std::atan2(fromCentre.y, fromCentre.x);
    double along = segment.sweep > 0.0 ? angle - segment.startAngle : segment.startAngle - angle;
    along = std::fmod(along, 2.0 * kPi);
    if (along < 0.0)
        along += 2.0 * kPi;
    if (along <= std::abs(segment.sweep)) {
        const double distance = std::sqrt(dot(fromCentre, fromCentre));
        if (distance > 0.0) {
            foot.point = {segment.centre.x + fromCentre.x / distance * radius,
                          segment.centre.y + fromCentre.y / distance * radius};
            foot.distance = std::abs(distance - radius);
            return foot;
        }
    }
    const double endAngle = segment.startAngle + segment.sweep;
    for (const double end : {segment.startAngle, endAngle}) {
        const Vec point{segment.centre.x + std::cos(end) * radius,
                        segment.centre.y + std::sin(end) * radius};
        const double distance = distanceBetween(p, point);
        if (distance < foot.distance)
            foot = {point, distance};
    }
    return foot;
}

// A path ready for the figures: its segments, and on which side the walls enclose.
struct Path
{
    std::vector<Segment> segments;
    bool valid = false;
    // +1 when the enclosed side (the inside face) is on the left of the path's direction.
    double inside = 1.0;
};

double signedArea(const std::vector<Segment> &segments)
{
    double area = 0.0;
    for (const Segment &segment : segments) {
        area += cross(segment.from, segment.to) / 2.0;
        if (segment.arc) {
            // The sliver between the chord and the arc: a left-turning arc bulges to the right
            // of its chord, which a counter-clockwise outline encloses.
            const double sweep = std::abs(segment.sweep);
            const double sliver = segment.radius * segment.radius / 2.0 * (sweep - std::sin(sweep));
            area += segment.sweep > 0.0 ? sliver : -sliver;
        }
    }
    return area;
}

// A straight piece of a path for finding where an outline crosses itself; arcs are cut into a
// few chords.
struct Piece
{
    Vec a;
    Vec b;
};

bool onSegment(Vec a, Vec b, Vec p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int orientation(Vec a, Vec b, Vec c)
{
    const double value = cross({b.x - a.x, b.y - a.y}, {c.x - a.x, c.y - a.y});
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

std::optional<Vec> intersection(const Piece &p, const Piece &q)
{
    const int o1 = orientation(p.a, p.b, q.a);
    const int o2 = orientation(p.a, p.b, q.b);
    const int o3 = orientation(q.a, q.b, p.a);
    const int o4 = orientation(q.a, q.b, p.b);
    if (o1 != o2 && o3 != o4) {
        const Vec r{p.b.x - p.a.x, p.b.y - p.a.y};
        const Vec s{q.b.x - q.a.x, q.b.y - q.a.y};
        const double denominator = cross(r, s);
        if (denominator == 0.0)
            return q.a;
        const double t = cross({q.a.x - p.a.x, q.a.y - p.a.y}, s) / denominator;
        return Vec{p.a.x + t * r.x, p.a.y + t * r.y};
    }
    if (o1 == 0 && onSegment(p.a, p.b, q.a))
        return q.a;
    if (o2 == 0 && onSegment(p.a, p.b, q.b))
        return q.b;
    if (o3 == 0 && onSegment(q.a, q.b, p.a))
        return p.a;
    if (o4 == 0 && onSegment(q.a, q.b, p.b))
        return p.b;
    return std::nullopt;
}

struct Box
{
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

Box boxOf(Vec a, Vec b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A uniform grid of about as many cells as boxes, each cell listing the boxes that reach into
// it, so that what lies near a point, or near another box, is found without looking at
// everything: a large outline of short walls takes time in proportion to its size.
struct CellRange
{
    std::int64_t c0, c1, r0, r1;
};

// What a grid keeps, held by the caller: the page works the figures out again on every edit,
// and reusing the memory of the last time spares asking the system for it afresh.
struct GridStorage
{
    std::vector<CellRange> ranges;
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> entries;
    std::vector<std::int64_t> filled;
};

class Grid
{
public:
    using Range = CellRange;

    Grid(const std::vector<Box> &boxes, GridStorage &storage)
        : m_ranges(storage.ranges), m_starts(storage.starts), m_entries(storage.entries)
    {
        m_ranges.clear();
        m_starts.clear();
        m_entries.clear();
        if (boxes.empty())
            return;
        m_bounds = boxes.front();
        double extents = 0.0;
        for (const Box &box : boxes) {
            m_bounds.minX = std::min(m_bounds.minX, box.minX);
            m_bounds.minY = std::min(m_bounds.minY, box.minY);
            m_bounds.maxX = std::max(m_bounds.maxX, box.maxX);
            m_bounds.maxY = std::max(m_bounds.maxY, box.maxY);
            extents += std::max(box.maxX - box.minX, box.maxY - box.minY);
        }
        const auto count = static_cast<double>(boxes.size());
        const double width = m_bounds.maxX - m_bounds.minX;
        const double height = m_bounds.maxY - m_bounds.minY;
        m_cell = std::max({std::sqrt(width * height / count), extents / count, 1e-6});
        // Counted in doubles until they are known to be small: an arc of a huge radius reaches
        // further than any count of cells could.
        const auto across = [&](double extent) { return std::floor(extent / m_cell) + 1.0; };
        const double limit = 4.0 * count + 64.0;
        while (across(width) * across(height) > limit)
            m_cell *= 2.0;
        m_columns = static_cast<std::int64_t>(across(width));
        m_rows = static_cast<std::int64_t>(across(height));

        m_ranges.resize(boxes.size());
        m_starts.assign(static_cast<std::size_t>(m_columns * m_rows + 1), 0);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            m_ranges[i] = {column(boxes[i].minX), column(boxes[i].maxX), row(boxes[i].minY),
                           row(boxes[i].maxY)};
            forCells(m_ranges[i],
                     [&](std::int64_t cell) { ++m_starts[static_cast<std::size_t>(cell + 1)]; });
        }
        for (std::size_t i = 1; i < m_starts.size(); ++i)
            m_starts[i] += m_starts[i - 1];
        m_entries.resize(static_cast<std::size_t>(m_starts.back()));
        std::vector<std::int64_t> &filled = storage.filled;
        filled.assign(m_starts.begin(), m_starts.end() - 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            forCells(m_ranges[i], [&](std::int64_t cell) {
                m_entries[static_cast<std::size_t>(filled[static_cast<std::size_t>(cell)]++)] =
                    static_cast<std::int64_t>(i);
            });
        }
    }

    std::int64_t cells() const { return m_columns * m_rows; }
    const Range &range(std::int64_t box) const { return m_ranges[static_cast<std::size_t>(box)]; }
    std::int64_t column(double x) const { return cellOf(x - m_bounds.minX, m_columns); }
    std::int64_t row(double y) const { return cellOf(y - m_bounds.minY, m_rows); }
    // The boxes listed in a cell, as indexes into the entries.
    std::int64_t begin(std::int64_t cell) const { return m_starts[static_cast<std::size_t>(cell)]; }
    std::int64_t end(std::int64_t cell) const
    {
        return m_starts[static_cast<std::size_t>(cell + 1)];
    }
    std::int64_t entry(std::int64_t index) const
    {
        return m_entries[static_cast<std::size_t>(index)];
    }
    std::int64_t columns() const { return m_columns; }

    // Calls visit(box) for every box listed in a cell that `area` reaches; a box in several
    // of those cells is visited once for each.
    template <typename Visit> void forEachNear(const Box &area, Visit visit) const
    {
        if (m_columns == 0 || area.maxX < m_bounds.minX || area.minX > m_bounds.maxX ||
            area.maxY < m_bounds.minY || area.minY > m_bounds.maxY)
            return;
        forCells({column(area.minX), column(area.maxX), row(area.minY), row(area.maxY)},
                 [&](std::int64_t cell) {
                     for (std::int64_t i = begin(cell); i < end(cell); ++i)
                         visit(entry(i));
                 });
    }

private:
    std::int64_t cellOf(double offset, std::int64_t cells) const
    {
        const double cell = std::floor(offset / m_cell);
        return static_cast<std::int64_t>(std::clamp(cell, 0.0, static_cast<double>(cells - 1)));
    }

    template <typename Visit> void forCells(const Range &range, Visit visit) const
    {
        for (std::int64_t r = range.r0; r <= range.r1; ++r)
            for (std::int64_t c = range.c0; c <= range.c1; ++c)
                visit(r * m_columns + c);
    }

    Box m_bounds;
    double m_cell = 1.0;
    std::int64_t m_columns = 0;
    std::int64_t m_rows = 0;
    std::vector<Range> &m_ranges;
    std::vector<std::int64_t> &m_starts;
    std::vector<std::int64_t> &m_entries;
};

// The working memory of the figures, kept from one call to the next on each thread.
struct Scratch
{
    std::vector<Path> paths;
    std::vector<Piece> pieces;
    std::vector<Box> boxes;
    GridStorage crossingGrid;
    GridStorage endGrid;
};

// Where the path first crosses itself, if it does. Only pieces sharing a grid cell are
// compared, each pair once (in the first cell both reach).
std::optional<Vec> findCrossing(const Path &path, bool closed, Scratch &scratch)
{
    std::vector<Piece> &pieces = scratch.pieces;
    pieces.clear();
    for (const Segment &segment : path.segments) {
        if (segment.tooShort)
            continue;
        if (!segment.arc) {
            pieces.push_back({segment.from, segment.to});
            continue;
        }
        const int cuts =
            std::clamp(static_cast<int>(std::ceil(std::abs(segment.sweep) / (kPi / 8.0))), 1, 16);
        Vec previous = segment.from;
        for (int cut = 1; cut <= cuts; ++cut) {
            const double angle = segment.startAngle + segment.sweep * cut / cuts;
            const Vec next = cut == cuts ? segment.to
                                         : Vec{segment.centre.x + std::cos(angle) * segment.radius,
                                               segment.centre.y + std::sin(angle) * segment.radius};
            pieces.push_back({previous, next});
            previous = next;
        }
    }
    const auto count = static_cast<std::int64_t>(pieces.size());
    if (count < 3)
        return std::nullopt;
    const auto adjacent = [&](std::int64_t i, std::int64_t j) {
        const std::int64_t gap = std::abs(i - j);
        return gap == 1 || (closed && gap == count - 1);
    };
    std::vector<Box> &boxes = scratch.boxes;
    boxes.clear();
    for (const Piece &piece : pieces)
        boxes.push_back(boxOf(piece.a, piece.b));
    const Grid grid(boxes, scratch.crossingGrid);
    for (std::int64_t cell = 0; cell < grid.cells(); ++cell) {
        const std::int64_t c = cell % grid.columns();
        const std::int64_t r = cell / grid.columns();
        const std::int64_t end = grid.end(cell);
        for (std::int64_t i = grid.begin(cell); i < end; ++i) {
            const std::int64_t p = grid.entry(i);
            const Box &bp = boxes[static_cast<std::size_t>(p)];
            const Grid::Range &rp = grid.range(p);
            for (std::int64_t j = i + 1; j < end; ++j) {
                const std::int64_t q = grid.entry(j);
                const Box &bq = boxes[static_cast<std::size_t>(q)];
                if (bp.maxX < bq.minX || bq.maxX < bp.minX || bp.maxY < bq.minY ||
                    bq.maxY < bp.minY)
                    continue;
                const Grid::Range &rq = grid.range(q);
                if (std::max(rp.c0, rq.c0) != c || std::max(rp.r0, rq.r0) != r || adjacent(p, q))
                    continue;
                if (const auto point = intersection(pieces[static_cast<std::size_t>(p)],
                                                    pieces[static_cast<std::size_t>(q)]))
                    return point;
            }
        }
    }
    return std::nullopt;
}

struct Tally
{
    double inches = 0.0;
    double arcInches = 0.0;
    std::int64_t inside = 0;
    std::int64_t outside = 0;
    std::int64_t angles = 0;
    std::int64_t tees = 0;
    double longestArc = -1.0;
    double longestArcRadius = 0.0;
    std::int32_t longestArcPath = -1;
    std::int32_t longestArcPoint = -1;
};

std::int32_t toCount(std::int64_t count)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, 2147483647));
}

std::string degrees(double angle)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                      static_cast<long>(std::lround(std::abs(angle))));
    return std::string(buffer, result.ptr) + "\xc2\xb0";
}

} // namespace

const DULOFootprintWorksheetFigures *DULOFootprintFigures::forWorksheet(std::int32_t position) const
{
    for (const DULOFootprintWorksheetFigures &figures : worksheets) {
        if (figures.worksheet == position)
            return &figures;
    }
    return nullptr;
}

DULOFootprintFigures
DULOFootprintCalculator::getFigures(const DULOFootprint &footprint,
                                    const std::vector<std::int32_t> &blockSizes)
{
    DULOFootprintFigures figures;
    figures.vertexKinds.resize(footprint.paths.size());
    std::map<std::int32_t, Tally> tallies;
    const auto note = [&](std::size_t path, std::int64_t point, std::int32_t worksheet,
                          std::string text) {
        figures.notes.push_back(
            {static_cast<std::int32_t>(path),
             static_cast<std::int32_t>(std::min<std::int64_t>(point, 2147483647)),
             worksheet < 0 ? DULOFootprintPoint::kUnassigned : worksheet, std::move(text)});
    };

    // The segments of every path, and which side of each the walls enclose.
    thread_local Scratch scratch;
    std::vector<Path> &paths = scratch.paths;
    paths.resize(footprint.paths.size());
    for (Path &path : paths) {
        path.segments.clear();
        path.valid = false;
    }
    for (std::size_t p = 0; p < footprint.paths.size(); ++p) {
        const DULOFootprintPath &source = footprint.paths[p];
        std::vector<std::int32_t> &kinds = figures.vertexKinds[p];
        kinds.assign(source.points.size(), Kind::Plain);
        if (source.points.empty())
            continue;
        const auto bad =
            std::find_if(source.points.begin(), source.points.end(),
                         [](const DULOFootprintPoint &point) { return !usable(point); });
        if (bad != source.points.end()) {
            std::fill(kinds.begin(), kinds.end(), Kind::Warning);
            note(p, bad - source.points.begin(), bad->worksheet,
                 "a point that is not a number or lies miles off the plan; this wall is left out");
            continue;
        }
        std::int64_t far = -1;
        for (std::int64_t s = 0; s < source.segmentCount() && far < 0; ++s) {
            const auto next = static_cast<std::size_t>(s + 1) % source.points.size();
            if (reachesFar(source.points[static_cast<std::size_t>(s)], source.points[next]))
                far = s;
        }
        if (far >= 0) {
            std::fill(kinds.begin(), kinds.end(), Kind::Warning);
            note(p, far, source.points[static_cast<std::size_t>(far)].worksheet,
                 "an arc that swings miles off the plan; this wall is left out");
            continue;
        }
        if (source.points.size() == 1) {
            kinds[0] = Kind::Warning;
            note(p, 0, source.points[0].worksheet, "a wall of a single point");
            continue;
        }
        Path &path = paths[p];
        path.valid = true;
        const std::int64_t count = source.segmentCount();
        path.segments.reserve(static_cast<std::size_t>(count));
        for (std::int64_t s = 0; s < count; ++s) {
            const auto next =
                static_cast<std::size_t>((s + 1) % static_cast<std::int64_t>(source.points.size()));
            const DULOFootprintPoint &from = source.points[static_cast<std::size_t>(s)];
            path.segments.push_back(makeSegment(from, source.points[next]));
        }
        if (source.closed)
            path.inside = signedArea(path.segments) >= 0.0 ? 1.0 : -1.0;
        else
            path.inside = source.outsideSide == DULOFootprintSide::Right ? 1.0 : -1.0;
    }

    // Lengths, arcs and the kinds of the vertices along each path.
    static const struct
    {
        double plain = std::cos(kAngleTolerance * kPi / 180.0);
        double square = std::sin(kAngleTolerance * kPi / 180.0);
        double angleWide = std::cos((45.0 + kAngleTolerance) * kPi / 180.0);
        double angleNarrow = std::cos((45.0 - kAngleTolerance) * kPi / 180.0);
    } turnLimits;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const Path &path = paths[p];
        if (!path.valid)
            continue;
        const DULOFootprintPath &source = footprint.paths[p];
        std::vector<std::int32_t> &kinds = figures.vertexKinds[p];
        const auto count = static_cast<std::int64_t>(path.segments.size());
        for (std::int64_t s = 0; s < count; ++s) {
            const Segment &segment = path.segments[static_cast<std::size_t>(s)];
            if (segment.tooShort)
                note(p, s, segment.worksheet,
                     "a segment shorter than 1\" at " + place(segment.from.x, segment.from.y));
            if (segment.worksheet < 0)
                continue;
            Tally &tally = tallies[segment.worksheet];
            tally.inches += segment.length;
            if (segment.arc) {
                tally.arcInches += segment.length;
                if (segment.length > tally.longestArc) {
                    tally.longestArc = segment.length;
                    tally.longestArcRadius = segment.radius;
                    tally.longestArcPath = static_cast<std::int32_t>(p);
                    tally.longestArcPoint = static_cast<std::int32_t>(s);
                }
            }
        }

        const auto points = static_cast<std::int64_t>(source.points.size());
        for (std::int64_t v = 0; v < points; ++v) {
            auto &kind = kinds[static_cast<std::size_t>(v)];
            if (!source.closed && (v == 0 || v == points - 1)) {
                kind = Kind::End;
                continue;
            }
            const std::int64_t in = (v - 1 + count) % count;
            const Segment &out = path.segments[static_cast<std::size_t>(v)];
            if (out.tooShort) {
                // Named with its segment; the turn is measured where the short segment ends.
                kind = Kind::Warning;
                continue;
            }
            std::int64_t before = in;
            std::int64_t steps = 0;
            while (path.segments[static_cast<std::size_t>(before)].tooShort && steps < count) {
                if (!source.closed && before == 0) {
                    steps = count;
                    break;
                }
                before = (before - 1 + count) % count;
                ++steps;
            }
            if (steps >= count)
                continue;
            // The tangents are of unit length: their dot product is the cosine of the turn,
            // which sorts the vertex without working out the angle itself.
            const Vec incoming = path.segments[static_cast<std::size_t>(before)].endTangent;
            const double sine = cross(incoming, out.startTangent);
            const double cosine = dot(incoming, out.startTangent);
            if (cosine >= turnLimits.plain) {
                kind = Kind::Plain;
                continue;
            }
            const std::int32_t worksheet = path.segments[static_cast<std::size_t>(in)].worksheet;
            Tally *tally = worksheet >= 0 ? &tallies[worksheet] : nullptr;
            if (std::abs(cosine) <= turnLimits.square) {
                const bool convex = sine * path.inside > 0.0;
                kind = convex ? Kind::Outside : Kind::Inside;
                if (tally)
                    ++(convex ? tally->outside : tally->inside);
            } else if (cosine >= turnLimits.angleWide && cosine <= turnLimits.angleNarrow) {
                kind = Kind::Angle;
                if (tally)
                    ++tally->angles;
            } else {
                kind = Kind::Warning;
                const double turn = std::atan2(sine, cosine) * 180.0 / kPi;
                const DULOFootprintPoint &point = source.points[static_cast<std::size_t>(v)];
                note(p, v, worksheet,
                     "a corner turning " + degrees(turn) + " at " + place(point.x, point.y));
            }
        }
    }

    // The free ends of open walls. Two walls ending on the same point are named rather than
    // joined: which one's outside side rules, and whose worksheet the corner falls in, is the
    // contractor's to say, by drawing them as one wall (the drawing tools and the DXF reader
    // join such walls into one path).
    struct OpenEnd
    {
        std::size_t path;
        bool last;
        Vec point;
        bool joined = false;
    };
    std::vector<OpenEnd> ends;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        if (!paths[p].valid || footprint.paths[p].closed)
            continue;
        const auto &points = footprint.paths[p].points;
        ends.push_back({p, false, {points.front().x, points.front().y}});
        ends.push_back({p, true, {points.back().x, points.back().y}});
    }
    std::vector<std::size_t> byX(ends.size());
    for (std::size_t i = 0; i < byX.size(); ++i)
        byX[i] = i;
    std::sort(byX.begin(), byX.end(),
              [&](std::size_t a, std::size_t b) { return ends[a].point.x < ends[b].point.x; });
    for (std::size_t i = 0; i < byX.size(); ++i) {
        OpenEnd &a = ends[byX[i]];
        for (std::size_t j = i + 1; j < byX.size(); ++j) {
            OpenEnd &b = ends[byX[j]];
            if (b.point.x - a.point.x > kPointTolerance)
                break;
            if (a.path == b.path || distanceBetween(a.point, b.point) > kPointTolerance)
                continue;
            if (!a.joined && !b.joined) {
                const OpenEnd &first = byX[i] < byX[j] ? a : b;
                const auto &points = footprint.paths[first.path].points;
                const std::size_t index = first.last ? points.size() - 1 : 0;
                const Segment &segment = first.last ? paths[first.path].segments.back()
                                                    : paths[first.path].segments.front();
                note(first.path, static_cast<std::int64_t>(index), segment.worksheet,
                     "two walls end at " + place(first.point.x, first.point.y) +
                         "; draw them as one wall to count the corner there");
            }
            a.joined = b.joined = true;
        }
    }

    // T's: a free end on a face of another wall (another path), its traced face or its inside
    // face, a wall's width further in on the side the walls enclose. Within kSnapDistance the
    // end meets the nearest face, and a straight last segment's length runs to it (an arc keeps
    // its own length). The width is the footprint's, or the met wall's block and foam; without
    // either only the traced face is met.
    const bool setWidth = std::isfinite(footprint.wallWidth) && footprint.wallWidth > 0.0 &&
                          footprint.wallWidth <= 120.0;
    const auto widthOf = [&](std::int32_t worksheet) {
        if (setWidth)
            return footprint.wallWidth;
        if (worksheet >= 0 && static_cast<std::size_t>(worksheet) < blockSizes.size() &&
            blockSizes[static_cast<std::size_t>(worksheet)] > 0 &&
            blockSizes[static_cast<std::size_t>(worksheet)] <= 96)
            return blockSizes[static_cast<std::size_t>(worksheet)] +
                   2.0 * DULOFootprint::kFoamThickness;
        return 0.0;
    };
    double widest = setWidth ? footprint.wallWidth : 0.0;
    for (std::size_t w = 0; !setWidth && w < blockSizes.size(); ++w)
        widest = std::max(widest, widthOf(static_cast<std::int32_t>(w)));
    const double reach = kSnapDistance + widest;
    // The free ends go into a grid, and every segment of every usable path looks up the ends
    // within its reach: there are few ends and many segments, so this grid stays small.
    std::vector<Box> endBoxes;
    endBoxes.reserve(ends.size());
    for (const OpenEnd &end : ends)
        endBoxes.push_back({end.point.x, end.point.y, end.point.x, end.point.y});
    const Grid endGrid(endBoxes, scratch.endGrid);
    std::vector<Foot> nearest(ends.size());
    std::vector<std::int32_t> metWorksheets(ends.size(), DULOFootprintPoint::kUnassigned);
    for (std::size_t p = 0; p < paths.size() && !ends.empty(); ++p) {
        const Path &other = paths[p];
        if (!other.valid)
            continue;
        for (const Segment &segment : other.segments) {
            Box box = boxOf(segment.from, segment.to);
            if (segment.arc)
                box = {segment.centre.x - segment.radius, segment.centre.y - segment.radius,
                       segment.centre.x + segment.radius, segment.centre.y + segment.radius};
            box = {box.minX - reach, box.minY - reach, box.maxX + reach, box.maxY + reach};
            const double width = widthOf(segment.worksheet);
            endGrid.forEachNear(box, [&](std::int64_t index) {
                const auto e = static_cast<std::size_t>(index);
                const OpenEnd &end = ends[e];
                if (end.path == p || end.joined || end.point.x < box.minX ||
                    end.point.x > box.maxX || end.point.y < box.minY || end.point.y > box.maxY)
                    return;
                for (const double offset : {0.0, width * other.inside}) {
                    const Foot foot = footOnFace(segment, end.point, offset);
                    if (foot.distance < nearest[e].distance) {
                        nearest[e] = foot;
                        metWorksheets[e] = segment.worksheet;
                    }
                    if (width <= 0.0)
                        break;
                }
            });
        }
    }
    for (std::size_t e = 0; e < ends.size(); ++e) {
        const OpenEnd &end = ends[e];
        auto &kind =
            figures
                .vertexKinds[end.path][end.last ? footprint.paths[end.path].points.size() - 1 : 0];
        if (end.joined) {
            kind = Kind::Warning;
            continue;
        }
        const Foot &best = nearest[e];
        const std::int32_t metWorksheet = metWorksheets[e];
        if (best.distance > kSnapDistance)
            continue;
        kind = Kind::TJoint;
        if (metWorksheet >= 0)
            ++tallies[metWorksheet].tees;
        const Path &path = paths[end.path];
        const Segment &segment = end.last ? path.segments.back() : path.segments.front();
        if (!segment.arc && segment.worksheet >= 0) {
            const Vec fixed = end.last ? segment.from : segment.to;
            tallies[segment.worksheet].inches +=
                distanceBetween(best.point, fixed) - segment.length;
        }
    }

    for (std::size_t p = 0; p < paths.size(); ++p) {
        if (!paths[p].valid)
            continue;
        const bool closed = footprint.paths[p].closed;
        if (const auto crossing = findCrossing(paths[p], closed, scratch)) {
            const std::int32_t worksheet =
                paths[p].segments.empty() ? -1 : paths[p].segments.front().worksheet;
            note(p, -1, worksheet,
                 std::string(closed ? "the outline" : "the wall") + " crosses itself at " +
                     place(crossing->x, crossing->y));
        }
    }

    for (const auto &[worksheet, tally] : tallies) {
        DULOFootprintWorksheetFigures entry;
        entry.worksheet = worksheet;
        entry.wallLength = std::max(tally.inches, 0.0) / 12.0;
        entry.insideCornerLocations = toCount(tally.inside);
        entry.outsideCornerLocations = toCount(tally.outside);
        entry.angleLocations = toCount(tally.angles);
        entry.tBlockLocations = toCount(tally.tees);
        entry.linearFeetRadius = tally.arcInches / 12.0;
        if (tally.longestArc >= 0.0) {
            const double feet = tally.longestArcRadius / 12.0;
            const double whole = std::round(feet);
            if (whole >= kSmallestRadius && whole <= kLargestRadius &&
                std::abs(tally.longestArcRadius - whole * 12.0) <= kPointTolerance) {
                entry.radius = static_cast<std::int32_t>(whole);
            } else {
                const DULOFootprintPoint &point =
                    footprint.paths[static_cast<std::size_t>(tally.longestArcPath)]
                        .points[static_cast<std::size_t>(tally.longestArcPoint)];
                note(static_cast<std::size_t>(tally.longestArcPath), tally.longestArcPoint,
                     worksheet,
                     "an arc of radius " + formatLength(tally.longestArcRadius) + " at " +
                         place(point.x, point.y) +
                         "; the wall page takes whole feet from 5' to 100'");
            }
        }
        figures.worksheets.push_back(entry);
    }

    // The memory of a footprint of tens of thousands of walls, as a large drawing gives, is not
    // kept for the next time.
    std::size_t segments = 0;
    for (const Path &path : paths)
        segments += path.segments.size();
    if (segments > 50000 || paths.size() > 50000)
        scratch = Scratch();
    return figures;
}

double DULOFootprintCalculator::getSegmentLength(const DULOFootprintPoint &from,
                                                 const DULOFootprintPoint &to)
{
    if (!usable(from) || !usable(to))
        return 0.0;
    return makeSegment(from, to).length;
}

std::string DULOFootprintCalculator::formatLength(double inches)
{
    if (!std::isfinite(inches) || std::abs(inches) > 1.0e17)
        return "?";
    const long long sixteenths = std::llround(std::abs(inches) * 16.0);
    const long long feet = sixteenths / (12 * 16);
    const long long whole = sixteenths % (12 * 16) / 16;
    long long numerator = sixteenths % 16;
    long long denominator = 16;
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string text = sixteenths != 0 && inches < 0.0 ? "-" : "";
    text += std::to_string(feet) + "' ";
    if (whole != 0 || numerator == 0)
        text += std::to_string(whole);
    if (numerator != 0) {
        if (whole != 0)
            text += ' ';
        text += std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return text + "\"";
}

namespace {

std::string_view trim(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A plain decimal number with digits only: no sign, no exponent, no "inf" or "nan".
std::optional<double> readNumber(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "6", "6.5", "1/2" or "6 1/2".
std::optional<double> readMixed(std::string_view text)
{
    text = trim(text);
    const auto space = text.find_first_of(" \t");
    double whole = 0.0;
    if (space != std::string_view::npos) {
        const auto number = readNumber(text.substr(0, space));
        if (!number)
            return std::nullopt;
        whole = *number;
        text = trim(text.substr(space));
        if (text.find('/') == std::string_view::npos)
            return std::nullopt;
    }
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return readNumber(text);
    const auto numerator = readNumber(text.substr(0, slash));
    const auto denominator = readNumber(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator <= 0.0)
        return std::nullopt;
    return whole + *numerator / *denominator;
}

bool endsWith(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<double> DULOFootprintCalculator::parseLength(const std::string &input)
{
    const std::string_view text = trim(input);
    if (text.empty())
        return std::nullopt;
    std::optional<double> inches;
    // The longest unit first: "mm" also ends in "m".
    static constexpr struct
    {
        std::string_view unit;
        double inches;
    } kMetric[] = {
        {"mm", kInchesPerMetre / 1000.0}, {"cm", kInchesPerMetre / 100.0}, {"m", kInchesPerMetre}};
    bool metric = false;
    for (const auto &[unit, factor] : kMetric) {
        if (endsWith(text, unit)) {
            metric = true;
            if (const auto value = readNumber(trim(text.substr(0, text.size() - unit.size()))))
                inches = *value * factor;
            break;
        }
    }
    if (!metric) {
        const auto foot = text.find('\'');
        if (foot != std::string_view::npos) {
            const auto feet = readMixed(text.substr(0, foot));
            std::string_view rest = trim(text.substr(foot + 1));
            if (!rest.empty() && rest.back() == '"')
                rest = trim(rest.substr(0, rest.size() - 1));
            if (feet && rest.empty())
                inches = *feet * 12.0;
            else if (feet)
                if (const auto more = readMixed(rest))
                    inches = *feet * 12.0 + *more;
        } else if (text.back() == '"') {
            inches = readMixed(text.substr(0, text.size() - 1));
        } else if (const auto feet = readMixed(text)) {
            inches = *feet * 12.0;
        }
    }
    if (!inches || !std::isfinite(*inches) || *inches < 0.0)
        return std::nullopt;
    return inches;
}
