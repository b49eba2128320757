/*
 * Finds the dulo-pdf program on disk and runs it as a child process that turns HTML files into one
 * PDF. getCandidates builds an ordered list of paths, partly from the folder of the running
 * executable, and find picks the first that can be run. run takes such a path, builds the argument
 * and environment arrays, spawns the child and blocks until it ends. A failed start or a failed
 * child comes back as message text, and an empty text means exit status 0.
 */
#include "cli/PdfHelper.h"

#include "model/DULONumberFormat.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

#ifndef DULO_PDF_HELPER_RELATIVE
#define DULO_PDF_HELPER_RELATIVE "../libexec/dulo/dulo-pdf"
#endif
#ifndef DULO_PDF_HELPER_INSTALLED
#define DULO_PDF_HELPER_INSTALLED "/usr/local/libexec/dulo/dulo-pdf"
#endif

namespace dulo::cli {

namespace {

// The kernel's link names the real executable, so a dulo started through a symlink elsewhere still
// looks beside the real program. When the link cannot be read, getCandidates is left with the
// installed path alone.
std::optional<std::filesystem::path> ownFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return std::nullopt;
    return self.parent_path();
}

// Our environment, plus QT_QPA_PLATFORM=offscreen unless the caller chose a platform.
std::vector<std::string> helperEnvironment()
{
    std::vector<std::string> entries;
    bool hasPlatform = false;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
        // The 16 characters include the "=", so QT_QPA_PLATFORM_PLUGIN_PATH does not count as a
        // choice of platform, while an empty QT_QPA_PLATFORM= does.
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) == 0)
            hasPlatform = true;
    }
    if (!hasPlatform)
        entries.emplace_back("QT_QPA_PLATFORM=offscreen");
    return entries;
}

} // namespace

std::vector<std::filesystem::path> PdfHelper::getCandidates()
{
    std::vector<std::filesystem::path> candidates;
    if (const auto folder = ownFolder()) {
        candidates.push_back((*folder / "../platform/dulo-pdf").lexically_normal());
        // With dulo in /opt/dulo/bin, the default gives /opt/dulo/libexec/dulo/dulo-pdf.
        candidates.push_back((*folder / DULO_PDF_HELPER_RELATIVE).lexically_normal());
    }
    candidates.emplace_back(DULO_PDF_HELPER_INSTALLED);
    return candidates;
}

std::optional<std::filesystem::path> PdfHelper::find()
{
    for (const std::filesystem::path &candidate : getCandidates()) {
        std::error_code ec;
        // A directory can pass the X_OK test too, hence the regular-file check. The error_code
        // form makes an absent path a plain no instead of an exception.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::string PdfHelper::run(const std::filesystem::path &helper,
                           const std::vector<std::filesystem::path> &html,
                           const std::filesystem::path &pdf)
{
    std::string helperPath = helper.string();
    std::vector<std::string> arguments;
    for (const std::filesystem::path &input : html)
        arguments.push_back(input.string());
    arguments.push_back(pdf.string());
    // argv points into helperPath and arguments, so it is filled after arguments has its last
    // entry: a later push_back could move the strings.
    std::vector<char *> argv = {helperPath.data()};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = helperEnvironment();
    std::vector<char *> envp;
    envp.reserve(environment.size() + 1);
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return "cannot start " + helperPath;
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, helperPath.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (spawned != 0)
        return "cannot start " + helperPath + ": " + std::strerror(spawned);

    int status = 0;
    // A signal handled in this process can interrupt the wait while the child still runs, so EINTR
    // starts the wait again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return "lost track of " + helperPath + ": " + std::strerror(errno);
    }
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0)
            return {};
        return helper.filename().string() + " failed (exit status " +
               dulo::formatCount(WEXITSTATUS(status)) + ")";
    }
    if (WIFSIGNALED(status)) {
        const char *name = ::strsignal(WTERMSIG(status));
        return helper.filename().string() + " was stopped by a signal (" +
               (name != nullptr ? std::string(name) : dulo::formatCount(WTERMSIG(status))) + ")";
    }
    return helper.filename().string() + " failed";
}

} // namespace dulo::cli
