/*
 * Starts a child program with chosen arguments, input and environment, and hands back its exit
 * status, output and peak memory. Both run functions go through spawnAndWait, which gives the
 * child three files in a fresh scratch folder as its standard streams, waits for it to end and
 * then reads the output files back. With files instead of pipes, a child that writes a lot cannot
 * block on a parent that is only waiting. The folder goes away when the call returns, so the
 * output is copied into the result first.
 */
#include "DuloProcess.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string> &extra)
{
    std::vector<std::string> entries;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The name keeps its '=', so an added "TZ=America/Chicago" replaces "TZ=UTC" but leaves
        // "TZDIR=/x" alone.
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string &added : extra)
            replaced = replaced || added.rfind(name, 0) == 0;
        if (!replaced)
            entries.push_back(text);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

DuloRun spawnAndWait(const std::string &program, bool searchPath,
                     const std::vector<std::string> &arguments, const std::string &input,
                     const std::vector<std::string> &environment = {})
{
    ScratchFolder folder;
    const std::filesystem::path in = folder / "stdin";
    const std::filesystem::path out = folder / "stdout";
    const std::filesystem::path err = folder / "stderr";
    writeFile(in, input);

    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The spawn call wants a null-terminated array of writable char pointers. These point into the
    // strings of argv, which must not change or go away before the call.
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    std::vector<std::string> variables = mergedEnvironment(environment);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these under descriptors 0, 1 and 2 before the program starts. The input file
    // must exist by then, since this open does not create it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        searchPath
            ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, pointers.data(), envp.data())
            : posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    DuloRun run;
    // posix_spawn returns its error number directly. On failure exitCode keeps its -1, which no
    // finished child can produce.
    if (spawned != 0) {
        run.err = "cannot start " + program;
        return run;
    }
    int status = 0;
    struct rusage usage
    {
    };
    // wait4 reports the usage of this one child, not a maximum over all children so far. A signal
    // may interrupt the wait, which is then taken up again.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            break;
    }
    run.maxResidentKiB = usage.ru_maxrss;
    // A child killed by a signal gets the shell's convention: signal 11 gives 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

} // namespace

DuloRun runDulo(const std::vector<std::string> &arguments, const std::string &input,
                const std::vector<std::string> &environment)
{
    // The examples were saved in Chicago: there their dates read back to the same text.
    std::vector<std::string> variables = {"TZ=America/Chicago"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    return spawnAndWait(DULO_BINARY, false, arguments, input, variables);
}

DuloRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                   const std::string &input)
{
    // No variables are added, so the program sees the test's own environment, without the time
    // zone that runDulo sets.
    return spawnAndWait(program, true, arguments, input);
}

ScratchFolder::ScratchFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dulo-cli-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the pattern must be a writable
    // string and afterwards holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::filesystem::path &path)
{
    // Binary mode keeps line endings as they are for byte comparisons. A file that cannot be
    // opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path examplePath(const std::string &name)
{
    return std::filesystem::path(DULO_EXAMPLES) / name;
}
