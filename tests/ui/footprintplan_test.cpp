// The plan under the footprint page: opened, given a scale from its 40' dimension, traced over
// by clicking on it, kept with the project and found again when it moves, and the plans that
// cannot be used refused with nothing of the project changed.

#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOOpening.h"
#include "model/DULOOpenings.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "platform/plan/PlanDocument.h"
#include "ui/pages/DULOFootprintViewController.h"
#include "ui/pages/FootprintCanvas.h"
#include "ui/pages/FootprintPlanControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace PageDriver;

namespace {

// Where make_plans.py puts the basement's corner (0', 0'), in inches from the sheet's
// bottom-left, how far below the front wall its 40' dimension runs, in feet, and the sheet's
// height in points (17" x 11").
constexpr double kOriginInches = 1.5;
constexpr double kDimensionBelowFeet = 3.0;
constexpr double kSheetHeight = 11.0 * 72.0;
constexpr double kQuarterInch = 0.25; // drawing inches a foot

// A point of the basement, in page points of the quarter-inch plan (y down).
DULOPlanPoint basementPoint(double xFeet, double yFeet)
{
    return {(kOriginInches + xFeet * kQuarterInch) * 72.0,
            kSheetHeight - (kOriginInches + yFeet * kQuarterInch) * 72.0};
}

// The outline as make_plans.py draws it, in feet, and its interior wall from the free end to
// the back wall.
const double kOutline[][2] = {{0, 0},  {14, 0}, {14, 2},  {26, 2},
                              {26, 0}, {40, 0}, {40, 36}, {0, 36}};
const double kInterior[][2] = {{20, 24}, {20, 36}};

} // namespace

class FootprintPlanTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_plans;
    std::unique_ptr<QTemporaryDir> m_job;
    ScriptedAlerts m_alerts;
    ScriptedFilePanels m_panels;
    std::unique_ptr<ProjectDocument> m_document;
    std::unique_ptr<DULOFootprintViewController> m_page;

    QString plan(const char *name) const { return m_plans.filePath(QLatin1String(name)); }
    FootprintCanvas *canvas() const { return m_page->canvas(); }
    FootprintPlanControls *controls() const { return m_page->planControls(); }
    const DULOFootprint &footprint() const { return m_document->workbook().footprint; }

    void makePage()
    {
        m_page = std::make_unique<DULOFootprintViewController>(*m_document, 10);
        m_page->setFilePanels(&m_panels);
        m_page->resize(1280, 860);
        m_page->show();
        m_page->loadValues();
        QCoreApplication::processEvents();
    }

    // Clicks the page point on the canvas, zoomed in far enough that a pixel is a fraction of
    // an inch, as an estimator zooms in to pick a point exactly.
    void clickPage(const DULOPlanPoint &page)
    {
        const QPointF at = controls()->planPointOfPage(page);
        canvas()->zoomBy(8.0 / canvas()->scale());
        canvas()->centerOn(QPointF(at.x(), -at.y()));
        QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          canvas()->viewPointOf(at.x(), at.y()).toPoint());
    }

    void openQuarterPlan()
    {
        m_panels.openPaths = {plan("basement-quarter.pdf")};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "openPlan"), Qt::LeftButton);
        QVERIFY(controls()->plan());
    }

    void chooseScale(const char *label)
    {
        auto *combo = control<QComboBox>(m_page.get(), "planScale");
        const int index = combo->findText(QString::fromUtf8(label));
        QVERIFY2(index >= 0, label);
        choose(combo, index);
    }

    // Clicks the two ends of the 40' dimension line after Set Scale from Length...
    void pickTheDimension()
    {
        QTest::mouseClick(control<QPushButton>(m_page.get(), "scaleFromLength"), Qt::LeftButton);
        clickPage(basementPoint(0, -kDimensionBelowFeet));
        clickPage(basementPoint(40, -kDimensionBelowFeet));
    }

    void traceBasement()
    {
        for (const auto &corner : kOutline)
            clickPage(basementPoint(corner[0], corner[1]));
        // Back on the first corner: the outline closes.
        clickPage(basementPoint(kOutline[0][0], kOutline[0][1]));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        for (const auto &end : kInterior)
            clickPage(basementPoint(end[0], end[1]));
        QTest::keyClick(canvas(), Qt::Key_Escape);
    }

    // Whether the canvas shows the plan's lines: dark pixels where the page has them, once the
    // tiles are drawn.
    bool showsPlanLines()
    {
        QImage shot;
        for (int tries = 0; tries < 100; ++tries) {
            shot = canvas()->viewport()->grab().toImage();
            if (controls()->plan() && controls()->plan()->pendingCount() == 0 && tries > 0)
                break;
            QTest::qWait(20);
        }
        if (!qEnvironmentVariableIsEmpty("DULO_PLAN_SHOT"))
            shot.save(qEnvironmentVariable("DULO_PLAN_SHOT"));
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (qGray(shot.pixel(x, y)) < 80)
                    return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_plans.isValid());
        QProcess python;
        python.start(QStringLiteral(DULO_PYTHON3),
                     {QStringLiteral(DULO_PLAN_SCRIPT), m_plans.path(), QStringLiteral("3")});
        QVERIFY(python.waitForFinished(120000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // The same sheet as a scan: a PNG of 144 dots an inch, made by poppler's pdftoppm.
        QProcess scan;
        scan.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), plan("basement-quarter.pdf"),
                    m_plans.filePath(QStringLiteral("basement-quarter"))});
        QVERIFY(scan.waitForFinished(120000));
        QVERIFY2(scan.exitCode() == 0, scan.readAllStandardError().constData());
    }

    void init()
    {
        m_alerts.clear();
        m_panels.openPaths.clear();
        m_job = std::make_unique<QTemporaryDir>();
        m_document = std::make_unique<ProjectDocument>(m_alerts);
        makePage();
    }

    void cleanup()
    {
        QVERIFY2(m_alerts.unexpected.isEmpty(), qPrintable(m_alerts.unexpected.join(u'\n')));
        m_page.reset();
        m_document.reset();
        m_job.reset();
    }

    // The plan goes under the walls as one step, its path (absolute in a project not saved yet)
    // and its bytes' digest kept; a page without a scale is not traced on; one undo takes the
    // plan away again.
    void aPlanOpensAsOneStep()
    {
        openQuarterPlan();
        QCOMPARE(QString::fromStdString(footprint().plan.path), plan("basement-quarter.pdf"));
        QCOMPARE(QByteArray::fromStdString(footprint().plan.sha256),
                 dulo::PlanDocument::hashFile(plan("basement-quarter.pdf")));
        QCOMPARE(m_document->undoStack()->count(), 1);
        QCOMPARE(m_document->undoStack()->text(0), QStringLiteral("Open Plan"));
        control<QSlider>(m_page.get(), "planOpacity")->setValue(100);
        QVERIFY(showsPlanLines());

        QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          canvas()->viewport()->rect().center());
        QVERIFY(footprint().paths.empty());
        QVERIFY2(canvas()->prompt().contains(QStringLiteral("no scale")),
                 qPrintable(canvas()->prompt()));

        // Hidden, the canvas is the grid alone.
        control<QCheckBox>(m_page.get(), "hidePlan")->setChecked(true);
        QVERIFY(!showsPlanLines());
        control<QCheckBox>(m_page.get(), "hidePlan")->setChecked(false);

        m_document->undo();
        m_page->loadValues();
        QVERIFY(footprint().plan.empty());
        QVERIFY(!controls()->plan());
        QVERIFY(canvas()->drawRefusal().isEmpty());
    }

    // The 40' dimension picked at its ends gives the scale it was drawn at within 0.1 %; the
    // scale of the list it is that close to is offered, and one undo takes either away.
    void theScaleComesFromTheDimensionLine_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("kind");
        QTest::newRow("kept as worked out") << 1 << int(DULOPlanScaleKind::Calculated);
        QTest::newRow("the list's quarter inch") << 0 << int(DULOPlanScaleKind::Architectural);
    }
    void theScaleComesFromTheDimensionLine()
    {
        QFETCH(int, answer);
        QFETCH(int, kind);
        openQuarterPlan();
        m_alerts.answerWithText("40'");
        m_alerts.answer(answer);
        pickTheDimension();
        QVERIFY(m_alerts.scriptDone());
        QVERIFY2(m_alerts.messages().last().contains(QStringLiteral("1/4\" = 1'-0\"")),
                 qPrintable(m_alerts.messages().last()));
        const DULOPlanScale scale = controls()->pageScale();
        QCOMPARE(scale.kind, kind);
        QVERIFY2(std::abs(scale.inchesPerDrawingInch - 48.0) / 48.0 < 0.001,
                 qPrintable(QString::number(scale.inchesPerDrawingInch, 'f', 4)));
        QCOMPARE(m_document->undoStack()->text(m_document->undoStack()->count() - 1),
                 QStringLiteral("Set Plan Scale"));
        QVERIFY(canvas()->drawRefusal().isEmpty());

        // Measured at that scale, the dimension reads 40'.
        QTest::mouseClick(control<QPushButton>(m_page.get(), "measurePlan"), Qt::LeftButton);
        clickPage(basementPoint(0, -kDimensionBelowFeet));
        clickPage(basementPoint(40, -kDimensionBelowFeet));
        QVERIFY2(controls()->status().startsWith(QStringLiteral("Measured: 40' 0\"")),
                 qPrintable(controls()->status()));

        m_document->undo();
        m_page->loadValues();
        QVERIFY(!controls()->pageScale().isSet());
        QVERIFY(!canvas()->drawRefusal().isEmpty());
    }

    // While a point is placed, the plan under the cursor shows enlarged in the canvas's
    // corner: over the front wall's line there, the box holds the line, four times as thick.
    void theMagnifierShowsThePlanUnderTheCursor()
    {
        openQuarterPlan();
        chooseScale("1/4\" = 1'-0\"");
        control<QSlider>(m_page.get(), "planOpacity")->setValue(100);
        const QPointF at = controls()->planPointOfPage(basementPoint(10, 0));
        const QPoint cursor = canvas()->viewPointOf(at.x(), at.y()).toPoint();
        const auto darkInBox = [&] {
            QMouseEvent move(QEvent::MouseMove, QPointF(cursor),
                             canvas()->viewport()->mapToGlobal(QPointF(cursor)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas()->viewport(), &move);
            // Once the tiles are drawn.
            showsPlanLines();
            const QImage shot = canvas()->viewport()->grab().toImage();
            const double ratio = shot.width() / double(canvas()->viewport()->width());
            const int side = int(std::min(180.0, std::min(canvas()->viewport()->width(),
                                                          canvas()->viewport()->height()) /
                                                     3.0) *
                                 ratio);
            int dark = 0;
            for (int y = int(12 * ratio); y < int(12 * ratio) + side - 8; ++y) {
                for (int x = shot.width() - side; x < shot.width() - int(12 * ratio); ++x)
                    dark += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
            }
            return dark;
        };
        const int shown = darkInBox();
        const QString shots = qEnvironmentVariable("DULO_SCREENSHOTS");
        if (!shots.isEmpty())
            m_page->grab().save(shots + QStringLiteral("/footprint-magnifier.png"));
        control<QCheckBox>(m_page.get(), "planMagnifier")->setChecked(false);
        const int without = darkInBox();
        QVERIFY2(shown > without + 100,
                 qPrintable(QStringLiteral("%1 %2").arg(shown).arg(without)));
    }

    // A length that gives no scale says why and sets none.
    void aLengthThatGivesNoScaleSaysWhy()
    {
        openQuarterPlan();
        const int steps = m_document->undoStack()->count();
        m_alerts.answerWithText("forty");
        m_alerts.answer(0);
        pickTheDimension();
        QVERIFY(m_alerts.scriptDone());
        QCOMPARE(m_alerts.messages().last(),
                 QStringLiteral("The scale cannot be worked out from that length."));
        QVERIFY(!QString::fromStdString(m_alerts.requests.back().informativeText).isEmpty());
        QCOMPARE(m_document->undoStack()->count(), steps);
        QVERIFY(!controls()->pageScale().isSet());
    }

    // The basement traced over its plan by clicking its corners gives the figures the typed
    // basement gives: 168 feet, 6 outside corners, 2 inside, 1 T.
    // A PDF plan and its scan alike: the basement traced over it fills the worksheet as the
    // footprint drawn by hand does. A picture keeps its resolution as whole dots a metre, so
    // the scan's lengths may differ by a hair.
    void theTracedBasementFillsTheWorksheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("PDF") << QStringLiteral("basement-quarter.pdf") << 0.0;
        QTest::newRow("scan") << QStringLiteral("basement-quarter.png") << 0.05;
    }
    void theTracedBasementFillsTheWorksheet()
    {
        QFETCH(QString, file);
        QFETCH(double, tolerance);
        m_panels.openPaths = {m_plans.filePath(file)};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "openPlan"), Qt::LeftButton);
        QVERIFY(controls()->plan());
        chooseScale("1/4\" = 1'-0\"");
        traceBasement();
        QCOMPARE(footprint().paths.size(), std::size_t(2));
        for (const DULOFootprintPath &path : footprint().paths)
            QCOMPARE(path.planPage, 0);
        QTest::mouseClick(control<QPushButton>(m_page.get(), "fillFromFootprint"), Qt::LeftButton);
        const DULOWall &wall = m_document->workbook().worksheets.front()->wallData;
        QVERIFY2(std::abs(wall.wallLength - 168.0) <= tolerance,
                 qPrintable(QString::number(wall.wallLength, 'f', 6)));
        QCOMPARE(wall.outsideCornerLocations, 6);
        QCOMPARE(wall.insideCornerLocations, 2);
        QCOMPARE(wall.tBlockLocations, 1);
        canvas()->fit();
        QVERIFY(showsPlanLines());
        const QString shots = qEnvironmentVariable("DULO_SCREENSHOTS");
        if (!shots.isEmpty())
            m_page->grab().save(shots + QStringLiteral("/footprint-plan.png"));
    }

    // Another scale over walls traced on the page asks first: kept on the drawing they take
    // the lengths the new scale gives; kept at their lengths they leave the lines; cancelled,
    // nothing changes.
    void anotherScaleOverTracedWallsAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("label");
        QTest::newRow("kept on the drawing")
            << 0 << 80.0 * 12.0 << QStringLiteral("1/8\" = 1'-0\"");
        QTest::newRow("kept at their lengths")
            << 1 << 40.0 * 12.0 << QStringLiteral("1/8\" = 1'-0\"");
        QTest::newRow("cancelled") << 2 << 40.0 * 12.0 << QStringLiteral("1/4\" = 1'-0\"");
    }
    void anotherScaleOverTracedWallsAsks()
    {
        QFETCH(int, answer);
        QFETCH(double, length);
        QFETCH(QString, label);
        openQuarterPlan();
        chooseScale("1/4\" = 1'-0\"");
        clickPage(basementPoint(0, 0));
        clickPage(basementPoint(40, 0));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        QCOMPARE(footprint().paths.size(), std::size_t(1));
        const int steps = m_document->undoStack()->count();
        m_alerts.answer(answer);
        chooseScale("1/8\" = 1'-0\"");
        QVERIFY(m_alerts.scriptDone());
        const auto &points = footprint().paths.front().points;
        QCOMPARE(std::hypot(points[1].x - points[0].x, points[1].y - points[0].y), length);
        QCOMPARE(QString::fromStdString(controls()->pageScale().label), label);
        QCOMPARE(control<QComboBox>(m_page.get(), "planScale")->currentText(), label);
        QCOMPARE(m_document->undoStack()->count(), answer == 2 ? steps : steps + 1);
    }

    // The plan's path as a saved project file stores it.
    static QString storedPlanPath(const QString &project)
    {
        QFile file(project);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        const QString open = QStringLiteral("<FootprintPlanPath>");
        const qsizetype from = text.indexOf(open);
        if (from < 0)
            return {};
        const qsizetype start = from + open.size();
        return text.mid(start, text.indexOf(u'<', start) - start);
    }

    // Saved, the file keeps the plan relative to the project while the window holds it by its
    // whole path; read again it comes back under the walls; moved, the page says so and Locate
    // Plan... finds it, the scale kept; saved into another folder, the file names it from
    // there and a step undone afterwards still finds it; changed since, the page says so and
    // the walls stay.
    void thePlanComesBackWithTheProject()
    {
        QVERIFY(QDir(m_job->path()).mkpath(QStringLiteral("plans")));
        const QString kept = m_job->filePath(QStringLiteral("plans/basement.pdf"));
        QVERIFY(QFile::copy(plan("basement-quarter.pdf"), kept));
        m_panels.openPaths = {kept};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "openPlan"), Qt::LeftButton);
        chooseScale("1/4\" = 1'-0\"");
        clickPage(basementPoint(0, 0));
        clickPage(basementPoint(40, 0));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        const QString project = m_job->filePath(QStringLiteral("job.dulo"));
        QCOMPARE(m_document->writeProject(project, false), ProjectDocument::SaveResult::Saved);
        QCOMPARE(storedPlanPath(project), QStringLiteral("plans/basement.pdf"));
        QCOMPARE(QString::fromStdString(footprint().plan.path), QFileInfo(kept).absoluteFilePath());

        const auto reopen = [&] {
            m_page.reset();
            m_document = std::make_unique<ProjectDocument>(m_alerts);
            auto workbook = ProjectDocument::readFromFile(project, m_alerts);
            QVERIFY(workbook);
            m_document->adoptFile(workbook, project);
            makePage();
        };
        reopen();
        QVERIFY(controls()->plan());
        QVERIFY(control<QLabel>(m_page.get(), "planBanner")->isHidden());
        QCOMPARE(controls()->pageScale().inchesPerDrawingInch, 48.0);
        QCOMPARE(footprint().paths.size(), std::size_t(1));

        const QString moved = m_job->filePath(QStringLiteral("basement-moved.pdf"));
        QVERIFY(QFile::rename(kept, moved));
        reopen();
        QVERIFY(!controls()->plan());
        auto *banner = control<QLabel>(m_page.get(), "planBanner");
        QVERIFY(!banner->isHidden());
        QVERIFY2(banner->text().contains(QStringLiteral("is not where the project says")),
                 qPrintable(banner->text()));
        QVERIFY(!control<QPushButton>(m_page.get(), "locatePlan")->isHidden());
        m_panels.openPaths = {moved};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "locatePlan"), Qt::LeftButton);
        QVERIFY(controls()->plan());
        QVERIFY(banner->isHidden());
        QCOMPARE(QString::fromStdString(footprint().plan.path),
                 QFileInfo(moved).absoluteFilePath());
        QCOMPARE(controls()->pageScale().inchesPerDrawingInch, 48.0);
        QCOMPARE(m_document->undoStack()->text(m_document->undoStack()->count() - 1),
                 QStringLiteral("Locate Plan"));
        // Saved into another folder, it names the same plan from there.
        QVERIFY(QDir(m_job->path()).mkpath(QStringLiteral("copy")));
        // A wall drawn, the project saved into another folder, the wall undone: the plan the
        // footprint before the wall names is still the one under the walls.
        clickPage(basementPoint(40, 0));
        clickPage(basementPoint(40, 36));
        QTest::keyClick(canvas(), Qt::Key_Escape);
        const QString copy = m_job->filePath(QStringLiteral("copy/job.dulo"));
        QCOMPARE(m_document->writeProject(copy, false), ProjectDocument::SaveResult::Saved);
        QCOMPARE(storedPlanPath(copy), QStringLiteral("../basement-moved.pdf"));
        QCOMPARE(m_document->undoStack()->undoText(), QStringLiteral("Draw Wall"));
        m_document->undoStack()->undo();
        QCOMPARE(footprint().paths.size(), std::size_t(1));
        m_page->loadValues();
        QVERIFY(controls()->plan());
        QVERIFY(control<QLabel>(m_page.get(), "planBanner")->isHidden());
        m_document->undoStack()->redo();
        QCOMPARE(m_document->writeProject(project, false), ProjectDocument::SaveResult::Saved);
        QCOMPARE(storedPlanPath(project), QStringLiteral("basement-moved.pdf"));

        // Other bytes under the same name: the page says so and the walls stay.
        QVERIFY(QFile::remove(moved));
        QVERIFY(QFile::copy(plan("basement-metric.pdf"), moved));
        reopen();
        QVERIFY(controls()->plan());
        banner = control<QLabel>(m_page.get(), "planBanner");
        QVERIFY(!banner->isHidden());
        QVERIFY2(banner->text().contains(QStringLiteral("has changed since")),
                 qPrintable(banner->text()));
        QCOMPARE(footprint().paths.size(), std::size_t(1));
    }

    // Marks an opening by clicking the wall at a footprint point and filling in the dialog.
    void markOpening(QPointF at, const char *width, const char *height, bool sill, int count)
    {
        QTest::mouseClick(control<QPushButton>(m_page.get(), "markOpening"), Qt::LeftButton);
        withModal(
            [&] {
                QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  canvas()->viewPointOf(at.x(), at.y()).toPoint());
            },
            [&](QWidget *dialog) {
                retype(control<QLineEdit>(dialog, "openingWidth"), QString::fromUtf8(width));
                retype(control<QLineEdit>(dialog, "openingHeight"), QString::fromUtf8(height));
                control<QCheckBox>(dialog, "openingSill")->setChecked(sill);
                control<QSpinBox>(dialog, "openingCount")->setValue(count);
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
    }

    // Two openings marked on the walls: drawn as gaps, and the fill makes them the worksheet's
    // openings rows and sends them to the wall, in the fill's one step; rows the footprint did
    // not make are asked about first.
    void markedOpeningsFillTheOpeningsPage_data()
    {
        QTest::addColumn<bool>("ownRow");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("filled");
        QTest::newRow("no rows of its own") << false << -1 << true;
        QTest::newRow("a row of its own, replaced") << true << 0 << true;
        QTest::newRow("a row of its own, kept") << true << 1 << false;
    }
    void markedOpeningsFillTheOpeningsPage()
    {
        QFETCH(bool, ownRow);
        QFETCH(int, answer);
        QFETCH(bool, filled);
        DULOFootprint drawn;
        DULOFootprintPath box;
        box.closed = true;
        for (const auto &corner :
             {QPointF(0, 0), QPointF(480, 0), QPointF(480, 432), QPointF(0, 432)}) {
            DULOFootprintPoint point;
            point.x = corner.x();
            point.y = corner.y();
            point.worksheet = 0;
            box.points.push_back(point);
        }
        drawn.paths.push_back(box);
        m_document->setFootprint(drawn, QStringLiteral("Draw Wall"));
        const auto worksheet = m_document->workbook().worksheets.front();
        if (ownRow) {
            auto row = std::make_shared<DULOOpening>();
            row->numberOfOpenings = 1;
            row->openingWidth = 72.0;
            row->openingHeight = 84.0;
            worksheet->openingData.addOpeningObject(row);
        }
        const DULOOpenings before = worksheet->openingData;
        m_page->loadValues();
        canvas()->fit();

        markOpening(QPointF(240, 0), "3'", "4'", true, 2);
        markOpening(QPointF(480, 200), "3'", "6' 8\"", false, 1);
        QCOMPARE(footprint().openings.size(), std::size_t(2));
        QCOMPARE(footprint().openings[0].segment, 0);
        QCOMPARE(footprint().openings[0].at, 240.0 - 18.0);
        QCOMPARE(footprint().openings[1].segment, 1);
        QCOMPARE(footprint().openings[1].useSill, false);
        const int steps = m_document->undoStack()->count();
        QCOMPARE(m_document->undoStack()->text(steps - 1), QStringLiteral("Mark Opening"));

        if (answer >= 0)
            m_alerts.answer(answer);
        QTest::mouseClick(control<QPushButton>(m_page.get(), "fillFromFootprint"), Qt::LeftButton);
        QVERIFY(m_alerts.scriptDone());
        const auto &rows = worksheet->openingData.openingList;
        if (!filled) {
            QCOMPARE(rows.size(), before.openingList.size());
            QCOMPARE(m_document->undoStack()->count(), steps);
            return;
        }
        QCOMPARE(m_document->undoStack()->count(), steps + 1);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0]->numberOfOpenings, 2);
        QCOMPARE(rows[0]->openingWidth, 36.0);
        QCOMPARE(rows[0]->openingHeight, 48.0);
        QCOMPARE(rows[1]->openingHeight, 80.0);
        QCOMPARE(rows[1]->useSill, false);
        // Sent to the wall: 2 windows of 12 sq ft and a door of 20.
        QCOMPARE(worksheet->wallData.sqftOpenings, 44.0);
        QCOMPARE(worksheet->wallData.wallLength, 152.0);

        const QString shots = qEnvironmentVariable("DULO_SCREENSHOTS");
        if (!shots.isEmpty()) {
            QTest::qWait(50);
            m_page->grab().save(shots + QStringLiteral("/footprint-openings.png"));
        }

        m_document->undo();
        m_page->loadValues();
        QCOMPARE(worksheet->openingData.openingList.size(), before.openingList.size());
        QCOMPARE(worksheet->wallData.sqftOpenings, 0.0);
        QCOMPARE(footprint().openings.size(), std::size_t(2));
    }

    // A set's pages are listed to pick the one traced on; each page has its own scale, and the
    // walls drawn over a page are that page's.
    void eachPageOfASetHasItsOwnScale()
    {
        m_panels.openPaths = {plan("set.pdf")};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "openPlan"), Qt::LeftButton);
        auto *pages = control<QListWidget>(m_page.get(), "planPages");
        QVERIFY(!pages->isHidden());
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->item(2)->text(), QStringLiteral("Page 3"));
        QTRY_VERIFY(!pages->item(0)->icon().isNull());
        const QString shots = qEnvironmentVariable("DULO_SCREENSHOTS");
        if (!shots.isEmpty()) {
            QTRY_VERIFY(!pages->item(2)->icon().isNull());
            m_page->grab().save(shots + QStringLiteral("/footprint-set.png"));
        }

        chooseScale("1/4\" = 1'-0\"");
        pages->setCurrentRow(1);
        QCOMPARE(controls()->shownPage(), 1);
        QVERIFY(!controls()->pageScale().isSet());
        QVERIFY(!canvas()->drawRefusal().isEmpty());
        chooseScale("1/8\" = 1'-0\"");
        QVERIFY(canvas()->drawRefusal().isEmpty());
        clickPage({10.0 * 72.0, 10.0 * 72.0});
        clickPage({20.0 * 72.0, 10.0 * 72.0});
        QTest::keyClick(canvas(), Qt::Key_Escape);
        QCOMPARE(footprint().paths.size(), std::size_t(1));
        QCOMPARE(footprint().paths.front().planPage, 1);
        // Ten drawing inches at an eighth of an inch a foot.
        const auto &points = footprint().paths.front().points;
        QCOMPARE(std::hypot(points[1].x - points[0].x, points[1].y - points[0].y), 80.0 * 12.0);

        pages->setCurrentRow(0);
        QCOMPARE(QString::fromStdString(controls()->pageScale().label),
                 QStringLiteral("1/4\" = 1'-0\""));
        QCOMPARE(footprint().plan.pages.size(), std::size_t(2));
    }

    // A plan that cannot be used says which file and why, and nothing of the project changes;
    // a locked one asks for its password.
    void plansThatCannotBeUsedChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("passwords"); // given in turn; "" cancels
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged") << QStringLiteral("damaged.pdf") << QStringList() << false
                                 << QStringLiteral("damaged");
        QTest::newRow("a sheet 300 inches wide")
            << QStringLiteral("huge.pdf") << QStringList() << false << QStringLiteral("huge.pdf");
        QTest::newRow("locked, then cancelled")
            << QStringLiteral("locked.pdf") << QStringList{QStringLiteral("wrong"), QString()}
            << false << QStringLiteral("needs a password");
        QTest::newRow("locked, then its password")
            << QStringLiteral("locked.pdf") << QStringList{QStringLiteral("secret")} << true
            << QStringLiteral("needs a password");
    }
    void plansThatCannotBeUsedChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, passwords);
        QFETCH(bool, opens);
        QFETCH(QString, says);
        {
            QFile damaged(m_plans.filePath(QStringLiteral("damaged.pdf")));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("%PDF-1.4\nthis is no plan at all\n");
        }
        for (const QString &password : passwords) {
            if (password.isEmpty())
                m_alerts.answer(1);
            else
                m_alerts.answerWithText(password.toStdString(), 0);
        }
        if (!opens && passwords.isEmpty())
            m_alerts.answer(0);
        m_panels.openPaths = {m_plans.filePath(file)};
        QTest::mouseClick(control<QPushButton>(m_page.get(), "openPlan"), Qt::LeftButton);
        QVERIFY(m_alerts.scriptDone());
        QVERIFY(!m_alerts.requests.empty());
        const dulo::AlertRequest &first = m_alerts.requests.front();
        const QString said = QString::fromStdString(first.message + "\n" + first.informativeText);
        QVERIFY2(said.contains(says) && said.contains(file), qPrintable(said));
        QCOMPARE(controls()->plan() != nullptr, opens);
        QCOMPARE(m_document->undoStack()->count(), opens ? 1 : 0);
        QCOMPARE(footprint().plan.empty(), !opens);
    }
};

QTEST_MAIN(FootprintPlanTest)
#include "footprintplan_test.moc"
