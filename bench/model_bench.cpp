// How long the summaries of a large project take: the priced wall summary rows and every
// generated job summary line, for 1,000 busy worksheets. The figure to watch is the
// fraction of one 60 Hz frame (16 ms) the whole workbook needs.

#include "support/BusyWorkbook.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWorksheets = 1000;
constexpr double kFrameSeconds = 0.016;

void reportPerWorksheet(benchmark::State &state)
{
    state.counters["per_worksheet"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWorksheets,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Baseline: read every input of every record once, which any summary must at least do.
void BM_TouchInputs(benchmark::State &state)
{
    const DULOWorkbook workbook = makeBusyWorkbook(kWorksheets);
    for (auto _ : state) {
        double sum = 0.0;
        for (const auto &worksheet : workbook.worksheets) {
            const DULOWall &wall = worksheet->wallData;
            sum += wall.wallLength + wall.wallHeight + wall.blockSize + wall.sqftOpenings;
            sum += worksheet->rebarData.wallLength + worksheet->concreteData.footingLength;
            sum += worksheet->tiltData.wallLength + worksheet->manHourData.squareFeetOfWall;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerWorksheet(state);
}
BENCHMARK(BM_TouchInputs)->Unit(benchmark::kMicrosecond);

void BM_SummariesOfWorkbook(benchmark::State &state)
{
    DULOWorkbook workbook = makeBusyWorkbook(kWorksheets);
    workbook.roundToFullBundles = state.range(0) != 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DULOWallSummary summary = workbook.getWallSummary();
        benchmark::DoNotOptimize(summary.totalCost);
        workbook.generateCustomItems();
        benchmark::DoNotOptimize(workbook.customItems.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportPerWorksheet(state);
    state.counters["fraction_of_frame"] =
        seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_SummariesOfWorkbook)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("rounded")
    ->Unit(benchmark::kMicrosecond);

} // namespace
