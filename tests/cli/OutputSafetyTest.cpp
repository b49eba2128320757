// What dulo refuses to write or read, so that a command never reports success for output that
// is wrong or for a file that cannot be opened again.

#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// One message line that names the file.
void expectOneLine(const DuloRun &run, const std::string &line)
{
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err, line + "\n");
}

// Empty worksheets resave to about 3 KB each, so a small file can grow past what opens.
std::string projectOfEmptyWorksheets(int count)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook><Worksheets>";
    for (int i = 0; i < count; ++i)
        text += "<Worksheet Name=\"" + std::to_string(i) + "\"/>";
    return text + "</Worksheets></Workbook>\n";
}

} // namespace

TEST(OutputSafetyTest, ResaveRefusesAProjectTooLargeToOpenAgain)
{
    ScratchFolder folder;
    const std::string project = (folder / "many.dulo").string();
    writeFile(project, projectOfEmptyWorksheets(23400));
    const std::string out = (folder / "resaved.dulo").string();
    writeFile(out, "the old project");

    const std::string refusal = "The project is too large to save (72 MB); the largest file "
                                "Dulo Estimator opens is 64 MiB.";
    const DuloRun run = runDulo({"resave", project, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    expectOneLine(run, "dulo: " + out + ": " + refusal);
    EXPECT_EQ(readFile(out), "the old project");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);

    const DuloRun piped = runDulo({"resave", project, "-o", "-"});
    EXPECT_EQ(piped.exitCode, 1);
    expectOneLine(piped, "dulo: standard output: " + refusal);
    EXPECT_TRUE(piped.out.empty());
}
