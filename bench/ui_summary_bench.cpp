// How long the summary pages take to load for a large project: 1,000 busy worksheets, the
// pages shown off screen. Loading a page works out its figures again from every record and
// lays out its table; it should take less than one 60 Hz frame (16 ms). The core's own
// summaries run in the same program as the yardstick, and each page reports its time as a
// ratio to them.

#include "platform/QtAlerts.h"
#include "platform/QtFilePanels.h"
#include "support/BusyWorkbook.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOJobSummaryViewController.h"
#include "ui/pages/DULOWorkbookSummaryViewController.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <type_traits>

namespace {

constexpr int kWorksheets = 1000;
constexpr double kFrameSeconds = 0.016;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The work of the core's summary benchmark: the priced wall rows and every generated line.
void coreSummaries(DULOWorkbook &workbook)
{
    const DULOWallSummary summary = workbook.getWallSummary();
    benchmark::DoNotOptimize(summary.totalCost);
    workbook.generateCustomItems();
    benchmark::DoNotOptimize(workbook.customItems.data());
}

void BM_CoreSummaries(benchmark::State &state)
{
    DULOWorkbook workbook = makeBusyWorkbook(kWorksheets);
    for (auto _ : state)
        coreSummaries(workbook);
}
BENCHMARK(BM_CoreSummaries)->Unit(benchmark::kMillisecond);

// The pages as the window makes them; only the job summary opens template files.
template <typename Page> Page *makePage(ProjectDocument &project, dulo::FilePanels &panels)
{
    if constexpr (std::is_same_v<Page, DULOJobSummaryViewController>)
        return new Page(project, panels);
    else
        return new Page(project);
}

// Loads the page (and with the argument 1 paints it, as selecting its tab does), in a scroll
// view as the document window holds it. Each iteration also times the core's summaries, so
// the ratio compares the two under the same conditions.
template <typename Page> void BM_PageLoad(benchmark::State &state)
{
    const bool paint = state.range(0) != 0;
    auto workbook = std::make_shared<DULOWorkbook>(makeBusyWorkbook(kWorksheets));
    dulo::QtAlerts alerts;
    ProjectDocument project(alerts);
    project.setWorkbook(workbook);
    dulo::QtFilePanels panels;
    QScrollArea view;
    view.setWidgetResizable(true);
    view.resize(1100, 800);
    auto *page = makePage<Page>(project, panels);
    view.setWidget(page);
    page->showWorksheet(workbook->worksheets.front());
    view.show();
    page->loadValues();
    QApplication::processEvents();

    double pageSeconds = 0.0;
    double coreSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        page->loadValues();
        if (paint)
            page->repaint();
        pageSeconds += secondsSince(start);

        state.PauseTiming();
        start = Clock::now();
        coreSummaries(*workbook);
        coreSeconds += secondsSince(start);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["fraction_of_frame"] = pageSeconds / iterations / kFrameSeconds;
    state.counters["ratio_to_core"] = coreSeconds > 0.0 ? pageSeconds / coreSeconds : 0.0;
}
BENCHMARK_TEMPLATE(BM_PageLoad, DULOJobSummaryViewController)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("paint")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PageLoad, DULOWorkbookSummaryViewController)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("paint")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Off screen unless a display is asked for, so that it runs on a build machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
