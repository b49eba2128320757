#pragma once

// Where the benchmarks find the programs they run: the build's own, beside the benchmark.

#include <filesystem>
#include <system_error>

namespace benchprograms {

namespace fs = std::filesystem;

// The build folder: the benchmark is bench/<name> in it.
inline fs::path buildFolder()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

inline fs::path duloProgram()
{
#ifdef DULO_BINARY
    return DULO_BINARY;
#else
    return buildFolder() / "src/cli/dulo";
#endif
}

// The yardstick: a program that only parses a file with expat.
inline fs::path expatProgram()
{
#ifdef DULO_EXPAT_PARSE_ONLY
    return DULO_EXPAT_PARSE_ONLY;
#else
    return buildFolder() / "tests/cli/expat_parse_only";
#endif
}

} // namespace benchprograms
