// The spreadsheet writer lives in the dulo-xlsx.so module: only `export --format xlsx` maps it
// and the libraries under it, it writes what the linked writer writes, and a dulo without it
// says so.

#include "DuloProcess.h"

#include "cli/ProjectInput.h"
#include "export/SpreadsheetExport.h"
#include "model/DULOWorkbook.h"
#include "support/RecordingAlerts.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The libraries the dynamic loader reported opening for the run (LD_DEBUG=files writes a
// "file=NAME [0];  needed by ..." or "... dynamically loaded by ..." line for each).
[[maybe_unused]] bool opened(const DuloRun &run, const std::string &library)
{
    return run.err.find("file=" + library) != std::string::npos ||
           run.err.find("/" + library) != std::string::npos;
}

TEST(SpreadsheetModuleTest, OnlyTheSpreadsheetExportMapsTheSpreadsheetLibraries)
{
    DULO_SKIP_ON_WINDOWS(
        "the Windows build links the spreadsheet writer into dulo.exe: there is no module to load");
#ifndef _WIN32
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    ScratchFolder folder;
    const std::string out = (folder / "basement.xlsx").string();
    struct Case
    {
        std::vector<std::string> arguments;
        bool writesSpreadsheet;
    };
    const Case cases[] = {
        {{"--version"}, false},
        {{"summary", basement}, false},
        {{"export", basement}, false},
        {{"export", basement, "--format", "csv"}, false},
        {{"export", "--totals", basement}, false},
        {{"report", basement, "--html", (folder / "basement.html").string()}, false},
        {{"export", basement, "--format", "xlsx", "-o", out}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const DuloRun run = runDulo(c.arguments, {}, {"LD_DEBUG=files"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Every command reads projects with expat: the loader's report is there to be read.
        ASSERT_TRUE(opened(run, "libexpat.so")) << run.err;
        for (const char *library :
             {"dulo-xlsx.so", "libxlsxwriter.so", "libminizip.so", "libcrypto.so"})
            EXPECT_EQ(opened(run, library), c.writesSpreadsheet) << library;
    }
    EXPECT_TRUE(fs::is_regular_file(out));
#endif
}

// The entries of a zip file's central directory, by name: each one's CRC-32 and size.
std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> zipEntries(const std::string &zip)
{
    const auto word = [&](std::size_t at) -> std::uint32_t {
        if (at + 4 > zip.size())
            return 0;
        return static_cast<std::uint32_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(zip[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(zip[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(zip[at + 3])) << 24;
    };
    const auto half = [&](std::size_t at) { return word(at) & 0xFFFFu; };
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> entries;
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        return entries;
    std::size_t at = word(end + 16);
    for (std::uint32_t n = half(end + 10); n > 0 && word(at) == 0x02014b50u; --n) {
        const std::size_t nameLength = half(at + 28);
        entries[zip.substr(at + 46, nameLength)] = {word(at + 16), word(at + 24)};
        at += 46 + nameLength + half(at + 30) + half(at + 32);
    }
    return entries;
}

TEST(SpreadsheetModuleTest, TheModuleWritesWhatTheLinkedWriterWrites)
{
    // The projects read and the spreadsheet written here as dulo does, in the examples' time
    // zone.
    ::setenv("TZ", "America/Chicago", 1);
    ::tzset();
    for (const char *example : {"maple-street-basement.dulo", "lakeview-pavilion.dulo"}) {
        SCOPED_TRACE(example);
        ScratchFolder folder;
        const std::string project = examplePath(example).string();
        const DuloRun run =
            runDulo({"export", project, "--format", "xlsx", "-o", (folder / "dulo.xlsx").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;

        RecordingAlerts alerts;
        auto read = dulo::cli::ProjectInput::readProject(project, &alerts);
        ASSERT_TRUE(read.succeeded()) << read.error;
        read.value->generateCustomItems();
        const fs::path linked = folder / "linked.xlsx";
        ASSERT_EQ(dulo::exports::SpreadsheetExport::writeFile(*read.value, linked.string()), "");

        const auto fromModule = zipEntries(readFile(folder / "dulo.xlsx"));
        auto fromLinked = zipEntries(readFile(linked));
        ASSERT_GT(fromLinked.size(), 5u);
        // The one entry that differs between two runs: the document properties say when the
        // file was made, to the second. Its size stays.
        ASSERT_EQ(fromModule.count("docProps/core.xml"), 1u);
        EXPECT_EQ(fromModule.at("docProps/core.xml").second,
                  fromLinked.at("docProps/core.xml").second);
        fromLinked["docProps/core.xml"] = fromModule.at("docProps/core.xml");
        EXPECT_EQ(fromModule, fromLinked);
    }
}

TEST(SpreadsheetModuleTest, ADuloWithoutTheModuleSaysSoAndWritesNothing)
{
    DULO_SKIP_ON_WINDOWS(
        "the Windows build links the spreadsheet writer into dulo.exe: there is no module to load");
#ifndef _WIN32
    ScratchFolder folder;
    const fs::path lonely = folder / "bin" / "dulo";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(DULO_BINARY, lonely);
    const std::string basement = examplePath("maple-street-basement.dulo").string();
    const std::string out = (folder / "basement.xlsx").string();

    const DuloRun run =
        runProgram(lonely.string(), {"export", basement, "--format", "xlsx", "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("basement.xlsx: the spreadsheet could not be made: the spreadsheet "
                           "module dulo-xlsx.so is not installed (looked for " +
                           (lonely.parent_path() / "dulo-xlsx.so").string()),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(out));

    // The other commands do not need it.
    const DuloRun json = runProgram(lonely.string(), {"export", basement});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"worksheets\""), std::string::npos);
#endif
}

} // namespace
