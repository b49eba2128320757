#include "report/DULOFootprintDrawing.h"

#include "model/DULONumberFormat.h"
#include "model/DULOUTF8.h"
#include "model/DULOWorkbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double kPixelsPerCm = 96.0 / 2.54;
constexpr double kFontSize = 10.0;
constexpr double kLegendFontSize = 10.0;
constexpr double kLegendRowHeight = 16.0;
constexpr std::size_t kLegendColumns = 3;
// Room around the walls for the lengths written outside them.
constexpr double kMargin = 26.0;
constexpr double kStrokeWidth = 2.5;
// A bulge this close to 0 draws straight; an arc whose radius is this many times the plan's
// size is straight on the sheet too.
constexpr double kStraightBulge = 1e-6;
constexpr double kLargestArcRadius = 1e3;

struct Point
{
    double x = 0.0;
    double y = 0.0;
};

// A segment in the plan's own proportions: the plan is moved to its centre and divided by half
// its larger side, so every coordinate lies within [-1, 1] however large the plan's numbers.
struct Segment
{
    std::size_t path = 0;
    std::size_t from = 0; // index of the point the segment starts at
    std::size_t to = 0;
    Point start;
    Point end;
    bool arc = false;
    Point centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0; // radians, counter-clockwise positive
    Point middle;       // the middle of the segment, on the arc for an arc
    Point outward;      // unit normal toward the outside of the wall, or 0 when it has none
    std::int32_t worksheet = DULOFootprintPoint::kUnassigned;
    double paperLength = 0.0; // filled in once the plan is fitted to the box
};

struct Bounds
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    bool any = false;

    void add(Point p)
    {
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

bool usable(const DULOFootprintPath &path)
{
    if (path.points.empty())
        return false;
    return std::all_of(path.points.begin(), path.points.end(), [](const DULOFootprintPoint &p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    });
}

// Numbers as the drawing writes them: one decimal in the C locale's form; anything that is not
// a finite number (none should reach here) as 0, so the drawing always parses.
void appendNumber(std::string &out, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    dulo::appendDecimal(out, value, 1);
}

// Text for XML and HTML alike: markup characters as entities, everything beyond ASCII as a
// character reference, control characters left out, and bytes that are not UTF-8 and the two
// characters XML refuses (U+FFFE, U+FFFF) as U+FFFD.
void appendText(std::string &out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if (byte >= 0x20 && byte != 0x7F)
                    out += static_cast<char>(byte);
                break;
            }
            ++i;
            continue;
        }
        const dulo::UTF8Character character = dulo::decodeUTF8Character(text, i);
        std::uint32_t codePoint = character.codePoint;
        if (character.length == 0 || codePoint == 0xFFFE || codePoint == 0xFFFF)
            codePoint = 0xFFFD;
        // C1 control characters are left out, as the ASCII ones are.
        if (codePoint >= 0x80 && codePoint < 0xA0) {
            i += character.length == 0 ? 1 : character.length;
            continue;
        }
        out += "&#";
        dulo::appendCount(out, codePoint);
        out += ';';
        i += character.length == 0 ? 1 : character.length;
    }
}

// At most `most` characters of a name, with "..." when it was longer.
std::string shortened(std::string_view text, std::size_t most)
{
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size() && characters < most) {
        const std::size_t length = dulo::getUTF8SequenceLength(text, at);
        at += length == 0 ? 1 : length;
        ++characters;
    }
    if (at >= text.size())
        return std::string(text);
    return std::string(text.substr(0, at)) + "...";
}

// Whether the angle `angle` lies on the arc that starts at `start` and turns by `sweep`.
bool onArc(double angle, double start, double sweep)
{
    constexpr double kTurn = 2.0 * std::numbers::pi;
    double delta = sweep >= 0.0 ? angle - start : start - angle;
    delta = std::fmod(delta, kTurn);
    if (delta < 0.0)
        delta += kTurn;
    return delta <= std::abs(sweep);
}

void addSegmentBounds(Bounds &bounds, const Segment &segment)
{
    bounds.add(segment.start);
    bounds.add(segment.end);
    if (!segment.arc)
        return;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * std::numbers::pi / 2.0;
        if (onArc(angle, segment.startAngle, segment.sweep))
            bounds.add({segment.centre.x + segment.radius * std::cos(angle),
                        segment.centre.y + segment.radius * std::sin(angle)});
    }
}

// The plan fitted into the walls' part of the box: plan coordinates (already within [-1, 1])
// to the sheet's, y downward.
struct Fit
{
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;

    Point map(Point p) const { return {offsetX + p.x * scale, offsetY - p.y * scale}; }
};

Fit fitBounds(const Bounds &bounds, double width, double height)
{
    const double innerWidth = std::max(width - 2.0 * kMargin, 1.0);
    const double innerHeight = std::max(height - 2.0 * kMargin, 1.0);
    const double spanX = bounds.maxX - bounds.minX;
    const double spanY = bounds.maxY - bounds.minY;
    Fit fit;
    // A single point, or all points within a hair of each other, sits in the middle.
    constexpr double kNothing = 1e-9;
    if (spanX > kNothing && spanY > kNothing)
        fit.scale = std::min(innerWidth / spanX, innerHeight / spanY);
    else if (spanX > kNothing)
        fit.scale = innerWidth / spanX;
    else if (spanY > kNothing)
        fit.scale = innerHeight / spanY;
    else
        fit.scale = 0.0;
    const double centreX = bounds.minX / 2.0 + bounds.maxX / 2.0;
    const double centreY = bounds.minY / 2.0 + bounds.maxY / 2.0;
    fit.offsetX = width / 2.0 - centreX * fit.scale;
    fit.offsetY = height / 2.0 + centreY * fit.scale;
    return fit;
}

// How footprint inches become the plan's own proportions: moved to the centre of the walls and
// divided by half their larger side.
struct PlanFrame
{
    double centreX = 0.0;
    double centreY = 0.0;
    double half = 1.0;

    Point toPlan(double x, double y) const
    {
        return {(x / 2.0 - centreX / 2.0) / half * 2.0, (y / 2.0 - centreY / 2.0) / half * 2.0};
    }
};

// The segments of the usable paths in the plan's own proportions, and their bounds.
std::vector<Segment> planSegments(const DULOFootprint &footprint, Bounds &bounds,
                                  std::vector<std::vector<Point>> &planPoints, PlanFrame &frame)
{
    Bounds original;
    for (const DULOFootprintPath &path : footprint.paths) {
        if (!usable(path))
            continue;
        for (const DULOFootprintPoint &point : path.points)
            original.add({point.x, point.y});
    }
    // Halves, so that neither the centre nor the size can overflow at 1e308.
    const double centreX = original.minX / 2.0 + original.maxX / 2.0;
    const double centreY = original.minY / 2.0 + original.maxY / 2.0;
    double half = std::max(original.maxX / 2.0 - original.minX / 2.0,
                           original.maxY / 2.0 - original.minY / 2.0);
    if (!(half > 1e-12) || !std::isfinite(half))
        half = 1.0;
    frame = {centreX, centreY, half};
    const auto toPlan = [&](const DULOFootprintPoint &p) -> Point {
        return {std::clamp((p.x / 2.0 - centreX / 2.0) / half * 2.0, -1.0, 1.0),
                std::clamp((p.y / 2.0 - centreY / 2.0) / half * 2.0, -1.0, 1.0)};
    };

    std::vector<Segment> segments;
    planPoints.assign(footprint.paths.size(), {});
    for (std::size_t p = 0; p < footprint.paths.size(); ++p) {
        const DULOFootprintPath &path = footprint.paths[p];
        if (!usable(path))
            continue;
        std::vector<Point> &points = planPoints[p];
        for (const DULOFootprintPoint &point : path.points) {
            points.push_back(toPlan(point));
            bounds.add(points.back());
        }
        const std::size_t count = points.size();
        // A closed outline's outside is away from the area it encloses: on the right of a
        // counter-clockwise outline.
        bool outsideRight = path.outsideSide == DULOFootprintSide::Right;
        if (path.closed && count >= 3) {
            double area = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                const Point a = points[i];
                const Point b = points[(i + 1) % count];
                area += a.x * b.y - b.x * a.y;
            }
            outsideRight = area > 0.0;
        }
        const auto segmentCount = static_cast<std::size_t>(path.segmentCount());
        for (std::size_t i = 0; i < segmentCount; ++i) {
            Segment segment;
            segment.path = p;
            segment.from = i;
            segment.to = (i + 1) % count;
            segment.start = points[segment.from];
            segment.end = points[segment.to];
            segment.worksheet = path.points[i].worksheet;
            const double dx = segment.end.x - segment.start.x;
            const double dy = segment.end.y - segment.start.y;
            const double chord = std::hypot(dx, dy);
            segment.middle = {segment.start.x / 2.0 + segment.end.x / 2.0,
                              segment.start.y / 2.0 + segment.end.y / 2.0};
            if (chord > 0.0) {
                const double side = outsideRight ? 1.0 : -1.0;
                segment.outward = {side * dy / chord, -side * dx / chord};
            }
            const double bulge = path.points[i].bulge;
            if (chord > 1e-12 && std::isfinite(bulge) && std::abs(bulge) >= kStraightBulge) {
                // The centre lies off the chord's middle on its right by (b² − 1) / 4b of the
                // chord, the arc's middle by b / 2 of it.
                const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
                const double along = (bulge * bulge - 1.0) / (4.0 * bulge);
                const Point centre = {segment.middle.x + dy * along, segment.middle.y - dx * along};
                if (std::isfinite(radius) && radius <= kLargestArcRadius &&
                    std::isfinite(centre.x) && std::isfinite(centre.y)) {
                    segment.arc = true;
                    segment.radius = radius;
                    segment.centre = centre;
                    segment.startAngle =
                        std::atan2(segment.start.y - centre.y, segment.start.x - centre.x);
                    segment.sweep = 4.0 * std::atan(bulge);
                    segment.middle = {segment.middle.x + dy * bulge / 2.0,
                                      segment.middle.y - dx * bulge / 2.0};
                }
            }
            addSegmentBounds(bounds, segment);
            segments.push_back(segment);
        }
    }
    return segments;
}

void appendPoint(std::string &out, Point p)
{
    appendNumber(out, p.x);
    out += ' ';
    appendNumber(out, p.y);
}

// The walls, one SVG path for each run of segments of one worksheet along a footprint path.
void appendWalls(std::string &out, const DULOFootprint &footprint,
                 const std::vector<Segment> &segments,
                 const std::vector<std::vector<Point>> &planPoints, const Fit &fit)
{
    out += "<g class=\"walls\" fill=\"none\" stroke-width=\"";
    appendNumber(out, kStrokeWidth);
    out += "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
    // Paths of a single point: a dot where the wall would start.
    for (std::size_t p = 0; p < planPoints.size(); ++p) {
        if (planPoints[p].size() != 1)
            continue;
        const Point at = fit.map(planPoints[p].front());
        out += "<circle cx=\"";
        appendNumber(out, at.x);
        out += "\" cy=\"";
        appendNumber(out, at.y);
        out += "\" r=\"";
        appendNumber(out, kStrokeWidth);
        out += "\" fill=\"";
        out +=
            DULOFootprintDrawing::getWorksheetColour(footprint.paths[p].points.front().worksheet);
        out += "\" stroke=\"none\" />\n";
    }
    std::size_t i = 0;
    while (i < segments.size()) {
        const Segment &first = segments[i];
        out += "<path stroke=\"";
        out += DULOFootprintDrawing::getWorksheetColour(first.worksheet);
        out += "\" d=\"M";
        appendPoint(out, fit.map(first.start));
        std::size_t run = 0;
        while (i < segments.size() && segments[i].path == first.path &&
               segments[i].worksheet == first.worksheet) {
            const Segment &segment = segments[i];
            if (segment.arc) {
                out += " A";
                appendNumber(out, segment.radius * fit.scale);
                out += ' ';
                appendNumber(out, segment.radius * fit.scale);
                out += " 0 ";
                out += std::abs(segment.sweep) > std::numbers::pi ? '1' : '0';
                // Counter-clockwise on the plan is counter-clockwise on the sheet, which SVG
                // with its y downward calls the negative direction.
                out += segment.sweep > 0.0 ? " 0 " : " 1 ";
            } else {
                out += " L";
            }
            appendPoint(out, fit.map(segment.end));
            ++i;
            ++run;
        }
        const DULOFootprintPath &path = footprint.paths[first.path];
        if (path.closed && run == static_cast<std::size_t>(path.segmentCount()))
            out += " Z";
        out += "\" />\n";
    }
    out += "</g>\n";
}

// Roughly how wide a text of this many characters is in the drawing's font.
double textWidth(std::size_t characters, double fontSize)
{
    return static_cast<double>(characters) * fontSize * 0.56;
}

void appendDimensions(std::string &out, const DULOFootprint &footprint,
                      const std::vector<Segment> &segments, const Fit &fit)
{
    out += "<g class=\"dimensions\" text-anchor=\"middle\" dominant-baseline=\"middle\" "
           "fill=\"#222222\">\n";
    std::size_t written = 0;
    for (const Segment &segment : segments) {
        if (written == DULOFootprintDrawing::kMostDimensions)
            break;
        const DULOFootprintPath &path = footprint.paths[segment.path];
        const double inches = DULOFootprintCalculator::getSegmentLength(path.points[segment.from],
                                                                        path.points[segment.to]);
        const std::string text =
            std::isfinite(inches) ? DULOFootprintCalculator::formatLength(inches) : std::string();
        // A length that would not fit beside its wall is left out rather than written over
        // its neighbours.
        if (text.empty() || segment.paperLength < textWidth(text.size(), kFontSize) + 4.0)
            continue;
        const Point middle = fit.map(segment.middle);
        const Point at = {middle.x + segment.outward.x * kFontSize * 0.9,
                          middle.y - segment.outward.y * kFontSize * 0.9};
        // Along the wall, never upside down.
        const Point start = fit.map(segment.start);
        const Point end = fit.map(segment.end);
        double degrees = std::atan2(end.y - start.y, end.x - start.x) * 180.0 / std::numbers::pi;
        if (degrees > 90.0)
            degrees -= 180.0;
        else if (degrees <= -90.0)
            degrees += 180.0;
        out += "<text x=\"";
        appendNumber(out, at.x);
        out += "\" y=\"";
        appendNumber(out, at.y);
        out += '"';
        if (std::abs(degrees) >= 0.05) {
            out += " transform=\"rotate(";
            appendNumber(out, degrees);
            out += ' ';
            appendPoint(out, at);
            out += ")\"";
        }
        out += '>';
        appendText(out, text);
        out += "</text>\n";
        ++written;
    }
    out += "</g>\n";
}

const char *vertexMark(std::int32_t kind)
{
    switch (kind) {
    case DULOFootprintVertexKind::Outside:
        return "O";
    case DULOFootprintVertexKind::Inside:
        return "I";
    case DULOFootprintVertexKind::Angle:
        return "45";
    case DULOFootprintVertexKind::TJoint:
        return "T";
    case DULOFootprintVertexKind::Warning:
        return "!";
    default:
        return nullptr;
    }
}

void appendVertexKinds(std::string &out, const DULOFootprintFigures &figures,
                       const std::vector<Segment> &segments,
                       const std::vector<std::vector<Point>> &planPoints, const Fit &fit)
{
    out += "<g class=\"vertices\" text-anchor=\"middle\" dominant-baseline=\"middle\" "
           "font-weight=\"bold\" fill=\"#333333\">\n";
    // The segments that end and start at each point, to set the mark inside the corner.
    std::vector<std::vector<const Segment *>> ending(planPoints.size());
    std::vector<std::vector<const Segment *>> starting(planPoints.size());
    for (std::size_t p = 0; p < planPoints.size(); ++p) {
        ending[p].assign(planPoints[p].size(), nullptr);
        starting[p].assign(planPoints[p].size(), nullptr);
    }
    for (const Segment &segment : segments) {
        starting[segment.path][segment.from] = &segment;
        ending[segment.path][segment.to] = &segment;
    }
    std::size_t written = 0;
    for (std::size_t p = 0; p < planPoints.size() && p < figures.vertexKinds.size(); ++p) {
        const std::vector<std::int32_t> &kinds = figures.vertexKinds[p];
        for (std::size_t i = 0; i < planPoints[p].size() && i < kinds.size(); ++i) {
            const char *mark = vertexMark(kinds[i]);
            if (mark == nullptr || written == DULOFootprintDrawing::kMostVertexMarks)
                continue;
            const Segment *in = ending[p][i];
            const Segment *leaving = starting[p][i];
            const double longest =
                std::max(in ? in->paperLength : 0.0, leaving ? leaving->paperLength : 0.0);
            if (longest < kFontSize * 1.5)
                continue;
            Point outward;
            for (const Segment *segment : {in, leaving}) {
                if (segment) {
                    outward.x += segment->outward.x;
                    outward.y += segment->outward.y;
                }
            }
            const double length = std::hypot(outward.x, outward.y);
            if (length > 1e-9)
                outward = {outward.x / length, outward.y / length};
            const Point vertex = fit.map(planPoints[p][i]);
            const Point at = {vertex.x - outward.x * kFontSize, vertex.y + outward.y * kFontSize};
            out += "<text x=\"";
            appendNumber(out, at.x);
            out += "\" y=\"";
            appendNumber(out, at.y);
            out += '"';
            if (kinds[i] == DULOFootprintVertexKind::Warning)
                out += " fill=\"#c00000\"";
            out += '>';
            out += mark;
            out += "</text>\n";
            ++written;
        }
    }
    out += "</g>\n";
}

// The worksheets whose walls are drawn, by position, unassigned walls last.
std::vector<std::int32_t> drawnWorksheets(const std::vector<Segment> &segments,
                                          const DULOFootprint &footprint,
                                          const std::vector<std::vector<Point>> &planPoints)
{
    std::set<std::int32_t> worksheets;
    bool unassigned = false;
    const auto note = [&](std::int32_t worksheet) {
        if (worksheet < 0)
            unassigned = true;
        else
            worksheets.insert(worksheet);
    };
    for (const Segment &segment : segments)
        note(segment.worksheet);
    for (std::size_t p = 0; p < planPoints.size(); ++p) {
        if (planPoints[p].size() == 1)
            note(footprint.paths[p].points.front().worksheet);
    }
    std::vector<std::int32_t> list(worksheets.begin(), worksheets.end());
    if (unassigned)
        list.push_back(DULOFootprintPoint::kUnassigned);
    return list;
}

void appendLegend(std::string &out, const std::vector<std::int32_t> &worksheets,
                  const std::vector<std::string> &names, double width, double top)
{
    out += "<g class=\"legend\" font-size=\"";
    appendNumber(out, kLegendFontSize);
    out += "\" dominant-baseline=\"middle\" fill=\"#222222\">\n";
    const double column = width / static_cast<double>(kLegendColumns);
    const auto characters =
        static_cast<std::size_t>(std::max(4.0, (column - 24.0) / textWidth(1, kLegendFontSize)));
    const std::size_t most = DULOFootprintDrawing::kMostLegendEntries;
    const std::size_t shown = worksheets.size() > most ? most - 1 : worksheets.size();
    for (std::size_t i = 0; i <= shown && i < worksheets.size(); ++i) {
        const double x = 6.0 + column * static_cast<double>(i % kLegendColumns);
        const double y =
            top + kLegendRowHeight * static_cast<double>(i / kLegendColumns) + kLegendRowHeight / 2;
        std::string text;
        if (i == shown) {
            text = "and " +
                   dulo::formatCount(static_cast<std::int64_t>(worksheets.size() - shown)) +
                   " more";
        } else {
            out += "<rect x=\"";
            appendNumber(out, x);
            out += "\" y=\"";
            appendNumber(out, y - 5.0);
            out += "\" width=\"10\" height=\"10\" fill=\"";
            out += DULOFootprintDrawing::getWorksheetColour(worksheets[i]);
            out += "\" />\n";
            text =
                shortened(DULOFootprintDrawing::getWorksheetName(names, worksheets[i]), characters);
        }
        out += "<text x=\"";
        appendNumber(out, i == shown ? x : x + 15.0);
        out += "\" y=\"";
        appendNumber(out, y);
        out += "\">";
        appendText(out, text);
        out += "</text>\n";
    }
    out += "</g>\n";
}

bool isBase64(std::string_view text)
{
    if (text.empty() || text.size() % 4 != 0)
        return false;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    return std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/';
    });
}

// The plan's picture under the walls, stretched between its corners as the walls are fitted,
// faded so that the walls read over it. A picture whose corners do not make a box on the sheet
// or whose bytes are not base64 is left out: the walls are drawn all the same.
void appendPlanImage(std::string &out, const DULOFootprintPlanImage &image, const PlanFrame &frame,
                     const Fit &fit)
{
    if (!isBase64(image.pngBase64))
        return;
    const Point topLeft = fit.map(frame.toPlan(image.left, image.top));
    const Point bottomRight = fit.map(frame.toPlan(image.right, image.bottom));
    // Far beyond the box the picture covers nothing that shows.
    constexpr double kFarthest = 1e7;
    for (double value : {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}) {
        if (!std::isfinite(value) || std::abs(value) > kFarthest)
            return;
    }
    if (!(bottomRight.x > topLeft.x) || !(bottomRight.y > topLeft.y))
        return;
    out += "<image class=\"plan\" x=\"";
    appendNumber(out, topLeft.x);
    out += "\" y=\"";
    appendNumber(out, topLeft.y);
    out += "\" width=\"";
    appendNumber(out, bottomRight.x - topLeft.x);
    out += "\" height=\"";
    appendNumber(out, bottomRight.y - topLeft.y);
    out += "\" preserveAspectRatio=\"none\" opacity=\"0.6\" href=\"data:image/png;base64,";
    out += image.pngBase64;
    out += "\" />\n";
}

double boxSide(double centimetres, double fallback)
{
    if (!std::isfinite(centimetres) || centimetres < 1.0)
        return fallback;
    return std::min(centimetres, 100.0);
}

} // namespace

std::string_view DULOFootprintDrawing::getWorksheetColour(std::int32_t worksheet)
{
    static constexpr std::array<std::string_view, 12> kColours = {
        "#1f5fbf", "#d9541a", "#2e8b3a", "#b5179e", "#8c564b", "#0f9ba8",
        "#c9a400", "#6a3fb5", "#d62739", "#4d7f17", "#e377c2", "#17456b",
    };
    if (worksheet < 0)
        return "#9a9a9a";
    return kColours[static_cast<std::size_t>(worksheet) % kColours.size()];
}

std::string DULOFootprintDrawing::getWorksheetName(const std::vector<std::string> &worksheetNames,
                                                   std::int32_t worksheet)
{
    if (worksheet < 0)
        return "Unassigned";
    if (static_cast<std::size_t>(worksheet) < worksheetNames.size())
        return worksheetNames[static_cast<std::size_t>(worksheet)];
    return "Worksheet " + dulo::formatCount(std::int64_t{worksheet} + 1);
}

std::string DULOFootprintDrawing::getSVG(const DULOFootprint &footprint,
                                         const DULOFootprintFigures &figures,
                                         const std::vector<std::string> &worksheetNames,
                                         const DULOFootprintDrawingLayout &layout)
{
    const double widthCm = boxSide(layout.widthCm, 18.5);
    const double heightCm = boxSide(layout.heightCm, 12.0);
    const double width = widthCm * kPixelsPerCm;
    const double height = heightCm * kPixelsPerCm;

    Bounds bounds;
    std::vector<std::vector<Point>> planPoints;
    PlanFrame frame;
    std::vector<Segment> segments = planSegments(footprint, bounds, planPoints, frame);
    const std::vector<std::int32_t> worksheets = drawnWorksheets(segments, footprint, planPoints);
    const std::size_t legendEntries = std::min(worksheets.size(), kMostLegendEntries);
    const double legendHeight =
        kLegendRowHeight *
        static_cast<double>((legendEntries + kLegendColumns - 1) / kLegendColumns);
    // The legend never takes more than half of the box.
    const double wallsHeight = std::max(height - legendHeight, height / 2.0);
    const Fit fit = fitBounds(bounds, width, wallsHeight);
    for (Segment &segment : segments) {
        const Point start = fit.map(segment.start);
        const Point end = fit.map(segment.end);
        segment.paperLength = std::hypot(end.x - start.x, end.y - start.y);
        if (segment.arc)
            segment.paperLength =
                std::max(segment.paperLength, std::abs(segment.sweep) * segment.radius * fit.scale);
    }

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"footprint\" width=\"";
    dulo::appendDecimal(out, widthCm);
    out += "cm\" height=\"";
    dulo::appendDecimal(out, heightCm);
    out += "cm\" viewBox=\"0 0 ";
    appendNumber(out, width);
    out += ' ';
    appendNumber(out, height);
    out += "\" font-family=\"Arial, sans-serif\" font-size=\"";
    appendNumber(out, kFontSize);
    out += "\">\n";
    if (layout.planImage && bounds.any)
        appendPlanImage(out, *layout.planImage, frame, fit);
    appendWalls(out, footprint, segments, planPoints, fit);
    if (layout.dimensions)
        appendDimensions(out, footprint, segments, fit);
    if (layout.vertexKinds)
        appendVertexKinds(out, figures, segments, planPoints, fit);
    if (!worksheets.empty())
        appendLegend(out, worksheets, worksheetNames, width, wallsHeight);
    out += "</svg>";
    return out;
}

DULOFootprintFigures DULOFootprintDrawing::getFiguresWithWorkbook(const DULOWorkbook &workbook)
{
    std::vector<std::int32_t> blockSizes;
    blockSizes.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets)
        blockSizes.push_back(worksheet ? worksheet->wallData.blockSize : 0);
    return DULOFootprintCalculator::getFigures(workbook.footprint, blockSizes);
}

std::string DULOFootprintDrawing::getSVGWithWorkbook(const DULOWorkbook &workbook,
                                                     const DULOFootprintDrawingLayout &layout)
{
    std::vector<std::string> names;
    names.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets)
        names.push_back(worksheet ? worksheet->name : std::string());
    return getSVG(workbook.footprint, getFiguresWithWorkbook(workbook), names, layout);
}
