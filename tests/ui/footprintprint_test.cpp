// The plan under the printed footprint: drawn from the plan the walls were traced over when the
// print settings ask for it and the plan is found as it was, left out otherwise, and carried
// into the exported report under the walls.
#include "DocumentFixture.h"

#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "platform/plan/PlanDocument.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/document/FootprintPlanPicture.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Where make_plans.py puts the basement's corner (0', 0') on the quarter-inch plan, in inches
// from the sheet's bottom-left, and the sheet's height in points (17" x 11").
constexpr double kOriginInches = 1.5;
constexpr double kSheetHeight = 11.0 * 72.0;

// The basement's outline as make_plans.py draws it, in feet.
const double kOutline[][2] = {{0, 0},  {14, 0}, {14, 2},  {26, 2},
                              {26, 0}, {40, 0}, {40, 36}, {0, 36}};

// The outline traced on page 1 of the quarter-inch plan at `planPath` (as the project stores
// it), with the plan's hash `sha256`.
DULOFootprint tracedBasement(const std::string &planPath, const std::string &sha256)
{
    DULOFootprint footprint;
    DULOFootprintPath outline;
    for (const auto &corner : kOutline) {
        DULOFootprintPoint point;
        point.x = corner[0] * 12.0;
        point.y = corner[1] * 12.0;
        point.worksheet = 0;
        outline.points.push_back(point);
    }
    outline.closed = true;
    outline.planPage = 0;
    footprint.paths = {outline};
    footprint.plan.path = planPath;
    footprint.plan.sha256 = sha256;
    DULOFootprintPlanPage page;
    page.page = 0;
    page.scale = *DULOPlanScale::getOfferedScaleWithLabel("1/4\" = 1'-0\"");
    page.origin = {kOriginInches * 72.0, kSheetHeight - kOriginInches * 72.0};
    footprint.plan.pages = {page};
    return footprint;
}

// Acts on the print settings dialog once it is up: OK.
class ConfirmPrintSettings
{
public:
    ConfirmPrintSettings()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() &&
                    qobject_cast<DULOPrintSettingsWindowController *>(window)) {
                    m_timer.stop();
                    window->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                    return;
                }
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The pictures of each page of the PDF, as pdfimages lists them: the page number of each.
QList<int> picturePages(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {-1};
    QList<int> pages;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // Two lines of heading, then one line a picture: "   3     0 image    2025  1215 ...".
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (words.size() > 2 && words[2] == u"image")
            pages.append(words[0].toInt());
    }
    return pages;
}

} // namespace

class FootprintPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_plans;
    QString m_quarterPlan;
    QByteArray m_hash;

private slots:
    void initTestCase()
    {
        QVERIFY(m_plans.isValid());
        QProcess python;
        python.start(QStringLiteral(DULO_PYTHON3),
                     {QStringLiteral(DULO_PLAN_SCRIPT), m_plans.path()});
        QVERIFY(python.waitForFinished(120000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        m_quarterPlan = m_plans.filePath(QStringLiteral("basement-quarter.pdf"));
        m_hash = dulo::PlanDocument::hashFile(m_quarterPlan);
        QVERIFY(!m_hash.isEmpty());
    }

    void picturedOnlyFromThePlanAsTraced_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("sameBytes");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<bool>("pictured");
        QTest::newRow("found as traced")
            << QStringLiteral("plans/basement-quarter.pdf") << true << true << true;
        QTest::newRow("not where the project says")
            << QStringLiteral("elsewhere/basement-quarter.pdf") << true << true << false;
        QTest::newRow("bytes changed since")
            << QStringLiteral("plans/basement-quarter.pdf") << false << true << false;
        QTest::newRow("page without a scale")
            << QStringLiteral("plans/basement-quarter.pdf") << true << false << false;
    }

    void picturedOnlyFromThePlanAsTraced()
    {
        QFETCH(QString, stored);
        QFETCH(bool, sameBytes);
        QFETCH(bool, scaled);
        QFETCH(bool, pictured);
        QTemporaryDir job;
        QVERIFY(QDir(job.path()).mkpath(QStringLiteral("plans")));
        QVERIFY(
            QFile::copy(m_quarterPlan, job.filePath(QStringLiteral("plans/basement-quarter.pdf"))));
        DULOFootprint footprint = tracedBasement(
            stored.toStdString(), sameBytes ? m_hash.toStdString() : std::string(64, '0'));
        if (!scaled)
            footprint.plan.pages.front().scale = {};
        const std::optional<DULOFootprintPlanImage> image =
            dulo::makeFootprintPlanImage(footprint, job.filePath(QStringLiteral("basement.dulo")));
        QCOMPARE(image.has_value(), pictured);
        if (!pictured)
            return;

        const QImage png = QImage::fromData(
            QByteArray::fromBase64(QByteArray::fromStdString(image->pngBase64)), "PNG");
        QVERIFY(!png.isNull());
        // 150 pixels to the drawing's inch: at 1/4" = 1'-0" a foot is 37.5 pixels.
        const double feetAcross = (image->right - image->left) / 12.0;
        const double feetDown = (image->top - image->bottom) / 12.0;
        QVERIFY(std::abs(png.width() - feetAcross * 37.5) <= 1.5);
        QVERIFY(std::abs(png.height() - feetDown * 37.5) <= 1.5);
        // Beyond the walls all round, within the sheet: the plan's left edge lies 1.5" (6') left
        // of the corner.
        QVERIFY(image->left < 0.0 && image->left >= -72.0 - 0.5);
        QVERIFY(image->right > 480.0 && image->top > 432.0 && image->bottom < 0.0);
        // The plan's own lines where the walls are: the front wall 5' from the corner, and
        // nothing drawn in the middle of the basement.
        const auto pixel = [&](double xInches, double yInches) {
            const int x = int((xInches - image->left) / (image->right - image->left) * png.width());
            const int y = int((image->top - yInches) / (image->top - image->bottom) * png.height());
            int darkest = 255;
            for (int dy = -2; dy <= 2; ++dy)
                darkest =
                    std::min(darkest, qGray(png.pixel(x, std::clamp(y + dy, 0, png.height() - 1))));
            return darkest;
        };
        QVERIFY(pixel(60.0, 0.0) < 128);
        QCOMPARE(pixel(240.0, 200.0), 255);
    }

    // Export PDF of the footprint page: a picture on it only when the print settings ask for
    // the plan and the plan is found.
    void exportedReportHasThePlanUnderTheWalls_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("pictures");
        QTest::newRow("asked, found") << true << true << 1;
        QTest::newRow("not asked") << false << true << 0;
        QTest::newRow("asked, plan moved away") << true << false << 0;
    }

    void exportedReportHasThePlanUnderTheWalls()
    {
        QFETCH(bool, asked);
        QFETCH(bool, found);
        QFETCH(int, pictures);
        if (!dulo::reportOutput() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("this build has no web engine module, or poppler's tools are missing");
        DocumentFixture f;
        QDir job(f.path(QStringLiteral("job")));
        QVERIFY(job.mkpath(QStringLiteral("plans")));
        QVERIFY(
            QFile::copy(m_quarterPlan, job.filePath(QStringLiteral("plans/basement-quarter.pdf"))));
        QFile example(QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray bytes = example.readAll();
        DULOProjectReadResult read = readProjectFile(std::string_view(bytes.data(), bytes.size()));
        QVERIFY(read.workbook);
        read.workbook->footprint =
            tracedBasement("plans/basement-quarter.pdf", m_hash.toStdString());
        const QString project = job.filePath(QStringLiteral("basement.dulo"));
        QFile out(project);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(getXMLString(*read.workbook)));
        out.close();
        if (!found)
            QVERIFY(QFile::remove(job.filePath(QStringLiteral("plans/basement-quarter.pdf"))));

        for (const std::string_view key : DULOPrintSettings::getKeys())
            f.preferences.setBoolValue(QString::fromUtf8(key.data(), qsizetype(key.size())), false);
        f.preferences.setBoolValue(QStringLiteral("PrintFootprint"), true);
        f.preferences.setBoolValue(QStringLiteral("PrintFootprintPlan"), asked);
        DULODocument *document = f.controller.openFile(project);
        QVERIFY(document);
        QVERIFY(!document->project().workbook().footprint.empty());
        f.alerts.clear();
        const QString pdf = f.path(QStringLiteral("report.pdf"));
        f.panels.savePaths = {pdf};
        ConfirmPrintSettings confirm;
        QVERIFY2(document->exportPdf(), qPrintable(f.alerts.messages().join(u'\n')));
        QCOMPARE(picturePages(pdf), QList<int>(pictures, 1));
        delete document;
    }
};

// As the application's own main does: the web engine shares the application's OpenGL
// contexts, which must be said before the application object is made.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    FootprintPrintTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "footprintprint_test.moc"
