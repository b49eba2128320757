// How long a distributor waits for the PDF of a large project: 50 busy worksheets with every
// page. Each PDF is made the way `dulo report -o x.pdf` makes it, by starting the dulo-pdf
// helper on the report's HTML file, and timed against Debian's headless Chromium started on
// the same file in the same run, each as a fresh process. The figure to watch is the counter
// "ratio" (dulo-pdf time over Chromium time; the target is 1.2 or less). The HTML build time
// is measured on its own.
//
// Skipped when the helper was not built (no GUI) or chromium is not on PATH.
//
// The long reports are timed as `dulo report PROJECT -o x.pdf` as a whole, which writes the report
// in chunks of pages that dulo-pdf lays out a few at a time and joins into one PDF:
//   ChunkedPdfAgainstChromium   1,000 worksheets (6,003 pages) against Chromium printing the
//                               whole report's HTML; counters ratio (target 1.2 or less) and
//                               both peaks (target under 1.5 GB for dulo)
//   TenThousandWorksheetsPdf    10,000 worksheets (60,003 pages), dulo alone
//   ProposalOfManyWorksheets    `dulo proposal` of 40,000 worksheets (about a thousand pages)
//                               against that of one chunk's 2,000; counters peak_ratio (target
//                               2 or less) and time_per_page_ratio (target 1 or less)
// A peak is the proportional set size (Pss) of the process and all its children added up,
// sampled every 100 ms: the web engine's work is done in processes of its own. Each takes
// minutes; run them with --benchmark_filter.

#include "files/DULORecordXML.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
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
DULOWorkbook makeProject(int worksheets = kWorksheets)
{
    DULOWorkbook workbook = makeBusyWorkbook(worksheets);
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

// The KiB of memory a process and its descendants take between them (Pss, so that pages they
// share are counted once), read from /proc.
long treeMemoryKiB(pid_t root)
{
    std::map<long, long> parents;
    for (const auto &entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the command may hold blanks and brackets.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2)
            parents[std::stol(name)] = parent;
    }
    long total = 0;
    for (const auto &[pid, parent] : parents) {
        bool inTree = false;
        for (long at = pid, steps = 0; at > 1 && steps < 64; at = parents[at], ++steps) {
            if (at == root) {
                inTree = true;
                break;
            }
        }
        if (!inTree)
            continue;
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string key;
        long value = 0;
        std::string unit;
        while (rollup >> key) {
            if (key == "Pss:") {
                rollup >> value >> unit;
                total += value;
                break;
            }
            std::getline(rollup, unit);
        }
    }
    return total;
}

struct TreeOutcome
{
    bool succeeded = false;
    double seconds = 0.0;
    long peakKiB = 0;
};

// Runs the program (no shell) with its output thrown away, sampling the memory of its process
// tree while it runs.
TreeOutcome runSampled(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    TreeOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return outcome;
    std::atomic<bool> done{false};
    std::atomic<long> peak{0};
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), treeMemoryKiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    int status = 0;
    const bool exited = waitpid(pid, &status, 0) == pid;
    done = true;
    sampler.join();
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKiB = peak;
    outcome.succeeded = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

const char *duloProgram()
{
#ifdef DULO_BINARY
    return DULO_BINARY;
#else
    return nullptr;
#endif
}

// The pages of a PDF as pdfinfo (poppler-utils) counts them, or -1.
long pdfPages(const fs::path &pdf)
{
    const fs::path info = pdf.string() + ".info";
    const std::string command = "pdfinfo '" + pdf.string() + "' > '" + info.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        return -1;
    std::ifstream in(info);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pages:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// A temporary folder with a project of that many busy worksheets in it, or empty.
fs::path projectFolder(int worksheets)
{
    char pattern[] = "/tmp/dulo-pdf-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return {};
    const fs::path folder = pattern;
    std::ofstream(folder / "project.dulo", std::ios::binary)
        << getXMLString(makeBusyWorkbook(worksheets));
    return folder;
}

void BM_ChunkedPdfAgainstChromium(benchmark::State &state)
{
    const std::string chromium = findOnPath("chromium");
    if (pdfTool() == nullptr || duloProgram() == nullptr || chromium.empty()) {
        state.SkipWithError("dulo-pdf was not built or chromium is not on PATH");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path folder = projectFolder(static_cast<int>(state.range(0)));
    // The same report's HTML for Chromium, as one file.
    {
        DULOWorkbook workbook = makeProject(static_cast<int>(state.range(0)));
        std::ofstream html(folder / "report.html", std::ios::binary);
        DULOPrintData::writeHTMLWithWorkbook(
            workbook, std::nullopt, DULOPrintSettings::getAllPages(),
            [&html](std::string_view piece) {
                html.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            });
        std::ofstream(folder / DULOPrintData::getBackgroundImageFileName(), std::ios::binary)
            << DULOPrintData::getBackgroundImageSVG();
    }
    const fs::path ours = folder / "dulo.pdf";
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
    theirs.push_back("file://" + (folder / "report.html").string());

    TreeOutcome dulo;
    TreeOutcome chrome;
    for (auto _ : state) {
        dulo = runSampled(
            {duloProgram(), "report", (folder / "project.dulo").string(), "-o", ours.string()});
        chrome = runSampled(theirs);
        if (!dulo.succeeded || !chrome.succeeded) {
            state.SkipWithError("dulo or chromium failed on the report");
            break;
        }
        state.SetIterationTime(dulo.seconds);
    }
    if (dulo.succeeded && chrome.succeeded) {
        state.counters["dulo_s"] = dulo.seconds;
        state.counters["chromium_s"] = chrome.seconds;
        state.counters["ratio"] = dulo.seconds / chrome.seconds;
        state.counters["dulo_peak_MiB"] = static_cast<double>(dulo.peakKiB) / 1024.0;
        state.counters["chromium_peak_MiB"] = static_cast<double>(chrome.peakKiB) / 1024.0;
        state.counters["dulo_pages"] = static_cast<double>(pdfPages(ours));
        state.counters["chromium_pages"] = static_cast<double>(pdfPages(folder / "chromium.pdf"));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ChunkedPdfAgainstChromium)
    ->Arg(1000)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_TenThousandWorksheetsPdf(benchmark::State &state)
{
    if (pdfTool() == nullptr || duloProgram() == nullptr) {
        state.SkipWithError("dulo-pdf was not built");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path folder = projectFolder(static_cast<int>(state.range(0)));
    const fs::path pdf = folder / "dulo.pdf";
    TreeOutcome dulo;
    for (auto _ : state) {
        dulo = runSampled(
            {duloProgram(), "report", (folder / "project.dulo").string(), "-o", pdf.string()});
        if (!dulo.succeeded) {
            state.SkipWithError("dulo failed on the report");
            break;
        }
        state.SetIterationTime(dulo.seconds);
    }
    if (dulo.succeeded) {
        state.counters["dulo_s"] = dulo.seconds;
        state.counters["dulo_peak_MiB"] = static_cast<double>(dulo.peakKiB) / 1024.0;
        state.counters["pages"] = static_cast<double>(pdfPages(pdf));
        std::error_code ec;
        state.counters["pdf_MB"] = static_cast<double>(fs::file_size(pdf, ec)) / 1e6;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_TenThousandWorksheetsPdf)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

// A project file of that many worksheets, each a wall of its own length and nothing else (the
// reader gives the rest their defaults), so that tens of thousands of them stay well within the
// largest file the reader takes: 40,000 are some 9 MB.
fs::path sparseProjectFolder(int worksheets)
{
    char pattern[] = "/tmp/dulo-pdf-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return {};
    const fs::path folder = pattern;
    std::ofstream out(folder / "project.dulo", std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<Workbook>\n\t<Worksheets>\n";
    for (int i = 0; i < worksheets; ++i)
        out << "\t\t<Worksheet Name=\"Wall run " << i + 1 << "\">\n\t\t\t<WallData>\n"
            << "\t\t\t\t<WallLength>" << 100 + i % 37 << "</WallLength>\n"
            << "\t\t\t</WallData>\n\t\t</Worksheet>\n";
    out << "\t</Worksheets>\n\t<ProjectName>Subdivision</ProjectName>\n</Workbook>";
    return out.good() ? folder : fs::path();
}

// `dulo proposal PROJECT -o x.pdf` of a project of state.range(0) worksheets (40,000: about a
// thousand pages, which a single layout could not hold), against the proposal of one chunk's
// worth of worksheets (DULOProposal::kScopeRowsPerChunk) in the same run. The proposal goes to
// dulo-pdf in chunks of scope rows, laid out two at a time, so its peak stays that of two chunks
// however many worksheets there are: the counters are both runs' seconds, peaks and pages,
// "peak_ratio" (target 2 or less) and "time_per_page_ratio" (target 1 or less: the time grows
// with the pages, no faster).
void BM_ProposalOfManyWorksheets(benchmark::State &state)
{
    if (pdfTool() == nullptr || duloProgram() == nullptr) {
        state.SkipWithError("dulo-pdf was not built");
        for (auto _ : state) {
        }
        return;
    }
    const fs::path large = sparseProjectFolder(static_cast<int>(state.range(0)));
    const fs::path chunk = sparseProjectFolder(static_cast<int>(DULOProposal::kScopeRowsPerChunk));
    if (large.empty() || chunk.empty()) {
        state.SkipWithError("cannot write the projects");
        for (auto _ : state) {
        }
        return;
    }
    const auto proposal = [](const fs::path &folder) {
        return runSampled({duloProgram(), "proposal", (folder / "project.dulo").string(), "--date",
                           "2024-05-01", "-o", (folder / "proposal.pdf").string()});
    };
    TreeOutcome many;
    TreeOutcome one;
    for (auto _ : state) {
        one = proposal(chunk);
        many = proposal(large);
        if (!many.succeeded || !one.succeeded) {
            state.SkipWithError("dulo failed on the proposal");
            break;
        }
        state.SetIterationTime(many.seconds);
    }
    if (many.succeeded && one.succeeded) {
        const auto pages = [](const fs::path &folder) {
            return static_cast<double>(pdfPages(folder / "proposal.pdf"));
        };
        state.counters["dulo_s"] = many.seconds;
        state.counters["dulo_peak_MiB"] = static_cast<double>(many.peakKiB) / 1024.0;
        state.counters["pages"] = pages(large);
        state.counters["chunk_s"] = one.seconds;
        state.counters["chunk_peak_MiB"] = static_cast<double>(one.peakKiB) / 1024.0;
        state.counters["chunk_pages"] = pages(chunk);
        state.counters["peak_ratio"] =
            static_cast<double>(many.peakKiB) / static_cast<double>(std::max(one.peakKiB, 1L));
        state.counters["time_per_page_ratio"] =
            (many.seconds / pages(large)) / (one.seconds / pages(chunk));
    }
    std::error_code ignored;
    fs::remove_all(large, ignored);
    fs::remove_all(chunk, ignored);
}
BENCHMARK(BM_ProposalOfManyWorksheets)
    ->Arg(40000)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
