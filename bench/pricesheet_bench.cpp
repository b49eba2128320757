// Importing a distributor's price sheet of 10,000 rows, made by openpyxl as XLSX, against
// openpyxl's own load of the same file in the same run.
//
// Target: the import within 0.5x the time openpyxl takes to load the file, at a peak under
// 200 MB. Both are timed as whole processes, started the same way: `dulo price-list FILE
// --format json` (which loads the sheet reader module, reads every sheet, finds the columns and
// matches every row) and `python3 -c 'import openpyxl; openpyxl.load_workbook(FILE)'`. The
// counters: seconds and peak_MiB of each, time_ratio (dulo's time over openpyxl's) and on_target.
// The import within this process (no start-up, no module to load) is timed on its own as well.

#include "BenchProcess.h"
#include "BenchPrograms.h"

#include "model/DULOPricing.h"
#include "pricesheet/PriceSheetMatch.h"
#include "pricesheet/PriceSheetReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 10000;

struct Outcome
{
    bool ran = false;
    double seconds = 0.0;
    double peakMiB = 0.0;
};

// Runs the program, its output thrown away, and waits: its time and its peak.
Outcome runProcess(const std::vector<std::string> &arguments)
{
    const benchprograms::ProcessRun run =
        benchprograms::runProgram(arguments, benchprograms::ErrorStream::Discarded);
    // price-list exits 0 (every row matched) or 3; python 0.
    return {run.started && (run.exitStatus == 0 || run.exitStatus == 3), run.seconds,
            static_cast<double>(run.maxResidentKiB) / 1024.0};
}

// The sheet, made once: a heading row, then rows of part names, sizes and prices as a
// distributor's sheet has them (texts, numbers, a few formulas), and a hidden sheet of notes.
const fs::path &sheetFile()
{
    static const fs::path path = [] {
        char pattern[] = "/tmp/dulo-pricesheet-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return fs::path();
        const fs::path folder = pattern;
        const fs::path file = folder / "prices.xlsx";
        const std::string script =
            "import sys, openpyxl\n"
            "wb = openpyxl.Workbook()\n"
            "ws = wb.active\n"
            "ws.title = 'Prices'\n"
            "ws.append(['SKU', 'Description', 'Block size', 'Unit price'])\n"
            "names = ['Straight Block', 'Straight 1/2 Block', '90\\u00b0 Corner Block', "
            "'90\\u00b0 Corner 1/2 Block']\n"
            "sizes = [4, 6, 8, 10, 12]\n"
            "for n in range(" +
            std::to_string(kRows) +
            "):\n"
            "    price = 10 + (n % 997) / 100\n"
            "    cell = price if n % 3 else '$%.2f' % price\n"
            "    ws.append(['DU-%05d' % n, names[n % 4], sizes[n % 5], cell])\n"
            "notes = wb.create_sheet('Notes')\n"
            "notes.sheet_state = 'hidden'\n"
            "notes['A1'] = 'Freight extra'\n"
            "wb.save(sys.argv[1])\n";
        const fs::path scriptPath = folder / "make.py";
        FILE *out = std::fopen(scriptPath.c_str(), "w");
        if (out == nullptr)
            return fs::path();
        std::fputs(script.c_str(), out);
        std::fclose(out);
        const std::string command =
            std::string(DULO_PYTHON3) + " " + scriptPath.string() + " " + file.string();
        if (std::system(command.c_str()) != 0)
            return fs::path();
        return file;
    }();
    return path;
}

void ImportAgainstOpenpyxl(benchmark::State &state)
{
    const fs::path &file = sheetFile();
    if (file.empty()) {
        state.SkipWithError("openpyxl could not make the sheet");
        return;
    }
    Outcome dulo;
    Outcome openpyxl;
    for (auto _ : state) {
        dulo = runProcess({benchprograms::duloProgram().string(), "price-list", file.string(),
                           "--format", "json"});
        openpyxl = runProcess({DULO_PYTHON3, "-c",
                               "import sys, openpyxl; openpyxl.load_workbook(sys.argv[1])",
                               file.string()});
        if (!dulo.ran || !openpyxl.ran) {
            state.SkipWithError("dulo price-list or openpyxl failed");
            return;
        }
    }
    const double ratio = dulo.seconds / openpyxl.seconds;
    state.counters["dulo_seconds"] = dulo.seconds;
    state.counters["openpyxl_seconds"] = openpyxl.seconds;
    state.counters["time_ratio"] = ratio;
    state.counters["peak_MiB"] = dulo.peakMiB;
    state.counters["openpyxl_peak_MiB"] = openpyxl.peakMiB;
    state.counters["on_target"] = ratio <= 0.5 && dulo.peakMiB < 200.0 ? 1 : 0;
}
BENCHMARK(ImportAgainstOpenpyxl)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportInProcess(benchmark::State &state)
{
    const fs::path &file = sheetFile();
    if (file.empty()) {
        state.SkipWithError("openpyxl could not make the sheet");
        return;
    }
    const DULOPricing current;
    std::int64_t matched = 0;
    for (auto _ : state) {
        const dulo::pricesheet::SheetReadResult read =
            dulo::pricesheet::readSheetFile(file.string());
        const auto &sheet = read.file.sheets.at(0);
        const auto preview = dulo::pricesheet::makePreview(
            sheet, dulo::pricesheet::findColumns(sheet).value(), current, '.');
        matched = preview.matchedCount();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(ImportInProcess)->Unit(benchmark::kMillisecond);

} // namespace
