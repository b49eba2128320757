#include "takeoff/dxf/DULODXFFootprintBuilder.h"

#include "takeoff/DULOFootprintCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace {

constexpr double kTolerance = DULOFootprintCalculator::kPointTolerance;

double distance(const DULOFootprintPoint &a, const DULOFootprintPoint &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether the points are within the tolerance of each other (without the square root, as it is
// asked of every pair of ends that may meet).
bool meet(const DULOFootprintPoint &a, const DULOFootprintPoint &b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= kTolerance * kTolerance;
}

std::string pointText(double x, double y)
{
    return "(" + DULOFootprintCalculator::formatLength(x) + ", " +
           DULOFootprintCalculator::formatLength(y) + ")";
}

// Things by the grid cells they lie in, sorted by cell, to find those near a point without
// comparing every pair: the ends of the open shapes (cells one tolerance wide), the outlines that
// may hold others.
class CellIndex
{
public:
    explicit CellIndex(double size) : m_size(size) {}

    std::int64_t cell(double coordinate) const
    {
        // Far-off points share the outermost cells; the distance checks still tell them apart.
        const double at = std::clamp(std::floor(coordinate / m_size), -1e15, 1e15);
        return static_cast<std::int64_t>(at);
    }

    void add(std::int64_t x, std::int64_t y, std::int64_t item)
    {
        m_entries.push_back({x, y, item});
    }
    // Once everything is added, before the first look.
    void sort() { std::sort(m_entries.begin(), m_entries.end()); }

    // Calls `visit` with what lies in the cells within `reach` cells of (x, y), until it
    // returns false.
    template <typename Visit>
    void around(std::int64_t x, std::int64_t y, std::int64_t reach, Visit &&visit) const
    {
        for (std::int64_t dx = -reach; dx <= reach; ++dx) {
            const Entry from{x + dx, y - reach, std::numeric_limits<std::int64_t>::min()};
            for (auto at = std::lower_bound(m_entries.begin(), m_entries.end(), from);
                 at != m_entries.end() && at->x == x + dx && at->y <= y + reach; ++at) {
                if (!visit(at->item))
                    return;
            }
        }
    }

private:
    struct Entry
    {
        std::int64_t x;
        std::int64_t y;
        std::int64_t item;
        auto operator<=>(const Entry &) const = default;
    };
    double m_size;
    std::vector<Entry> m_entries;
};

// The shape run the other way: the points in reverse, each segment's bulge turned round.
std::vector<DULOFootprintPoint> reversed(const std::vector<DULOFootprintPoint> &points)
{
    std::vector<DULOFootprintPoint> out(points.rbegin(), points.rend());
    for (std::size_t k = 0; k + 1 < out.size(); ++k)
        out[k].bulge = -points[points.size() - 2 - k].bulge;
    out.back().bulge = 0.0;
    return out;
}

// Points along a closed outline, its arcs included, to tell what lies inside it.
struct Outline
{
    std::size_t path = 0;
    std::vector<DULOFootprintPoint> samples;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double area = 0;
};

Outline outlineOf(const DULOFootprintPath &path, std::size_t index)
{
    Outline outline;
    outline.path = index;
    const std::size_t count = path.points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const DULOFootprintPoint &from = path.points[i];
        const DULOFootprintPoint &to = path.points[(i + 1) % count];
        outline.samples.push_back(from);
        if (from.bulge == 0.0)
            continue;
        // The arc's points every 15° or so, from its chord and bulge.
        const double angle = 4.0 * std::atan(from.bulge);
        const double chord = distance(from, to);
        if (chord <= 0.0)
            continue;
        const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
        const double mx = (from.x + to.x) / 2.0;
        const double my = (from.y + to.y) / 2.0;
        // The centre lies off the chord's middle, to the left for a counter-clockwise arc.
        // (to the right once the arc is more than a half circle, where the cosine turns).
        const double offset =
            radius * std::cos(std::fabs(angle) / 2.0) * (from.bulge > 0 ? 1.0 : -1.0);
        const double nx = -(to.y - from.y) / chord;
        const double ny = (to.x - from.x) / chord;
        const double cx = mx + nx * offset;
        const double cy = my + ny * offset;
        const double start = std::atan2(from.y - cy, from.x - cx);
        const int steps = std::clamp(static_cast<int>(std::fabs(angle) / 0.26), 1, 24);
        for (int s = 1; s < steps; ++s) {
            DULOFootprintPoint sample;
            const double at = start + angle * s / steps;
            sample.x = cx + radius * std::cos(at);
            sample.y = cy + radius * std::sin(at);
            outline.samples.push_back(sample);
        }
    }
    outline.minX = outline.maxX = outline.samples.front().x;
    outline.minY = outline.maxY = outline.samples.front().y;
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < outline.samples.size(); ++i) {
        const DULOFootprintPoint &a = outline.samples[i];
        const DULOFootprintPoint &b = outline.samples[(i + 1) % outline.samples.size()];
        outline.minX = std::min(outline.minX, a.x);
        outline.maxX = std::max(outline.maxX, a.x);
        outline.minY = std::min(outline.minY, a.y);
        outline.maxY = std::max(outline.maxY, a.y);
        twiceArea += a.x * b.y - b.x * a.y;
    }
    outline.area = std::fabs(twiceArea) / 2.0;
    return outline;
}

// Whether the point lies inside the outline, clear of its edges by more than the tolerance.
// `work` counts the edges looked at.
bool liesInside(const DULOFootprintPoint &point, const Outline &outline, std::int64_t &work)
{
    bool inside = false;
    const std::size_t count = outline.samples.size();
    work += static_cast<std::int64_t>(count);
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const DULOFootprintPoint &a = outline.samples[i];
        const DULOFootprintPoint &b = outline.samples[j];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double lengthSquared = dx * dx + dy * dy;
        double t =
            lengthSquared > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ox = point.x - (a.x + t * dx);
        const double oy = point.y - (a.y + t * dy);
        if (ox * ox + oy * oy <= kTolerance * kTolerance)
            return false;
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double pathLength(const DULOFootprintPath &path)
{
    double length = 0.0;
    const std::size_t count = path.points.size();
    for (std::size_t i = 0; i + (path.closed ? 0 : 1) < count; ++i)
        length +=
            DULOFootprintCalculator::getSegmentLength(path.points[i], path.points[(i + 1) % count]);
    return length;
}

std::string listOfNames(const std::vector<std::string> &names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    return text;
}

// The most edges the look for inside faces goes over, so that a drawing of many outlines
// crossing each other is done with in a moment.
constexpr std::int64_t kInsideFaceWork = 100'000'000;
// The inside faces the notes name one by one.
constexpr std::size_t kNamedInsideFaces = 10;

} // namespace

DULODXFFootprintResult DULODXFFootprintBuilder::getFootprint(const DULODXFDrawing &drawing,
                                                             const DULODXFFootprintRequest &request)
{
    DULODXFFootprintResult result;

    // The layers.
    std::vector<bool> chosen(drawing.layers.size(), request.layers.empty());
    std::vector<std::string> chosenNames;
    for (const std::string &name : request.layers) {
        const std::int32_t layer = drawing.findLayer(name);
        if (layer < 0) {
            std::vector<std::string> names;
            for (const DULODXFLayer &each : drawing.layers)
                names.push_back(each.name);
            result.status = DULODXFFootprintStatus::UnknownLayer;
            result.error = drawing.fileName + ": has no layer named \"" + name +
                           "\" (its layers: " + listOfNames(names) + ")";
            return result;
        }
        if (!chosen[static_cast<std::size_t>(layer)])
            chosenNames.push_back(drawing.layers[static_cast<std::size_t>(layer)].name);
        chosen[static_cast<std::size_t>(layer)] = true;
    }
    std::int64_t shapes = 0;
    for (std::size_t i = 0; i < drawing.layers.size(); ++i) {
        if (chosen[i])
            shapes += drawing.layers[i].shapeCount;
    }
    if (shapes == 0) {
        result.status = DULODXFFootprintStatus::NoEntities;
        result.error = drawing.fileName + ": has no line, polyline, arc or circle on " +
                       (request.layers.empty()    ? std::string("any layer")
                        : chosenNames.size() == 1 ? "layer " + chosenNames.front()
                                                  : "layers " + listOfNames(chosenNames));
        return result;
    }

    // The units.
    result.units = request.units != DULODXFUnits::None ? request.units : drawing.units;
    const std::optional<double> scale = DULODXFUnits::getInchesPerUnit(result.units);
    if (!scale) {
        result.status = DULODXFFootprintStatus::UnitsMissing;
        result.error = drawing.fileName + ": the drawing does not say its units" +
                       (drawing.units != DULODXFUnits::None
                            ? " in a way Dulo reads (" + DULODXFUnits::getName(drawing.units) + ")"
                            : std::string()) +
                       ": give them (inches, feet, millimetres, centimetres or metres)";
        return result;
    }
    if (request.units != DULODXFUnits::None && drawing.units != DULODXFUnits::None &&
        request.units != drawing.units)
        result.notes.push_back("The file says its units are " +
                               DULODXFUnits::getName(drawing.units) + "; it is read in " +
                               DULODXFUnits::getName(request.units) + " as asked.");
    for (const std::string &note : drawing.notes)
        result.notes.push_back("Not read: " + note + ".");
    for (std::size_t i = 0; i < drawing.layers.size(); ++i) {
        const DULODXFLayer &layer = drawing.layers[i];
        if (!chosen[i] || layer.otherEntities.empty())
            continue;
        std::string kinds;
        for (const auto &[kind, count] : layer.otherEntities)
            kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
        result.notes.push_back("Not read on layer " + layer.name + ": " + kinds +
                               " (only lines, polylines, arcs and circles are walls).");
    }

    // The shapes in inches: closed ones are paths as they are, open ones are joined below.
    std::vector<DULOFootprintPath> &paths = result.footprint.paths;
    std::vector<std::vector<DULOFootprintPoint>> open;
    for (const DULODXFShape &shape : drawing.shapes) {
        if (shape.layer < 0 || static_cast<std::size_t>(shape.layer) >= chosen.size() ||
            !chosen[static_cast<std::size_t>(shape.layer)])
            continue;
        std::vector<DULOFootprintPoint> points = shape.points;
        bool curved = false;
        for (DULOFootprintPoint &point : points) {
            point.x *= *scale;
            point.y *= *scale;
            point.worksheet = request.worksheet;
            curved = curved || point.bulge != 0.0;
        }
        // An outline that comes back to its first point closes on it.
        bool closed = shape.closed;
        if (points.size() > 2 && distance(points.front(), points.back()) <= kTolerance) {
            if (!closed || points.back().bulge == 0.0 ||
                distance(points.front(), points.back()) == 0.0) {
                closed = true;
                points.pop_back();
            }
        }
        if (closed && points.size() == 2 && !curved)
            closed = false;
        if (!closed) {
            points.back().bulge = 0.0;
            open.push_back(std::move(points));
            continue;
        }
        DULOFootprintPath path;
        path.points = std::move(points);
        path.closed = true;
        paths.push_back(std::move(path));
    }

    // Ends that meet: each open shape has two, 2k and 2k + 1; two join when each is the
    // other's only neighbour within the tolerance.
    const auto endPoint = [&open](std::int64_t end) -> const DULOFootprintPoint & {
        const auto &points = open[static_cast<std::size_t>(end / 2)];
        return end % 2 == 0 ? points.front() : points.back();
    };
    CellIndex ends(kTolerance);
    const auto endCount = static_cast<std::int64_t>(open.size()) * 2;
    for (std::int64_t end = 0; end < endCount; ++end)
        ends.add(ends.cell(endPoint(end).x), ends.cell(endPoint(end).y), end);
    ends.sort();
    std::vector<std::int64_t> partner(static_cast<std::size_t>(endCount), -1);
    std::unordered_set<std::uint64_t> crowdedPlaces;
    for (std::int64_t end = 0; end < endCount; ++end) {
        const DULOFootprintPoint &at = endPoint(end);
        std::int64_t found = -1;
        int neighbours = 0;
        ends.around(ends.cell(at.x), ends.cell(at.y), 1, [&](std::int64_t other) {
            if (other / 2 == end / 2 || !meet(at, endPoint(other)))
                return true;
            found = other;
            return ++neighbours < 2;
        });
        if (neighbours == 1) {
            partner[static_cast<std::size_t>(end)] = found;
        } else if (neighbours > 1 &&
                   crowdedPlaces
                       .insert(static_cast<std::uint64_t>(ends.cell(at.x)) * 0x9E3779B97F4A7C15ULL ^
                               static_cast<std::uint64_t>(ends.cell(at.y)))
                       .second) {
            result.notes.push_back("Three or more wall ends meet at " + pointText(at.x, at.y) +
                                   ": they are not joined.");
        }
    }
    // A join goes both ways; an end whose neighbour has others near it stays free.
    std::vector<std::int64_t> mutual(partner.size(), -1);
    for (std::int64_t end = 0; end < endCount; ++end) {
        const std::int64_t other = partner[static_cast<std::size_t>(end)];
        if (other >= 0 && partner[static_cast<std::size_t>(other)] == end)
            mutual[static_cast<std::size_t>(end)] = other;
    }
    partner = std::move(mutual);

    // Walks from a shape's end `first` along the joins, collecting the points.
    std::vector<bool> used(open.size(), false);
    const auto walk = [&](std::int64_t first) {
        DULOFootprintPath path;
        std::int64_t entry = first;
        for (;;) {
            const auto shape = static_cast<std::size_t>(entry / 2);
            used[shape] = true;
            // Each shape is walked once: its points are taken, not copied.
            std::vector<DULOFootprintPoint> points =
                entry % 2 == 0 ? std::move(open[shape]) : reversed(open[shape]);
            if (!path.points.empty()) {
                // The joint keeps the point the path came to, with the bulge of the next shape.
                path.points.back().bulge = points.front().bulge;
                path.points.insert(path.points.end(), points.begin() + 1, points.end());
            } else {
                path.points = std::move(points);
            }
            const std::int64_t exit = entry ^ 1;
            const std::int64_t next = partner[static_cast<std::size_t>(exit)];
            if (next < 0)
                break;
            if (next == first) {
                // Back at the start: the outline closes on its first point.
                path.points.pop_back();
                path.closed = true;
                break;
            }
            if (used[static_cast<std::size_t>(next / 2)])
                break;
            entry = next;
        }
        return path;
    };
    for (std::int64_t end = 0; end < endCount; ++end) {
        if (!used[static_cast<std::size_t>(end / 2)] && partner[static_cast<std::size_t>(end)] < 0)
            paths.push_back(walk(end));
    }
    for (std::int64_t end = 0; end < endCount; end += 2) {
        if (!used[static_cast<std::size_t>(end / 2)])
            paths.push_back(walk(end));
    }

    // Inside faces: closed outlines lying inside a larger one.
    std::vector<Outline> outlines;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].closed && paths[i].points.size() >= 2)
            outlines.push_back(outlineOf(paths[i], i));
    }
    std::sort(outlines.begin(), outlines.end(),
              [](const Outline &a, const Outline &b) { return a.area > b.area; });
    // Each outline is filed under the cells its bounds cover, cells about as wide as a typical
    // outline; one that covers very many is looked at for every other.
    std::vector<double> sizes;
    for (const Outline &outline : outlines)
        sizes.push_back(std::max(outline.maxX - outline.minX, outline.maxY - outline.minY));
    double cellSize = kTolerance;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(),
                         sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                         sizes.end());
        cellSize = std::max(cellSize, sizes[sizes.size() / 2]);
    }
    CellIndex holders(cellSize);
    std::vector<std::int64_t> large;
    for (std::size_t rank = 0; rank < outlines.size(); ++rank) {
        const Outline &outline = outlines[rank];
        const std::int64_t x0 = holders.cell(outline.minX);
        const std::int64_t x1 = holders.cell(outline.maxX);
        const std::int64_t y0 = holders.cell(outline.minY);
        const std::int64_t y1 = holders.cell(outline.maxY);
        if (x1 - x0 > 8 || y1 - y0 > 8) {
            large.push_back(static_cast<std::int64_t>(rank));
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t y = y0; y <= y1; ++y)
                holders.add(x, y, static_cast<std::int64_t>(rank));
        }
    }
    holders.sort();

    std::vector<bool> inside(paths.size(), false);
    std::int64_t work = 0;
    bool stopped = false;
    for (std::size_t a = 1; a < outlines.size() && !stopped; ++a) {
        const Outline &inner = outlines[a];
        // Whether the outline of that rank (a larger one) holds this one.
        const auto holds = [&](std::int64_t rank) {
            if (rank >= static_cast<std::int64_t>(a))
                return false;
            const Outline &outer = outlines[static_cast<std::size_t>(rank)];
            if (++work > kInsideFaceWork) {
                stopped = true;
                return false;
            }
            if (inner.minX <= outer.minX || inner.maxX >= outer.maxX || inner.minY <= outer.minY ||
                inner.maxY >= outer.maxY)
                return false;
            for (const DULOFootprintPoint &sample : inner.samples) {
                if (!liesInside(sample, outer, work))
                    return false;
            }
            return true;
        };
        bool held = false;
        const DULOFootprintPoint &first = inner.samples.front();
        holders.around(holders.cell(first.x), holders.cell(first.y), 0, [&](std::int64_t rank) {
            held = holds(rank);
            return !held && !stopped;
        });
        for (std::size_t k = 0; k < large.size() && !held && !stopped; ++k)
            held = holds(large[k]);
        inside[inner.path] = held;
    }
    if (stopped)
        result.notes.push_back("The drawing has too many outlines to look for inside faces among "
                               "them all: some may be counted as walls.");
    std::vector<DULOFootprintPath> kept;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!inside[i]) {
            kept.push_back(std::move(paths[i]));
            continue;
        }
        // The first few are named where they are; a site of many buildings says the rest at once.
        if (result.insideFaces.size() < kNamedInsideFaces) {
            const DULOFootprintPoint &first = paths[i].points.front();
            result.notes.push_back(
                "The closed outline from " + pointText(first.x, first.y) + ", " +
                DULOFootprintCalculator::formatLength(pathLength(paths[i])) +
                " around, lies inside another: it is taken as that wall's inside face and left "
                "out.");
        }
        result.insideFaces.push_back(std::move(paths[i]));
    }
    if (result.insideFaces.size() > kNamedInsideFaces) {
        const std::size_t more = result.insideFaces.size() - kNamedInsideFaces;
        result.notes.push_back(std::to_string(more) + " more closed outline" +
                               (more == 1 ? " lies" : "s lie") +
                               " inside others: taken as their inside faces and left out.");
    }
    paths = std::move(kept);
    return result;
}
