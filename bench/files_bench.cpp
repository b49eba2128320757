// Reading and writing a large project (1,000 worksheets of 20 openings each) beside expat
// parsing the same bytes with handlers that do nothing: the reader should cost at most 1.3 times
// the bare parse, the writer no more than the bare parse, and reading should need less than three
// times the file's size in memory.
#include "files/DULOProjectReader.h"
#include "files/DULORecordXML.h"
#include "model/DULOCustomItem.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <string>

// Live bytes of every operator new in the process, with the high-water mark since the last
// reset: the model's and the reader's own allocations while a file is read.
namespace {
std::atomic<long long> g_heapBytes{0};
std::atomic<long long> g_heapPeak{0};

void *counted(std::size_t size)
{
    void *p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    const long long now = g_heapBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now))
        ;
    return p;
}

void uncounted(void *p)
{
    if (!p)
        return;
    g_heapBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void *operator new(std::size_t size)
{
    return counted(size);
}
void *operator new[](std::size_t size)
{
    return counted(size);
}
void operator delete(void *p) noexcept
{
    uncounted(p);
}
void operator delete[](void *p) noexcept
{
    uncounted(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    uncounted(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    uncounted(p);
}

namespace {

std::shared_ptr<DULOWorkbook> makeLargeProject()
{
    auto workbook = std::make_shared<DULOWorkbook>();
    workbook->clear();
    workbook->projectName = "Riverside Storage & Offices";
    workbook->clientName = "Northway Builders";
    workbook->distributorName = "Dulo Supply";
    workbook->notes = "Phase 1 and 2.\nPour the footings first.";
    for (int k = 0; k < 1000; ++k) {
        auto sheet = std::make_shared<DULOWorksheet>("Wall run " + std::to_string(k + 1));
        const double d = k % 17 * 0.25;
        sheet->concreteData.footingWidth = 20;
        sheet->concreteData.footingLength = 120.5 + d;
        sheet->concreteData.footingDepth = 10;
        sheet->concreteData.wallLength = 120.5 + d;
        sheet->concreteData.wallThickness = 8;
        sheet->concreteData.wallHeight = 9.334;
        for (int row = 0; row < 20; ++row) {
            auto opening = std::make_shared<DULOOpening>();
            opening->rowNumber = row + 1;
            opening->numberOfOpenings = 1 + row % 3;
            opening->openingWidth = 36 + row;
            opening->openingHeight = 80.5;
            opening->useSill = row % 2 == 0;
            sheet->openingData.addOpeningObject(opening);
        }
        sheet->rebarData.wallLength = 120.5 + d;
        sheet->rebarData.horizontalRowCount1 = 4;
        sheet->rebarData.verticalSpacing = 16;
        sheet->tiltData.wallHeight = 9.334;
        sheet->tiltData.wallLength = 60.25;
        sheet->wallData.blockSize = k % 2 == 0 ? 6 : 8;
        sheet->wallData.wallHeight = 9.334;
        sheet->wallData.wallLength = 120.5 + d;
        sheet->wallData.insideCornerLocations = 2;
        sheet->wallData.outsideCornerLocations = 4;
        sheet->wallData.sqftOpenings = 310.75;
        sheet->wallData.linearFeetBuck = 250.333333;
        sheet->manHourData.squareFeetOfWall = 1124.5 + d;
        sheet->manHourData.laborCost = 32.5;
        workbook->worksheets.push_back(sheet);
    }
    auto permit = std::make_shared<DULOCustomItem>();
    permit->name = "Permit";
    permit->quantity = 1;
    permit->unit = "ea";
    permit->cost = 250;
    workbook->customItems.push_back(permit);
    return workbook;
}

struct Project
{
    std::shared_ptr<DULOWorkbook> workbook = makeLargeProject();
    std::string bytes = getXMLString(*workbook);
};

const Project &project()
{
    static const Project instance;
    return instance;
}

void XMLCALL onStart(void *, const XML_Char *, const XML_Char **) {}
void XMLCALL onEnd(void *, const XML_Char *) {}
void XMLCALL onText(void *, const XML_Char *, int) {}

// expat over the bytes with handlers that do nothing.
bool bareParse(const std::string &bytes)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    const bool ok =
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

void BM_BareExpatParse(benchmark::State &state)
{
    const std::string &bytes = project().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareExpatParse)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State &state)
{
    const std::string &bytes = project().bytes;
    for (auto _ : state) {
        DULOProjectReadResult result = readProjectFile(bytes);
        benchmark::DoNotOptimize(result.workbook);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

void BM_WriteProject(benchmark::State &state)
{
    const DULOWorkbook &workbook = *project().workbook;
    for (auto _ : state) {
        std::string bytes = getXMLString(workbook);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * project().bytes.size()));
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

// A value in kB from /proc/self/status ("VmRSS", "VmHWM"), or -1.
long long statusKilobytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atoll(line.c_str() + prefix.size());
    }
    return -1;
}

// The resident memory that reading adds to the process at its peak, in bytes: the kernel's
// high-water mark is reset just before the read. -1 when the system cannot tell.
long long residentPeakOfRead(const std::string &bytes)
{
    malloc_trim(0);
    const long long baseline = statusKilobytes("VmRSS");
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        if (!reset.flush())
            return -1;
    }
    DULOProjectReadResult result = readProjectFile(bytes);
    benchmark::DoNotOptimize(result.workbook);
    const long long peak = statusKilobytes("VmHWM");
    if (baseline < 0 || peak < 0)
        return -1;
    return (peak - baseline) * 1024;
}

// The largest number of bytes held by operator new during a read, above what was held before.
long long heapPeakOfRead(const std::string &bytes)
{
    const long long before = g_heapBytes.load();
    g_heapPeak = before;
    DULOProjectReadResult result = readProjectFile(bytes);
    benchmark::DoNotOptimize(result.workbook);
    return g_heapPeak.load() - before;
}

// Reading, writing and the bare parse timed side by side, alternately, in the same run; the ratios
// compare the fastest of each.
void BM_Ratios(benchmark::State &state)
{
    const Project &p = project();
    using Clock = std::chrono::steady_clock;
    double bestRead = std::numeric_limits<double>::max();
    double bestWrite = bestRead;
    double bestBare = bestRead;
    const auto time = [](auto &&work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        bestBare = std::min(bestBare, time([&] { benchmark::DoNotOptimize(bareParse(p.bytes)); }));
        bestRead = std::min(bestRead, time([&] {
                                DULOProjectReadResult result = readProjectFile(p.bytes);
                                benchmark::DoNotOptimize(result.workbook);
                            }));
        bestWrite = std::min(bestWrite, time([&] {
                                 std::string bytes = getXMLString(*p.workbook);
                                 benchmark::DoNotOptimize(bytes.data());
                             }));
    }
    const auto size = static_cast<double>(p.bytes.size());
    const long long resident = residentPeakOfRead(p.bytes);
    const long long heap = heapPeakOfRead(p.bytes);
    state.counters["file_MB"] = size / 1e6;
    state.counters["bare_ms"] = bestBare * 1e3;
    state.counters["read_ms"] = bestRead * 1e3;
    state.counters["write_ms"] = bestWrite * 1e3;
    state.counters["read_over_bare"] = bestRead / bestBare;
    state.counters["write_over_bare"] = bestWrite / bestBare;
    state.counters["read_peak_MB"] = static_cast<double>(resident) / 1e6;
    state.counters["read_peak_over_file"] = static_cast<double>(resident) / size;
    state.counters["read_heap_peak_over_file"] = static_cast<double>(heap) / size;
    // 1 when reading is within 1.3x and writing within 1.0x of the bare parse, and reading
    // needs under 3x the file's size.
    const bool met = bestRead / bestBare <= 1.3 && bestWrite / bestBare <= 1.0 && resident >= 0 &&
                     static_cast<double>(resident) < 3 * size;
    state.counters["targets_met"] = met ? 1 : 0;
    if (!met)
        std::fprintf(stderr, "files_bench: a target is missed (see the counters of BM_Ratios)\n");
}
BENCHMARK(BM_Ratios)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
