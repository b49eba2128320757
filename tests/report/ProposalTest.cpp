// The proposal a customer signs: its text for the basement example, word for word, its chunks,
// the day the offer ends, its price, and what a project or a company can put into it.

#include "ReportHTML.h"

#include "files/DULOProjectReader.h"
#include "model/DULOConcrete.h"
#include "model/DULONumberFormat.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Climbs from tests/report/ProposalTest.cpp through tests/report and tests to the folder that
// holds both, so the example and the expected text are found whatever the working directory, as
// long as the path the compiler recorded still resolves at run time.
fs::path sourceFolder()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Binary mode keeps line ends as they are, since the result is compared byte for byte. A file that
// can't be opened is recorded as a failure but still yields an empty string, so the caller goes
// on.
std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The examples' zone, for the dates the pages print.
class ScopedChicago
{
public:
    ScopedChicago()
    {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        // A POSIX rule in place of a zone name: six hours behind UTC, summer time from the second
        // Sunday in March to the first Sunday in November. It needs no zone database on the
        // machine.
        setenv("TZ", "CST6CDT,M3.2.0,M11.1.0", 1);
        // The C library's local time functions take up the changed variable here, and again in the
        // destructor.
        tzset();
    }
    ~ScopedChicago()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, possibly while another object still relies
    // on Chicago time.
    ScopedChicago(const ScopedChicago &) = delete;
    ScopedChicago &operator=(const ScopedChicago &) = delete;

private:
    // Without a value when TZ was not set at all, which is not the same as set to an empty string;
    // the destructor unsets it in that case.
    std::optional<std::string> m_old;
};

// What a reader of the printed proposal sees: one line per paragraph, heading, table row and
// line break, the cells of a row apart by " | ", the logo as [logo].
std::string readableText(const std::string &html)
{
    const std::size_t body = html.find("<body>");
    std::string text;
    for (std::size_t at = body + 6; at < html.size();) {
        if (html[at] != '<') {
            // The condition moves at forward, so html[at - 1] is the character just tested. Line
            // feeds in the source become spaces because only tags break a line here.
            text += html[at++] == '\n' ? ' ' : html[at - 1];
            continue;
        }
        const std::size_t end = html.find('>', at);
        const std::string tag = html.substr(at + 1, end - at - 1);
        // The search starts at 1 so that the slash of a closing tag stays in the name: "/td" stays
        // "/td", while "br /" gives "br" and "td class=..." gives "td".
        const std::string name = tag.substr(0, tag.find_first_of(" /", 1));
        if (name == "br" || name == "/p" || name == "/tr" || name == "/h1" || name == "/h2" ||
            name == "/div")
            text += '\n';
        else if (name == "/td" || name == "/th")
            text += " | ";
        else if (name == "img")
            text += "[logo]";
        at = end + 1;
    }
    std::string lines;
    // Decoding comes after the tags are gone. The other way round, an escaped "&lt;" in a
    // customer's text would be taken for the start of a tag and dropped.
    std::istringstream in(reporthtml::decode(text));
    for (std::string line; std::getline(in, line);) {
        // Removes the separator after the last cell, so "a | b | " becomes "a | b". Empty cells at
        // the end of a row vanish with it, and a line left with nothing is not listed.
        while (!line.empty() && (line.back() == ' ' || line.back() == '|'))
            line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            lines += line.substr(first) + "\n";
    }
    return lines;
}

// The ampersand in the name and the line feed in the address put escaping and line breaks into the
// word-for-word comparison.
DULOCompanyDetails prairieBuilders()
{
    DULOCompanyDetails company;
    company.name = "Prairie ICF Builders & Sons";
    company.address = "1200 Main Street\nSpringfield, IL 62701";
    company.phone = "(217) 555-0142";
    company.email = "quotes@prairie-icf.example";
    company.licenceNumber = "IL-104-2231";
    company.logo = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"1\"/>";
    company.logoType = DULOImageType::SVG;
    company.paymentTerms = "30 % on signing, the rest when the walls are poured.";
    return company;
}

std::shared_ptr<DULOWorkbook> basementWithMarkupAndTax()
{
    DULOProjectReadResult read =
        readProjectFile(readBytes(sourceFolder() / "examples/maple-street-basement.dulo"));
    // A null workbook fails the test here, and the empty one returned below lets the callers
    // dereference the result without a check.
    EXPECT_TRUE(read.workbook);
    if (!read.workbook)
        return std::make_shared<DULOWorkbook>();
    read.workbook->markupPercent = 15.0;
    read.workbook->salesTaxPercent = 8.25;
    read.workbook->taxMaterialsOnly = true;
    read.workbook->generateCustomItems();
    return read.workbook;
}

std::size_t countOf(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    // Resumes one character after each hit, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

using Date = DULOProposal::Date;

constexpr Date day(int year, unsigned month, unsigned dayOfMonth)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
}

// The proposal dated the first of May 2024, two weeks after the project.
constexpr Date kFirstOfMay = day(2024, 5, 1);

TEST(ProposalTest, BasementProposalWordForWord)
{
    ScopedChicago zone;
    const auto workbook = basementWithMarkupAndTax();
    workbook->jobSiteAddress = "412 Maple Street\nSpringfield, IL 62704";
    // The project's own exclusions, the company's inclusions.
    workbook->exclusions = "Excavation and backfill.\nWaterproofing.";
    DULOCompanyDetails company = prairieBuilders();
    company.inclusions = "Forms, rebar and bracing.";
    company.exclusions = "Anything not listed.";
    const std::string html = DULOProposal::getHTMLWithWorkbook(*workbook, company, kFirstOfMay);
    EXPECT_EQ(readableText(html),
              readBytes(sourceFolder() / "tests/data/report/proposal-basement.txt"));
    // The price without a unit cost or the markup: three amounts, and those are the quote's.
    EXPECT_EQ(countOf(html, "$"), 3u);
    EXPECT_EQ(html.find("arkup"), std::string::npos);
    // The sheets are numbered and kept free at their edges when they are laid out.
    EXPECT_NE(html.find("<meta name=\"dulo-pdf-page-numbers\" content=\"Page %1 of %2\" />"),
              std::string::npos);
    EXPECT_NE(html.find("<meta name=\"dulo-pdf-margins\" content=\"43 51 57 51\" />"),
              std::string::npos);
}

// However long the terms, the acceptance and both signature lines are one block that the layout
// keeps on one sheet.
TEST(ProposalTest, TheAcceptanceAndBothSignaturesAreOneBlock)
{
    DULOWorkbook workbook;
    workbook.clientName = "Dana Hendricks";
    workbook.generateCustomItems();
    DULOCompanyDetails company = prairieBuilders();
    company.paymentTerms = std::string(2300, 'x');
    const std::string html = DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay);
    EXPECT_NE(html.find("div.acceptance { page-break-inside:avoid; }"), std::string::npos);
    std::size_t end = 0;
    const std::string block =
        reporthtml::between(html, "<div class=\"acceptance\">", "</table>\n</div>", 0, &end);
    for (const char *part : {"<h2>Acceptance</h2>", "Contractor: Prairie ICF Builders &amp; Sons",
                             "Customer: Dana Hendricks"})
        EXPECT_NE(block.find(part), std::string::npos) << part;
    EXPECT_EQ(countOf(block, "<div class=\"sign\"></div>"), 4u);
    EXPECT_EQ(html.substr(end), "\n</body></html>");
}

// A proposal in chunks of scope rows: every chunk a whole document, the worksheets once each in
// order across them, the price, terms and signatures at the end of the last.
TEST(ProposalTest, ChunksCarryTheScopeInOrderAndTheLastThePrice)
{
    const DULOCompanyDetails company = prairieBuilders();
    for (int worksheets : {0, 1, 3, 4, 7, 9}) {
        SCOPED_TRACE(worksheets);
        DULOWorkbook workbook = makeBusyWorkbook(worksheets, 1);
        workbook.generateCustomItems();
        std::vector<std::string> chunks;
        DULOProposal::writeHTMLChunksWithWorkbook(
            workbook, company, kFirstOfMay, 3, [&](std::size_t chunk, std::string_view html) {
                ASSERT_TRUE(chunk == chunks.size() || chunk + 1 == chunks.size());
                if (chunk == chunks.size())
                    chunks.emplace_back();
                chunks.back() += html;
            });
        ASSERT_EQ(chunks.size(), static_cast<std::size_t>(std::max(1, (worksheets + 2) / 3)));
        std::size_t row = 0;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            const std::string &chunk = chunks[i];
            EXPECT_EQ(chunk.rfind("<!DOCTYPE html>\n", 0), 0u);
            EXPECT_EQ(chunk.substr(chunk.size() - 14), "</body></html>");
            EXPECT_EQ(chunk.find("Scope of Work (continued)") != std::string::npos, i > 0);
            const bool last = i + 1 == chunks.size();
            for (const char *part : {"<h2>Price</h2>", "<h2>Terms</h2>", "<h2>Acceptance</h2>"})
                EXPECT_EQ(chunk.find(part) != std::string::npos, last) << part;
            for (std::size_t at = chunk.find("<td class=\"name\">"); at != std::string::npos;
                 at = chunk.find("<td class=\"name\">", at + 1))
                EXPECT_EQ(reporthtml::between(chunk, "<td class=\"name\">", "</td>", at),
                          "Wall run " + std::to_string(++row));
        }
        EXPECT_EQ(row, static_cast<std::size_t>(worksheets));
        // In one piece, the same document as a single chunk.
        std::string whole;
        DULOProposal::writeHTMLChunksWithWorkbook(
            workbook, company, kFirstOfMay, 100,
            [&](std::size_t, std::string_view html) { whole += html; });
        EXPECT_EQ(DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay), whole);
    }
}

TEST(ProposalTest, TheOfferEndsOnTheProposalDayPlusTheValidityDays)
{
    ScopedChicago zone;
    struct Case
    {
        const char *what;
        Date date;
        std::int32_t days;
        const char *expires;
    } cases[] = {
        {"thirty days", day(2024, 4, 15), 30, "05/15/2024"},
        {"over the start of summer time", day(2024, 3, 1), 30, "03/31/2024"},
        {"over the end of summer time", day(2024, 10, 20), 30, "11/19/2024"},
        {"into the next year", day(2024, 12, 15), 30, "01/14/2025"},
        {"a year from a leap day", day(2024, 2, 29), 365, "02/28/2025"},
        {"none", day(2024, 2, 29), 0, "02/29/2024"},
        {"fewer than none count as none", day(2024, 2, 29), -5, "02/29/2024"},
        {"more than a century counts as a century", day(2024, 1, 1), 50000, "12/08/2123"},
    };
    DULOWorkbook workbook;
    // The project is older than the proposal: the offer runs from the proposal's day.
    std::tm local{};
    local.tm_year = 2020 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 6;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    workbook.projectDate = std::chrono::system_clock::from_time_t(std::mktime(&local));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DULOProposal::getDateText(DULOProposal::getExpiryDateWithDate(c.date, c.days)),
                  c.expires);
        DULOCompanyDetails company;
        company.validityDays = c.days;
        const std::string text =
            readableText(DULOProposal::getHTMLWithWorkbook(workbook, company, c.date));
        EXPECT_NE(text.find(std::string("valid until ") + c.expires), std::string::npos) << text;
        EXPECT_NE(text.find("Date: | " + DULOProposal::getDateText(c.date) + "\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Project date: | 01/06/2020\n"), std::string::npos) << text;
    }
}

// The price as a customer reads it: the dollars grouped by thousands, the subtotal and the tax
// only when there is a tax, and no price at all when it cannot be worked out.
TEST(ProposalTest, ThePriceBlock)
{
    struct Case
    {
        const char *what;
        double cost;
        double markup;
        double tax;
        std::vector<std::string> rows;
    } cases[] = {
        {"no tax: the total alone", 28371.0, 15.0, 0.0, {"Total | $32,626.65"}},
        {"a tax: the subtotal, the tax and the total",
         1000000.0,
         0.0,
         8.25,
         {"Subtotal | $1,000,000.00", "Sales tax (8.25%) | $82,500.00", "Total | $1,082,500.00"}},
        {"under a thousand", 999.5, 0.0, 0.0, {"Total | $999.50"}},
        {"a negative price", -1234.5, 0.0, 0.0, {"Total | $-1,234.50"}},
        {"a markup past what a number holds",
         28371.0,
         1e308,
         0.0,
         {"The price cannot be worked out: the markup is too large."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DULOWorkbook workbook;
        workbook.customItems.clear();
        auto line = std::make_shared<DULOCustomItem>();
        line->name = "Walls";
        line->quantity = 1;
        line->cost = c.cost;
        workbook.customItems.push_back(line);
        workbook.markupPercent = c.markup;
        workbook.salesTaxPercent = c.tax;
        const std::string text =
            readableText(DULOProposal::getHTMLWithWorkbook(workbook, {}, kFirstOfMay));
        std::string expected = "Price\n";
        for (const std::string &row : c.rows)
            expected += row + "\n";
        EXPECT_NE(text.find(expected + "Terms\n"), std::string::npos) << text;
        for (const char *notANumber : {"$inf", "$-inf", "$nan", "$-nan"})
            EXPECT_EQ(text.find(notANumber), std::string::npos) << text;
        EXPECT_EQ(DULOProposal::getRefusalWithWorkbook(workbook).has_value(), c.markup > 1e300);
    }
    // The wall rows' concrete is all of the worksheet's concrete, and its column says so.
    DULOWorkbook workbook;
    DULOConcrete &concrete = workbook.worksheets.front()->concreteData;
    concrete.footingWidth = 20;
    concrete.footingDepth = 10;
    concrete.footingLength = 27;
    concrete.slabLength = 27;
    concrete.slabWidth = 10;
    concrete.slabDepth = 4;
    const std::string text =
        readableText(DULOProposal::getHTMLWithWorkbook(workbook, {}, kFirstOfMay));
    EXPECT_NE(text.find("Wall | Length | Height | Block | All concrete | Openings\n"),
              std::string::npos)
        << text;
    const std::string all =
        dulo::formatDecimal(concrete.getFootingVolume() + concrete.getSlabVolume() +
                            concrete.getWallVolume() + concrete.getPileVolume());
    EXPECT_NE(text.find("| " + all + " cu yd |"), std::string::npos) << all << "\n" << text;
}

// The project's inclusions and exclusions stand for the company's; either is printed under the
// scope only when there is one.
TEST(ProposalTest, InclusionsAndExclusionsUnderTheScope)
{
    struct Case
    {
        const char *projectInclusions;
        const char *companyInclusions;
        const char *projectExclusions;
        const char *companyExclusions;
        const char *printed;
    } cases[] = {
        {"", "", "", "", "Rebar: "},
        {"", "Forms.", "", "", "Inclusions\nForms.\nPrice"},
        {"Forms and bracing.", "Forms.", "", "Backfill.",
         "Inclusions\nForms and bracing.\nExclusions\nBackfill.\nPrice"},
        {"", "", "Footings,\nbackfill.", "Backfill.", "Exclusions\nFootings,\nbackfill.\nPrice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed);
        DULOWorkbook workbook;
        workbook.inclusions = c.projectInclusions;
        workbook.exclusions = c.projectExclusions;
        DULOCompanyDetails company;
        company.inclusions = c.companyInclusions;
        company.exclusions = c.companyExclusions;
        workbook.generateCustomItems();
        const std::string text =
            readableText(DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay));
        EXPECT_NE(text.find(c.printed), std::string::npos) << text;
        EXPECT_EQ(countOf(text, "Inclusions\n") + countOf(text, "Exclusions\n"),
                  countOf(c.printed, "clusions\n"))
            << text;
        const std::size_t under = text.find("Rebar: ");
        EXPECT_TRUE(text.find("clusions\n") == std::string::npos ||
                    text.find("clusions\n") > under);
    }
}

// A long worksheet name wraps in its column rather than being cut short, so two names that
// differ at the end never print alike.
TEST(ProposalTest, WorksheetNamesWrapInsteadOfBeingCut)
{
    const std::string html = DULOProposal::getHTMLWithWorkbook(DULOWorkbook(), {}, kFirstOfMay);
    EXPECT_EQ(html.find("ellipsis"), std::string::npos);
    EXPECT_NE(html.find("table.scope .name { overflow-wrap:anywhere; word-wrap:break-word; }"),
              std::string::npos);
    EXPECT_EQ(html.find("table.scope th, table.scope td { padding:3px 8px 3px 0; text-align:left; "
                        "white-space:nowrap;"),
              std::string::npos);
}

TEST(ProposalTest, ProjectAndCompanyTextsAreEscaped)
{
    const std::string hostile = "<script>alert(\"x\")</script> Tom & Jerry's";
    DULOWorkbook workbook;
    workbook.projectName = workbook.clientName = workbook.projectVersion = hostile;
    workbook.jobSiteAddress = workbook.inclusions = workbook.exclusions = hostile + "\n" + hostile;
    workbook.worksheets.front()->name = hostile;
    DULOCompanyDetails company;
    company.name = company.address = company.phone = company.email = company.licenceNumber =
        company.paymentTerms = hostile + "\n" + hostile;
    // An SVG logo is a picture: its bytes go in as base64, never as markup.
    company.logo = "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>";
    company.logoType = DULOImageType::SVG;
    workbook.generateCustomItems();
    const std::string html = DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("Tom & "), std::string::npos);
    EXPECT_GE(countOf(readableText(html), hostile), 18u) << readableText(html);
    EXPECT_NE(html.find("src=\"data:image/svg+xml;base64,PHN2Zy"), std::string::npos);
    for (const char c : html)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(ProposalTest, LogoPicturesAreKnownByTheirFirstBytes)
{
    const std::pair<std::string, std::int32_t> cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), DULOImageType::PNG},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", DULOImageType::SVG},
        {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<!-- logo -->\n<svg\nwidth=\"1\"/>",
         DULOImageType::SVG},
        {"<svgx/>", DULOImageType::None},
        {"GIF89a", DULOImageType::None},
        {"<html><body>not a picture</body></html>", DULOImageType::None},
        {"", DULOImageType::None},
    };
    for (const auto &[bytes, type] : cases)
        EXPECT_EQ(DULOCompanyDetails::getImageTypeWithBytes(bytes), type) << bytes;

    DULOWorkbook workbook;
    DULOCompanyDetails company;
    company.logo = cases[0].first;
    company.logoType = DULOImageType::PNG;
    EXPECT_NE(DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay)
                  .find("<img alt=\"\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUg==\" />"),
              std::string::npos);
    company.logoType = DULOImageType::None;
    EXPECT_EQ(DULOProposal::getHTMLWithWorkbook(workbook, company, kFirstOfMay).find("<img"),
              std::string::npos);
}

} // namespace
