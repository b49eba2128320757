#include "takeoff/DULOPlanScale.h"

#include "takeoff/DULOFootprintCalculator.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr double kPointsPerInch = 72.0;

DULOPlanScale offered(std::int32_t kind, double inchesPerDrawingInch, const char *label)
{
    DULOPlanScale scale;
    scale.kind = kind;
    scale.inchesPerDrawingInch = inchesPerDrawingInch;
    scale.label = label;
    return scale;
}

// An architectural scale: `drawing` inches of the plan are a foot.
DULOPlanScale architectural(double drawing, const char *label)
{
    return offered(DULOPlanScaleKind::Architectural, 12.0 / drawing, label);
}

// An engineering scale: an inch of the plan is `feet` feet.
DULOPlanScale engineering(double feet, const char *label)
{
    return offered(DULOPlanScaleKind::Engineering, feet * 12.0, label);
}

// 1:ratio, the same in any unit.
DULOPlanScale metric(double ratio, const char *label)
{
    return offered(DULOPlanScaleKind::Metric, ratio, label);
}

double distance(const DULOPlanPoint &a, const DULOPlanPoint &b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A ratio as the label of a calculated scale writes it, whatever the locale: whole from 1:100
// on, else to a tenth.
std::string ratioText(double ratio)
{
    char buffer[64];
    const int decimals = ratio >= 100.0 ? 0 : 1;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, ratio, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "?";
    return std::string(buffer, result.ptr);
}

} // namespace

bool DULOPlanScale::isSet() const
{
    return kind != DULOPlanScaleKind::None && std::isfinite(inchesPerDrawingInch) &&
           inchesPerDrawingInch > 0.0;
}

double DULOPlanScale::getInchesPerPoint() const
{
    return isSet() ? inchesPerDrawingInch / kPointsPerInch : 0.0;
}

double DULOPlanScale::getLength(const DULOPlanPoint &a, const DULOPlanPoint &b) const
{
    return distance(a, b) * getInchesPerPoint();
}

std::string DULOPlanScale::measure(const DULOPlanPoint &a, const DULOPlanPoint &b) const
{
    if (!isSet())
        return "?";
    return DULOFootprintCalculator::formatLength(getLength(a, b));
}

void DULOPlanScale::getFootprintPoint(const DULOPlanPoint &page, const DULOPlanPoint &origin,
                                      double &x, double &y) const
{
    const double perPoint = getInchesPerPoint();
    x = (page.x - origin.x) * perPoint;
    // The page runs down, the footprint up.
    y = (origin.y - page.y) * perPoint;
}

DULOPlanPoint DULOPlanScale::getPagePoint(double x, double y, const DULOPlanPoint &origin) const
{
    const double perPoint = getInchesPerPoint();
    if (perPoint <= 0.0)
        return origin;
    return {origin.x + x / perPoint, origin.y - y / perPoint};
}

const std::vector<DULOPlanScale> &DULOPlanScale::getOfferedScales()
{
    static const std::vector<DULOPlanScale> scales = {
        architectural(1.0 / 8.0, "1/8\" = 1'-0\""),
        architectural(3.0 / 16.0, "3/16\" = 1'-0\""),
        architectural(1.0 / 4.0, "1/4\" = 1'-0\""),
        architectural(3.0 / 8.0, "3/8\" = 1'-0\""),
        architectural(1.0 / 2.0, "1/2\" = 1'-0\""),
        architectural(3.0 / 4.0, "3/4\" = 1'-0\""),
        architectural(1.0, "1\" = 1'-0\""),
        engineering(10.0, "1\" = 10'"),
        engineering(20.0, "1\" = 20'"),
        engineering(30.0, "1\" = 30'"),
        engineering(40.0, "1\" = 40'"),
        engineering(50.0, "1\" = 50'"),
        engineering(60.0, "1\" = 60'"),
        engineering(100.0, "1\" = 100'"),
        metric(20.0, "1:20"),
        metric(25.0, "1:25"),
        metric(50.0, "1:50"),
        metric(100.0, "1:100"),
        metric(200.0, "1:200"),
        metric(250.0, "1:250"),
        metric(500.0, "1:500"),
    };
    return scales;
}

std::optional<DULOPlanScale> DULOPlanScale::getOfferedScaleWithLabel(const std::string &label)
{
    for (const DULOPlanScale &scale : getOfferedScales()) {
        if (scale.label == label)
            return scale;
    }
    return std::nullopt;
}

std::optional<DULOPlanScale> DULOPlanScale::getNearestOfferedScale(const DULOPlanScale &scale,
                                                                   double tolerance)
{
    if (!scale.isSet() || !(tolerance >= 0.0))
        return std::nullopt;
    std::optional<DULOPlanScale> nearest;
    double nearestOff = tolerance;
    for (const DULOPlanScale &candidate : getOfferedScales()) {
        const double off =
            std::abs(scale.inchesPerDrawingInch / candidate.inchesPerDrawingInch - 1.0);
        if (off <= nearestOff) {
            nearestOff = off;
            nearest = candidate;
        }
    }
    return nearest;
}

DULOPlanScaleResult
DULOPlanScaleCalculator::calculateScaleWithPoints(const DULOPlanPoint &a, const DULOPlanPoint &b,
                                                  const std::string &typedLength)
{
    DULOPlanScaleResult result;
    const double points = distance(a, b);
    if (!std::isfinite(points)) {
        result.reason = "The points picked are not on the page.";
        return result;
    }
    if (points < kShortestPick) {
        result.reason = "The two ends picked are the same point: click both ends of a line of "
                        "known length.";
        return result;
    }
    const std::optional<double> inches = DULOFootprintCalculator::parseLength(typedLength);
    if (!inches) {
        result.reason = "\"" + typedLength +
                        "\" is not a length: type it as 25', 100' 6\" or 7.62 m, for example.";
        return result;
    }
    if (*inches <= 0.0) {
        result.reason = "The length must be more than 0.";
        return result;
    }
    const double ratio = *inches / (points / kPointsPerInch);
    if (!std::isfinite(ratio) || ratio < kLargestScale || ratio > kSmallestScale) {
        result.reason = "That gives a scale of 1:" + ratioText(ratio) +
                        ", outside the 1:1 to 1:20000 a plan is drawn at: check the length and "
                        "the two ends picked.";
        return result;
    }
    DULOPlanScale scale;
    scale.kind = DULOPlanScaleKind::Calculated;
    scale.inchesPerDrawingInch = ratio;
    scale.label =
        "1\" = " + DULOFootprintCalculator::formatLength(ratio) + " (1:" + ratioText(ratio) + ")";
    result.scale = scale;
    return result;
}
