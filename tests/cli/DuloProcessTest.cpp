// The harness that starts dulo for the end to end tests: a program that could not be started is
// told apart from one that ran and gave a status.

#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// While a build links dulo anew, the program is for a moment missing, and then a file that is
// no program yet.
TEST(DuloProcessTest, AProgramThatCannotStartSaysWhyAndGivesNoStatus)
{
    ScratchFolder folder;
    writeFile(folder / "half-linked.exe", std::string("MZ\0\0", 4));
    writeFile(folder / "notes.exe", "not a program");
    for (const char *name : {"missing.exe", "half-linked.exe", "notes.exe"}) {
        SCOPED_TRACE(name);
        const std::string program = (folder / name).string();
        const DuloRun run = runProgram(program, {"--help"});
        EXPECT_FALSE(run.started);
        EXPECT_EQ(run.exitCode, -1);
        const std::string said = "cannot start " + program + ": ";
        EXPECT_EQ(run.err.rfind(said, 0), 0u) << run.err;
        EXPECT_GT(run.err.size(), said.size()) << "no reason given";
        EXPECT_EQ(run.out, "");
    }
}

TEST(DuloProcessTest, AProgramThatRanGivesItsOwnStatus)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--help"}, 0},
        {{"proposal"}, 2},
        {{"summary", (ScratchFolder() / "none.dulo").string()}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const DuloRun run = runDulo(c.arguments);
        EXPECT_TRUE(run.started) << run.err;
        EXPECT_EQ(run.exitCode, c.status) << run.err;
    }
}

} // namespace
