// How long a distributor waits for the PDF of a large project: 50 busy worksheets with every
// page. Each PDF is made the way `dulo report -o x.pdf` makes it, by starting the dulo-pdf
// helper on the report's HTML file, and timed against Debian's headless Chromium started on
// the same file in the same run, each as a fresh process. The figure to watch is the counter
// "ratio" (dulo-pdf time over Chromium time; the target is 1.2 or less). The HTML build time
// is measured on its own.
//
// Skipped when the helper was not built (no GUI) or chromium is not on PATH.

#include "report/DULOPrintData.h"
#include "support/BusyWorkbook.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWorksheets = 50;

// The job summary lines are brought up to date once, as the command line does before a report.
DULOWorkbook makeProject()
{
    DULOWorkbook workbook = makeBusyWorkbook(kWorksheets);
    workbook.generateCustomItems();
    return workbook;
}

std::size_t countPages(const std::string &html)
{
    std::size_t pages = 0;
    for (std::size_t at = html.find("<div class=\"page\">"); at != std::string::npos;
         at = html.find("<div class=\"page\">", at + 1))
        ++pages;
    return pages;
}

void BM_BuildReportHTML(benchmark::State &state)
{
    DULOWorkbook workbook = makeProject();
    const DULOPrintSettings settings = DULOPrintSettings::getAllPages();
    std::size_t bytes = 0;
    std::size_t pages = 0;
    for (auto _ : state) {
        const std::string html = DULOPrintData::getHTMLWithWorkbook(workbook, settings);
        bytes = html.size();
        pages = countPages(html);
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["html_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildReportHTML)->Unit(benchmark::kMillisecond);

// The first executable of that name on PATH, or nothing.
std::string findOnPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    std::string list = path;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const fs::path candidate = fs::path(list.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

// Starts the program (no shell), its output thrown away, and waits for it. Returns the
// seconds it ran, or a negative value when it did not exit with 0.
double timeProcess(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    const bool exited = started && waitpid(pid, &status, 0) == pid;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!exited || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return seconds;
}

// The helper the build made, or null in a build without the GUI.
const char *pdfTool()
{
#ifdef DULO_PDF_TOOL
    return DULO_PDF_TOOL;
#else
    return nullptr;
#endif
}

void BM_PdfAgainstChromium(benchmark::State &state)
{
    if (pdfTool() == nullptr) {
        state.SkipWithError("dulo-pdf was not built (no GUI in this build)");
        for (auto _ : state) {
        }
        return;
    }
    const std::string chromium = findOnPath("chromium");
    if (chromium.empty()) {
        state.SkipWithError("chromium is not on PATH");
        for (auto _ : state) {
        }
        return;
    }

    char pattern[] = "/tmp/dulo-pdf-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path folder = pattern;
    DULOWorkbook workbook = makeProject();
    const std::string html =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
    const fs::path input = folder / "report.html";
    std::ofstream(input, std::ios::binary) << html;
    std::ofstream(folder / DULOPrintData::getBackgroundImageFileName(), std::ios::binary)
        << DULOPrintData::getBackgroundImageSVG();

    const std::vector<std::string> ours = {pdfTool(), input.string(),
                                           (folder / "dulo.pdf").string()};
    // One profile folder for every Chromium run, made by the warm-up run: Chromium is not
    // charged for setting up a new profile each time.
    std::vector<std::string> theirs = {chromium,
                                       "--headless",
                                       "--disable-gpu",
                                       "--no-pdf-header-footer",
                                       "--print-to-pdf=" + (folder / "chromium.pdf").string(),
                                       "--disable-background-networking",
                                       "--disable-component-update",
                                       "--no-first-run",
                                       "--disable-sync",
                                       "--user-data-dir=" + (folder / "profile").string()};
    if (geteuid() == 0)
        theirs.push_back("--no-sandbox");
    theirs.push_back("file://" + input.string());

    // Warm-up: both programs and their libraries in the page cache.
    if (timeProcess(ours) < 0.0 || timeProcess(theirs) < 0.0) {
        state.SkipWithError("dulo-pdf or chromium failed on the report");
    } else {
        double oursTotal = 0.0;
        double theirsTotal = 0.0;
        bool oursFirst = true;
        for (auto _ : state) {
            // Alternate who goes first, so neither always runs on a warmer machine.
            const double a = timeProcess(oursFirst ? ours : theirs);
            const double b = timeProcess(oursFirst ? theirs : ours);
            const double oursTime = oursFirst ? a : b;
            const double theirsTime = oursFirst ? b : a;
            oursFirst = !oursFirst;
            if (oursTime < 0.0 || theirsTime < 0.0) {
                state.SkipWithError("dulo-pdf or chromium failed on the report");
                break;
            }
            state.SetIterationTime(oursTime);
            oursTotal += oursTime;
            theirsTotal += theirsTime;
        }
        if (theirsTotal > 0.0) {
            const auto runs = static_cast<double>(state.iterations());
            state.counters["dulo_pdf_s"] = oursTotal / runs;
            state.counters["chromium_s"] = theirsTotal / runs;
            state.counters["ratio"] = oursTotal / theirsTotal;
            state.counters["pages"] = static_cast<double>(countPages(html));
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_PdfAgainstChromium)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
