#pragma once

// Runs a program the way the benchmarks time whole processes: its standard output thrown away,
// its error stream left to the terminal, thrown away or kept in a file, and waited for; how long
// it took and its peak resident memory.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace benchprograms {

struct ProcessRun
{
    bool started = false;
    // The exit status, or 128 and the signal that stopped it.
    int exitStatus = -1;
    double seconds = 0.0;
    long maxResidentKiB = 0;
    // The first bytes of its error stream, when they were kept.
    std::string errors;
};

enum class ErrorStream { Shown, Discarded, Kept };

// argv[0] is the program. With ErrorStream::Kept the errors go through `errorFile`.
inline ProcessRun runProgram(std::vector<std::string> argv, ErrorStream errors = ErrorStream::Shown,
                             const std::filesystem::path &errorFile = {})
{
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors == ErrorStream::Discarded)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else if (errors == ErrorStream::Kept)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    struct rusage usage
    {
    };
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return run;
    }
    run.started = true;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKiB = usage.ru_maxrss;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (errors == ErrorStream::Kept) {
        if (std::FILE *file = std::fopen(errorFile.c_str(), "rb")) {
            char buffer[512];
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
            run.errors.assign(buffer, got);
            std::fclose(file);
        }
    }
    return run;
}

} // namespace benchprograms
