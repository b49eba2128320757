// The dulo command line: estimates, exports and reports of project files, without a window.

#include "cli/CommandLine.h"

int main(int argc, char **argv)
{
    return dulo::cli::CommandLine::run(argc, argv);
}
