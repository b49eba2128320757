// dulo proposal end to end: the company file, the HTML and PDF it writes, and what it refuses.

#include "DuloProcess.h"

#include "files/DULOFileSystem.h"
#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kBasement = examplePath("maple-street-basement.dulo").string();
const std::string kLogo = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\"/>";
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
const std::string kInclusions = "inclusions=Forms, rebar and bracing.\n"
                                "exclusions=Excavation.\n"
                                "exclusions=Backfill.\n";

TEST(ProposalCommandTest, HTMLCarriesTheCompanyFileAndThePrice)
{
    ScratchFolder folder;
    writeFile(folder / "logo.svg", kLogo);
    writeFile(folder / "company.txt", kCompany + kInclusions);
    const std::string out = (folder / "proposal.html").string();
    const DuloRun run =
        runDulo({"proposal", kBasement, "--company-file", (folder / "company.txt").string(),
                 "--date", "2024-05-01", "--html", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string html = readFile(out);
    for (const char *text :
         {"<p class=\"name\">Prairie ICF Builders</p>", "1200 Main Street<br />\nSpringfield, IL",
          "Phone: (217) 555-0142", "Licence: IL-104-2231", "src=\"data:image/svg+xml;base64,",
          "<p>Net 30.</p>", "<tr><td>Date:</td><td>05/01/2024</td></tr>",
          "<tr><td>Project date:</td><td>04/15/2024</td></tr>", "valid until 06/15/2024 (45 days",
          "<h2>Inclusions</h2>\n<p>Forms, rebar and bracing.</p>",
          "<h2>Exclusions</h2>\n<p>Excavation.<br />\nBackfill.</p>",
          "Customer: Dana &amp; Luis Hendricks",
          "<tr class=\"total\"><td>Total</td><td class=\"amount\">$27,598.25</td>"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // No tax, no tax row.
    EXPECT_EQ(html.find("Sales tax"), std::string::npos);

    // Without a company file the proposal still has its project, price and signatures.
    const DuloRun bare = runDulo({"proposal", kBasement, "--date", "2024-04-15", "--html", out});
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(readFile(out).find("valid until 05/15/2024 (30 days"), std::string::npos);
    EXPECT_EQ(readFile(out).find("<div class=\"company\">"), std::string::npos);
}

// The day a proposal is made, unless --date says another; a --date that is no day is refused.
TEST(ProposalCommandTest, TheProposalIsDatedTodayUnlessADateIsGiven)
{
    ScratchFolder folder;
    const std::string out = (folder / "proposal.html").string();
    // The day in the zone dulo runs in for the tests, before and after the run.
    const auto today = [] {
#ifdef _WIN32
        // There the zone is the system's, which runs dulo for the tests in the examples' zone
        // too.
        std::tm local{};
        std::int64_t offset = 0;
        DULOFileSystem::getLocalTime(std::time(nullptr), local, offset);
        char text[16];
        std::strftime(text, sizeof text, "%m/%d/%Y", &local);
        return std::string(text);
#else
        const char *old = std::getenv("TZ");
        const std::string kept = old != nullptr ? old : "";
        setenv("TZ", "America/Chicago", 1);
        tzset();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%m/%d/%Y", &local);
        if (old != nullptr)
            setenv("TZ", kept.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        return std::string(text);
#endif
    };
    const std::string before = today();
    const DuloRun run = runDulo({"proposal", kBasement, "--html", out});
    const std::string after = today();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string html = readFile(out);
    EXPECT_TRUE(html.find("<tr><td>Date:</td><td>" + before + "</td></tr>") != std::string::npos ||
                html.find("<tr><td>Date:</td><td>" + after + "</td></tr>") != std::string::npos)
        << before;
    EXPECT_NE(html.find("<tr><td>Project date:</td><td>04/15/2024</td></tr>"), std::string::npos);

    std::filesystem::remove(out);
    for (const char *date :
         {"2024-02-30", "2024-13-01", "2024-5-1", "05/01/2024", "tomorrow", ""}) {
        SCOPED_TRACE(date);
        const DuloRun bad = runDulo({"proposal", kBasement, "--date", date, "--html", out});
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.err.find(std::string("dulo proposal: --date \"") + date +
                               "\" is not a day: write it YYYY-MM-DD"),
                  std::string::npos)
            << bad.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// A price past the largest number is no price to offer: refused with why, and nothing written.
TEST(ProposalCommandTest, APriceThatCannotBeWorkedOutIsRefused)
{
    ScratchFolder folder;
    std::string bytes = readFile(kBasement);
    bytes.insert(bytes.rfind("</Workbook>"), "\t<MarkupPercent>1e308</MarkupPercent>\n");
    const std::string project = (folder / "huge markup.dulo").string();
    writeFile(project, bytes);
    const std::string out = (folder / "proposal.pdf").string();
    for (const char *destination : {"--html", "-o"}) {
        SCOPED_TRACE(destination);
        const DuloRun run = runDulo({"proposal", project, destination, out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "dulo: " + project +
                               ": The price cannot be worked out: the markup is too large.\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // The summary's quote says so in place of its figures.
    const DuloRun summary = runDulo({"summary", project});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.out.find("\n  The price cannot be worked out: the markup is too large.\n"),
              std::string::npos)
        << summary.out;
    EXPECT_EQ(summary.out.find("$inf"), std::string::npos);
}

// A logo is always a file: "-" is a file of that name beside the company file, however the
// company file is named, and standard input is never read for it.
TEST(ProposalCommandTest, ALogoIsAlwaysAFile)
{
    ScratchFolder folder;
    writeFile(folder / "-", kLogo);
    writeFile(folder / "company.txt", "name=Prairie ICF Builders\nlogo=-\n");
    const std::string out = (folder / "proposal.html").string();
    const std::filesystem::path was = std::filesystem::current_path();
    for (const std::string &company : {std::string("company.txt"), std::string("./company.txt"),
                                       (folder / "company.txt").string()}) {
        SCOPED_TRACE(company);
        std::filesystem::current_path(folder.path());
        // What waits on standard input is no picture: reading it would fail the run.
        const DuloRun run = runDulo({"proposal", kBasement, "--company-file", company, "--date",
                                     "2024-05-01", "--html", out},
                                    "not a picture");
        std::filesystem::current_path(was);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(readFile(out).find("src=\"data:image/svg+xml;base64,PHN2ZyB4bWxucz0i"),
                  std::string::npos);
    }
    // The company file itself is never standard input: its logo would have nowhere to be.
    const DuloRun piped =
        runDulo({"proposal", kBasement, "--company-file", "-", "--html", out}, "name=Prairie\n");
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_NE(piped.err.find("dulo proposal: --company-file names a file, not standard input"),
              std::string::npos)
        << piped.err;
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
        EXPECT_EQ(run.err.rfind("dulo: " + company + c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const DuloRun missing = runDulo(
        {"proposal", kBasement, "--company-file", (folder / "none.txt").string(), "--html", out});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.txt: cannot open the file"), std::string::npos);

    for (const std::vector<std::string> &usage :
         {std::vector<std::string>{"proposal", kBasement},
          {"proposal", kBasement, "-o", out, "--html", out},
          {"proposal", "-", "--company-file", "-", "--html", out},
          {"proposal", kBasement, "--company-file", "-", "--html", out}}) {
        const DuloRun run = runDulo(usage);
        EXPECT_EQ(run.exitCode, 2) << usage.back() << "\n" << run.err;
    }
}

// The PDF: one Letter page for the basement, numbered; long terms flow onto a second page with
// the acceptance and both signature lines whole on it.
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
    environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                          ":new_delete_type_mismatch=0:detect_leaks=0");
#endif
    ScratchFolder folder;
    writeFile(folder / "logo.svg", kLogo);
    writeFile(folder / "company.txt", kCompany);
    const std::string out = (folder / "proposal.pdf").string();
    const DuloRun run = runDulo(
        {"proposal", kBasement, "--company-file", (folder / "company.txt").string(), "-o", out}, {},
        environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DuloRun info = runProgram("pdfinfo", {out});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;
    EXPECT_NE(runProgram("pdftotext", {out, "-"}).out.find("Page 1 of 1"), std::string::npos);

    // Fifteen lines of terms.
    std::string company = kCompany;
    for (int line = 1; line <= 15; ++line)
        company += "payment-terms=Term " + std::to_string(line) + ": paid as the walls go up.\n";
    writeFile(folder / "company.txt", company);
    const DuloRun longer = runDulo(
        {"proposal", kBasement, "--company-file", (folder / "company.txt").string(), "-o", out}, {},
        environment);
    ASSERT_EQ(longer.exitCode, 0) << longer.err;
    EXPECT_NE(runProgram("pdfinfo", {out}).out.find("Pages:           2\n"), std::string::npos);
    const std::string first = runProgram("pdftotext", {"-f", "1", "-l", "1", out, "-"}).out;
    const std::string second = runProgram("pdftotext", {"-f", "2", "-l", "2", out, "-"}).out;
    EXPECT_NE(first.find("Page 1 of 2"), std::string::npos) << first;
    EXPECT_NE(second.find("Page 2 of 2"), std::string::npos) << second;
    for (const char *part :
         {"Acceptance", "Contractor: Prairie ICF Builders", "Customer: Dana & Luis Hendricks"}) {
        EXPECT_EQ(first.find(part), std::string::npos) << part;
        EXPECT_NE(second.find(part), std::string::npos) << part;
    }
#endif
}

} // namespace
