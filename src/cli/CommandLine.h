#pragma once

namespace dulo::cli {

// The `dulo` command line: summary, export, report and resave of project files, and the
// takeoff of walls from DXF drawings.
//
// Exit status: 0 when the command did its work; 1 when a file cannot be read, is not a
// project or price list, or an output cannot be written (one line on the error stream that
// names the file, and nothing written), and when memory runs out (run lets std::bad_alloc and
// std::length_error go; main says so in one line); 2 for bad usage (unknown options, a page or
// worksheet that does not exist).
class CommandLine
{
public:
    static int run(int argc, char **argv);
};

} // namespace dulo::cli
