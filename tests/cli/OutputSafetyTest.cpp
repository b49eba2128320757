// What dulo refuses to write or read, so that a command never reports success for output that
// is wrong or for a file that cannot be opened again.

#include "DuloProcess.h"
#include "support/JsonValue.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// An empty file name would have written to standard output, or read no price list, and said
// nothing; an empty worksheet name is a name like any other.
TEST(OutputSafetyTest, AnEmptyFileNameIsBadUsage)
{
    ScratchFolder folder;
    const std::string project = (folder / "job.dulo").string();
    writeFile(project, "<?xml version=\"1.0\"?>\n<Workbook><Worksheets><Worksheet Name=\"\"/>"
                       "<Worksheet Name=\"Garage\"/></Worksheets></Workbook>\n");
    const std::string out = (folder / "out").string();
    const std::vector<std::vector<std::string>> cases = {
        {"report", project, "--html", ""},
        {"report", project, "-o", ""},
        {"export", project, "-o", ""},
        {"export", project, "--output", ""},
        {"resave", project, "-o", ""},
        {"summary", project, "--price-list", ""},
        {"export", project, "--price-list", "", "-o", out},
    };
    for (const auto &arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const DuloRun run = runDulo(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("an empty value names no file"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }

    const DuloRun unnamed = runDulo({"report", project, "--worksheet", "", "--html", out});
    EXPECT_EQ(unnamed.exitCode, 0) << unnamed.err;
    EXPECT_TRUE(std::filesystem::exists(out));
}

// Only a file is read by name: a pipe nobody writes to would be waited on for ever, a device
// read without end, and a folder gives nothing.
TEST(OutputSafetyTest, AnInputThatIsNotAFileIsRefusedAtOnce)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    ScratchFolder folder;
    const std::filesystem::path pipe = folder / "pipe.dulo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string project = examplePath("maple-street-basement.dulo").string();
    struct Case
    {
        std::string name;
        const char *reason;
    };
    const Case cases[] = {
        {pipe.string(), "it is not a file but a pipe or a device"},
        {"/dev/zero", "it is not a file but a pipe or a device"},
        {folder.path().string(), "it is a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"summary", c.name},
              std::vector<std::string>{"export", project, "--price-list", c.name}}) {
            const DuloRun run = runDulo(arguments);
            EXPECT_EQ(run.exitCode, 1);
            expectOneLine(run, "dulo: " + c.name + ": cannot open the file: " + c.reason);
            EXPECT_TRUE(run.out.empty());
        }
    }
    // Standard input is still read from a pipe.
    const DuloRun piped = runDulo({"summary", "-"}, readFile(project));
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
#endif
}

TEST(OutputSafetyTest, WriteProtectedAndDanglingOutputsAreKept)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    ScratchFolder folder;
    const std::string project = examplePath("maple-street-basement.dulo").string();
    const std::filesystem::path kept = folder / "kept.json";
    writeFile(kept, "yesterday's export");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const DuloRun protectedRun = runDulo({"export", project, "-o", kept.string()});
    EXPECT_EQ(protectedRun.exitCode, 1);
    EXPECT_EQ(std::count(protectedRun.err.begin(), protectedRun.err.end(), '\n'), 1);
    EXPECT_EQ(protectedRun.err.rfind("dulo: " + kept.string() + ": ", 0), 0u);
    EXPECT_NE(protectedRun.err.find("Permission denied"), std::string::npos) << protectedRun.err;
    EXPECT_EQ(readFile(kept), "yesterday's export");

    // A link to a file on a disk that is not there stays a link.
    const std::filesystem::path link = folder / "latest.json";
    std::filesystem::create_symlink(folder / "missing disk" / "latest.json", link);
    const DuloRun dangling = runDulo({"export", project, "-o", link.string()});
    EXPECT_EQ(dangling.exitCode, 1);
    EXPECT_EQ(std::count(dangling.err.begin(), dangling.err.end(), '\n'), 1) << dangling.err;
    EXPECT_NE(dangling.err.find("links to a file that does not exist"), std::string::npos)
        << dangling.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
#endif
}

// A file with a second name (a hard link) gets new contents under the name given only: dulo
// saves all the same, and says so.
TEST(OutputSafetyTest, ABrokenHardLinkIsAWarning)
{
    ScratchFolder folder;
    const std::filesystem::path out = folder / "basement.json";
    const std::filesystem::path other = folder / "for the office.json";
    writeFile(out, "yesterday's export");
    std::filesystem::create_hard_link(out, other);
    const std::string project = examplePath("maple-street-basement.dulo").string();
    const DuloRun run = runDulo({"export", project, "-o", out.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    expectOneLine(run, "dulo: " + out.string() +
                           ": warning: the file had 1 other name (a hard link), which keeps the "
                           "old contents");
    EXPECT_EQ(readFile(out), runDulo({"export", project}).out);
    EXPECT_EQ(readFile(other), "yesterday's export");

    // Now that it has one name, the next save says nothing.
    EXPECT_TRUE(runDulo({"export", project, "-o", out.string()}).err.empty());
}

// A job summary line named like a formula is shown by a spreadsheet, not run; the JSON keeps the
// name exactly.
TEST(OutputSafetyTest, CSVCellsThatLookLikeFormulasStayText)
{
    ScratchFolder folder;
    std::string project = readFile(examplePath("lakeview-pavilion.dulo"));
    const std::string custom = "\t\t<CustomItem>\n"
                               "\t\t\t<Name>=HYPERLINK(\"http://example.com\",\"Crane\")</Name>\n"
                               "\t\t\t<Quantity>1</Quantity>\n"
                               "\t\t\t<Unit>-day</Unit>\n"
                               "\t\t\t<Cost>-150</Cost>\n"
                               "\t\t\t<Visible>true</Visible>\n"
                               "\t\t</CustomItem>\n";
    const std::size_t end = project.find("\t</CustomItems>");
    ASSERT_NE(end, std::string::npos);
    project.insert(end, custom);
    const std::string path = (folder / "crane.dulo").string();
    writeFile(path, project);

    const DuloRun csv = runDulo({"export", path, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_NE(csv.out.find("\r\n\"'=HYPERLINK(\"\"http://example.com\"\",\"\"Crane\"\")\",1,'-day,"
                           "-150,-150,"),
              std::string::npos)
        << csv.out;
    EXPECT_EQ(csv.out.find("\r\n=HYPERLINK"), std::string::npos);

    const DuloRun json = runDulo({"export", path});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const std::optional<JsonValue> root = JsonValue::parse(json.out);
    ASSERT_TRUE(root);
    const JsonValue &items = (*root)["jobSummary"]["items"];
    ASSERT_GT(items.size(), 0u);
    const JsonValue &crane = items.items.back();
    EXPECT_EQ(crane["name"].string, "=HYPERLINK(\"http://example.com\",\"Crane\")");
    EXPECT_EQ(crane["unit"].string, "-day");
    EXPECT_EQ(crane["cost"].numberText, "-150");
}
