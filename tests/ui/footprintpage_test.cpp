// The footprint page: walls drawn by keyboard and mouse, each edit a step of the project's
// history, the figures beside the worksheets' own, and the worksheets filled from them.

#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "takeoff/DULOFootprintCalculator.h"
#include "ui/pages/DULOFootprintViewController.h"
#include "ui/pages/DULOWallEntryViewController.h"
#include "ui/pages/FootprintCanvas.h"
#include "ui/pages/NumericField.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNativeGestureEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

using namespace PageDriver;

namespace {

constexpr double kFoot = 12.0;

// What is typed for one point: the text, then an arrow key (none: Enter alone).
struct Typed
{
    const char *text;
    Qt::Key arrow;
};

// The maple street basement traced on its outside face, counter-clockwise from its south-west
// corner: 40' x 36' with a notch 8' wide and 2' deep in its north wall, the last length
// landing on the first point, which closes it. Then a 12' interior wall from the inside face
// of the south wall (an 8" block with its foam is 13 1/4" thick), which ends free.
const Typed kOutline[] = {
    {"0, 0", Qt::Key_unknown}, {"40'", Qt::Key_Right}, {"36'", Qt::Key_Up},
    {"16'", Qt::Key_Left},     {"2'", Qt::Key_Down},   {"8'", Qt::Key_Left},
    {"2'", Qt::Key_Up},        {"16'", Qt::Key_Left},  {"36'", Qt::Key_Down},
};
const Typed kInteriorWall[] = {
    {"20', 13.25\"", Qt::Key_unknown},
    {"12'", Qt::Key_Up},
};

void typeOn(FootprintCanvas *canvas, const Typed &typed)
{
    QTest::keyClicks(canvas, QString::fromUtf8(typed.text));
    if (typed.arrow != Qt::Key_unknown)
        QTest::keyClick(canvas, typed.arrow);
    QTest::keyClick(canvas, Qt::Key_Return);
}

// Draws the basement by keyboard alone.
void typeBasement(FootprintCanvas *canvas)
{
    for (const Typed &typed : kOutline)
        typeOn(canvas, typed);
    for (const Typed &typed : kInteriorWall)
        typeOn(canvas, typed);
    QTest::keyClick(canvas, Qt::Key_Escape);
}

DULOFootprintPoint point(double x, double y, std::int32_t worksheet = 0)
{
    DULOFootprintPoint made;
    made.x = x;
    made.y = y;
    made.worksheet = worksheet;
    return made;
}

DULOFootprintPath openWall(std::vector<DULOFootprintPoint> points)
{
    DULOFootprintPath path;
    path.points = std::move(points);
    return path;
}

DULOFootprintPath outline(std::vector<DULOFootprintPoint> points)
{
    DULOFootprintPath path = openWall(std::move(points));
    path.closed = true;
    return path;
}

QString labelText(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

bool marked(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label && NumericField::isMarked(label);
}

QString labelText(QWidget *page, const char *name)
{
    return labelText(page, QLatin1String(name));
}

bool marked(QWidget *page, const char *name)
{
    return marked(page, QLatin1String(name));
}

void click(QWidget *page, const char *button)
{
    QTest::mouseClick(control<QPushButton>(page, button), Qt::LeftButton);
}

void clickAt(FootprintCanvas *canvas, double x, double y,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, modifiers,
                      canvas->viewPointOf(x, y).toPoint());
}

void dragFrom(FootprintCanvas *canvas, QPointF from, QPointF to)
{
    const QPoint start = canvas->viewPointOf(from.x(), from.y()).toPoint();
    const QPoint end = canvas->viewPointOf(to.x(), to.y()).toPoint();
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(canvas->viewport(), (start + end) / 2);
    QTest::mouseMove(canvas->viewport(), end);
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, end);
}

} // namespace

class FootprintPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::unique_ptr<DULOFootprintViewController> m_page;

    FootprintCanvas *canvas() { return m_page->canvas(); }
    DULOFootprint &footprint() { return m_project->workbook().footprint; }
    DULOWall &wall(std::size_t worksheet = 0)
    {
        return m_project->workbook().worksheets.at(worksheet)->wallData;
    }
    QUndoStack *steps() { return m_project->document.undoStack(); }

    // The page on screen, the whole plan of 60' x 40' in view.
    void showPage()
    {
        m_page->resize(1100, 700);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        canvas()->fit();
    }

    // The basement drawn, then the page on screen with the footprint fitted.
    void drawBasementAndShow()
    {
        typeBasement(canvas());
        showPage();
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_page = std::make_unique<DULOFootprintViewController>(m_project->document, 10);
        m_page->loadValues();
    }
    void cleanup()
    {
        m_page.reset();
        m_project.reset();
    }

    // The basement typed in fills the worksheet with its figures; one undo takes them back.
    void theBasementTypedInFillsTheWorksheet()
    {
        wall().wallLength = 100.0;
        wall().outsideCornerLocations = 4;
        typeBasement(canvas());

        QCOMPARE(footprint().paths.size(), std::size_t(2));
        const DULOFootprintPath &outside = footprint().paths[0];
        QVERIFY(outside.closed);
        QCOMPARE(outside.points.size(), std::size_t(8));
        QCOMPARE(outside.points[5].x, 16.0 * kFoot);
        QCOMPARE(outside.points[5].y, 34.0 * kFoot);
        const DULOFootprintPath &interior = footprint().paths[1];
        QVERIFY(!interior.closed);
        QCOMPARE(interior.points.back().y, 13.25 + 12.0 * kFoot);
        // Each segment was a step: seven drawn, the eighth closing the outline, one inside.
        QCOMPARE(steps()->count(), 9);
        QCOMPARE(steps()->text(7), QStringLiteral("Close Outline"));
        QVERIFY(!canvas()->isDrawing());

        // Nothing is filled until asked.
        QCOMPARE(wall().wallLength, 100.0);
        QCOMPARE(labelText(m_page.get(), "footprint.wallLength.0"), QStringLiteral("168.00"));
        QCOMPARE(labelText(m_page.get(), "footprint.outsideCornerLocations.0"),
                 QStringLiteral("6"));
        QCOMPARE(labelText(m_page.get(), "footprint.insideCornerLocations.0"), QStringLiteral("2"));
        QCOMPARE(labelText(m_page.get(), "footprint.tBlockLocations.0"), QStringLiteral("1"));
        QVERIFY(marked(m_page.get(), "worksheet.wallLength.0"));

        click(m_page.get(), "fillFromFootprint");
        QCOMPARE(wall().wallLength, 168.0);
        QCOMPARE(wall().outsideCornerLocations, 6);
        QCOMPARE(wall().insideCornerLocations, 2);
        QCOMPARE(wall().tBlockLocations, 1);
        QCOMPARE(wall().angleLocations, 0);
        QCOMPARE(steps()->count(), 10);
        QCOMPARE(steps()->undoText(), QStringLiteral("Fill from Footprint"));
        QCOMPARE(labelText(m_page.get(), "worksheet.wallLength.0"), QStringLiteral("168.00"));
        QVERIFY(!marked(m_page.get(), "worksheet.wallLength.0"));
        QVERIFY(!marked(m_page.get(), "worksheet.outsideCornerLocations.0"));
        // A second fill has nothing to change and makes no step.
        click(m_page.get(), "fillFromFootprint");
        QCOMPARE(steps()->count(), 10);

        m_project->document.undo();
        QCOMPARE(wall().wallLength, 100.0);
        QCOMPARE(wall().outsideCornerLocations, 4);
        QCOMPARE(wall().insideCornerLocations, 0);
        QCOMPARE(footprint().paths.size(), std::size_t(2));
    }

    // Each typed length goes its direction from the last point; what is not a length or an
    // angle is said, and nothing is drawn.
    void typedSegments_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QString>("said");
        const int none = Qt::Key_unknown;
        QTest::newRow("feet to the right")
            << "40'" << int(Qt::Key_Right) << true << 480.0 << 0.0 << "";
        QTest::newRow("feet and inches up")
            << "12' 6\"" << int(Qt::Key_Up) << true << 0.0 << 150.0 << "";
        QTest::newRow("feet and inches run together")
            << "12'6" << int(Qt::Key_Down) << true << 0.0 << -150.0 << "";
        QTest::newRow("inches to the left")
            << "6\"" << int(Qt::Key_Left) << true << -6.0 << 0.0 << "";
        QTest::newRow("metres") << "3.5 m" << int(Qt::Key_Right) << true << 3.5 / 0.0254 << 0.0
                                << "";
        QTest::newRow("a plain number is feet")
            << "10" << int(Qt::Key_Up) << true << 0.0 << 120.0 << "";
        QTest::newRow("an angle after the length")
            << "10'<45" << none << true << 120.0 * std::sqrt(0.5) << 120.0 * std::sqrt(0.5) << "";
        QTest::newRow("an angle down to the left")
            << "10'<225" << none << true << -120.0 * std::sqrt(0.5) << -120.0 * std::sqrt(0.5)
            << "";
        QTest::newRow("no length") << "forty" << int(Qt::Key_Right) << false << 0.0 << 0.0
                                   << "\u201cforty\u201d is not a length";
        QTest::newRow("no angle") << "10'<up" << none << false << 0.0 << 0.0
                                  << "\u201c<up\u201d is not an angle";
        QTest::newRow("nothing long")
            << "0'" << int(Qt::Key_Right) << false << 0.0 << 0.0 << "is not a length";
        // Not a 5' wall with the minus taken for zooming out.
        QTest::newRow("below nothing")
            << "-5'" << int(Qt::Key_Left) << false << 0.0 << 0.0 << "is not a length";
        QTest::newRow("not a number")
            << "nan" << int(Qt::Key_Up) << false << 0.0 << 0.0 << "is not a length";
        QTest::newRow("not written out")
            << "1e9'" << int(Qt::Key_Right) << false << 0.0 << 0.0 << "is not a length";
        // The figures would leave the whole outline out for such a point.
        QTest::newRow("miles off the plan")
            << "900000'" << int(Qt::Key_Right) << false << 0.0 << 0.0 << "miles off the plan";
    }
    void typedSegments()
    {
        QFETCH(QString, typed);
        QFETCH(int, arrow);
        QFETCH(bool, drawn);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(QString, said);
        typeOn(canvas(), {"10', 5'", Qt::Key_unknown});
        QVERIFY(canvas()->isDrawing());
        QCOMPARE(*canvas()->anchor(), QPointF(120.0, 60.0));
        QTest::keyClicks(canvas(), typed);
        if (arrow != Qt::Key_unknown)
            QTest::keyClick(canvas(), static_cast<Qt::Key>(arrow));
        QTest::keyClick(canvas(), Qt::Key_Return);
        if (!drawn) {
            QVERIFY(footprint().empty());
            QCOMPARE(steps()->count(), 0);
            QVERIFY2(canvas()->prompt().contains(said), qPrintable(canvas()->prompt()));
            // The text stays to be put right.
            QCOMPARE(canvas()->typed(), typed);
            return;
        }
        QCOMPARE(footprint().paths.size(), std::size_t(1));
        const DULOFootprintPoint &end = footprint().paths[0].points.back();
        QVERIFY2(std::abs(end.x - (120.0 + dx)) < 1e-6 && std::abs(end.y - (60.0 + dy)) < 1e-6,
                 qPrintable(QStringLiteral("%1, %2").arg(end.x).arg(end.y)));
        QCOMPARE(steps()->undoText(), QStringLiteral("Draw Wall"));
        QVERIFY(canvas()->typed().isEmpty());
    }

    // Where a wall starts, typed: left of and below 0, 0 with a minus; a point that is none, or
    // lies where no plan reaches, is refused, and the text stays to be put right.
    void typedStarts()
    {
        const struct
        {
            const char *typed;
            std::optional<QPointF> start;
        } cases[] = {
            {"-10', -4'", QPointF(-120.0, -48.0)},
            {"-6\", 3'", QPointF(-6.0, 36.0)},
            {"ten, four", std::nullopt},
            {"10'", std::nullopt},
            {"1e9', 0", std::nullopt},
            {"900000', 0", std::nullopt},
            {"0, -900000'", std::nullopt},
            {"nan, 0", std::nullopt},
        };
        for (const auto &c : cases) {
            QTest::keyClicks(canvas(), QString::fromUtf8(c.typed));
            QTest::keyClick(canvas(), Qt::Key_Return);
            QCOMPARE(canvas()->isDrawing(), c.start.has_value());
            if (c.start) {
                QCOMPARE(*canvas()->anchor(), *c.start);
                QVERIFY(canvas()->typed().isEmpty());
            } else {
                QCOMPARE(canvas()->typed(), QString::fromUtf8(c.typed));
                QVERIFY2(canvas()->prompt().contains(u'\u201c') ||
                             canvas()->prompt().contains(QStringLiteral("miles off")),
                         qPrintable(canvas()->prompt()));
            }
            QTest::keyClick(canvas(), Qt::Key_Escape);
            QTest::keyClick(canvas(), Qt::Key_Escape);
        }
        QVERIFY(footprint().empty());
        QCOMPARE(steps()->count(), 0);
    }

    // The direction stays for the next length until another arrow or angle is typed; a lone
    // angle only turns it.
    void theDirectionStaysUntilChanged()
    {
        typeOn(canvas(), {"0, 0", Qt::Key_unknown});
        typeOn(canvas(), {"10'", Qt::Key_Up});
        typeOn(canvas(), {"5'", Qt::Key_unknown});
        typeOn(canvas(), {"<0", Qt::Key_unknown});
        typeOn(canvas(), {"2'", Qt::Key_unknown});
        const auto &points = footprint().paths.at(0).points;
        QCOMPARE(points.size(), std::size_t(4));
        QCOMPARE(QPointF(points[2].x, points[2].y), QPointF(0.0, 180.0));
        QCOMPARE(QPointF(points[3].x, points[3].y), QPointF(24.0, 180.0));
        // Escape first clears what is typed, then ends the wall, which stays.
        QTest::keyClicks(canvas(), QStringLiteral("7'"));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        QVERIFY(canvas()->typed().isEmpty());
        QVERIFY(canvas()->isDrawing());
        QTest::keyClick(canvas(), Qt::Key_Escape);
        QVERIFY(!canvas()->isDrawing());
        QCOMPARE(footprint().paths.at(0).points.size(), std::size_t(4));
        QVERIFY(!footprint().paths.at(0).closed);
    }

    // Every edit of the page is one step, named for what it did; undoing it brings the
    // footprint back as it was.
    void everyEditIsOneStep_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("step");
        QTest::newRow("delete a point") << 0 << "Delete Point";
        QTest::newRow("delete a wall") << 1 << "Delete Wall";
        QTest::newRow("move a wall") << 2 << "Move Wall";
        QTest::newRow("move a point") << 3 << "Move Point";
        QTest::newRow("assign a wall") << 4 << "Assign Walls";
        QTest::newRow("flip an open wall") << 5 << "Flip Outside";
        QTest::newRow("split a segment") << 6 << "Split Wall";
        QTest::newRow("split a wall at a point") << 7 << "Split Wall";
        QTest::newRow("a point clicked") << 8 << "Draw Wall";
    }
    void everyEditIsOneStep()
    {
        QFETCH(int, edit);
        QFETCH(QString, step);
        m_project->document.addWorksheet("Garage");
        m_page->loadValues();
        drawBasementAndShow();
        const DULOFootprint before = footprint();
        const int count = steps()->count();
        click(m_page.get(), "selectTool");
        QCOMPARE(canvas()->tool(), FootprintCanvas::Tool::Select);
        switch (edit) {
        case 0: // the north-east corner
            clickAt(canvas(), 40 * kFoot, 36 * kFoot);
            QTest::keyClick(canvas(), Qt::Key_Delete);
            QCOMPARE(footprint().paths[0].points.size(), std::size_t(7));
            break;
        case 1: // the east wall, which leaves the rest of the outline an open wall
            clickAt(canvas(), 40 * kFoot, 18 * kFoot);
            click(m_page.get(), "deleteSelection");
            QVERIFY(!footprint().paths[0].closed);
            QCOMPARE(footprint().paths[0].points.size(), std::size_t(8));
            QCOMPARE(footprint().paths[0].outsideSide, std::int32_t(DULOFootprintSide::Right));
            break;
        case 2:
            dragFrom(canvas(), {20 * kFoot, 0.0}, {25 * kFoot, 0.0});
            QVERIFY(std::abs(footprint().paths[0].points[0].x - 5 * kFoot) < 3.0);
            QVERIFY(std::abs(footprint().paths[0].points[0].y) < 1e-9);
            break;
        case 3:
            dragFrom(canvas(), {40 * kFoot, 36 * kFoot}, {44 * kFoot, 36 * kFoot});
            QVERIFY(footprint().paths[0].points[2].x > 42 * kFoot);
            QCOMPARE(footprint().paths[0].points[1], before.paths[0].points[1]);
            break;
        case 4: // the interior wall to the garage
            clickAt(canvas(), 20 * kFoot, 8 * kFoot);
            choose(control<QComboBox>(m_page.get(), "assignWorksheet"), 1);
            click(m_page.get(), "assignWalls");
            QCOMPARE(footprint().paths[1].points[0].worksheet, 1);
            QCOMPARE(labelText(m_page.get(), "footprint.wallLength.1"), QStringLiteral("12.00"));
            break;
        case 5:
            clickAt(canvas(), 20 * kFoot, 8 * kFoot);
            click(m_page.get(), "flipOutside");
            QCOMPARE(footprint().paths[1].outsideSide, std::int32_t(DULOFootprintSide::Right));
            break;
        case 6:
            clickAt(canvas(), 20 * kFoot, 0.0);
            click(m_page.get(), "splitWall");
            QCOMPARE(footprint().paths[0].points.size(), std::size_t(9));
            QCOMPARE(QPointF(footprint().paths[0].points[1].x, footprint().paths[0].points[1].y),
                     QPointF(20 * kFoot, 0.0));
            break;
        case 7: // the outline opens at its north-east corner
            clickAt(canvas(), 40 * kFoot, 36 * kFoot);
            click(m_page.get(), "splitWall");
            QVERIFY(!footprint().paths[0].closed);
            QCOMPARE(footprint().paths[0].points.size(), std::size_t(9));
            QCOMPARE(footprint().paths[0].points.front().x, 40 * kFoot);
            QCOMPARE(footprint().paths[0].points.back().x, 40 * kFoot);
            break;
        case 8:
            click(m_page.get(), "drawTool");
            clickAt(canvas(), 50 * kFoot, 10 * kFoot);
            // The first point alone is no wall yet.
            QCOMPARE(steps()->count(), count);
            clickAt(canvas(), 56 * kFoot, 10 * kFoot);
            QCOMPARE(footprint().paths.size(), std::size_t(3));
            break;
        }
        QCOMPARE(steps()->count(), count + 1);
        QCOMPARE(steps()->undoText(), step);
        m_project->document.undo();
        QVERIFY(footprint() == before);
        m_project->document.redo();
        QVERIFY(!(footprint() == before));
    }

    // A click snaps: along the last segment's 90° and 45° steps, to a point there is, and to
    // the face a wall would end on.
    void clicksSnap_data()
    {
        QTest::addColumn<QPointF>("clicked");
        QTest::addColumn<QPointF>("placed");
        // From (10', 10'), after a first segment east from the origin... (see the test).
        QTest::newRow("straight on")
            << QPointF(30 * kFoot + 0.4, 10 * kFoot + 7.0) << QPointF(30 * kFoot, 10 * kFoot);
        QTest::newRow("square off it")
            << QPointF(10 * kFoot + 6.0, 25 * kFoot) << QPointF(10 * kFoot, 25 * kFoot);
        QTest::newRow("45 degrees off it")
            << QPointF(20 * kFoot, 20 * kFoot + 5.0) << QPointF(20 * kFoot + 2.5, 20 * kFoot + 2.5);
        QTest::newRow("a point there is")
            << QPointF(40 * kFoot + 3.0, 36 * kFoot - 3.0) << QPointF(40 * kFoot, 36 * kFoot);
        QTest::newRow("on to a face along the step")
            << QPointF(10 * kFoot + 7.0, 36 * kFoot - 5.0) << QPointF(10 * kFoot, 36 * kFoot);
    }
    void clicksSnap()
    {
        QFETCH(QPointF, clicked);
        QFETCH(QPointF, placed);
        // The outline to snap to, and a wall from the origin to (10', 10') being drawn.
        DULOFootprint drawn;
        drawn.paths.push_back(outline({point(0, 0), point(40 * kFoot, 0),
                                       point(40 * kFoot, 36 * kFoot), point(0, 36 * kFoot)}));
        m_project->document.setFootprint(drawn, QStringLiteral("Draw Wall"));
        m_page->loadValues();
        showPage();
        clickAt(canvas(), 5 * kFoot, 10 * kFoot);
        QTest::keyClicks(canvas(), QStringLiteral("5'"));
        QTest::keyClick(canvas(), Qt::Key_Right);
        QTest::keyClick(canvas(), Qt::Key_Return);
        QCOMPARE(*canvas()->anchor(), QPointF(10 * kFoot, 10 * kFoot));

        clickAt(canvas(), clicked.x(), clicked.y());
        const DULOFootprintPoint &end = footprint().paths.back().points.back();
        const QPointF got(end.x, end.y);
        // Within an inch: clicks land on whole pixels.
        QVERIFY2(std::hypot(got.x() - placed.x(), got.y() - placed.y()) <= 1.0,
                 qPrintable(QStringLiteral("%1, %2").arg(got.x()).arg(got.y())));
    }

    // A click on the first point of the wall being drawn closes it into an outline.
    void clickingTheFirstPointClosesTheOutline()
    {
        showPage();
        clickAt(canvas(), 0, 0);
        clickAt(canvas(), 20 * kFoot, 0.3);
        clickAt(canvas(), 20 * kFoot + 0.3, 15 * kFoot);
        clickAt(canvas(), 0.4, 15 * kFoot);
        clickAt(canvas(), 0.3, 0.3);
        QCOMPARE(footprint().paths.size(), std::size_t(1));
        QVERIFY(footprint().paths[0].closed);
        QCOMPARE(footprint().paths[0].points.size(), std::size_t(4));
        QCOMPARE(steps()->undoText(), QStringLiteral("Close Outline"));
        QVERIFY(!canvas()->isDrawing());
        const DULOFootprintFigures figures = m_project->document.footprintFigures();
        QCOMPARE(figures.forWorksheet(0)->wallLength, 70.0);
        QCOMPARE(figures.forWorksheet(0)->outsideCornerLocations, 4);
    }

    // Walls go to the worksheet shown unless another is chosen, and are drawn in its colour.
    void newWallsGoToTheWorksheetShown()
    {
        m_project->document.addWorksheet("Garage");
        m_page->showWorksheet(m_project->workbook().worksheets[1]);
        m_page->loadValues();
        QCOMPARE(control<QComboBox>(m_page.get(), "assignWorksheet")->currentText(),
                 QStringLiteral("Garage"));
        typeOn(canvas(), {"0, 0", Qt::Key_unknown});
        typeOn(canvas(), {"24'", Qt::Key_Right});
        QCOMPARE(footprint().paths[0].points[0].worksheet, 1);
        QCOMPARE(labelText(m_page.get(), "footprint.wallLength.1"), QStringLiteral("24.00"));
        QCOMPARE(labelText(m_page.get(), "legend.1"), QStringLiteral("Garage"));
    }

    // Deleting a worksheet leaves its walls to none and moves the later worksheets' walls down
    // a place, in the same step; undo brings both back. Renaming keeps them.
    void deletingAWorksheetUnassignsItsWalls()
    {
        ProjectDocument &document = m_project->document;
        document.addWorksheet("Garage");
        document.addWorksheet("Porch");
        DULOFootprint drawn;
        drawn.paths.push_back(openWall({point(0, 0, 0), point(120, 0, 0)}));
        drawn.paths.push_back(openWall({point(0, 60, 1), point(120, 60, 1)}));
        drawn.paths.push_back(openWall({point(0, 120, 2), point(120, 120, 2)}));
        document.setFootprint(drawn, QStringLiteral("Draw Wall"));
        const int count = steps()->count();

        document.renameWorksheet(m_project->workbook().worksheets[1], "Shop");
        QVERIFY(footprint() == drawn);

        const auto garage = m_project->workbook().worksheets[1];
        document.removeWorksheet(garage);
        QCOMPARE(m_project->workbook().worksheets.size(), std::size_t(2));
        QCOMPARE(footprint().paths[0].points[0].worksheet, 0);
        QCOMPARE(footprint().paths[1].points[0].worksheet, DULOFootprintPoint::kUnassigned);
        QCOMPARE(footprint().paths[1].points[1].worksheet, DULOFootprintPoint::kUnassigned);
        QCOMPARE(footprint().paths[2].points[0].worksheet, 1);
        QCOMPARE(steps()->count(), count + 2);
        QCOMPARE(steps()->undoText(), QStringLiteral("Delete Worksheet"));
        m_page->loadValues();
        QCOMPARE(labelText(m_page.get(), "footprint.wallLength.1"), QStringLiteral("10.00"));

        document.undo();
        QCOMPARE(m_project->workbook().worksheets.size(), std::size_t(3));
        QCOMPARE(m_project->workbook().worksheets[1], garage);
        QCOMPARE(footprint().paths[1].points[0].worksheet, 1);
        QCOMPARE(footprint().paths[2].points[0].worksheet, 2);
        QVERIFY(footprint() == drawn);
    }

    // The footprint's figures that the worksheet does not hold are marked, on this page and in
    // a line of the wall page, until they agree again.
    void differencesAreMarked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("said");
        QTest::newRow("wall length") << "wallLength"
                                     << "wall length";
        QTest::newRow("outside corners") << "outsideCornerLocations"
                                         << "outside corners";
        QTest::newRow("inside corners") << "insideCornerLocations"
                                        << "inside corners";
        QTest::newRow("T's") << "tBlockLocations"
                             << "T-intersections";
    }
    void differencesAreMarked()
    {
        QFETCH(QString, field);
        QFETCH(QString, said);
        typeBasement(canvas());
        m_project->document.fillFromFootprint();
        DULOWallEntryViewController wallPage(m_project->document, 0);
        wallPage.loadValues();
        auto *line = control<QLabel>(&wallPage, "footprintDifferences");
        QVERIFY(line->isHidden());

        // The contractor types over one of the filled fields.
        auto *typedIn = control<QLineEdit>(&wallPage, field.toLatin1().constData());
        retype(typedIn, QStringLiteral("3"));
        QVERIFY(!line->isHidden());
        QCOMPARE(line->textFormat(), Qt::PlainText);
        QCOMPARE(line->text(), QStringLiteral("The footprint gives other figures: %1.").arg(said));
        m_page->loadValues();
        for (const char *other : {"wallLength", "outsideCornerLocations", "insideCornerLocations",
                                  "tBlockLocations", "angleLocations", "radius"}) {
            const QString name = QStringLiteral("worksheet.%1.0").arg(QLatin1String(other));
            QCOMPARE(marked(m_page.get(), name), field == QLatin1String(other));
        }
        // The wall page's line names every field that differs.
        while (steps()->undoText() != QStringLiteral("Fill from Footprint"))
            m_project->document.undo();
        m_project->document.undo();
        wallPage.loadValues();
        QVERIFY(line->text().contains(QStringLiteral("wall length, inside corners, outside "
                                                     "corners, T-intersections")));
    }

    // A vertex the figures cannot count is named in the notes, as the plain words they are,
    // and marked on the drawing.
    void notesNameWhatIsNotCounted()
    {
        DULOFootprint drawn;
        // A 30° corner.
        drawn.paths.push_back(openWall(
            {point(0, 0), point(120, 0), point(120 + 120 * std::cos(std::numbers::pi / 6), 60)}));
        m_project->document.setFootprint(drawn, QStringLiteral("Draw Wall"));
        m_page->loadValues();
        const DULOFootprintFigures figures = m_project->document.footprintFigures();
        QCOMPARE(figures.vertexKinds.at(0).at(1), std::int32_t(DULOFootprintVertexKind::Warning));
        QVERIFY(!figures.notes.empty());
        QList<QLabel *> notes =
            control<QWidget>(m_page.get(), "footprintNotes")->findChildren<QLabel *>();
        QCOMPARE(notes.size(), qsizetype(figures.notes.size()));
        QCOMPARE(notes[0]->text(), QString::fromStdString(figures.notes[0].text));
        QCOMPARE(notes[0]->textFormat(), Qt::PlainText);

        // The mark's tool tip says the same.
        showPage();
        const QPoint corner = canvas()->viewPointOf(120, 0).toPoint();
        QHelpEvent help(QEvent::ToolTip, corner, canvas()->viewport()->mapToGlobal(corner));
        QApplication::sendEvent(canvas()->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(
                     QString::fromStdString(figures.notes[0].text).toHtmlEscaped()),
                 qPrintable(QToolTip::text()));
    }

    // A drawing of thousands of skewed corners (an imported one, say) names every one of them
    // on the page shown, without a label apiece, which took the window minutes to show.
    void thousandsOfNotesAreAllShown()
    {
        showPage();
        DULOFootprint zigzag;
        DULOFootprintPath path;
        for (int i = 0; i <= 10'000; ++i)
            path.points.push_back(point(i * 24.0, (i % 2) * 14.0));
        zigzag.paths.push_back(path);
        m_project->document.setFootprint(zigzag, QStringLiteral("Draw Wall"));
        m_page->loadValues();
        QCoreApplication::processEvents();
        const DULOFootprintFigures figures = m_project->document.footprintFigures();
        QCOMPARE(figures.notes.size(), std::size_t(9'999));
        const QList<QLabel *> labels =
            control<QWidget>(m_page.get(), "footprintNotes")->findChildren<QLabel *>();
        QVERIFY2(labels.size() <= 100, qPrintable(QString::number(labels.size())));
        QStringList shown;
        for (const QLabel *label : labels) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown.append(label->text());
        }
        shown.append(control<QPlainTextEdit>(m_page.get(), "moreFootprintNotes")
                         ->toPlainText()
                         .split(u'\n'));
        QStringList expected;
        for (const DULOFootprintNote &note : figures.notes)
            expected.append(QString::fromStdString(note.text));
        QCOMPARE(shown, expected);
    }

    // Fit shows the walls that count, not a dot of them beside a point miles off that the
    // figures leave out.
    void fitLeavesOutPointsMilesOff()
    {
        DULOFootprint drawn;
        drawn.paths.push_back(outline({point(0, 0), point(40 * kFoot, 0),
                                       point(40 * kFoot, 36 * kFoot), point(0, 36 * kFoot)}));
        drawn.paths.push_back(openWall({point(0, 0), point(1e300, 1e300)}));
        drawn.paths.push_back(openWall({point(0, 0), point(-2e7, 0)}));
        m_project->document.setFootprint(drawn, QStringLiteral("Draw Wall"));
        m_page->loadValues();
        showPage();
        const QRect view = canvas()->viewport()->rect();
        const QPointF lowLeft = canvas()->viewPointOf(0, 0);
        const QPointF highRight = canvas()->viewPointOf(40 * kFoot, 36 * kFoot);
        QVERIFY(view.contains(lowLeft.toPoint()));
        QVERIFY(view.contains(highRight.toPoint()));
        // Seen whole, not a speck in the middle.
        QVERIFY2(highRight.x() - lowLeft.x() > view.width() / 3.0,
                 qPrintable(QStringLiteral("%1 .. %2").arg(lowLeft.x()).arg(highRight.x())));
    }

    // Zoom with the wheel, Ctrl and the wheel, a pinch and the keys; pan with the arrows when
    // not drawing, a trackpad's scroll and the middle button.
    void zoomAndPan()
    {
        showPage();
        QWidget *viewport = canvas()->viewport();
        const QPointF middle = viewport->rect().center();
        const auto zoomed = [&](const std::function<void()> &input) {
            const double before = canvas()->scale();
            input();
            return canvas()->scale() / before;
        };
        QWheelEvent wheel(middle, viewport->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QVERIFY(zoomed([&] { QApplication::sendEvent(viewport, &wheel); }) > 1.0);
        QWheelEvent pinchWheel(middle, viewport->mapToGlobal(middle), {0, -30}, {0, -120},
                               Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QVERIFY(zoomed([&] { QApplication::sendEvent(viewport, &pinchWheel); }) < 1.0);
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, middle, middle, viewport->mapToGlobal(middle), 0.5, {});
        QVERIFY(std::abs(zoomed([&] { QApplication::sendEvent(viewport, &pinch); }) - 1.5) < 1e-9);
        QVERIFY(zoomed([&] { QTest::keyClick(canvas(), Qt::Key_Plus); }) > 1.0);
        QVERIFY(zoomed([&] { QTest::keyClick(canvas(), Qt::Key_Minus, Qt::ControlModifier); }) <
                1.0);
        // While drawing, a bare minus is the sign of a point typed; elsewhere it zooms out.
        QVERIFY(zoomed([&] { QTest::keyClick(canvas(), Qt::Key_Minus); }) == 1.0);
        QCOMPARE(canvas()->typed(), QStringLiteral("-"));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        canvas()->setTool(FootprintCanvas::Tool::Select);
        QVERIFY(zoomed([&] { QTest::keyClick(canvas(), Qt::Key_Minus); }) < 1.0);
        canvas()->setTool(FootprintCanvas::Tool::Draw);

        const auto moved = [&](const std::function<void()> &input) {
            const QPointF before = canvas()->viewPointOf(0, 0);
            input();
            return canvas()->viewPointOf(0, 0) - before;
        };
        QVERIFY(moved([&] { QTest::keyClick(canvas(), Qt::Key_Left); }).x() > 0);
        QVERIFY(moved([&] { QTest::keyClick(canvas(), Qt::Key_Up); }).y() > 0);
        QWheelEvent scroll(middle, viewport->mapToGlobal(middle), {0, 40}, {0, 120}, Qt::NoButton,
                           Qt::NoModifier, Qt::ScrollUpdate, false);
        QVERIFY(moved([&] { QApplication::sendEvent(viewport, &scroll); }).y() > 0);
        const QPoint from = middle.toPoint();
        QVERIFY(moved([&] {
                    QTest::mousePress(viewport, Qt::MiddleButton, {}, from);
                    QMouseEvent drag(QEvent::MouseMove, from + QPoint(50, 0),
                                     viewport->mapToGlobal(from + QPoint(50, 0)), Qt::NoButton,
                                     Qt::MiddleButton, Qt::NoModifier);
                    QApplication::sendEvent(viewport, &drag);
                    QTest::mouseRelease(viewport, Qt::MiddleButton, {}, from + QPoint(50, 0));
                }).x() > 40);
        // Arrows turn a wall being drawn instead.
        typeOn(canvas(), {"0, 0", Qt::Key_unknown});
        QVERIFY(moved([&] { QTest::keyClick(canvas(), Qt::Key_Up); }).isNull());
        QCOMPARE(canvas()->direction(), 90.0);
        // Fit shows the whole footprint again.
        QTest::keyClick(canvas(), Qt::Key_Escape);
        typeBasement(canvas());
        click(m_page.get(), "fitView");
        for (const auto &corner : {QPointF(0, 0), QPointF(40 * kFoot, 36 * kFoot)})
            QVERIFY(
                viewport->rect().contains(canvas()->viewPointOf(corner.x(), corner.y()).toPoint()));
    }

    // The window: the page is the last tab, Workbook > Fill Worksheets from Footprint fills
    // as one step that Edit > Undo names, and the page in front shows what was filled.
    void theWindowFillsFromItsMenu()
    {
        DocumentFixture f;
        DULODocument *window = f.controller.newDocument();
        auto *tabs = control<QTabWidget>(window, "tabView");
        tabs->setCurrentIndex(DULODocument::Footprint);
        auto *page =
            static_cast<DULOFootprintViewController *>(window->page(DULODocument::Footprint));
        typeBasement(page->canvas());
        tabs->setCurrentIndex(DULODocument::WallEntry);
        WorksheetPage *wallPage = window->page(DULODocument::WallEntry);
        QVERIFY(!control<QLabel>(wallPage, "footprintDifferences")->isHidden());

        control<QAction>(window, "fillFromFootprintAction")->trigger();
        QCOMPARE(window->workbook().worksheets[0]->wallData.wallLength, 168.0);
        QCOMPARE(control<QLineEdit>(wallPage, "wallLength")->text(), QStringLiteral("168.00"));
        QVERIFY(control<QLabel>(wallPage, "footprintDifferences")->isHidden());
        auto *undo = control<QAction>(window, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Fill from Footprint"));
        undo->trigger();
        QCOMPARE(window->workbook().worksheets[0]->wallData.wallLength, 0.0);
        QCOMPARE(undo->text(), QStringLiteral("Undo Draw Wall"));

        // Saved, closed and opened again, the footprint and its figures are the same.
        const DULOFootprint drawn = window->workbook().footprint;
        const QString path = f.path(QStringLiteral("basement.dulo"));
        QVERIFY(window->saveToFile(path));
        QVERIFY(window->close());
        DULODocument *opened = f.controller.openFile(path);
        QVERIFY(opened);
        QVERIFY(opened->workbook().footprint == drawn);
        control<QAction>(opened, "fillFromFootprintAction")->trigger();
        QCOMPARE(opened->workbook().worksheets[0]->wallData.wallLength, 168.0);
        QCOMPARE(opened->workbook().worksheets[0]->wallData.tBlockLocations, 1);
        delete opened;
    }
};

QTEST_MAIN(FootprintPageTest)
#include "footprintpage_test.moc"
