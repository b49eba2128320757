// Projects of a great many worksheets: the most a project may hold, a save too large to open
// again, and memory that runs out, each said in one line with exit status 1.

#include "DuloProcess.h"

#include "files/DULOProjectReader.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Worksheets with nothing but a name, about 25 bytes each in the file and some 500 in memory.
std::string projectOfEmptyWorksheets(std::size_t count)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheets>";
    for (std::size_t i = 0; i < count; ++i)
        text += "<Worksheet Name=\"" + std::to_string(i) + "\"/>";
    return text + "</Worksheets></Workbook>\n";
}

// AddressSanitizer reserves far more address space than any limit on it that still shows
// something leaves, so the runs under a limit are left to the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Runs dulo with at most `kibibytes` of address space (ulimit -v), as a machine short of memory
// would.
[[maybe_unused]] DuloRun runDuloWithin(long kibibytes, const std::vector<std::string> &arguments)
{
    std::vector<std::string> shell = {
        "-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"", DULO_BINARY};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runProgram("sh", shell);
}

long countLines(const std::string &text)
{
    return std::count(text.begin(), text.end(), '\n');
}

} // namespace

// Half a million worksheets take a few hundred megabytes; the 2.6 million a 64 MiB file can
// hold took gigabytes before the first table was printed.
TEST(LargeProjectTest, AProjectOfMoreWorksheetsThanAllowedIsRefused)
{
    ScratchFolder folder;
    const std::string project = (folder / "many.dulo").string();
    writeFile(project, projectOfEmptyWorksheets(DULOProjectReader::kMaximumWorksheets + 1));
    const std::string out = (folder / "out").string();
    const std::string reason = ": There was an error opening the file. (more than " +
                               std::to_string(DULOProjectReader::kMaximumWorksheets) +
                               " worksheets)\n";
    for (const std::vector<std::string> &arguments : {
             std::vector<std::string>{"summary", project},
             std::vector<std::string>{"resave", project, "-o", out},
         }) {
        SCOPED_TRACE(arguments.front());
        const DuloRun run = runDulo(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(countLines(run.err), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("dulo: " + project + ":2:")) << run.err;
        EXPECT_TRUE(run.err.ends_with(reason)) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// The size of a save is counted as it would be written, not made: the 927 MB that 300,000
// empty worksheets resave to were held whole, so that under 500 MB of address space dulo ended
// on an uncaught std::bad_alloc instead of saying the project was too large.
TEST(LargeProjectTest, ResaveSaysAProjectIsTooLargeWithoutHoldingItsText)
{
    DULO_SKIP_ON_WINDOWS("limits the memory of dulo through the shell's ulimit");
#ifndef _WIN32
    if (kSanitized)
        GTEST_SKIP() << "a limit on the address space stops AddressSanitizer itself";
    ScratchFolder folder;
    const std::string project = (folder / "many.dulo").string();
    writeFile(project, projectOfEmptyWorksheets(300000));
    const std::string out = (folder / "resaved.dulo").string();
    writeFile(out, "the old project");

    const DuloRun run = runDuloWithin(500 * 1024, {"resave", project, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "dulo: " + out +
                           ": The project is too large to save (927 MB); the largest file Dulo "
                           "Estimator opens is 64 MiB.\n");
    EXPECT_EQ(readFile(out), "the old project");
#endif
}

// Reading 300,000 worksheets takes some 170 MB: with 100 MB every command ended on an uncaught
// std::bad_alloc (exit status 134, and the runtime's own words).
TEST(LargeProjectTest, MemoryThatRunsOutIsOneLineAndExitStatusOne)
{
    DULO_SKIP_ON_WINDOWS("limits the memory of dulo through the shell's ulimit");
#ifndef _WIN32
    if (kSanitized)
        GTEST_SKIP() << "a limit on the address space stops AddressSanitizer itself";
    ScratchFolder folder;
    const std::string project = (folder / "many.dulo").string();
    writeFile(project, projectOfEmptyWorksheets(300000));
    const std::string out = (folder / "out").string();
    for (const std::vector<std::string> &arguments : {
             std::vector<std::string>{"summary", project},
             std::vector<std::string>{"export", project, "--format", "csv", "-o", out},
             std::vector<std::string>{"report", project, "--html", out},
             std::vector<std::string>{"resave", project, "-o", out},
         }) {
        SCOPED_TRACE(arguments.front());
        const DuloRun run = runDuloWithin(100 * 1024, arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "dulo: there is not enough memory to finish the command\n");
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }
#endif
}
