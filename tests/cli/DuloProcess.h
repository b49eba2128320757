#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a run of the dulo program did.
struct DuloRun
{
    // Whether the program started at all. When it did not, `err` says why ("cannot start
    // PROGRAM: ...") and exitCode keeps -1, which is no status a program gave.
    bool started = false;
    int exitCode = -1;
    std::string out;
    std::string err;
    // The most memory the process held at once.
    long maxResidentKiB = 0;
};

// Runs the dulo program built with the tests, with the arguments as given (no shell), the
// text on its standard input, and collects its exit status and both output streams. It runs
// in the examples' time zone, America/Chicago. A dulo that cannot be started (a build writing
// the program at the time, say) fails the test with the reason, rather than passing for a
// program that ran and exited with -1.
// `environment` entries ("NAME=value") are added to ours, replacing those of the same name.
DuloRun runDulo(const std::vector<std::string> &arguments, const std::string &input = {},
                const std::vector<std::string> &environment = {});

// Runs any program the same way (pdfinfo), found on PATH.
DuloRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                   const std::string &input = {});

// A folder of its own for one test, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::filesystem::path &path);
void writeFile(const std::filesystem::path &path, const std::string &bytes);

// The examples shipped with the program.
std::filesystem::path examplePath(const std::string &name);
