// The dulo command line: estimates, exports and reports of project files, without a window.

#include "cli/CommandLine.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include "files/DULOFileSystem.h"

#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#endif

namespace {

// Said when a command runs out of memory part way, whatever it was doing: one line, made of
// nothing that needs memory. A file being written is left as it was (the atomic writer removes
// its temporary file on the way out).
int outOfMemory()
{
    std::fputs("dulo: there is not enough memory to finish the command\n", stderr);
    return 1;
}

int runCommand(int argc, char **argv)
{
    try {
        return dulo::cli::CommandLine::run(argc, argv);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    } catch (const std::length_error &) {
        // A size past what a string or a list can hold.
        return outOfMemory();
    }
}

} // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; the commands take UTF-8, as the file names of the
// file-system seam are, so that a project in "Büro Müller" opens as it does on Linux.
int wmain(int argc, wchar_t **argv)
{
    // What goes to standard output goes byte for byte: a CSV keeps its CRLF, a PDF or a
    // spreadsheet is not mangled, and a summary and the messages end their lines as on every
    // other system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<std::string> arguments;
    try {
        arguments.reserve(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            arguments.push_back(DULOFileSystem::getNativeName(std::filesystem::path(argv[i])));
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return runCommand(argc, pointers.data());
}
#else
int main(int argc, char **argv)
{
    return runCommand(argc, argv);
}
#endif
