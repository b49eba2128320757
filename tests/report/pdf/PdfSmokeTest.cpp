// The PDF helper end to end: a report written to a folder with its page background, laid out
// by dulo-pdf, gives one US Letter sheet per page block; the proposal flows onto numbered
// sheets. DULO_PDF_TOOL names the helper; the build sets it when it registers this test.

#include "model/DULONumberFormat.h"
#include "model/DULOQuoteCalculator.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The proposal flows onto as many Letter sheets as it takes, each numbered "Page N of M" at its
// foot: however long the terms, the acceptance and both signature lines are on the last sheet
// together, and in chunks of scope rows the sheets are numbered across the chunks.
TEST_F(PdfSmokeTest, TheProposalFlowsOntoNumberedSheets)
{
    DULOCompanyDetails company;
    company.name = "Prairie ICF Builders";
    company.address = "1200 Main Street\nSpringfield, IL 62701";
    // A logo far larger than the 4 cm it is shown at.
    company.logo = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"900\">"
                   "<rect width=\"2000\" height=\"900\" fill=\"#246\"/></svg>";
    company.logoType = DULOImageType::SVG;
    std::string fifteenLines;
    for (int line = 1; line <= 15; ++line)
        fifteenLines += "Term " + std::to_string(line) + ": paid when the walls are poured.\n";
    std::string paragraph;
    while (paragraph.size() < 2300)
        paragraph += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod. ";
    struct Case
    {
        const char *what;
        int worksheets;
        std::string terms;
        std::size_t rowsPerChunk;
        std::size_t chunks;
    } cases[] = {
        {"a short proposal", 1, "Net 30.", 2000, 1},
        {"a paragraph of terms", 1, paragraph, 2000, 1},
        {"fifteen lines of terms", 1, fifteenLines, 2000, 1},
        {"long names and long terms", 12, fifteenLines, 2000, 1},
        {"chunks of scope rows", 130, "Net 30.", 50, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOWorkbook workbook = makeBusyWorkbook(c.worksheets, 2);
        workbook.clientName = "Dana Hendricks";
        if (c.worksheets == 12) {
            // Names longer than their column, alike but for their last characters, and one
            // word longer than the column.
            for (int i = 0; i < 11; ++i)
                workbook.worksheets[static_cast<std::size_t>(i)]->name =
                    "Forty Character Worksheet Name Number " + std::to_string(10 + i);
            workbook.worksheets[11]->name = std::string(80, 'W') + "end";
        }
        workbook.markupPercent = 10.0;
        workbook.salesTaxPercent = 6.0;
        workbook.generateCustomItems();
        company.paymentTerms = c.terms;
        std::vector<std::string> chunks;
        DULOProposal::writeHTMLChunksWithWorkbook(
            workbook, company, DULOProposal::Date{std::chrono::year{2024} / 5 / 1}, c.rowsPerChunk,
            [&](std::size_t chunk, std::string_view html) {
                if (chunk == chunks.size())
                    chunks.emplace_back();
                chunks.back() += html;
            });
        ASSERT_EQ(chunks.size(), c.chunks);
        std::vector<std::string> arguments{m_tool};
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            const fs::path path = m_folder / ("proposal-" + std::to_string(i) + ".html");
            write(path, chunks[i]);
            arguments.push_back(path.string());
        }
        const fs::path pdf = m_folder / "proposal.pdf";
        arguments.push_back(pdf.string());
        const Outcome tool = run(arguments, m_folder / "tool.log");
        ASSERT_EQ(tool.status, 0) << tool.output;
        const Outcome info = run({"pdfinfo", pdf.string()}, m_folder / "pdfinfo.log");
        ASSERT_EQ(info.status, 0) << info.output;
        EXPECT_NE(info.output.find("\nPage size:       612 x 792 pts (letter)\n"),
                  std::string::npos)
            << info.output;
        const std::size_t at = info.output.find("\nPages:");
        ASSERT_NE(at, std::string::npos) << info.output;
        const int pages = std::stoi(info.output.substr(at + 8));
        EXPECT_EQ(pages > 1, c.terms.size() > 100 || c.worksheets > 12) << pages;

        std::string all;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const Outcome text = run({"pdftotext", "-f", std::to_string(page), "-l",
                                      std::to_string(page), pdf.string(), "-"},
                                     m_folder / "text.log");
            ASSERT_EQ(text.status, 0) << text.output;
            EXPECT_NE(
                text.output.find("Page " + std::to_string(page) + " of " + std::to_string(pages)),
                std::string::npos)
                << text.output;
            const bool last = page == pages;
            for (const char *part :
                 {"Acceptance", "Contractor: Prairie ICF Builders", "Customer: Dana Hendricks"})
                EXPECT_EQ(text.output.find(part) != std::string::npos, last) << part << "\n"
                                                                             << text.output;
            all += text.output;
        }
        // Every name whole, in order, however it wrapped.
        std::string letters;
        for (const char ch : all) {
            if (ch != ' ' && ch != '\n')
                letters += ch;
        }
        std::size_t from = 0;
        for (const auto &worksheet : workbook.worksheets) {
            std::string name;
            for (const char ch : worksheet->name) {
                if (ch != ' ')
                    name += ch;
            }
            const std::size_t found = letters.find(name, from);
            EXPECT_NE(found, std::string::npos) << worksheet->name;
            from = found == std::string::npos ? from : found + name.size();
        }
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

namespace {

// A word of a page as pdftotext -bbox gives it, in points from the sheet's top left corner.
struct PlacedWord
{
    std::string text;
    double left = 0.0;
    double top = 0.0;
    double height = 0.0;
};

double attribute(const std::string &line, const char *name)
{
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1.0 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

// The words of each page.
std::vector<std::vector<PlacedWord>> wordsOfPages(const std::string &bbox)
{
    std::vector<std::vector<PlacedWord>> pages;
    std::istringstream lines(bbox);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos) {
            pages.emplace_back();
        } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
            const std::size_t begin = line.find('>') + 1;
            const double top = attribute(line, "yMin");
            pages.back().push_back({line.substr(begin, line.find("</word>") - begin),
                                    attribute(line, "xMin"), top, attribute(line, "yMax") - top});
        }
    }
    return pages;
}

// The first word that is `text`: the first word of a page, or any.
std::optional<PlacedWord> findWord(const std::vector<std::vector<PlacedWord>> &pages,
                                   const std::string &text, bool firstOfPage)
{
    for (const auto &page : pages) {
        for (const PlacedWord &word : page) {
            if (word.text == text)
                return word;
            if (firstOfPage)
                break;
        }
    }
    return std::nullopt;
}

} // namespace

// A name of 80 or 5,000 letters without a blank wraps within its column, at any character: the
// sheets stay Letter, drawn at full size (the page titles where and as large as without the
// name), and every column and the quote's rows are printed. The proposal, too, keeps its scale
// with a company and a client named so.
TEST_F(PdfSmokeTest, ALongWordKeepsThePageScaleAndEveryColumn)
{
    write(m_folder / DULOPrintData::getBackgroundImageFileName(),
          DULOPrintData::getBackgroundImageSVG());
    // The PDF of a document, its text and the words of each of its pages.
    struct Laid
    {
        std::string text;
        std::vector<std::vector<PlacedWord>> pages;
        std::string boxes;
    };
    const auto layOut = [this](const std::string &html) -> Laid {
        write(m_folder / "document.html", html);
        const fs::path pdf = m_folder / "document.pdf";
        const Outcome tool = run({m_tool, (m_folder / "document.html").string(), pdf.string()},
                                 m_folder / "tool.log");
        EXPECT_EQ(tool.status, 0) << tool.output;
        const Outcome text = run({"pdftotext", pdf.string(), "-"}, m_folder / "text.log");
        const Outcome bbox = run({"pdftotext", "-bbox", pdf.string(), "-"}, m_folder / "bbox.log");
        std::vector<std::vector<PlacedWord>> pages = wordsOfPages(bbox.output);
        const Outcome boxes =
            run({"pdfinfo", "-box", "-f", "1", "-l", std::to_string(pages.size()), pdf.string()},
                m_folder / "box.log");
        EXPECT_EQ(text.status, 0) << text.output;
        EXPECT_EQ(boxes.status, 0) << boxes.output;
        return {text.output, std::move(pages), boxes.output};
    };
    // Every sheet Letter, its boxes all the sheet.
    const auto expectLetterSheets = [](const Laid &laid) {
        ASSERT_FALSE(laid.pages.empty());
        for (std::size_t page = 1; page <= laid.pages.size(); ++page) {
            const std::string number = std::to_string(page);
            const std::string prefix = "Page" + std::string(5 - number.size(), ' ') + number;
            EXPECT_NE(laid.boxes.find(prefix + " size:  612 x 792 pts (letter)\n"),
                      std::string::npos)
                << laid.boxes;
            for (const char *box : {"MediaBox", "CropBox", "TrimBox"}) {
                const std::string label = prefix + " " + box + ":";
                const std::size_t at = laid.boxes.find(label);
                ASSERT_NE(at, std::string::npos) << label << "\n" << laid.boxes;
                std::istringstream corners(laid.boxes.substr(at + label.size()));
                double left = -1, bottom = -1, right = -1, top = -1;
                corners >> left >> bottom >> right >> top;
                EXPECT_EQ(left, 0.0) << label;
                EXPECT_EQ(bottom, 0.0) << label;
                EXPECT_EQ(right, 612.0) << label;
                EXPECT_EQ(top, 792.0) << label;
            }
        }
    };
    // A title as it is without the long name: at the same place from the left, as tall.
    const auto expectSameScale = [](const Laid &laid, const Laid &plain, const std::string &title,
                                    bool firstOfPage) {
        const std::optional<PlacedWord> word = findWord(laid.pages, title, firstOfPage);
        const std::optional<PlacedWord> expected = findWord(plain.pages, title, firstOfPage);
        ASSERT_TRUE(word && expected) << title;
        EXPECT_NEAR(word->left, expected->left, 0.01) << title;
        EXPECT_NEAR(word->height, expected->height, 0.01) << title;
    };
    // How many times the letter is printed: a name cut short, or hidden, prints fewer.
    const auto count = [](const Laid &laid, char letter) {
        return std::count(laid.text.begin(), laid.text.end(), letter);
    };
    const auto withLine = [](std::size_t length) {
        DULOWorkbook workbook = makeBusyWorkbook(1, 2);
        workbook.markupPercent = 12.5;
        workbook.salesTaxPercent = 7.25;
        workbook.generateCustomItems();
        if (length > 0) {
            auto line = std::make_shared<DULOCustomItem>();
            line->name = std::string(length, 'W');
            line->quantity = 2.0;
            line->unit = "ea";
            line->cost = 12.5;
            workbook.customItems.push_back(line);
        }
        return workbook;
    };

    DULOCompanyDetails company;
    const DULOProposal::Date date{std::chrono::year{2024} / 5 / 1};
    const Laid plainReport =
        layOut(DULOPrintData::getHTMLWithWorkbook(withLine(0), DULOPrintSettings::getAllPages()));
    // Without the letters of the long names below.
    company.name = "Prairie Builders";
    DULOWorkbook plain = withLine(0);
    plain.clientName = "Dana Hendricks";
    const Laid plainProposal = layOut(DULOProposal::getHTMLWithWorkbook(plain, company, date));

    for (const std::size_t length : {std::size_t{80}, std::size_t{5000}}) {
        SCOPED_TRACE(length);
        const DULOWorkbook workbook = withLine(length);
        const Laid report =
            layOut(DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages()));
        expectLetterSheets(report);
        for (const char *title : {"Concrete", "Wall", "Workbook", "Job", "Project"})
            expectSameScale(report, plainReport, title, true);
        EXPECT_EQ(count(report, 'W') - count(plainReport, 'W'), static_cast<long>(length));
        // The line's columns, the job summary's totals and the quote's rows.
        double total = 0.0;
        for (const auto &item : workbook.customItems)
            total += item->visible ? item->quantity * item->cost : 0.0;
        const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
        for (const std::string &figure :
             {std::string("\n2.00\n"), std::string("\nea\n"), std::string("$12.50"),
              std::string("$25.00"), dulo::formatMoney(total), std::string("Markup"),
              std::string("12.5%"), dulo::formatMoney(quote.tax), std::string("Price"),
              dulo::formatMoney(quote.price)})
            EXPECT_NE(report.text.find(figure), std::string::npos) << figure;

        // The proposal of the same project, from a company and for a client named so.
        DULOWorkbook named = workbook;
        named.clientName = std::string(length, 'C');
        company.name = std::string(length, 'N');
        const Laid proposal = layOut(DULOProposal::getHTMLWithWorkbook(named, company, date));
        expectLetterSheets(proposal);
        expectSameScale(proposal, plainProposal, "Proposal", false);
        // Each name twice: at the head and at its signature line.
        EXPECT_EQ(count(proposal, 'C') - count(plainProposal, 'C'), 2 * static_cast<long>(length));
        EXPECT_EQ(count(proposal, 'N') - count(plainProposal, 'N'), 2 * static_cast<long>(length));
        EXPECT_NE(proposal.text.find(dulo::formatGroupedMoney(quote.price)), std::string::npos)
            << proposal.text.substr(0, 2000);
    }
}
