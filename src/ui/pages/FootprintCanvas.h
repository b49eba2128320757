#pragma once

#include "takeoff/DULOFootprint.h"
#include "takeoff/DULOFootprintCalculator.h"
#include "ui/pages/FootprintEdits.h"

#include <QGraphicsView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QGraphicsScene;

// The drawing of the project's footprint: the walls over a grid in feet, each segment with its
// length and each vertex with what the estimate counts it as, coloured by worksheet. Walls are
// drawn by clicking their points or typing their lengths and directions; they are selected,
// moved, cut and given to worksheets here. The canvas changes no footprint of its own: every
// edit is handed on (`edited`) as the footprint it makes, for the page to make it one step of
// the project's history, and the page shows the footprint back.
//
// Coordinates on the plan are inches, y up; on the scene they are inches with y down.
class FootprintCanvas : public QGraphicsView
{
    Q_OBJECT

public:
    enum class Tool { Select, Draw };
    struct PointRef
    {
        std::int32_t path = 0;
        std::int32_t point = 0;
        bool operator==(const PointRef &) const = default;
    };

    // A point within this many pixels of another, or of a wall's face, snaps to it; a direction
    // within this many degrees of a multiple of 45° from the last segment snaps to it.
    static constexpr double kSnapPixels = 8.0;
    static constexpr double kSnapDegrees = 6.0;
    // How far in and out the view zooms, in pixels per inch.
    static constexpr double kLeastScale = 0.002;
    static constexpr double kMostScale = 40.0;

    explicit FootprintCanvas(QWidget *parent = nullptr);
    ~FootprintCanvas() override;

    // Shows the footprint with its figures; `worksheets` is how many worksheets the project
    // has. A wall being drawn or a selection that the footprint no longer has ends.
    void showFootprint(const DULOFootprint &footprint, const DULOFootprintFigures &figures,
                       std::int32_t worksheets);
    const DULOFootprint &footprint() const { return m_footprint; }
    // The worksheet new walls are drawn for, by position.
    void setDrawWorksheet(std::int32_t position) { m_drawWorksheet = position; }

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);

    // Shows the whole footprint (an empty one: a 60' x 40' lot around the origin).
    void fit();
    // Shows the whole footprint now, or when the canvas is first seen again.
    void fitWhenShown();
    // Pixels per inch.
    double scale() const;
    void zoomBy(double factor);

    // The selection: segments of walls, or one point.
    const FootprintEdits::Segments &selectedSegments() const { return m_selected; }
    std::optional<PointRef> selectedPoint() const { return m_selectedPoint; }
    std::set<std::int32_t> selectedPaths() const;
    void selectSegments(const FootprintEdits::Segments &segments);
    void selectPoint(const PointRef &point);
    void clearSelection();

    // The edits of the selection: each hands on one footprint (nothing without a selection).
    void deleteSelection();
    void splitSelection();
    void flipSelection();
    void assignSelection(std::int32_t worksheet);

    // Drawing: the point the next segment starts from, and what has been typed for it.
    bool isDrawing() const { return m_anchor.has_value(); }
    std::optional<QPointF> anchor() const { return m_anchor; }
    double direction() const { return m_direction; }
    QString typed() const { return m_typed; }
    // Ends the wall being drawn (Escape); what was drawn of it stays.
    void endWall();

    // What the canvas asks for now, with what was typed and what went wrong last.
    QString prompt() const;

    // What lies under the walls (the plan): drawn over the grid, with the
    // painter in scene inches (y down), the part of the scene shown and the device pixels a
    // scene inch takes.
    using Underlay = std::function<void(QPainter &, const QRectF &, double)>;
    void setUnderlay(Underlay underlay);
    // What is marked on the walls (openings): drawn over them, the painter as for the underlay.
    void setOverlay(Underlay overlay);
    // While set, a click hands its point on the plan (inches, y up, as clicked) to `picked`
    // instead of drawing or selecting: the two ends of a known length, of a measure.
    void pickPoints(std::function<void(QPointF)> picked);
    bool isPicking() const { return static_cast<bool>(m_pick); }
    // Why walls cannot be drawn now (a plan page without a scale); empty when they can.
    void setDrawRefusal(const QString &why);
    QString drawRefusal() const { return m_drawRefusal; }

    // The colour of the walls of the worksheet at `position`; grey for none.
    static QColor worksheetColour(std::int32_t position);
    // The mark of a vertex kind: "O", "I", "45", "T", a warning sign; empty for none.
    static QString kindMark(std::int32_t kind);

    // Where a point of the plan shows on the canvas, in the view's pixels.
    QPointF viewPointOf(double x, double y) const;

    // A canvas asks for a modest room and takes whatever the page has besides.
    QSize sizeHint() const override { return {480, 320}; }

signals:
    void edited(const DULOFootprint &after, const QString &stepName);
    void selectionChanged();
    void promptChanged();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Drag { None, Pan, Point, Path };

    QPointF planAt(const QPointF &viewPoint) const;
    std::optional<PointRef> pointNear(const QPointF &viewPoint) const;
    std::optional<FootprintEdits::SegmentRef> segmentNear(const QPointF &viewPoint) const;
    // The point a click at `viewPoint` places: an existing point, a face, 45° steps from the
    // last segment, or the inch under the cursor.
    QPointF snappedPoint(const QPointF &viewPoint) const;
    // The direction of the last segment of the wall being drawn, in degrees; 0 without one.
    double lastDirection() const;
    void placePoint(const QPointF &point);
    void takeTyped();
    void setMessage(const QString &message);
    void hand(const DULOFootprint &after, const QString &name);
    void pan(const QPointF &pixels);
    void growSceneFor(const QRectF &bounds);
    QRectF planBounds() const;
    void keepValidState();

    QGraphicsScene *m_scene;
    DULOFootprint m_footprint;
    DULOFootprintFigures m_figures;
    std::int32_t m_worksheets = 1;
    std::int32_t m_drawWorksheet = 0;
    Tool m_tool = Tool::Draw;

    std::optional<QPointF> m_anchor;
    std::int32_t m_drawPath = -1;
    double m_direction = 0.0;
    QString m_typed;
    QString m_message;
    std::optional<QPointF> m_hover;

    FootprintEdits::Segments m_selected;
    std::optional<PointRef> m_selectedPoint;

    Drag m_drag = Drag::None;
    QPointF m_dragStart;
    PointRef m_dragged;
    DULOFootprint m_dragShown;
    QPointF m_dragOffset;
    bool m_spaceHeld = false;
    bool m_fitted = false;

    Underlay m_underlay;
    Underlay m_overlay;
    std::function<void(QPointF)> m_pick;
    QString m_drawRefusal;

    // The length labels, made when first shown.
    mutable std::vector<std::vector<QString>> m_lengthTexts;
};
