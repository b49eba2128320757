#pragma once

#include "takeoff/DULOFootprint.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class FootprintCanvas;
class ProjectDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace dulo {
class FilePanels;
class PlanDocument;
} // namespace dulo

// The plan under the footprint: opening it (a PDF of drawings or a scanned sheet), the page the
// walls are traced on, its scale (picked from the list or worked out from a length the
// estimator knows), measuring over it, fading and hiding it. Drawn under the canvas's walls; the
// plan's file is referred to by the project, never copied into it. What it changes in the
// project (the plan, a page's scale) is one step of the project's history each.
class FootprintPlanControls : public QWidget
{
    Q_OBJECT

public:
    FootprintPlanControls(ProjectDocument &document, FootprintCanvas &canvas, int tab,
                          QWidget *parent = nullptr);
    ~FootprintPlanControls() override;

    // The panels Open Plan... and Locate Plan... ask through; without them both do nothing.
    void setFilePanels(dulo::FilePanels *panels) { m_panels = panels; }

    // Open Plan...: asks for a file and puts it under the walls.
    void openPlan();
    // Locate Plan...: asks where the plan the project refers to went.
    void locatePlan();
    // Puts the plan at `path` under the walls, as one step; a plan that cannot be used says
    // why and changes nothing. `locating` keeps the scales of the pages (the same plan moved).
    bool openPlanFile(const QString &path, bool locating = false);

    // Shows the project's plan as the record has it now (after a change, an undo, a file read).
    void refresh();

    // The page of the plan shown and traced on.
    int shownPage() const { return m_page; }
    void showPage(int page);
    // Shows the whole sheet of the page on the canvas.
    void fitSheet();
    const dulo::PlanDocument *plan() const { return m_plan.get(); }
    // The shown page's scale, as the record has it; not set without one.
    DULOPlanScale pageScale() const;
    // Gives the shown page a scale, as one step; over walls already traced on the page, asks
    // whether they keep their place on the drawing or their lengths.
    void setPageScale(const DULOPlanScale &scale);
    // Set Scale from Length... and Measure: the next two clicks on the canvas.
    void pickKnownLength();
    void measure();
    // Where a point of the shown page lies on the footprint, in inches (y up).
    QPointF planPointOfPage(const DULOPlanPoint &page) const;
    // What the last measure or pick said.
    QString status() const;

    // Mark Opening...: the next click on a wall asks for the opening's size there, and marks it
    // as one step.
    void markOpening();
    // The opening a click at `planPoint` (inches, y up) marks on the wall under it, with the
    // size given; none when no wall is there.
    std::optional<DULOFootprintOpening> openingAt(const QPointF &planPoint) const;

    // Walls drawn just now over the plan are the shown page's.
    void markNewPaths(const DULOFootprint &before, DULOFootprint &after) const;

signals:
    // The project changed here: the page shows it again.
    void footprintChanged();

private:
    void buildControls();
    void drawPlan(QPainter &painter, const QRectF &sceneRect, double devicePixelsPerInch);
    void drawOpenings(QPainter &painter);
    void drawMagnifier(QPainter &painter, double devicePixelsPerInch);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void placeOpening(const QPointF &planPoint);
    // The scale the page is drawn at: its own, or a quarter inch a foot while it has none.
    DULOPlanScale shownScale() const;
    DULOPlanPoint shownOrigin() const;
    DULOPlanPoint pagePointOf(const QPointF &planPoint) const;
    void picked(const QPointF &planPoint);
    void endPicking();
    void showScale();
    void showPages();
    void showBanner(const QString &text, bool offerLocate);
    void updateDrawRefusal();
    QString planName() const;
    std::unique_ptr<dulo::PlanDocument> tryOpen(const QString &path, bool ask, QString &why);

    ProjectDocument &m_document;
    FootprintCanvas &m_canvas;
    QPointer<FootprintCanvas> m_canvasLeft;
    // The canvas's viewport, whose mouse this watches; compared by address alone, since its
    // events still come while the canvas around it is being taken down.
    QPointer<QWidget> m_viewport;
    int m_tab;
    dulo::FilePanels *m_panels = nullptr;
    std::unique_ptr<dulo::PlanDocument> m_plan;
    // The stored path and hash the plan shown was opened for.
    std::string m_openedFor;
    int m_page = 0;
    double m_opacity = 0.7;

    enum class Pick { None, KnownLength, Measure, Opening };
    Pick m_pick = Pick::None;
    std::optional<DULOPlanPoint> m_firstEnd;
    QString m_status;

    QLabel *m_banner = nullptr;
    QPushButton *m_locate = nullptr;
    QPushButton *m_open = nullptr;
    QComboBox *m_scale = nullptr;
    QPushButton *m_knownLength = nullptr;
    QPushButton *m_measure = nullptr;
    QPushButton *m_opening = nullptr;
    QSlider *m_opacitySlider = nullptr;
    QCheckBox *m_hide = nullptr;
    QCheckBox *m_magnifier = nullptr;
    // Where the cursor is over the canvas, in the view's pixels, while it is.
    std::optional<QPointF> m_cursor;
    QListWidget *m_pages = nullptr;
    QLabel *m_statusLabel = nullptr;
};
