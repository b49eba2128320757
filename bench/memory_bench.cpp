// How much memory dulo takes for the projects a file can hold the most of: worksheets with
// nothing but a name, 25 bytes each in the file and some 500 in memory. The files are made here,
// of 500,000 worksheets (12 MB) and of 2.6 million (62 MB, as many as 64 MiB holds), and each of
// `resave`, `summary`, `export` (JSON and CSV) and `report --html` runs on each of them as a
// whole process, its output thrown away (/dev/null, written in place).
//
// Target: every run within 1 GB at its peak (ru_maxrss of the child), or refused in under a
// second with a clear message. The counters of each run: peak_MiB and seconds; refused (1 when
// dulo said no, exit status 1, as for the file of more worksheets than a project may hold);
// on_target (1 when the run meets the target); and, against the baseline of the same run, a
// process that only reads the file and parses it with expat (expat_parse_only, which no reader
// can undercut), peak_ratio and time_ratio.

#include "BenchProcess.h"
#include "BenchPrograms.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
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

using Outcome = benchprograms::ProcessRun;

// Runs the program with standard output thrown away and its error stream kept, and waits.
Outcome runProcess(const fs::path &program, const std::vector<std::string> &arguments,
                   const fs::path &errorFile)
{
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return benchprograms::runProgram(std::move(argv), benchprograms::ErrorStream::Kept, errorFile);
}

// Short distinct names, so that 2.6 million worksheets stay within the 64 MiB a file may have.
std::string nameOf(std::size_t number)
{
    static constexpr char kDigits[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    do {
        name.insert(name.begin(), kDigits[number % 62]);
        number /= 62;
    } while (number != 0);
    return name;
}

// The folder of the files, made once and removed when the program ends.
class Files
{
public:
    ~Files()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ignored);
    }

    // The project of that many empty worksheets, written the first time it is asked for.
    fs::path project(std::size_t worksheets)
    {
        if (m_folder.empty()) {
            char pattern[] = "/tmp/dulo-memory-bench-XXXXXX";
            if (mkdtemp(pattern) == nullptr)
                return {};
            m_folder = pattern;
        }
        const fs::path path = m_folder / ("empty-" + std::to_string(worksheets) + ".dulo");
        if (m_made.count(worksheets) != 0)
            return path;
        std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheets>";
        text.reserve(worksheets * 26 + 256);
        for (std::size_t i = 0; i < worksheets; ++i)
            text.append("<Worksheet Name=\"").append(nameOf(i)).append("\"/>");
        text += "</Worksheets><ProjectDate>2024-06-03T14:15:00-0500</ProjectDate></Workbook>\n";
        FILE *file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fclose(file) != 0)
            return {};
        m_made[worksheets] = text.size();
        return path;
    }

    fs::path errorFile() const { return m_folder / "errors.txt"; }

private:
    fs::path m_folder;
    std::map<std::size_t, std::size_t> m_made;
};

Files &files()
{
    static Files made;
    return made;
}

constexpr double kTargetMiB = 1024.0;
constexpr double kRefusalSeconds = 1.0;

void BM_EmptyWorksheets(benchmark::State &state, std::vector<std::string> command,
                        std::size_t worksheets)
{
    for (const fs::path &program : {duloProgram(), expatProgram()}) {
        if (!fs::exists(program)) {
            state.SkipWithError(("not built: " + program.string()).c_str());
            return;
        }
    }
    const fs::path project = files().project(worksheets);
    if (project.empty()) {
        state.SkipWithError("cannot write the project");
        return;
    }
    // The project stands where the command names it ("PROJECT" in the list).
    for (std::string &argument : command) {
        if (argument == "PROJECT")
            argument = project.string();
    }

    Outcome baseline;
    Outcome run;
    for (auto _ : state) {
        baseline = runProcess(expatProgram(), {project.string()}, files().errorFile());
        run = runProcess(duloProgram(), command, files().errorFile());
        if (!baseline.started || baseline.exitStatus != 0 || !run.started) {
            state.SkipWithError("a process could not be run");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    const double peak = static_cast<double>(run.maxResidentKiB) / 1024.0;
    const double baselinePeak = static_cast<double>(baseline.maxResidentKiB) / 1024.0;
    const bool refused = run.exitStatus == 1 && !run.errors.empty();
    const bool finished = run.exitStatus == 0;
    const bool onTarget =
        ((finished || refused) && peak <= kTargetMiB) || (refused && run.seconds < kRefusalSeconds);
    state.counters["peak_MiB"] = peak;
    state.counters["seconds"] = run.seconds;
    state.counters["expat_peak_MiB"] = baselinePeak;
    state.counters["expat_s"] = baseline.seconds;
    state.counters["peak_ratio"] = baselinePeak > 0.0 ? peak / baselinePeak : 0.0;
    state.counters["time_ratio"] = baseline.seconds > 0.0 ? run.seconds / baseline.seconds : 0.0;
    state.counters["exit_status"] = run.exitStatus;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["on_target"] = onTarget ? 1 : 0;
    // What dulo said, for the reader of the report: the refusal, or why the run failed.
    std::string said = run.errors.substr(0, run.errors.find('\n'));
    state.SetLabel(said.empty() ? std::string("done") : said);
}

const bool registered = [] {
    const std::vector<std::pair<const char *, std::vector<std::string>>> commands = {
        {"resave", {"resave", "PROJECT", "-o", "/dev/null"}},
        {"summary", {"summary", "PROJECT"}},
        {"export_json", {"export", "PROJECT", "-o", "/dev/null"}},
        {"export_csv", {"export", "PROJECT", "--format", "csv", "-o", "/dev/null"}},
        {"report_html", {"report", "PROJECT", "--html", "/dev/null"}},
    };
    for (const std::size_t worksheets : {std::size_t{500000}, std::size_t{2600000}}) {
        for (const auto &[name, command] : commands) {
            benchmark::RegisterBenchmark(
                ("BM_EmptyWorksheets/" + std::string(name) + "/" + std::to_string(worksheets))
                    .c_str(),
                BM_EmptyWorksheets, command, worksheets)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}();

} // namespace
