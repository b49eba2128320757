// How quickly `dulo export` turns the basement example into JSON, as a whole process, side
// by side with a process that only reads the same file and parses it with expat
// (expat_parse_only, built with the command line's tests). A distributor's script runs dulo
// thousands of times, so start-up counts as much as the work.
//
// Targets: dulo within 3x the time of the bare parse, and under 20 MiB at its peak. The
// benchmark ExportAgainstExpatAlone alternates the two processes and reports both times,
// their ratio and both peaks (ru_maxrss of each child); the other two time each alone.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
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

[[maybe_unused]] fs::path buildFolder()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

fs::path duloProgram()
{
#ifdef DULO_BINARY
    return DULO_BINARY;
#else
    return buildFolder() / "src/cli/dulo";
#endif
}

fs::path expatProgram()
{
#ifdef DULO_EXPAT_PARSE_ONLY
    return DULO_EXPAT_PARSE_ONLY;
#else
    return buildFolder() / "tests/cli/expat_parse_only";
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
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return outcome;
    int status = 0;
    struct rusage usage
    {
    };
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return outcome;
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.maxResidentKiB = usage.ru_maxrss;
    outcome.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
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
    long expatPeak = 0;
    long duloPeak = 0;
    for (auto _ : state) {
        const Outcome expat = runProcess(expatProgram(), {basement().string()});
        const Outcome dulo = runProcess(duloProgram(), {"export", basement().string()});
        if (!expat.succeeded || !dulo.succeeded) {
            state.SkipWithError("a process failed");
            return;
        }
        expatSeconds += expat.seconds;
        duloSeconds += dulo.seconds;
        expatPeak = std::max(expatPeak, expat.maxResidentKiB);
        duloPeak = std::max(duloPeak, dulo.maxResidentKiB);
        state.SetIterationTime(expat.seconds + dulo.seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["expat_ms"] = expatSeconds / runs * 1e3;
    state.counters["dulo_ms"] = duloSeconds / runs * 1e3;
    state.counters["ratio"] = expatSeconds > 0.0 ? duloSeconds / expatSeconds : 0.0;
    state.counters["expat_peak_MiB"] = static_cast<double>(expatPeak) / 1024.0;
    state.counters["dulo_peak_MiB"] = static_cast<double>(duloPeak) / 1024.0;
}
BENCHMARK(BM_ExportAgainstExpatAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
