#include "ui/document/FootprintPlanPicture.h"

#include "files/DULOPlanLocation.h"
#include "platform/plan/PlanDocument.h"
#include "takeoff/DULOFootprint.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace dulo {

namespace {

// Room around the walls, as a share of their larger side: the drawing leaves a margin for the
// lengths written outside them, and the plan shows there too.
constexpr double kRoomAround = 0.2;

// The page most walls were traced on, the first of those when several have as many.
std::optional<std::int32_t> tracedPage(const DULOFootprint &footprint)
{
    std::map<std::int32_t, std::size_t> paths;
    for (const DULOFootprintPath &path : footprint.paths) {
        if (path.planPage != DULOFootprintPath::kNoPage && !path.points.empty())
            ++paths[path.planPage];
    }
    std::optional<std::int32_t> page;
    std::size_t most = 0;
    for (const auto &[number, count] : paths) {
        if (count > most) {
            most = count;
            page = number;
        }
    }
    return page;
}

} // namespace

std::optional<DULOFootprintPlanImage> makeFootprintPlanImage(const DULOFootprint &footprint,
                                                             const QString &projectPath)
{
    const DULOFootprintPlan &record = footprint.plan;
    if (footprint.empty() || record.empty())
        return std::nullopt;
    const std::optional<std::int32_t> pageNumber = tracedPage(footprint);
    if (!pageNumber)
        return std::nullopt;
    const DULOFootprintPlanPage *page = record.findPage(*pageNumber);
    if (!page || !page->scale.isSet())
        return std::nullopt;

    // The walls of that page, in footprint inches.
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool any = false;
    for (const DULOFootprintPath &path : footprint.paths) {
        if (path.planPage != *pageNumber)
            continue;
        for (const DULOFootprintPoint &point : path.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            minX = any ? std::min(minX, point.x) : point.x;
            maxX = any ? std::max(maxX, point.x) : point.x;
            minY = any ? std::min(minY, point.y) : point.y;
            maxY = any ? std::max(maxY, point.y) : point.y;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    const double room = std::max(maxX - minX, maxY - minY) * kRoomAround;
    if (!std::isfinite(room))
        return std::nullopt;

    const QString path = QString::fromStdString(
        projectPath.isEmpty() && QDir::isAbsolutePath(QString::fromStdString(record.path))
            ? record.path
            : DULOPlanLocation::getPlanPath(record.path, projectPath.toStdString()));
    if (!QFileInfo::exists(path))
        return std::nullopt;
    PlanDocument plan;
    if (plan.open(path) != PlanDocument::OpenResult::Opened)
        return std::nullopt;
    if (!record.sha256.empty() && record.sha256 != plan.sha256().toStdString())
        return std::nullopt;

    // The walls' box on the page, in points (y down there).
    const DULOPlanPoint topLeft = page->scale.getPagePoint(minX - room, maxY + room, page->origin);
    const DULOPlanPoint bottomRight =
        page->scale.getPagePoint(maxX + room, minY - room, page->origin);
    const QRectF area =
        QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y)).normalized();
    QRectF drawn;
    const QImage picture =
        plan.renderArea(*pageNumber, area, kPrintDotsPerInch / 72.0, drawn, nullptr);
    if (picture.isNull())
        return std::nullopt;

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return std::nullopt;

    DULOFootprintPlanImage image;
    image.pngBase64 = png.toBase64().toStdString();
    page->scale.getFootprintPoint({drawn.left(), drawn.top()}, page->origin, image.left, image.top);
    page->scale.getFootprintPoint({drawn.right(), drawn.bottom()}, page->origin, image.right,
                                  image.bottom);
    return image;
}

} // namespace dulo
