// How long the figures of a large footprint take: the 10,000 segments of makeLargeFootprint. The
// page works them out again on every edit, so they must stay under a millisecond
// (fraction_of_budget below 1). `ratio` is their time over that of summing the segments'
// lengths, the least any figure of the footprint must do, timed in the same run.

#include "support/LargeFootprint.h"
#include "takeoff/DULOFootprintCalculator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr double kBudgetSeconds = 0.001;

double sumOfLengths(const DULOFootprint &footprint)
{
    double inches = 0.0;
    for (const DULOFootprintPath &path : footprint.paths) {
        const auto count = static_cast<std::size_t>(path.segmentCount());
        for (std::size_t s = 0; s < count; ++s)
            inches += DULOFootprintCalculator::getSegmentLength(
                path.points[s], path.points[(s + 1) % path.points.size()]);
    }
    return inches;
}

// Baseline alone, for its absolute time.
void BM_SumSegmentLengths(benchmark::State &state)
{
    const DULOFootprint footprint = makeLargeFootprint();
    for (auto _ : state)
        benchmark::DoNotOptimize(sumOfLengths(footprint));
}
BENCHMARK(BM_SumSegmentLengths)->Unit(benchmark::kMicrosecond);

void BM_FootprintFigures(benchmark::State &state)
{
    const DULOFootprint footprint = makeLargeFootprint();
    const std::vector<std::int32_t> blockSizes{6};
    double figuresSeconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DULOFootprintFigures figures =
            DULOFootprintCalculator::getFigures(footprint, blockSizes);
        benchmark::DoNotOptimize(figures.worksheets.data());
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sumOfLengths(footprint));
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        figuresSeconds += seconds;
        baselineSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["figures_ms"] = figuresSeconds / runs * 1000.0;
    state.counters["baseline_ms"] = baselineSeconds / runs * 1000.0;
    state.counters["ratio"] = baselineSeconds > 0.0 ? figuresSeconds / baselineSeconds : 0.0;
    state.counters["fraction_of_budget"] = figuresSeconds / runs / kBudgetSeconds;
}
BENCHMARK(BM_FootprintFigures)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
