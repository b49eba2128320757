// The dulo command line: estimates, exports and reports of project files, without a window.

#include "cli/CommandLine.h"

#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

// Said when a command runs out of memory part way, whatever it was doing: one line, made of
// nothing that needs memory. A file being written is left as it was (the atomic writer removes
// its temporary file on the way out).
int outOfMemory()
{
    std::fputs("dulo: there is not enough memory to finish the command\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char **argv)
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
