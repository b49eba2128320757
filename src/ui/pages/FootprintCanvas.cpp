#include "ui/pages/FootprintCanvas.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using FootprintEdits::SegmentRef;

constexpr double kInchesPerFoot = 12.0;
// Labels are left out where the canvas would show more than this many vertices: a large
// footprint seen whole is its outline, zoomed in it is its figures.
constexpr std::size_t kMostLabelledVertices = 600;

QPointF scenePoint(const DULOFootprintPoint &point)
{
    return {point.x, -point.y};
}

QPointF scenePoint(const QPointF &plan)
{
    return {plan.x(), -plan.y()};
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// The unit step of a direction in degrees, counter-clockwise from the right; exact along the
// axes, so that typed walls close on their first point.
QPointF unitOf(double angle)
{
    double turns = std::fmod(angle, 360.0);
    if (turns < 0.0)
        turns += 360.0;
    if (turns == 0.0)
        return {1.0, 0.0};
    if (turns == 90.0)
        return {0.0, 1.0};
    if (turns == 180.0)
        return {-1.0, 0.0};
    if (turns == 270.0)
        return {0.0, -1.0};
    const double radians = turns * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The nearest point to `p` on the straight line from a to b.
QPointF nearestOn(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    if (length2 <= 0.0)
        return a;
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    return a + t * d;
}

// Where the ray from `origin` along `unit` crosses the segment from a to b, if it does.
std::optional<QPointF> rayHits(const QPointF &origin, const QPointF &unit, const QPointF &a,
                               const QPointF &b)
{
    const QPointF e = b - a;
    const double denominator = unit.x() * e.y() - unit.y() * e.x();
    if (std::abs(denominator) < 1e-12)
        return std::nullopt;
    const QPointF w = a - origin;
    const double t = (w.x() * e.y() - w.y() * e.x()) / denominator;
    const double s = (w.x() * unit.y() - w.y() * unit.x()) / denominator;
    if (t <= 0.0 || s < 0.0 || s > 1.0)
        return std::nullopt;
    return origin + t * unit;
}

// The points along a segment in the plan, its start left out: its end, or for an arc enough
// points on it to look round at any zoom it is drawn at.
void appendCurve(std::vector<QPointF> &out, const DULOFootprintPoint &from,
                 const DULOFootprintPoint &to)
{
    if (from.bulge == 0.0 || !std::isfinite(from.bulge)) {
        out.emplace_back(to.x, to.y);
        return;
    }
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    if (chord <= 0.0) {
        out.emplace_back(to.x, to.y);
        return;
    }
    const double sweep = 4.0 * std::atan(from.bulge);
    const double radius = chord / (2.0 * std::sin(std::abs(sweep) / 2.0));
    const double sagitta = from.bulge * chord / 2.0;
    const double signedRadius = from.bulge > 0.0 ? radius : -radius;
    // The centre is on the chord's bisector, the sagitta's length short of a radius.
    const double cx = (from.x + to.x) / 2.0 + (sagitta - signedRadius) * dy / chord;
    const double cy = (from.y + to.y) / 2.0 - (sagitta - signedRadius) * dx / chord;
    const double start = std::atan2(from.y - cy, from.x - cx);
    const int steps = std::clamp(static_cast<int>(std::abs(degrees(sweep)) / 6.0), 4, 90);
    for (int i = 1; i < steps; ++i) {
        const double angle = start + sweep * i / steps;
        out.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    out.emplace_back(to.x, to.y);
}

// A length typed with a leading minus sign, for a coordinate.
std::optional<double> coordinateIn(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    const std::optional<double> inches = DULOFootprintCalculator::parseLength(text.toStdString());
    if (!inches)
        return std::nullopt;
    return negative ? -*inches : *inches;
}

QString lengthText(double inches)
{
    return QString::fromStdString(DULOFootprintCalculator::formatLength(inches));
}

QColor kindColour(std::int32_t kind)
{
    switch (kind) {
    case DULOFootprintVertexKind::Outside:
        return {0x15, 0x65, 0xc0};
    case DULOFootprintVertexKind::Inside:
        return {0x2e, 0x7d, 0x32};
    case DULOFootprintVertexKind::Angle:
        return {0x6a, 0x1b, 0x9a};
    case DULOFootprintVertexKind::TJoint:
        return {0x8d, 0x55, 0x24};
    case DULOFootprintVertexKind::Warning:
        return {0xc6, 0x28, 0x28};
    default:
        return Qt::gray;
    }
}

} // namespace

FootprintCanvas::FootprintCanvas(QWidget *parent)
    : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    growSceneFor(QRectF(-600.0, -600.0, 1200.0, 1200.0));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Everything is drawn in the foreground in one pass: a wall being drawn follows the
    // cursor, so the whole view is painted each time.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setMinimumSize(280, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setObjectName(QStringLiteral("footprintCanvas"));
    setToolTip({});
    QGraphicsView::scale(0.5, 0.5);
}

FootprintCanvas::~FootprintCanvas() = default;

// --- What is shown -------------------------------------------------------------------------

void FootprintCanvas::showFootprint(const DULOFootprint &footprint,
                                    const DULOFootprintFigures &figures, std::int32_t worksheets)
{
    const bool firstShown = !m_fitted;
    m_footprint = footprint;
    m_figures = figures;
    m_worksheets = std::max(1, worksheets);
    m_lengthTexts.clear();
    keepValidState();
    growSceneFor(planBounds());
    if (firstShown && isVisible())
        fit();
    viewport()->update();
    emit promptChanged();
}

void FootprintCanvas::keepValidState()
{
    const auto &paths = m_footprint.paths;
    // Undone under the pen: the wall being drawn ends where the footprint no longer has it.
    if (m_anchor && m_drawPath >= 0) {
        const bool kept = static_cast<std::size_t>(m_drawPath) < paths.size() &&
                          !paths[static_cast<std::size_t>(m_drawPath)].closed &&
                          !paths[static_cast<std::size_t>(m_drawPath)].points.empty() &&
                          distance(QPointF(paths[std::size_t(m_drawPath)].points.back().x,
                                           paths[std::size_t(m_drawPath)].points.back().y),
                                   *m_anchor) < 1e-6;
        if (!kept)
            endWall();
    }
    const auto before = m_selected;
    std::erase_if(m_selected, [&paths](const SegmentRef &segment) {
        return segment.path < 0 || static_cast<std::size_t>(segment.path) >= paths.size() ||
               segment.segment < 0 ||
               segment.segment >= paths[static_cast<std::size_t>(segment.path)].segmentCount();
    });
    bool changed = before != m_selected;
    if (m_selectedPoint) {
        const PointRef point = *m_selectedPoint;
        if (point.path < 0 || static_cast<std::size_t>(point.path) >= paths.size() ||
            point.point < 0 ||
            static_cast<std::size_t>(point.point) >=
                paths[static_cast<std::size_t>(point.path)].points.size()) {
            m_selectedPoint.reset();
            changed = true;
        }
    }
    if (changed)
        emit selectionChanged();
}

QRectF FootprintCanvas::planBounds() const
{
    QRectF bounds;
    bool any = false;
    double left = 0, right = 0, bottom = 0, top = 0;
    for (const DULOFootprintPath &path : m_footprint.paths) {
        for (const DULOFootprintPoint &point : path.points) {
            // A point miles off (a drawing read in the wrong units, a stray entity) is left out
            // of the figures, and of what Fit shows: the walls that count would be a dot.
            if (!(std::abs(point.x) <= DULOFootprintCalculator::kLargestCoordinate &&
                  std::abs(point.y) <= DULOFootprintCalculator::kLargestCoordinate))
                continue;
            if (!any) {
                left = right = point.x;
                bottom = top = point.y;
                any = true;
            }
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            bottom = std::min(bottom, point.y);
            top = std::max(top, point.y);
        }
    }
    if (!any)
        return {};
    bounds.setCoords(left, bottom, right, top);
    return bounds;
}

void FootprintCanvas::growSceneFor(const QRectF &bounds)
{
    // Room to pan well past the walls; the view scrolls in pixels, so the room shrinks as far
    // as the deepest zoom allows.
    const double room = 2000.0 * kInchesPerFoot;
    const QRectF wanted = QRectF(scenePoint(bounds.topLeft()), scenePoint(bounds.bottomRight()))
                              .normalized()
                              .adjusted(-room, -room, room, room);
    const QRectF current = m_scene->sceneRect();
    if (current.isValid() && current.contains(wanted))
        return;
    m_scene->setSceneRect(current.isValid() ? current.united(wanted) : wanted);
}

void FootprintCanvas::fit()
{
    QRectF bounds = planBounds();
    if (bounds.isNull() || bounds.width() + bounds.height() <= 0.0)
        bounds = QRectF(-5.0 * kInchesPerFoot, -5.0 * kInchesPerFoot, 60.0 * kInchesPerFoot,
                        40.0 * kInchesPerFoot);
    const double margin = std::max(bounds.width(), bounds.height()) * 0.08 + kInchesPerFoot;
    const QRectF scene = QRectF(scenePoint(bounds.topLeft()), scenePoint(bounds.bottomRight()))
                             .normalized()
                             .adjusted(-margin, -margin, margin, margin);
    fitInView(scene, Qt::KeepAspectRatio);
    const double now = scale();
    if (now > kMostScale || now < kLeastScale)
        zoomBy(std::clamp(now, kLeastScale, kMostScale) / now);
    centerOn(scene.center());
    m_fitted = true;
    viewport()->update();
}

void FootprintCanvas::fitWhenShown()
{
    m_fitted = false;
    if (isVisible())
        fit();
}

double FootprintCanvas::scale() const
{
    return transform().m11();
}

void FootprintCanvas::zoomBy(double factor)
{
    const double now = scale();
    const double wanted = std::clamp(now * factor, kLeastScale, kMostScale);
    if (now <= 0.0 || wanted == now)
        return;
    QGraphicsView::scale(wanted / now, wanted / now);
    m_lengthTexts.clear();
    viewport()->update();
}

void FootprintCanvas::pan(const QPointF &pixels)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - qRound(pixels.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() - qRound(pixels.y()));
    viewport()->update();
}

QPointF FootprintCanvas::viewPointOf(double x, double y) const
{
    return viewportTransform().map(QPointF(x, -y));
}

QPointF FootprintCanvas::planAt(const QPointF &viewPoint) const
{
    const QPointF scene = viewportTransform().inverted().map(viewPoint);
    return {scene.x(), -scene.y()};
}

void FootprintCanvas::setUnderlay(Underlay underlay)
{
    m_underlay = std::move(underlay);
    viewport()->update();
}

void FootprintCanvas::setOverlay(Underlay overlay)
{
    m_overlay = std::move(overlay);
    viewport()->update();
}

void FootprintCanvas::pickPoints(std::function<void(QPointF)> picked)
{
    m_pick = std::move(picked);
    if (m_pick)
        endWall();
    viewport()->setCursor(m_pick || m_tool == Tool::Draw ? Qt::CrossCursor : Qt::ArrowCursor);
}

void FootprintCanvas::setDrawRefusal(const QString &why)
{
    if (m_drawRefusal == why)
        return;
    m_drawRefusal = why;
    if (!why.isEmpty())
        endWall();
    emit promptChanged();
}

void FootprintCanvas::setTool(Tool tool)
{
    if (m_tool == tool)
        return;
    m_tool = tool;
    if (tool == Tool::Select)
        endWall();
    m_hover.reset();
    m_message.clear();
    viewport()->setCursor(tool == Tool::Draw ? Qt::CrossCursor : Qt::ArrowCursor);
    viewport()->update();
    emit promptChanged();
}

QColor FootprintCanvas::worksheetColour(std::int32_t position)
{
    // Colours that stay apart from each other and from the grid, light or dark.
    static const std::array<QColor, 8> colours = {
        QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x5f, 0x00), QColor(0x2c, 0xa0, 0x2c),
        QColor(0xc2, 0x18, 0x5b), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
        QColor(0x00, 0x89, 0x7b), QColor(0xbc, 0xa0, 0x00)};
    if (position < 0)
        return {0x9e, 0x9e, 0x9e};
    return colours[static_cast<std::size_t>(position) % colours.size()];
}

QString FootprintCanvas::kindMark(std::int32_t kind)
{
    switch (kind) {
    case DULOFootprintVertexKind::Outside:
        return QStringLiteral("O");
    case DULOFootprintVertexKind::Inside:
        return QStringLiteral("I");
    case DULOFootprintVertexKind::Angle:
        return QStringLiteral("45");
    case DULOFootprintVertexKind::TJoint:
        return QStringLiteral("T");
    case DULOFootprintVertexKind::Warning:
        return QStringLiteral("\u26a0");
    default:
        return {};
    }
}

QString FootprintCanvas::prompt() const
{
    QString text;
    if (m_tool == Tool::Select) {
        text = tr("Click a wall or a point to select it (Shift adds, a double click takes the "
                  "whole wall); drag to move it; Delete takes it out.");
    } else if (!m_drawRefusal.isEmpty()) {
        text = m_drawRefusal;
    } else if (!m_anchor) {
        text = tr("Click where the wall starts, or type where (x, y: 10', 4') and press Enter.");
    } else {
        text = tr("Type a length (40', 12' 6\", 3.5 m) and an arrow key or an angle (<45); "
                  "Enter draws it. Escape ends the wall.");
    }
    if (!m_typed.isEmpty())
        text += u' ' + tr("Typed: %1").arg(m_typed);
    if (!m_message.isEmpty())
        text += u' ' + m_message;
    return text;
}

void FootprintCanvas::setMessage(const QString &message)
{
    m_message = message;
    emit promptChanged();
}

// --- Selection and its edits ---------------------------------------------------------------

std::set<std::int32_t> FootprintCanvas::selectedPaths() const
{
    std::set<std::int32_t> paths;
    for (const SegmentRef &segment : m_selected)
        paths.insert(segment.path);
    if (m_selectedPoint)
        paths.insert(m_selectedPoint->path);
    return paths;
}

void FootprintCanvas::selectSegments(const FootprintEdits::Segments &segments)
{
    m_selected = segments;
    m_selectedPoint.reset();
    keepValidState();
    viewport()->update();
    emit selectionChanged();
}

void FootprintCanvas::selectPoint(const PointRef &point)
{
    m_selected.clear();
    m_selectedPoint = point;
    keepValidState();
    viewport()->update();
    emit selectionChanged();
}

void FootprintCanvas::clearSelection()
{
    if (m_selected.empty() && !m_selectedPoint)
        return;
    m_selected.clear();
    m_selectedPoint.reset();
    viewport()->update();
    emit selectionChanged();
}

void FootprintCanvas::hand(const DULOFootprint &after, const QString &name)
{
    if (after == m_footprint)
        return;
    m_footprint = after;
    m_lengthTexts.clear();
    viewport()->update();
    emit edited(after, name);
}

void FootprintCanvas::deleteSelection()
{
    if (m_selectedPoint) {
        const PointRef point = *m_selectedPoint;
        m_selectedPoint.reset();
        m_selected.clear();
        emit selectionChanged();
        hand(FootprintEdits::withoutPoint(m_footprint, point.path, point.point),
             tr("Delete Point"));
        return;
    }
    if (m_selected.empty())
        return;
    const FootprintEdits::Segments gone = m_selected;
    m_selected.clear();
    emit selectionChanged();
    hand(FootprintEdits::withoutSegments(m_footprint, gone), tr("Delete Wall"));
}

void FootprintCanvas::splitSelection()
{
    DULOFootprint after = m_footprint;
    if (m_selectedPoint)
        after = FootprintEdits::splitAtPoint(m_footprint, m_selectedPoint->path,
                                             m_selectedPoint->point);
    else if (m_selected.size() == 1)
        after = FootprintEdits::splitSegment(m_footprint, *m_selected.begin());
    else
        return;
    clearSelection();
    hand(after, tr("Split Wall"));
}

void FootprintCanvas::flipSelection()
{
    hand(FootprintEdits::flipped(m_footprint, selectedPaths()), tr("Flip Outside"));
}

void FootprintCanvas::assignSelection(std::int32_t worksheet)
{
    FootprintEdits::Segments segments = m_selected;
    // A selected point gives the segments on either side of it.
    if (m_selectedPoint && segments.empty()) {
        const auto &path = m_footprint.paths[static_cast<std::size_t>(m_selectedPoint->path)];
        const std::int32_t point = m_selectedPoint->point;
        if (point < path.segmentCount())
            segments.insert({m_selectedPoint->path, point});
        const std::int32_t before =
            point > 0 ? point - 1
                      : (path.closed ? static_cast<std::int32_t>(path.points.size()) - 1 : -1);
        if (before >= 0)
            segments.insert({m_selectedPoint->path, before});
    }
    hand(FootprintEdits::assigned(m_footprint, segments, worksheet), tr("Assign Walls"));
}

// --- Drawing -------------------------------------------------------------------------------

void FootprintCanvas::endWall()
{
    const bool was = m_anchor.has_value() || !m_typed.isEmpty();
    m_anchor.reset();
    m_drawPath = -1;
    m_typed.clear();
    m_hover.reset();
    if (was) {
        viewport()->update();
        emit promptChanged();
    }
}

double FootprintCanvas::lastDirection() const
{
    if (m_drawPath < 0 || static_cast<std::size_t>(m_drawPath) >= m_footprint.paths.size())
        return 0.0;
    const auto &points = m_footprint.paths[static_cast<std::size_t>(m_drawPath)].points;
    if (points.size() < 2)
        return 0.0;
    const DULOFootprintPoint &a = points[points.size() - 2];
    const DULOFootprintPoint &b = points.back();
    return degrees(std::atan2(b.y - a.y, b.x - a.x));
}

void FootprintCanvas::placePoint(const QPointF &point)
{
    m_message.clear();
    if (!m_drawRefusal.isEmpty()) {
        // The prompt says why already.
        emit promptChanged();
        return;
    }
    // The figures leave out a wall with a point that far off: it is refused here, where the
    // length that put it there can still be typed again.
    if (!(std::abs(point.x()) <= DULOFootprintCalculator::kLargestCoordinate &&
          std::abs(point.y()) <= DULOFootprintCalculator::kLargestCoordinate)) {
        setMessage(tr("That point lies miles off the plan; walls stay within %1 of 0, 0.")
                       .arg(lengthText(DULOFootprintCalculator::kLargestCoordinate)));
        return;
    }
    if (!m_anchor) {
        m_anchor = point;
        m_drawPath = -1;
        // Starting on the free end of an open wall goes on with that wall.
        for (std::size_t p = 0; p < m_footprint.paths.size(); ++p) {
            const DULOFootprintPath &path = m_footprint.paths[p];
            if (path.closed || path.points.size() < 2)
                continue;
            const DULOFootprintPoint &end = path.points.back();
            if (distance(QPointF(end.x, end.y), point) < 1e-6) {
                m_drawPath = static_cast<std::int32_t>(p);
                break;
            }
        }
        viewport()->update();
        emit promptChanged();
        return;
    }
    if (distance(point, *m_anchor) < DULOFootprintCalculator::kShortestSegment) {
        setMessage(tr("That point is where the wall is already."));
        return;
    }
    DULOFootprint after = m_footprint;
    DULOFootprintPoint placed;
    placed.x = point.x();
    placed.y = point.y();
    placed.worksheet = m_drawWorksheet;
    QString name = tr("Draw Wall");
    bool closed = false;
    if (m_drawPath < 0) {
        DULOFootprintPath path;
        DULOFootprintPoint start = placed;
        start.x = m_anchor->x();
        start.y = m_anchor->y();
        path.points = {start, placed};
        after.paths.push_back(std::move(path));
        m_drawPath = static_cast<std::int32_t>(after.paths.size()) - 1;
    } else {
        DULOFootprintPath &path = after.paths[static_cast<std::size_t>(m_drawPath)];
        const DULOFootprintPoint &first = path.points.front();
        // The segment from the old end is this worksheet's now.
        path.points.back().worksheet = m_drawWorksheet;
        if (path.points.size() >= 3 && distance(QPointF(first.x, first.y), point) <=
                                           DULOFootprintCalculator::kPointTolerance) {
            path.closed = true;
            closed = true;
            name = tr("Close Outline");
        } else {
            path.points.push_back(placed);
        }
    }
    m_typed.clear();
    if (closed) {
        m_anchor.reset();
        m_drawPath = -1;
    } else {
        m_anchor = point;
    }
    hand(after, name);
    emit promptChanged();
}

void FootprintCanvas::takeTyped()
{
    const QString typed = m_typed.trimmed();
    if (!m_anchor) {
        // Where the wall starts: "x, y".
        const qsizetype comma = typed.indexOf(u',');
        std::optional<double> x;
        std::optional<double> y;
        if (comma > 0) {
            x = coordinateIn(typed.left(comma));
            y = coordinateIn(typed.mid(comma + 1));
        }
        if (!x || !y) {
            setMessage(tr("\u201c%1\u201d is not a point; type x, y as in 10', 4'.").arg(typed));
            return;
        }
        const QString kept = m_typed;
        m_typed.clear();
        placePoint(QPointF(*x, *y));
        if (!m_anchor) {
            // Refused: the text stays to be put right.
            m_typed = kept;
            emit promptChanged();
        }
        return;
    }
    QString length = typed;
    const qsizetype angleAt = typed.indexOf(u'<');
    if (angleAt >= 0) {
        bool ok = false;
        const double angle = typed.mid(angleAt + 1).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(angle)) {
            setMessage(tr("\u201c%1\u201d is not an angle; type <45 for 45\u00b0 up from the "
                          "right.")
                           .arg(typed.mid(angleAt)));
            return;
        }
        m_direction = angle;
        length = typed.left(angleAt).trimmed();
    }
    if (length.isEmpty()) {
        m_typed.clear();
        m_message.clear();
        viewport()->update();
        emit promptChanged();
        return;
    }
    const std::optional<double> inches = DULOFootprintCalculator::parseLength(length.toStdString());
    if (!inches || *inches <= 0.0) {
        setMessage(tr("\u201c%1\u201d is not a length; type 40', 12' 6\" or 3.5 m.").arg(length));
        return;
    }
    placePoint(*m_anchor + *inches * unitOf(m_direction));
}

QPointF FootprintCanvas::snappedPoint(const QPointF &viewPoint) const
{
    if (const std::optional<PointRef> near = pointNear(viewPoint)) {
        const DULOFootprintPoint &point = m_footprint.paths[static_cast<std::size_t>(near->path)]
                                              .points[static_cast<std::size_t>(near->point)];
        return {point.x, point.y};
    }
    const QPointF cursor = planAt(viewPoint);
    const double pixelsPerInch = std::max(scale(), 1e-9);
    const double reach = kSnapPixels / pixelsPerInch;
    if (m_anchor && distance(cursor, *m_anchor) > 0.0) {
        const double reference = lastDirection();
        const QPointF towards = cursor - *m_anchor;
        const double relative = degrees(std::atan2(towards.y(), towards.x())) - reference;
        const double step = std::round(relative / 45.0) * 45.0;
        if (std::abs(relative - step) <= kSnapDegrees) {
            const QPointF unit = unitOf(reference + step);
            const double along = std::round(QPointF::dotProduct(towards, unit));
            const QPointF onLine = *m_anchor + along * unit;
            // Along that direction up to a face close by: an interior wall ends on a wall.
            for (const DULOFootprintPath &path : m_footprint.paths) {
                const std::int64_t count = path.segmentCount();
                for (std::int64_t s = 0; s < count; ++s) {
                    const auto &a = path.points[static_cast<std::size_t>(s)];
                    const auto &b = path.points[static_cast<std::size_t>(
                        FootprintEdits::segmentEnd(path, static_cast<std::int32_t>(s)))];
                    const QPointF pa(a.x, a.y);
                    const QPointF pb(b.x, b.y);
                    if (distance(nearestOn(pa, pb, onLine), onLine) > reach)
                        continue;
                    if (const auto hit = rayHits(*m_anchor, unit, pa, pb))
                        return *hit;
                }
            }
            return onLine;
        }
    }
    if (const std::optional<SegmentRef> face = segmentNear(viewPoint)) {
        const DULOFootprintPath &path = m_footprint.paths[static_cast<std::size_t>(face->path)];
        const auto &a = path.points[static_cast<std::size_t>(face->segment)];
        const auto &b =
            path.points[static_cast<std::size_t>(FootprintEdits::segmentEnd(path, face->segment))];
        return nearestOn(QPointF(a.x, a.y), QPointF(b.x, b.y), cursor);
    }
    return {std::round(cursor.x()), std::round(cursor.y())};
}

std::optional<FootprintCanvas::PointRef> FootprintCanvas::pointNear(const QPointF &viewPoint) const
{
    const QTransform toView = viewportTransform();
    std::optional<PointRef> best;
    double bestDistance = kSnapPixels;
    for (std::size_t p = 0; p < m_footprint.paths.size(); ++p) {
        const auto &points = m_footprint.paths[p].points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double d = distance(toView.map(scenePoint(points[i])), viewPoint);
            if (d <= bestDistance) {
                bestDistance = d;
                best = PointRef{static_cast<std::int32_t>(p), static_cast<std::int32_t>(i)};
            }
        }
    }
    return best;
}

std::optional<SegmentRef> FootprintCanvas::segmentNear(const QPointF &viewPoint) const
{
    const QTransform toView = viewportTransform();
    std::optional<SegmentRef> best;
    double bestDistance = kSnapPixels;
    std::vector<QPointF> curve;
    for (std::size_t p = 0; p < m_footprint.paths.size(); ++p) {
        const DULOFootprintPath &path = m_footprint.paths[p];
        const std::int64_t count = path.segmentCount();
        for (std::int64_t s = 0; s < count; ++s) {
            const auto &a = path.points[static_cast<std::size_t>(s)];
            const auto &b = path.points[static_cast<std::size_t>(
                FootprintEdits::segmentEnd(path, static_cast<std::int32_t>(s)))];
            curve.clear();
            curve.emplace_back(a.x, a.y);
            appendCurve(curve, a, b);
            for (std::size_t i = 1; i < curve.size(); ++i) {
                const QPointF from = toView.map(scenePoint(curve[i - 1]));
                const QPointF to = toView.map(scenePoint(curve[i]));
                const double d = distance(nearestOn(from, to, viewPoint), viewPoint);
                if (d <= bestDistance) {
                    bestDistance = d;
                    best = SegmentRef{static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)};
                }
            }
        }
    }
    return best;
}

// --- Painting ------------------------------------------------------------------------------

void FootprintCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, palette().color(QPalette::Base));
    // Grid lines a foot apart, or 5, 10, 50, 100 feet as the view zooms out, so that they
    // stay at least 10 pixels apart; every tenth line, and the origin's, a little darker.
    const double pixelsPerInch = std::max(scale(), 1e-9);
    double step = kInchesPerFoot;
    for (const double feet : {1.0, 5.0, 10.0, 50.0, 100.0, 500.0, 1000.0}) {
        step = feet * kInchesPerFoot;
        if (step * pixelsPerInch >= 10.0)
            break;
    }
    const QColor base = palette().color(QPalette::Base);
    const bool light = base.lightness() > 127;
    const QColor minor = light ? QColor(0xe6, 0xe9, 0xee) : QColor(0x38, 0x3c, 0x42);
    const QColor major = light ? QColor(0xc5, 0xcb, 0xd3) : QColor(0x55, 0x5b, 0x63);
    const QColor axis = light ? QColor(0x9a, 0xa3, 0xad) : QColor(0x7a, 0x82, 0x8c);
    const auto firstLine = static_cast<long long>(std::floor(rect.left() / step));
    const auto lastLine = static_cast<long long>(std::ceil(rect.right() / step));
    const auto firstRow = static_cast<long long>(std::floor(rect.top() / step));
    const auto lastRow = static_cast<long long>(std::ceil(rect.bottom() / step));
    std::vector<QLineF> lines[3];
    for (long long i = firstLine; i <= lastLine && i - firstLine < 4000; ++i) {
        const int which = i == 0 ? 2 : (i % 10 == 0 ? 1 : 0);
        lines[which].emplace_back(i * step, rect.top(), i * step, rect.bottom());
    }
    for (long long i = firstRow; i <= lastRow && i - firstRow < 4000; ++i) {
        const int which = i == 0 ? 2 : (i % 10 == 0 ? 1 : 0);
        lines[which].emplace_back(rect.left(), i * step, rect.right(), i * step);
    }
    const QColor colours[3] = {minor, major, axis};
    for (int which = 0; which < 3; ++which) {
        QPen pen(colours[which], 0);
        pen.setCosmetic(true);
        painter->setPen(pen);
        if (!lines[which].empty())
            painter->drawLines(lines[which].data(), static_cast<int>(lines[which].size()));
    }
    // The plan over the grid, which shows through it as far as the plan is faded.
    if (m_underlay)
        m_underlay(*painter, rect, pixelsPerInch * devicePixelRatioF());
}

void FootprintCanvas::drawForeground(QPainter *painter, const QRectF &)
{
    const DULOFootprint &shown =
        m_drag == Drag::Point || m_drag == Drag::Path ? m_dragShown : m_footprint;
    const QTransform toView = painter->worldTransform();
    painter->save();
    painter->resetTransform();
    const QRectF visible = QRectF(viewport()->rect()).adjusted(-40, -40, 40, 40);
    const QPalette colours = palette();

    // The walls, a line per segment, gathered by colour and drawn a colour at a time.
    std::vector<std::vector<QLineF>> byColour(static_cast<std::size_t>(m_worksheets) + 1);
    std::vector<QLineF> selected;
    std::vector<QPointF> curve;
    struct Label
    {
        QPointF at;
        QPointF outward;
        std::int32_t path;
        std::int32_t segment;
    };
    std::vector<Label> labels;
    std::vector<std::pair<QPointF, FootprintCanvas::PointRef>> vertices;
    const bool dragging = m_drag == Drag::Point || m_drag == Drag::Path;
    for (std::size_t p = 0; p < shown.paths.size(); ++p) {
        const DULOFootprintPath &path = shown.paths[p];
        const std::int64_t count = path.segmentCount();
        // Which side a label of this path goes: away from what the outline encloses.
        const bool outsideRight = FootprintEdits::outsideSideOf(path) == DULOFootprintSide::Right;
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const QPointF at = toView.map(scenePoint(path.points[i]));
            if (visible.contains(at))
                vertices.emplace_back(at, PointRef{std::int32_t(p), std::int32_t(i)});
        }
        for (std::int64_t s = 0; s < count; ++s) {
            const auto &a = path.points[static_cast<std::size_t>(s)];
            const auto &b = path.points[static_cast<std::size_t>(
                FootprintEdits::segmentEnd(path, static_cast<std::int32_t>(s)))];
            const QPointF from = toView.map(scenePoint(a));
            const QPointF to = toView.map(scenePoint(b));
            const QRectF box = QRectF(from, to).normalized();
            if (a.bulge == 0.0 && !box.adjusted(-1, -1, 1, 1).intersects(visible))
                continue;
            const std::int32_t sheet = a.worksheet;
            const std::size_t colour = sheet >= 0 && sheet < m_worksheets
                                           ? static_cast<std::size_t>(sheet)
                                           : static_cast<std::size_t>(m_worksheets);
            const bool isSelected =
                m_selected.contains({static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)});
            QPointF middle = (from + to) / 2.0;
            if (a.bulge == 0.0) {
                byColour[colour].emplace_back(from, to);
                if (isSelected)
                    selected.emplace_back(from, to);
            } else {
                curve.clear();
                curve.emplace_back(a.x, a.y);
                appendCurve(curve, a, b);
                QPointF last = from;
                for (std::size_t i = 1; i < curve.size(); ++i) {
                    const QPointF next = toView.map(scenePoint(curve[i]));
                    byColour[colour].emplace_back(last, next);
                    if (isSelected)
                        selected.emplace_back(last, next);
                    last = next;
                }
                middle = toView.map(scenePoint(curve[curve.size() / 2]));
            }
            const QPointF along = to - from;
            const double shownLength = std::hypot(along.x(), along.y());
            if (shownLength >= 56.0 && visible.contains(middle)) {
                // On the view y runs down: the right of a segment is (-dy, dx) there.
                QPointF outward(-along.y() / shownLength, along.x() / shownLength);
                if (!outsideRight)
                    outward = -outward;
                if (!path.closed && path.outsideSide == DULOFootprintSide::Left)
                    outward = QPointF(along.y() / shownLength, -along.x() / shownLength);
                if (!path.closed && path.outsideSide == DULOFootprintSide::Right)
                    outward = QPointF(-along.y() / shownLength, along.x() / shownLength);
                labels.push_back(
                    {middle, outward, static_cast<std::int32_t>(p), static_cast<std::int32_t>(s)});
            }
        }
    }

    const bool manyVertices = vertices.size() >= 4000;
    painter->setRenderHint(QPainter::Antialiasing, !manyVertices);
    if (!selected.empty()) {
        QColor glow = colours.color(QPalette::Highlight);
        glow.setAlpha(110);
        painter->setPen(QPen(glow, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawLines(selected.data(), static_cast<int>(selected.size()));
    }
    for (std::size_t colour = 0; colour < byColour.size(); ++colour) {
        if (byColour[colour].empty())
            continue;
        const std::int32_t sheet = colour == static_cast<std::size_t>(m_worksheets)
                                       ? DULOFootprintPoint::kUnassigned
                                       : static_cast<std::int32_t>(colour);
        // Round ends where walls are few enough to be seen one by one; square ones, drawn
        // much faster, where there are thousands.
        painter->setPen(QPen(worksheetColour(sheet), 3, Qt::SolidLine,
                             manyVertices ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin));
        painter->drawLines(byColour[colour].data(), static_cast<int>(byColour[colour].size()));
    }

    // The wall being drawn: from its last point to where the next one would go.
    if (m_tool == Tool::Draw && m_anchor) {
        const QPointF from = toView.map(scenePoint(*m_anchor));
        std::optional<QPointF> next;
        if (!m_typed.isEmpty()) {
            const QString typed = m_typed.section(u'<', 0, 0).trimmed();
            if (const auto inches = DULOFootprintCalculator::parseLength(typed.toStdString()))
                next = *m_anchor + *inches * unitOf(m_direction);
        } else if (m_hover) {
            next = m_hover;
        }
        QPen pen(worksheetColour(m_drawWorksheet), 2, Qt::DashLine);
        painter->setPen(pen);
        if (next) {
            const QPointF to = toView.map(scenePoint(*next));
            painter->drawLine(from, to);
            const QString text = lengthText(distance(*next, *m_anchor));
            painter->setPen(colours.color(QPalette::Text));
            // Beside the cursor, inside the canvas however near its edge the cursor is.
            const QFontMetricsF metrics(font());
            const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
            const QRectF room = QRectF(viewport()->rect()).adjusted(4, 4, -4, -4);
            QPointF at = to + QPointF(10, -10 - size.height());
            at.setX(std::clamp(at.x(), room.left(),
                               std::max(room.left(), room.right() - size.width())));
            at.setY(std::clamp(at.y(), room.top(),
                               std::max(room.top(), room.bottom() - size.height())));
            painter->drawText(QRectF(at, size), Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            // Which way a typed length goes.
            const QPointF unit = unitOf(m_direction);
            painter->drawLine(from, from + QPointF(unit.x(), -unit.y()) * 24.0);
        }
        painter->setBrush(colours.color(QPalette::Highlight));
        painter->drawEllipse(from, 4.0, 4.0);
    }

    // The lengths, and what each vertex counts as, where there is room to read them.
    if (vertices.size() <= kMostLabelledVertices) {
        QFont small = font();
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
        painter->setFont(small);
        const QFontMetricsF metrics(small);
        if (m_lengthTexts.size() != shown.paths.size() || dragging)
            m_lengthTexts.assign(shown.paths.size(), {});
        const QColor textColour = colours.color(QPalette::Text);
        QColor under = colours.color(QPalette::Base);
        under.setAlpha(210);
        for (const Label &label : labels) {
            auto &texts = m_lengthTexts[static_cast<std::size_t>(label.path)];
            const DULOFootprintPath &path = shown.paths[static_cast<std::size_t>(label.path)];
            if (texts.empty())
                texts.resize(static_cast<std::size_t>(path.segmentCount()));
            QString &text = texts[static_cast<std::size_t>(label.segment)];
            if (text.isEmpty()) {
                const auto &a = path.points[static_cast<std::size_t>(label.segment)];
                const auto &b = path.points[static_cast<std::size_t>(
                    FootprintEdits::segmentEnd(path, label.segment))];
                text = lengthText(DULOFootprintCalculator::getSegmentLength(a, b));
            }
            const QSizeF size(metrics.horizontalAdvance(text) + 6.0, metrics.height() + 2.0);
            const double away = 5.0 + (std::abs(label.outward.x()) * size.width() +
                                       std::abs(label.outward.y()) * size.height()) /
                                          2.0;
            const QPointF centre = label.at + label.outward * away;
            const QRectF box(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
            painter->fillRect(box, under);
            painter->setPen(textColour);
            painter->drawText(box, Qt::AlignCenter, text);
        }
        painter->setPen(Qt::NoPen);
        for (const auto &[at, ref] : vertices) {
            std::int32_t kind = DULOFootprintVertexKind::Plain;
            if (!dragging && static_cast<std::size_t>(ref.path) < m_figures.vertexKinds.size()) {
                const auto &kinds = m_figures.vertexKinds[static_cast<std::size_t>(ref.path)];
                if (static_cast<std::size_t>(ref.point) < kinds.size())
                    kind = kinds[static_cast<std::size_t>(ref.point)];
            }
            const QString mark = kindMark(kind);
            const bool isSelected = m_selectedPoint && *m_selectedPoint == ref;
            painter->setBrush(isSelected ? colours.color(QPalette::Highlight)
                                         : colours.color(QPalette::Text));
            painter->drawEllipse(at, isSelected ? 5.0 : 2.5, isSelected ? 5.0 : 2.5);
            if (mark.isEmpty())
                continue;
            const double side = std::max(metrics.height(), metrics.horizontalAdvance(mark) + 6.0);
            const QRectF badge(at + QPointF(6.0, -6.0 - metrics.height()),
                               QSizeF(side, metrics.height()));
            painter->setBrush(kindColour(kind));
            painter->drawRoundedRect(badge, 3.0, 3.0);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, mark);
            painter->setPen(Qt::NoPen);
        }
    }
    painter->restore();
    // What is marked on the walls (openings), over them.
    if (m_overlay)
        m_overlay(*painter, QRectF(), scale() * devicePixelRatioF());
}

// --- Mouse, wheel, trackpad and keys ---------------------------------------------------------

void FootprintCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_spaceHeld)) {
        m_drag = Drag::Pan;
        m_dragStart = at;
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_pick) {
        // The callback may end the picking: it runs from a copy.
        const auto picked = m_pick;
        picked(planAt(at));
        return;
    }
    if (m_tool == Tool::Draw) {
        placePoint(snappedPoint(at));
        return;
    }
    const bool adding = event->modifiers() & Qt::ShiftModifier;
    if (const std::optional<PointRef> point = pointNear(at)) {
        m_selected.clear();
        m_selectedPoint = point;
        m_drag = Drag::Point;
        m_dragged = *point;
    } else if (const std::optional<SegmentRef> segment = segmentNear(at)) {
        m_selectedPoint.reset();
        if (adding) {
            if (!m_selected.erase(*segment))
                m_selected.insert(*segment);
        } else if (!m_selected.contains(*segment)) {
            m_selected = {*segment};
        }
        m_drag = Drag::Path;
        m_dragged = {segment->path, 0};
    } else {
        if (!adding) {
            m_selected.clear();
            m_selectedPoint.reset();
        }
        m_drag = Drag::None;
    }
    m_dragStart = at;
    m_dragOffset = {};
    m_dragShown = m_footprint;
    viewport()->update();
    emit selectionChanged();
}

void FootprintCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    switch (m_drag) {
    case Drag::Pan:
        pan(at - m_dragStart);
        m_dragStart = at;
        return;
    case Drag::Point:
    case Drag::Path: {
        const QPointF moved = planAt(at) - planAt(m_dragStart);
        // Moves go by whole inches.
        m_dragOffset = QPointF(std::round(moved.x()), std::round(moved.y()));
        m_dragShown = m_drag == Drag::Point
                          ? FootprintEdits::movedPoint(m_footprint, m_dragged.path, m_dragged.point,
                                                       m_dragOffset.x(), m_dragOffset.y())
                          : FootprintEdits::movedPath(m_footprint, m_dragged.path, m_dragOffset.x(),
                                                      m_dragOffset.y());
        viewport()->update();
        return;
    }
    case Drag::None:
        break;
    }
    if (m_tool == Tool::Draw && m_anchor) {
        m_hover = snappedPoint(at);
        viewport()->update();
    }
    QGraphicsView::mouseMoveEvent(event);
}

void FootprintCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Pan) {
        viewport()->setCursor(m_tool == Tool::Draw ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    if ((drag == Drag::Point || drag == Drag::Path) && !m_dragOffset.isNull()) {
        const DULOFootprint after = m_dragShown;
        m_dragOffset = {};
        hand(after, drag == Drag::Point ? tr("Move Point") : tr("Move Wall"));
        return;
    }
    viewport()->update();
    QGraphicsView::mouseReleaseEvent(event);
}

void FootprintCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_tool != Tool::Select || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The whole wall: every segment of the path.
    if (const std::optional<SegmentRef> segment = segmentNear(event->position())) {
        FootprintEdits::Segments whole;
        const auto count =
            m_footprint.paths[static_cast<std::size_t>(segment->path)].segmentCount();
        for (std::int64_t s = 0; s < count; ++s)
            whole.insert({segment->path, static_cast<std::int32_t>(s)});
        selectSegments(whole);
    }
}

void FootprintCanvas::wheelEvent(QWheelEvent *event)
{
    // A wheel zooms about the cursor; a trackpad's two fingers pan, and zoom with Ctrl.
    const bool trackpad = !event->pixelDelta().isNull();
    if (trackpad && !(event->modifiers() & Qt::ControlModifier)) {
        pan(event->pixelDelta());
        event->accept();
        return;
    }
    const int steps =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    if (steps == 0)
        return;
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    zoomBy(std::pow(1.0015, steps));
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    event->accept();
}

bool FootprintCanvas::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
            zoomBy(1.0 + gesture->value());
            setTransformationAnchor(QGraphicsView::AnchorViewCenter);
            return true;
        }
        if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
            fit();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        if (const std::optional<PointRef> point = pointNear(help->pos())) {
            std::int32_t kind = DULOFootprintVertexKind::Plain;
            if (static_cast<std::size_t>(point->path) < m_figures.vertexKinds.size()) {
                const auto &kinds = m_figures.vertexKinds[static_cast<std::size_t>(point->path)];
                if (static_cast<std::size_t>(point->point) < kinds.size())
                    kind = kinds[static_cast<std::size_t>(point->point)];
            }
            for (const DULOFootprintNote &note : m_figures.notes) {
                if (note.path == point->path && note.point == point->point)
                    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                            QString::fromStdString(note.text);
            }
            if (text.isEmpty()) {
                switch (kind) {
                case DULOFootprintVertexKind::Outside:
                    text = tr("An outside corner");
                    break;
                case DULOFootprintVertexKind::Inside:
                    text = tr("An inside corner");
                    break;
                case DULOFootprintVertexKind::Angle:
                    text = tr("A 45\u00b0 angle");
                    break;
                case DULOFootprintVertexKind::TJoint:
                    text = tr("A T-intersection");
                    break;
                default:
                    break;
                }
            }
        }
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The notes name what the figures could not use; shown as the plain words they are.
            QToolTip::showText(
                help->globalPos(),
                QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()),
                viewport());
        }
        return true;
    }
    return QGraphicsView::viewportEvent(event);
}

void FootprintCanvas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QString text = event->text();
    const bool typing = !m_typed.isEmpty();
    const bool drawing = m_tool == Tool::Draw;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (drawing && typing)
            takeTyped();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (typing) {
            m_typed.clear();
            m_message.clear();
            viewport()->update();
            emit promptChanged();
        } else if (m_anchor) {
            endWall();
        } else {
            clearSelection();
        }
        event->accept();
        return;
    case Qt::Key_Backspace:
        if (typing) {
            m_typed.chop(1);
            viewport()->update();
            emit promptChanged();
        } else {
            deleteSelection();
        }
        event->accept();
        return;
    case Qt::Key_Delete:
        deleteSelection();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (drawing && m_anchor) {
            // The direction of the typed length: along the arrow.
            m_direction = key == Qt::Key_Right  ? 0.0
                          : key == Qt::Key_Up   ? 90.0
                          : key == Qt::Key_Left ? 180.0
                                                : 270.0;
            m_message.clear();
            viewport()->update();
            emit promptChanged();
        } else {
            const double step = 40.0;
            pan(key == Qt::Key_Left    ? QPointF(step, 0)
                : key == Qt::Key_Right ? QPointF(-step, 0)
                : key == Qt::Key_Up    ? QPointF(0, step)
                                       : QPointF(0, -step));
        }
        event->accept();
        return;
    }
    case Qt::Key_Space:
        if (drawing && typing) {
            m_typed += u' ';
            emit promptChanged();
        } else if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            viewport()->setCursor(Qt::OpenHandCursor);
        }
        event->accept();
        return;
    default:
        break;
    }
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    if ((control || !typing) && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        zoomBy(1.25);
        event->accept();
        return;
    }
    // While drawing, a minus begins what is typed (a point left of or below 0, 0): taken for
    // zooming out, it would be lost and the point typed after it placed on the other side.
    if (key == Qt::Key_Minus && (control || (!typing && !drawing))) {
        zoomBy(0.8);
        event->accept();
        return;
    }
    if (drawing && !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        m_typed += text;
        m_message.clear();
        viewport()->update();
        emit promptChanged();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void FootprintCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceHeld) {
        m_spaceHeld = false;
        viewport()->setCursor(m_tool == Tool::Draw ? Qt::CrossCursor : Qt::ArrowCursor);
        event->accept();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void FootprintCanvas::focusOutEvent(QFocusEvent *event)
{
    m_spaceHeld = false;
    QGraphicsView::focusOutEvent(event);
}

void FootprintCanvas::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    // The first time the canvas is seen it shows the whole footprint.
    if (!m_fitted)
        fit();
}
