// The PDF helper end to end: a report written to a folder with its page background, laid out
// by dulo-pdf, gives one US Letter sheet per page block. DULO_PDF_TOOL names the helper; the
// build sets it when it registers this test.

#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// POSIX leaves this declaration to the program. run() hands it to posix_spawnp so that the helper
// starts with the test's own environment.
extern char **environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 also stands for a program that could not be started or that a signal ended. The
// tests compare with 0 or 1, so none of these can pass as a success or as an orderly refusal.
struct Outcome
{
    int status = -1;    // exit status, or -1 when the program did not exit normally
    std::string output; // stdout and stderr together
};

// Runs a program with its arguments (no shell), collecting what it prints.
Outcome run(const std::vector<std::string> &arguments, const fs::path &outputFile)
{
    // The pointers borrow the strings of the arguments, which outlive the call. The cast is needed
    // because posix_spawnp takes char pointers that are not const, though it does not write to
    // them.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is emptied on opening because tests run the helper repeatedly with the same log
    // name. Otherwise the tail of a longer earlier output would stay behind the new one.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This has to come after the open, as the actions run in the order they were added. Both
    // streams then share one file offset, so neither writes over the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    Outcome result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting here also ensures that the log is complete before it is read below. WEXITSTATUS
        // has a meaning only when WIFEXITED holds.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outputFile);
    std::stringstream text;
    // An empty log sets the fail bit on text, but str() still gives an empty string, which is what
    // the tests expect of a quiet run.
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

class PdfSmokeTest : public testing::Test
{
protected:
    // Skipping or failing here keeps the test body from running, but GoogleTest still calls
    // TearDown. Hence m_folder stays empty until the folder really exists.
    void SetUp() override
    {
        const char *tool = std::getenv("DULO_PDF_TOOL");
        if (tool == nullptr || *tool == '\0')
            GTEST_SKIP() << "DULO_PDF_TOOL is not set";
        m_tool = tool;
        // mkdtemp replaces the six X's in place, so this must be a writable array and not a
        // pointer to a literal. Each test gets a folder of its own.
        char pattern[] = "/tmp/dulo-pdf-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }

    void TearDown() override
    {
        if (!m_folder.empty()) {
            // The overload with an error code does not throw for a file system error, so a folder
            // that cannot be removed does not fail the test.
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
        }
    }

    // ASSERT_TRUE leaves only this function, not the test that called it: a failed write is
    // recorded and the caller goes on.
    void write(const fs::path &path, std::string_view bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    std::string m_tool;
    fs::path m_folder;
};

} // namespace

TEST_F(PdfSmokeTest, EveryPageBlockIsOneLetterSheet)
{
    // Two worksheets, the first with openings for two pages: 7 + 6 + 3 page blocks.
    DULOWorkbook workbook = makeBusyWorkbook(2, 9);
    // Cutting nine openings to three brings this worksheet to six page blocks, one fewer than the
    // first. The wall, concrete and man hour figures were copied earlier and still include the
    // area of all nine.
    workbook.worksheets[1]->openingData.openingList.resize(3);
    workbook.generateCustomItems();
    const std::string html =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
    write(m_folder / "report.html", html);
    write(m_folder / DULOPrintData::getBackgroundImageFileName(),
          DULOPrintData::getBackgroundImageSVG());

    const fs::path pdf = m_folder / "report.pdf";
    const Outcome tool =
        run({m_tool, (m_folder / "report.html").string(), pdf.string()}, m_folder / "tool.log");
    ASSERT_EQ(tool.status, 0) << tool.output;
    // Success has to be silent: a warning fails the test even when the exit status is 0.
    EXPECT_EQ(tool.output, "");
    ASSERT_TRUE(fs::exists(pdf));

    const Outcome info = run({"pdfinfo", pdf.string()}, m_folder / "pdfinfo.log");
    ASSERT_EQ(info.status, 0) << "pdfinfo (poppler-utils) is needed: " << info.output;
    // The line breaks on both sides pin the whole line, so 160 pages would not match. The spaces
    // are pdfinfo's own column padding. In the size below, 612 x 792 points at 72 to the inch is
    // 8.5 x 11 inches.
    EXPECT_NE(info.output.find("\nPages:           16\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("\nPage size:       612 x 792 pts (letter)\n"), std::string::npos)
        << info.output;
}

TEST_F(PdfSmokeTest, ProposalIsOneLetterSheetPerPageBlock)
{
    DULOCompanyDetails company;
    company.name = "Prairie ICF Builders";
    company.address = "1200 Main Street\nSpringfield, IL 62701";
    company.paymentTerms = "30 % on signing, the rest when the walls are poured.";
    // A logo far larger than the 4 cm it is shown at.
    company.logo = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"900\">"
                   "<rect width=\"2000\" height=\"900\" fill=\"#246\"/></svg>";
    company.logoType = DULOImageType::SVG;
    // The expected count comes from DULOProposal itself, so this checks that its page formula and
    // the real layout agree at each size. The files are overwritten on every pass, and a failed
    // ASSERT ends the whole test, not just the pass.
    for (int worksheets : {1, 6, 7, 30, 63}) {
        SCOPED_TRACE(worksheets);
        DULOWorkbook workbook = makeBusyWorkbook(worksheets, 2);
        workbook.markupPercent = 10.0;
        workbook.salesTaxPercent = 6.0;
        workbook.generateCustomItems();
        write(m_folder / "proposal.html", DULOProposal::getHTMLWithWorkbook(workbook, company));
        const fs::path pdf = m_folder / "proposal.pdf";
        const Outcome tool = run({m_tool, (m_folder / "proposal.html").string(), pdf.string()},
                                 m_folder / "tool.log");
        ASSERT_EQ(tool.status, 0) << tool.output;
        const Outcome info = run({"pdfinfo", pdf.string()}, m_folder / "pdfinfo.log");
        ASSERT_EQ(info.status, 0) << info.output;
        const std::string pages = "\nPages:           " +
                                  std::to_string(DULOProposal::getPageCountWithWorksheetCount(
                                      static_cast<std::size_t>(worksheets))) +
                                  "\n";
        EXPECT_NE(info.output.find(pages), std::string::npos) << info.output;
        EXPECT_NE(info.output.find("(letter)"), std::string::npos) << info.output;
    }
}

// A report cut into chunks of a few pages, as a long report goes to the helper, gives one PDF
// with every page in order: the chunks' page counts add up, and the last page is the notes.
TEST_F(PdfSmokeTest, ChunksAreJoinedIntoOnePdf)
{
    DULOWorkbook workbook = makeBusyWorkbook(2, 9);
    workbook.worksheets[1]->openingData.openingList.resize(3);
    // The text marks the last page for the pdftotext check below. The count stays at 16, as in the
    // test that sets no notes.
    workbook.notes = "Last page of the chunked report";
    workbook.generateCustomItems();
    std::vector<std::string> chunks;
    DULOPrintData::writeHTMLChunksWithWorkbook(workbook, std::nullopt,
                                               DULOPrintSettings::getAllPages(), 3,
                                               [&](std::size_t chunk, std::string_view html) {
                                                   // A chunk may arrive in several pieces. The first
                                                   // piece of chunk 0 finds an empty list and adds a
                                                   // string; later pieces find size 1 and are appended.
                                                   // This relies on chunk numbers rising by one from 0.
                                                   if (chunk == chunks.size())
                                                       chunks.emplace_back();
                                                   chunks.back() += html;
                                               });
    ASSERT_EQ(chunks.size(), 6u); // 16 pages, 3 a chunk
    // The order matters: the tool, the chunks in page order, then the PDF as the last argument.
    std::vector<std::string> arguments{m_tool};
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const fs::path path = m_folder / ("chunk-" + std::to_string(i) + ".html");
        write(path, chunks[i]);
        arguments.push_back(path.string());
    }
    write(m_folder / DULOPrintData::getBackgroundImageFileName(),
          DULOPrintData::getBackgroundImageSVG());
    const fs::path pdf = m_folder / "report.pdf";
    arguments.push_back(pdf.string());

    const Outcome tool = run(arguments, m_folder / "tool.log");
    ASSERT_EQ(tool.status, 0) << tool.output;
    EXPECT_EQ(tool.output, "");

    const Outcome info = run({"pdfinfo", pdf.string()}, m_folder / "pdfinfo.log");
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("\nPages:           16\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("\nPage size:       612 x 792 pts (letter)\n"), std::string::npos)
        << info.output;
    // The last page of the last chunk is the last page of the PDF (pdftotext, poppler-utils).
    const Outcome text =
        run({"pdftotext", "-f", "16", "-l", "16", pdf.string(), "-"}, m_folder / "text.log");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find("Last page of the chunked report"), std::string::npos)
        << text.output;
}

TEST_F(PdfSmokeTest, FailureIsOneLineAndWritesNothing)
{
    const fs::path pdf = m_folder / "out.pdf";
    // The arguments that follow the tool's name.
    struct Case
    {
        std::vector<std::string> arguments;
    };
    // In order: an input that does not exist, a folder given as the input, and no arguments at
    // all.
    const Case cases[] = {
        {{(m_folder / "missing.html").string(), pdf.string()}},
        {{m_folder.string(), pdf.string()}},
        {{}},
    };
    write(m_folder / "page.html", "<html><body>hello</body></html>");
    // The input is good here, so only the missing output folder can cause the failure.
    const Case intoMissingFolder = {
        {(m_folder / "page.html").string(), (m_folder / "no" / "out.pdf").string()}};
    // Chunks joined into a folder that is not there; a chunk after the first that is missing.
    const Case chunksIntoMissingFolder = {{(m_folder / "page.html").string(),
                                           (m_folder / "page.html").string(),
                                           (m_folder / "no" / "out.pdf").string()}};
    // The first chunk is readable, so this shows that a failure further on leaves no partial PDF
    // behind.
    const Case missingChunk = {
        {(m_folder / "page.html").string(), (m_folder / "missing.html").string(), pdf.string()}};

    for (const Case &c :
         {cases[0], cases[1], cases[2], intoMissingFolder, chunksIntoMissingFolder, missingChunk}) {
        std::vector<std::string> arguments{m_tool};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "no arguments");
        const Outcome tool = run(arguments, m_folder / "tool.log");
        // Exactly 1, so a crash, which run() reports as -1, does not count as a proper refusal.
        EXPECT_EQ(tool.status, 1);
        // This must come before the next check: for an empty string size() - 1 wraps round to
        // npos, which is also what find returns, and the two would compare equal.
        ASSERT_FALSE(tool.output.empty());
        // The first line break must be the last character: "abc\n" gives 3 and 4 - 1. A second
        // line or a missing line break fails.
        EXPECT_EQ(tool.output.find('\n'), tool.output.size() - 1) << tool.output;
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_FALSE(fs::exists(m_folder / "no"));
    }
}
