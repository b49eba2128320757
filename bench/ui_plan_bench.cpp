// The plan under the footprint: how long a 36" x 24" sheet takes to show the first time, how long
// a pan or zoom frame takes with its tiles drawn, and the memory of a set of 100 such sheets. The
// plans are written for the run by ReportLab (tests/ui/make_plans.py). The yardsticks, timed in
// the same program: poppler's pdftoppm drawing the same sheet at 150 dpi, for the first showing;
// one picture the size of the frame put on it, for a frame; 500 MB, for the set.

#include "platform/plan/PlanDocument.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

using dulo::PlanDocument;
using dulo::PlanTile;

namespace {

constexpr double kFrameSeconds = 0.016;
constexpr double kDotsPerInch = 150.0;
constexpr double kSetLimitMegabytes = 500.0;
constexpr int kSetPages = 100;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The plans, written once for the run.
struct Plans
{
    QTemporaryDir folder;
    bool written = false;

    Plans()
    {
        QProcess python;
        python.start(QStringLiteral(DULO_PYTHON3),
                     {QStringLiteral(DULO_PLAN_SCRIPT), folder.path(), QString::number(kSetPages)});
        written = python.waitForFinished(300000) && python.exitCode() == 0;
    }

    QString sheet() const { return folder.filePath(QStringLiteral("sheet.pdf")); }
    QString set() const { return folder.filePath(QStringLiteral("set.pdf")); }
};

Plans &plans()
{
    static Plans written;
    return written;
}

bool waitForTiles(PlanDocument &document)
{
    return QTest::qWaitFor([&] { return document.pendingCount() == 0; }, 120000);
}

// Every tile of a page at the level that shows it at `dpi`, as the canvas asks for them when
// the whole page is in view; returns the pixels drawn.
qint64 drawWholePage(PlanDocument &document, int page, double dpi)
{
    const int level = PlanDocument::levelForZoom(dpi / 72.0);
    for (int row = 0; row < document.rowCount(page, level); ++row)
        for (int column = 0; column < document.columnCount(page, level); ++column)
            document.requestTile(PlanTile{page, level, column, row});
    waitForTiles(document);
    const QSize pixels = document.pagePixelSize(page, level);
    return qint64(pixels.width()) * pixels.height();
}

bool runPdftoppm(const QString &pdf, int dpi, int page = 0)
{
    QProcess pdftoppm;
    pdftoppm.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi)};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    pdftoppm.start(QStringLiteral("pdftoppm"), arguments << pdf);
    return pdftoppm.waitForFinished(120000) && pdftoppm.exitCode() == 0;
}

// The first showing of the sheet, opened anew each time, at the level of a 150 dpi view,
// against pdftoppm -r 150 drawing it whole (its pixels written to nowhere).
void BM_PlanFirstRender(benchmark::State &state)
{
    if (!plans().written) {
        state.SkipWithError("make_plans.py did not write the plans (python3-reportlab)");
        return;
    }
    double planSeconds = 0.0;
    double popplerSeconds = 0.0;
    qint64 pixels = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            PlanDocument document;
            if (document.open(plans().sheet()) != PlanDocument::OpenResult::Opened) {
                state.SkipWithError("the sheet did not open");
                return;
            }
            pixels = drawWholePage(document, 0, kDotsPerInch);
        }
        planSeconds += secondsSince(start);

        state.PauseTiming();
        start = Clock::now();
        if (!runPdftoppm(plans().sheet(), int(kDotsPerInch))) {
            state.SkipWithError("pdftoppm (poppler-utils) did not run");
            return;
        }
        popplerSeconds += secondsSince(start);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["plan_ms"] = planSeconds / iterations * 1000.0;
    state.counters["pdftoppm_ms"] = popplerSeconds / iterations * 1000.0;
    state.counters["ratio_to_pdftoppm"] = popplerSeconds > 0.0 ? planSeconds / popplerSeconds : 0.0;
    // The tiles are of the level at or above 150 dpi: more pixels than pdftoppm's.
    state.counters["pixels_vs_pdftoppm"] =
        double(pixels) / ((36 * kDotsPerInch) * (24 * kDotsPerInch));
}
BENCHMARK(BM_PlanFirstRender)->Unit(benchmark::kMillisecond)->Iterations(5);

// A pan or zoom frame over the sheet with its tiles drawn: a 1600 x 1000 view composited from
// the kept tiles, panned a little each frame and zoomed within the level (argument: 0 pans
// only, 1 zooms too), against putting one picture the size of the view on it.
void BM_PlanPanZoomFrame(benchmark::State &state)
{
    if (!plans().written) {
        state.SkipWithError("make_plans.py did not write the plans (python3-reportlab)");
        return;
    }
    const bool zooming = state.range(0) != 0;
    PlanDocument document;
    if (document.open(plans().sheet()) != PlanDocument::OpenResult::Opened) {
        state.SkipWithError("the sheet did not open");
        return;
    }
    // The zoom of the level a 150 dpi view takes its tiles from.
    const double levelZoom =
        PlanDocument::zoomOfLevel(PlanDocument::levelForZoom(kDotsPerInch / 72.0));
    drawWholePage(document, 0, kDotsPerInch);
    const QSizeF page = document.pageSize(0);

    QImage frame(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    QImage picture(frame.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    double planSeconds = 0.0;
    double blitSeconds = 0.0;
    int step = 0;
    bool whole = true;
    for (auto _ : state) {
        // A zoom between the level's own and 15 % below it, all shown from the level's tiles
        // (the next level down is 16 % below).
        const double zoom =
            zooming ? levelZoom * (1.0 - 0.15 * (0.5 + 0.5 * std::sin(step * 0.3))) : levelZoom;
        const QPointF corner(std::fmod(step * 7.0, page.width() - frame.width() / zoom),
                             std::fmod(step * 5.0, page.height() - frame.height() / zoom));
        ++step;
        auto start = Clock::now();
        frame.fill(Qt::white);
        {
            QPainter painter(&frame);
            painter.scale(zoom, zoom);
            painter.translate(-corner);
            whole =
                document.drawPage(painter, 0, QRectF(corner, frame.size() / zoom), zoom) && whole;
        }
        planSeconds += secondsSince(start);

        state.PauseTiming();
        start = Clock::now();
        frame.fill(Qt::white);
        {
            QPainter painter(&frame);
            painter.drawImage(0, 0, picture);
        }
        blitSeconds += secondsSince(start);
        state.ResumeTiming();
    }
    if (!whole)
        state.SkipWithError("a frame was missing tiles: the sheet was not all kept");
    const double iterations = double(state.iterations());
    state.counters["frame_ms"] = planSeconds / iterations * 1000.0;
    state.counters["fraction_of_frame"] = planSeconds / iterations / kFrameSeconds;
    state.counters["ratio_to_one_picture"] = blitSeconds > 0.0 ? planSeconds / blitSeconds : 0.0;
}
BENCHMARK(BM_PlanPanZoomFrame)->Arg(0)->Arg(1)->ArgName("zooming")->Unit(benchmark::kMillisecond);

// The most memory the program held, in megabytes, since the last reset.
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return double(std::stol(line.substr(6))) / 1024.0;
    }
    return 0.0;
}

void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// A set of 100 sheets: every page's thumbnail, then every page whole at 150 dpi, one after
// another as an estimator pages through them, under the default budget. The peak is the whole
// program's.
void BM_PlanSetMemory(benchmark::State &state)
{
    if (!plans().written) {
        state.SkipWithError("make_plans.py did not write the plans (python3-reportlab)");
        return;
    }
    double peak = 0.0;
    double kept = 0.0;
    for (auto _ : state) {
        resetPeak();
        PlanDocument document;
        if (document.open(plans().set()) != PlanDocument::OpenResult::Opened ||
            document.pageCount() != kSetPages) {
            state.SkipWithError("the set did not open");
            return;
        }
        for (int page = 0; page < document.pageCount(); ++page)
            document.requestThumbnail(page);
        waitForTiles(document);
        for (int page = 0; page < document.pageCount(); ++page)
            drawWholePage(document, page, kDotsPerInch);
        kept = double(document.cacheBytes()) / (1024.0 * 1024.0);
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["peak_MB"] = peak;
    state.counters["fraction_of_500MB"] = peak / kSetLimitMegabytes;
    state.counters["tiles_kept_MB"] = kept;
}
BENCHMARK(BM_PlanSetMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
