// What must hold on every system dulo is built for: a project in a folder whose name has
// letters beyond ASCII and blanks opens and exports as any other, and a build that leaves a
// library out (the Windows build has no libdime, liborcus or dulo-pdf) says which one a command
// needs instead of failing obscurely.

#include "DuloProcess.h"
#include "files/DULOFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kBasement = examplePath("maple-street-basement.dulo").string();

} // namespace

TEST(OtherSystemsTest, AProjectInAFolderOfNonAsciiNamesExportsAsAnyOther)
{
    ScratchFolder scratch;
    // Umlauts, a dash beyond Latin-1 and blanks, in the folder's name and the files', in UTF-8
    // as dulo takes them on every system.
    const std::string folder = DULOFileSystem::getNativeName(scratch.path()) +
                               "/B\xC3\xBCro M\xC3\xBCller \xE2\x80\x93 Auftr\xC3\xA4ge 2025";
    const std::string project = folder + "/Keller (Pr\xC3\xBC"
                                         "fung).dulo";
    const std::string output = folder + "/Ausgabe \xC3\xA4.txt";
    std::filesystem::create_directories(DULOFileSystem::getPathWithNativeName(folder));
    writeFile(DULOFileSystem::getPathWithNativeName(project), readFile(kBasement));

    for (const char *format : {"json", "csv"}) {
        SCOPED_TRACE(format);
        const DuloRun expected = runDulo({"export", kBasement, "--format", format});
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        const DuloRun toStandardOutput = runDulo({"export", project, "--format", format});
        EXPECT_EQ(toStandardOutput.exitCode, 0) << toStandardOutput.err;
        EXPECT_EQ(toStandardOutput.out, expected.out);
        const DuloRun toFile = runDulo({"export", project, "--format", format, "-o", output});
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(readFile(DULOFileSystem::getPathWithNativeName(output)), expected.out);
    }
    // A message names the file as it was given.
    const DuloRun missing = runDulo({"summary", output + ".dulo"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "dulo: " + output + ".dulo: cannot open the file: No such file or directory\n");
}

TEST(OtherSystemsTest, ACommandWhoseLibraryIsLeftOutSaysWhichItNeeds)
{
    ScratchFolder folder;
    const std::string drawing = (folder / "footprint.dxf").string();
    writeFile(drawing, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    const std::string sheet = (folder / "prices.xlsx").string();
    writeFile(sheet, "PK\x03\x04 not much of a spreadsheet");
    const std::string pdf = (folder / "report.pdf").string();
    struct Case
    {
        bool leftOut;
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {DULO_LEAVES_OUT_DXF,
         {"takeoff", drawing},
         "reading DXF drawings needs libdime, which this build does not include"},
        {DULO_LEAVES_OUT_PRICE_SHEETS,
         {"summary", kBasement, "--price-list", sheet},
         "price sheets needs liborcus, which this build does not include"},
        {DULO_LEAVES_OUT_PDF,
         {"report", kBasement, "-o", pdf},
         "PDF output needs dulo-pdf, which this build does not include."},
    };
    bool anyLeftOut = false;
    for (const Case &c : cases) {
        if (!c.leftOut)
            continue;
        anyLeftOut = true;
        SCOPED_TRACE(c.arguments.front());
        const DuloRun run = runDulo(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    if (!anyLeftOut)
        GTEST_SKIP() << "this build has libdime, liborcus and dulo-pdf";
}
