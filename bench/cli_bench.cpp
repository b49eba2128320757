// How quickly `dulo export` turns the basement example into JSON, as a whole process, side
// by side with a process that only reads the same file and parses it with expat
// (expat_parse_only, built with the command line's tests). A distributor's script runs dulo
// thousands of times, so start-up counts as much as the work.
//
// Targets: `dulo export` within 1.5x the time of the bare parse, and under 20 MiB at its peak.
// The benchmark ExportAgainstExpatAlone runs the parse, the export and `dulo --version` in turn
// and reports their times, the export's and the start's ratios to the parse (ratio,
// version_ratio) and the peaks (ru_maxrss of each child); the other two time each alone. dulo
// maps only what every command needs: the spreadsheet writer, with libxlsxwriter and the
// crypto library under it, is a module that `export --format xlsx` loads.
//
// LargeExportAgainstWriteFloor: `dulo export --format json` of a project of 100,000 worksheets
// (2.9 MB, some 600 MB of JSON) into a new file, against the write floor: writing as many bytes
// to a new file in 1 MiB pieces and syncing it, in this process. The JSON is some 200 times the
// project, so it is the writing, not the reading, that the export cannot go under. Targets: the
// export within 2x the floor (json_ratio) and under 300 MB at its peak (json_peak_MiB). Beside
// them, json_read_ratio is its time over that of project_read_only, which reads the project and
// stops (read_s), and the CSV export of the same project (the two summaries, a few hundred
// bytes) is timed against the read as well (csv_read_ratio, csv_peak_MiB).
//
// LargeHtmlReport writes the HTML report of a 320 KB project whose one worksheet has a name of
// 40,000 CJK characters and 20,000 openings: 2,505 pages, each headed by the name, 806 MB of
// HTML. The report is written a page at a time, so the peak (html_peak_MiB) stays a few MiB.

#include "BenchProcess.h"
#include "BenchPrograms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

using benchprograms::buildFolder;
using benchprograms::duloProgram;
using benchprograms::expatProgram;

fs::path projectReadOnly()
{
#ifdef DULO_PROJECT_READ_ONLY
    return DULO_PROJECT_READ_ONLY;
#else
    return buildFolder() / "bench/project_read_only";
#endif
}

fs::path basement()
{
#ifdef DULO_EXAMPLES
    return fs::path(DULO_EXAMPLES) / "maple-street-basement.dulo";
#else
    return fs::path(__FILE__).parent_path().parent_path() / "examples/maple-street-basement.dulo";
#endif
}

struct Outcome
{
    bool succeeded = false;
    double seconds = 0.0;
    long maxResidentKiB = 0;
};

// Runs the program with its output thrown away and waits for it.
Outcome runProcess(const fs::path &program, const std::vector<std::string> &arguments)
{
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const benchprograms::ProcessRun run = benchprograms::runProgram(std::move(argv));
    return {run.started && run.exitStatus == 0, run.seconds, run.maxResidentKiB};
}

bool ready(benchmark::State &state)
{
    for (const fs::path &path : {duloProgram(), expatProgram(), basement()}) {
        if (!fs::exists(path)) {
            state.SkipWithError(("not built or not found: " + path.string()).c_str());
            return false;
        }
    }
    return true;
}

void BM_ExpatAloneProcess(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        const Outcome outcome = runProcess(expatProgram(), {basement().string()});
        if (!outcome.succeeded) {
            state.SkipWithError("expat_parse_only failed");
            return;
        }
        state.SetIterationTime(outcome.seconds);
    }
}
BENCHMARK(BM_ExpatAloneProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DuloExportProcess(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        const Outcome outcome = runProcess(duloProgram(), {"export", basement().string()});
        if (!outcome.succeeded) {
            state.SkipWithError("dulo export failed");
            return;
        }
        state.SetIterationTime(outcome.seconds);
    }
}
BENCHMARK(BM_DuloExportProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The two processes in turn, so that both see the same machine load.
void BM_ExportAgainstExpatAlone(benchmark::State &state)
{
    if (!ready(state))
        return;
    double expatSeconds = 0.0;
    double duloSeconds = 0.0;
    double versionSeconds = 0.0;
    long expatPeak = 0;
    long duloPeak = 0;
    for (auto _ : state) {
        const Outcome expat = runProcess(expatProgram(), {basement().string()});
        const Outcome dulo = runProcess(duloProgram(), {"export", basement().string()});
        const Outcome version = runProcess(duloProgram(), {"--version"});
        if (!expat.succeeded || !dulo.succeeded || !version.succeeded) {
            state.SkipWithError("a process failed");
            return;
        }
        expatSeconds += expat.seconds;
        duloSeconds += dulo.seconds;
        versionSeconds += version.seconds;
        expatPeak = std::max(expatPeak, expat.maxResidentKiB);
        duloPeak = std::max(duloPeak, dulo.maxResidentKiB);
        state.SetIterationTime(expat.seconds + dulo.seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["expat_ms"] = expatSeconds / runs * 1e3;
    state.counters["dulo_ms"] = duloSeconds / runs * 1e3;
    state.counters["version_ms"] = versionSeconds / runs * 1e3;
    state.counters["ratio"] = expatSeconds > 0.0 ? duloSeconds / expatSeconds : 0.0;
    state.counters["version_ratio"] = expatSeconds > 0.0 ? versionSeconds / expatSeconds : 0.0;
    state.counters["expat_peak_MiB"] = static_cast<double>(expatPeak) / 1024.0;
    state.counters["dulo_peak_MiB"] = static_cast<double>(duloPeak) / 1024.0;
}
BENCHMARK(BM_ExportAgainstExpatAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A project of that many worksheets with nothing but their names, and a date so that every
// export of it is the same.
std::string manyWorksheets(int count)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksheets>\n";
    for (int i = 0; i < count; ++i)
        text += "\t\t<Worksheet Name=\"W" + std::to_string(i) + "\"/>\n";
    text += "\t</Worksheets>\n\t<ProjectDate>2024-06-03T14:15:00-0500</ProjectDate>\n</Workbook>\n";
    return text;
}

// The write floor: as many bytes written to a new file in 1 MiB pieces and synced to the disk,
// the least an export of that size costs. Negative when the file cannot be written.
double writeFloorSeconds(const fs::path &path, std::uintmax_t bytes)
{
    std::error_code ignored;
    fs::remove(path, ignored);
    static const std::string piece(std::size_t{1} << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1.0;
    bool written = true;
    for (std::uintmax_t left = bytes; written && left > 0;) {
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uintmax_t>(left, piece.size()));
        const ssize_t put = ::write(fd, piece.data(), size);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            left -= static_cast<std::uintmax_t>(put);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove(path, ignored);
    return written ? seconds : -1.0;
}

void BM_LargeExportAgainstWriteFloor(benchmark::State &state)
{
    if (!ready(state) || !fs::exists(projectReadOnly())) {
        if (!fs::exists(projectReadOnly()))
            state.SkipWithError("project_read_only was not built");
        return;
    }
    char pattern[] = "/tmp/dulo-cli-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path project = folder / "many.dulo";
    {
        const std::string text = manyWorksheets(static_cast<int>(state.range(0)));
        FILE *file = std::fopen(project.c_str(), "wb");
        if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
            state.SkipWithError("cannot write the project");
            return;
        }
        std::fclose(file);
    }
    const fs::path output = folder / "export.out";
    const fs::path floorFile = folder / "floor.out";
    const std::vector<std::string> json = {"export", project.string(), "-o", output.string()};
    const std::vector<std::string> csv = {"export", project.string(), "--format", "csv",
                                          "-o",     output.string()};

    double readSeconds = 0.0;
    double jsonSeconds = 0.0;
    double floorSeconds = 0.0;
    double csvSeconds = 0.0;
    long jsonPeak = 0;
    long csvPeak = 0;
    std::uintmax_t jsonBytes = 0;
    // Each export to a new file, as the floor writes one.
    const auto exportToNewFile = [&](const std::vector<std::string> &arguments) {
        std::error_code ec;
        fs::remove(output, ec);
        return runProcess(duloProgram(), arguments);
    };
    for (auto _ : state) {
        const Outcome read = runProcess(projectReadOnly(), {project.string()});
        const Outcome toJson = exportToNewFile(json);
        std::error_code ec;
        jsonBytes = fs::file_size(output, ec);
        const double floor = ec ? -1.0 : writeFloorSeconds(floorFile, jsonBytes);
        const Outcome toCsv = exportToNewFile(csv);
        if (!read.succeeded || !toJson.succeeded || floor <= 0.0 || !toCsv.succeeded) {
            state.SkipWithError("a process or the write floor failed");
            break;
        }
        readSeconds += read.seconds;
        jsonSeconds += toJson.seconds;
        floorSeconds += floor;
        csvSeconds += toCsv.seconds;
        jsonPeak = std::max(jsonPeak, toJson.maxResidentKiB);
        csvPeak = std::max(csvPeak, toCsv.maxResidentKiB);
        state.SetIterationTime(toJson.seconds);
    }
    if (floorSeconds > 0.0 && readSeconds > 0.0) {
        const double runs = static_cast<double>(state.iterations());
        state.counters["json_s"] = jsonSeconds / runs;
        state.counters["floor_s"] = floorSeconds / runs;
        state.counters["read_s"] = readSeconds / runs;
        state.counters["json_ratio"] = jsonSeconds / floorSeconds;
        state.counters["json_read_ratio"] = jsonSeconds / readSeconds;
        state.counters["json_peak_MiB"] = static_cast<double>(jsonPeak) / 1024.0;
        state.counters["json_MB"] = static_cast<double>(jsonBytes) / 1e6;
        state.counters["csv_s"] = csvSeconds / runs;
        state.counters["csv_read_ratio"] = csvSeconds / readSeconds;
        state.counters["csv_peak_MiB"] = static_cast<double>(csvPeak) / 1024.0;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_LargeExportAgainstWriteFloor)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One worksheet whose long name heads each of its thousands of openings pages.
std::string longNamedWorksheet()
{
    std::string name;
    for (int i = 0; i < 40000; ++i)
        name += "\xE4\xB8\x80"; // U+4E00, written as a character reference in the report
    std::string openings;
    for (int i = 0; i < 20000; ++i)
        openings += "<Opening/>";
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheets><Worksheet Name=\"" + name +
           "\"><OpeningData><OpeningList>" + openings +
           "</OpeningList></OpeningData></Worksheet></Worksheets>"
           "<ProjectDate>2024-06-03T14:15:00-0500</ProjectDate></Workbook>\n";
}

void BM_LargeHtmlReport(benchmark::State &state)
{
    if (!ready(state))
        return;
    char pattern[] = "/tmp/dulo-cli-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path project = folder / "long-names.dulo";
    {
        const std::string text = longNamedWorksheet();
        FILE *file = std::fopen(project.c_str(), "wb");
        if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
            state.SkipWithError("cannot write the project");
            return;
        }
        std::fclose(file);
    }
    const std::string output = (folder / "report.html").string();
    long peak = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const Outcome report =
            runProcess(duloProgram(), {"report", project.string(), "--html", output});
        if (!report.succeeded) {
            state.SkipWithError("dulo report failed");
            break;
        }
        std::error_code ec;
        bytes = fs::file_size(output, ec);
        peak = std::max(peak, report.maxResidentKiB);
        state.SetIterationTime(report.seconds);
    }
    state.counters["html_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["html_peak_MiB"] = static_cast<double>(peak) / 1024.0;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_LargeHtmlReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// TotalsOfAThousandProjects: `dulo export --totals --format csv` and `dulo summary --totals` of a
// folder of 1,000 projects (the two examples in turn), against `dulo export` of the basement
// alone, in turns. A distributor quotes the folder with one run; each project in it should cost
// no more than 1.5 times a run of its own (counters csv_ratio and table_ratio: per-project time
// over the single export's).
void BM_TotalsOfAThousandProjects(benchmark::State &state)
{
    if (!ready(state))
        return;
    char pattern[] = "/tmp/dulo-totals-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path pavilion = basement().parent_path() / "lakeview-pavilion.dulo";
    constexpr int kProjects = 1000;
    std::vector<std::string> csv = {"export", "--totals", "--format", "csv"};
    std::vector<std::string> table = {"summary", "--totals"};
    for (int i = 0; i < kProjects; ++i) {
        const fs::path copy = folder / ("project-" + std::to_string(i) + ".dulo");
        std::error_code ec;
        fs::copy_file(i % 2 == 0 ? basement() : pavilion, copy, ec);
        if (ec) {
            state.SkipWithError(("cannot copy a project: " + ec.message()).c_str());
            return;
        }
        csv.push_back(copy.string());
        table.push_back(copy.string());
    }

    double singleSeconds = 0.0;
    double csvSeconds = 0.0;
    double tableSeconds = 0.0;
    for (auto _ : state) {
        const Outcome single = runProcess(duloProgram(), {"export", basement().string()});
        const Outcome all = runProcess(duloProgram(), csv);
        const Outcome shown = runProcess(duloProgram(), table);
        if (!single.succeeded || !all.succeeded || !shown.succeeded) {
            state.SkipWithError("a process failed");
            break;
        }
        singleSeconds += single.seconds;
        csvSeconds += all.seconds;
        tableSeconds += shown.seconds;
        state.SetIterationTime(all.seconds);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (state.iterations() == 0 || singleSeconds <= 0.0)
        return;
    const double runs = static_cast<double>(state.iterations());
    const double single = singleSeconds / runs;
    const double perCsv = csvSeconds / runs / kProjects;
    const double perTable = tableSeconds / runs / kProjects;
    state.counters["export_one_ms"] = single * 1e3;
    state.counters["csv_per_project_ms"] = perCsv * 1e3;
    state.counters["table_per_project_ms"] = perTable * 1e3;
    state.counters["csv_ratio"] = perCsv / single;
    state.counters["table_ratio"] = perTable / single;
}
BENCHMARK(BM_TotalsOfAThousandProjects)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
