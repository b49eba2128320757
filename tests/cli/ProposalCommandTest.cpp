// dulo proposal end to end: the company file, the HTML and PDF it writes, and what it refuses.

#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kBasement = examplePath("maple-street-basement.dulo").string();
const std::string kLogo = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\"/>";
// The text mixes what the reader has to take: a # line, LF and CRLF endings, blanks around a key
// and its equals sign, an empty line and a key given twice. The logo is a bare file name, so each
// test using this text first writes kLogo into the same folder as company.txt.
const std::string kCompany = "# who quotes\n"
                             "name=Prairie ICF Builders\r\n"
                             "address=1200 Main Street\n"
                             "address=Springfield, IL 62701\n"
                             "  phone = (217) 555-0142\n"
                             "\n"
                             "email=quotes@prairie-icf.example\n"
                             "licence=IL-104-2231\n"
                             "logo=logo.svg\n"
                             "payment-terms=Net 30.\n"
                             "validity-days=45\n";

TEST(ProposalCommandTest, HTMLCarriesTheCompanyFileAndThePrice)
{
    ScratchFolder folder;
    writeFile(folder / "logo.svg", kLogo);
    writeFile(folder / "company.txt", kCompany);
    const std::string out = (folder / "proposal.html").string();
    const DuloRun run = runDulo({"proposal", kBasement, "--company-file",
                                 (folder / "company.txt").string(), "--html", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string html = readFile(out);
    // The two address lines come out joined by a line break element, and the ampersand in the
    // customer's name is escaped. The date follows from validity-days: 45 days after 04/15/2024 is
    // 05/30/2024. The run below has no company file and gets 30 days, which from the same start is
    // 05/15/2024.
    for (const char *text :
         {"<p class=\"name\">Prairie ICF Builders</p>", "1200 Main Street<br />\nSpringfield, IL",
          "Phone: (217) 555-0142", "Licence: IL-104-2231", "src=\"data:image/svg+xml;base64,",
          "<p>Net 30.</p>", "valid until 05/30/2024 (45 days",
          "Customer: Dana &amp; Luis Hendricks",
          "<tr class=\"total\"><td>Total</td><td class=\"amount\">$27598.25</td>"})
        EXPECT_NE(html.find(text), std::string::npos) << text;

    // Without a company file the proposal still has its project, price and signatures.
    const DuloRun bare = runDulo({"proposal", kBasement, "--html", out});
    // This run writes to the same path as the first, so the checks below also show that the
    // earlier page, with its company block, was replaced.
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(readFile(out).find("valid until 05/15/2024 (30 days"), std::string::npos);
    EXPECT_EQ(readFile(out).find("<div class=\"company\">"), std::string::npos);
}

TEST(ProposalCommandTest, ABadCompanyFileNamesItsLineAndWritesNothing)
{
    ScratchFolder folder;
    writeFile(folder / "logo.svg", kLogo);
    writeFile(folder / "notes.txt", "not a picture");
    const struct
    {
        const char *file;
        const char *message;
    } cases[] = {
        {"name=A\ncolour=red\n", ":2: unknown key \"colour\""},
        {"name A\n", ":1: a line must be key=value"},
        {"validity-days=thirty\n", ":1: validity-days must be a whole number from 0 to 36500"},
        {"validity-days=-1\n", ":1: validity-days must be"},
        {"validity-days=36501\n", ":1: validity-days must be"},
        {"\n\nlogo=missing.png\n", ":3: logo: "},
        {"logo=notes.txt\n", ":1: logo: "},
    };
    const std::string company = (folder / "company.txt").string();
    const std::string out = (folder / "proposal.html").string();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(company, c.file);
        const DuloRun run =
            runDulo({"proposal", kBasement, "--company-file", company, "--html", out});
        EXPECT_EQ(run.exitCode, 1);
        // Searching backwards from position 0 can only match at the start, so the message must
        // begin with the program name, the path and the line number.
        EXPECT_EQ(run.err.rfind("dulo: " + company + c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The output path is shared by all cases, so a page left by one would fail the later ones
        // too.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const DuloRun missing = runDulo(
        {"proposal", kBasement, "--company-file", (folder / "none.txt").string(), "--html", out});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.txt: cannot open the file"), std::string::npos);

    // Bad usage exits with 2, where bad contents or a file that cannot be opened gave 1. The cases
    // are no output at all, two outputs at once, and standard input asked to supply both the
    // project and the company file.
    for (const std::vector<std::string> &usage :
         {std::vector<std::string>{"proposal", kBasement},
          {"proposal", kBasement, "-o", out, "--html", out},
          {"proposal", "-", "--company-file", "-", "--html", out}}) {
        const DuloRun run = runDulo(usage);
        EXPECT_EQ(run.exitCode, 2) << usage.back();
    }
}

TEST(ProposalCommandTest, TheBasementProposalIsOneLetterPage)
{
#if !DULO_HAVE_PDF
    GTEST_SKIP() << "dulo-pdf is not built";
#else
    if (!std::filesystem::exists("/usr/bin/pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    std::vector<std::string> environment;
#if defined(__SANITIZE_ADDRESS__)
    // As for the report: the distribution's web engine is not built for the sanitizers.
    const char *options = std::getenv("ASAN_OPTIONS");
    // Options already in the variable are kept and the two needed here are added after them. The
    // null check matters because getenv returns null for an unset variable, which must not be
    // appended to a string.
    environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                          ":new_delete_type_mismatch=0:detect_leaks=0");
#endif
    ScratchFolder folder;
    writeFile(folder / "logo.svg", kLogo);
    writeFile(folder / "company.txt", kCompany);
    const std::string out = (folder / "proposal.pdf").string();
    // The empty braces stand for standard input, which this command does not use; they are there
    // to reach the environment argument.
    const DuloRun run = runDulo(
        {"proposal", kBasement, "--company-file", (folder / "company.txt").string(), "-o", out}, {},
        environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DuloRun info = runProgram("pdfinfo", {out});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // The newline after the 1 is part of the match, so 10 or more pages cannot pass. At 72 points
    // to the inch, 612 x 792 is 8.5 x 11 inches.
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;
#endif
}

} // namespace
