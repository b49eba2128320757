#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A point on a page of a plan, in PDF points (1/72 of a drawing inch) from the page's top-left
// corner, y down, as the page is shown. An image plan's pixels are points at its resolution.
struct DULOPlanPoint
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const DULOPlanPoint &) const = default;
};

// How the scale of a page was given.
struct DULOPlanScaleKind
{
    enum : std::int32_t {
        None = 0,          // not set: the page cannot be traced on
        Architectural = 1, // 1/4" = 1'-0"
        Engineering = 2,   // 1" = 20'
        Metric = 3,        // 1:50
        Calculated = 4     // from a known length picked on the page
    };
};

// The scale of one page of a plan: how many real inches one inch of the drawing stands for
// (1/4" = 1'-0" is 48, 1" = 20' is 240, 1:50 is 50), with the label the scale list shows.
// A footprint point is in real inches, x to the right and y up; a page point is in PDF points
// from the page's top-left, y down; `origin` is the page point where the footprint's 0,0 lies.
class DULOPlanScale
{
public:
    std::int32_t kind = DULOPlanScaleKind::None;
    double inchesPerDrawingInch = 0.0;
    std::string label;

    bool isSet() const;
    // Real inches per PDF point: a drawing inch is 72 points.
    double getInchesPerPoint() const;

    // The real length in inches between two points of the page; 0 while the scale is not set.
    double getLength(const DULOPlanPoint &a, const DULOPlanPoint &b) const;
    // "Measure": that length in feet and inches (40' 0"), or "?" while the scale is not set.
    std::string measure(const DULOPlanPoint &a, const DULOPlanPoint &b) const;

    // A page point as a footprint point in inches, and back. While the scale is not set both
    // give the origin.
    void getFootprintPoint(const DULOPlanPoint &page, const DULOPlanPoint &origin, double &x,
                           double &y) const;
    DULOPlanPoint getPagePoint(double x, double y, const DULOPlanPoint &origin) const;

    bool operator==(const DULOPlanScale &) const = default;

    // The scales the page's list offers, in its order: architectural 1/8" = 1'-0" to
    // 1" = 1'-0", engineering 1" = 10' to 1" = 100', metric 1:20 to 1:500.
    static const std::vector<DULOPlanScale> &getOfferedScales();
    // The offered scale with this label, or none.
    static std::optional<DULOPlanScale> getOfferedScaleWithLabel(const std::string &label);
    // The offered scale within `tolerance` (a fraction: 0.01 is 1 %) of this one, the nearest
    // first; none when no offered scale is that close. A calculated scale within 1 % of
    // 1/4" = 1'-0" is most likely that scale, drawn or scanned a little off.
    static std::optional<DULOPlanScale> getNearestOfferedScale(const DULOPlanScale &scale,
                                                               double tolerance);
};

// What picking a known length gives: the scale, or why there is none, in words the page shows.
struct DULOPlanScaleResult
{
    std::optional<DULOPlanScale> scale;
    std::string reason;
};

class DULOPlanScaleCalculator
{
public:
    // The scale at which the line from `a` to `b` on the page (PDF points) is `typedLength`
    // long (25', 100' 6", 7.62 m). Refused with a reason: ends less than kShortestPick apart,
    // a length that does not read, is 0, or gives a scale outside the range a plan is drawn
    // at.
    static DULOPlanScaleResult calculateScaleWithPoints(const DULOPlanPoint &a,
                                                        const DULOPlanPoint &b,
                                                        const std::string &typedLength);

    // A pick shorter than this (PDF points, a hundredth of a drawing inch) is one click, not
    // two ends of a line.
    static constexpr double kShortestPick = 0.72;
    // The range of scales a page may have: from full size to 1:20,000 (a site plan's).
    static constexpr double kLargestScale = 1.0;
    static constexpr double kSmallestScale = 20000.0;
};
