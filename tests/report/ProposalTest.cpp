// The proposal a customer signs: its text for the basement example, word for word, its pages,
// the day the offer ends, and what a project or a company can put into it.

#include "ReportHTML.h"

#include "files/DULOProjectReader.h"
#include "report/DULOPrintData.h"
#include "report/DULOProposal.h"
#include "support/BusyWorkbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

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

TEST(ProposalTest, BasementProposalWordForWord)
{
    // Must be in place before the HTML is built, as the expected text holds dates printed in local
    // time.
    ScopedChicago zone;
    const auto workbook = basementWithMarkupAndTax();
    const std::string html = DULOProposal::getHTMLWithWorkbook(*workbook, prairieBuilders());
    EXPECT_EQ(countOf(html, "<div class=\"page\">"), 1u);
    EXPECT_EQ(readableText(html),
              readBytes(sourceFolder() / "tests/data/report/proposal-basement.txt"));
    // The price without a unit cost or the markup: three amounts, and those are the quote's.
    EXPECT_EQ(countOf(html, "$"), 3u);
    // Leaving out the first letter catches both "Markup" and "markup".
    EXPECT_EQ(html.find("arkup"), std::string::npos);
}

TEST(ProposalTest, ThePriceAndTheSignaturesAreOnTheLastPage)
{
    const DULOCompanyDetails company = prairieBuilders();
    // 6 and 7 lie on either side of the step from one page to several. For the larger counts the
    // test checks that the HTML has as many pages as the page count method says.
    for (int worksheets : {1, 6, 7, 22, 23, 62, 63, 150}) {
        SCOPED_TRACE(worksheets);
        DULOWorkbook workbook = makeBusyWorkbook(worksheets, 1);
        workbook.generateCustomItems();
        const std::string html = DULOProposal::getHTMLWithWorkbook(workbook, company);
        const std::size_t pages =
            DULOProposal::getPageCountWithWorksheetCount(static_cast<std::size_t>(worksheets));
        EXPECT_EQ(countOf(html, "<div class=\"page\">"), pages);
        EXPECT_EQ(pages == 1, worksheets <= 6);
        const std::size_t lastPage = html.rfind("<div class=\"page\">");
        // find gives the first occurrence, so being past the start of the last page also proves
        // that no earlier page has the part.
        for (const char *part : {"<h2>Price</h2>", "<h2>Terms</h2>", "Customer: "})
            EXPECT_GT(html.find(part), lastPage) << part;
        // Every worksheet once, in order, on the pages before.
        std::size_t at = 0;
        for (const auto &worksheet : workbook.worksheets) {
            // Each search starts behind the previous hit, so a worksheet printed out of order is
            // not found.
            const std::size_t found = html.find("<tr><td>" + worksheet->name + "</td>", at);
            ASSERT_NE(found, std::string::npos) << worksheet->name;
            EXPECT_TRUE(pages == 1 || found < lastPage);
            at = found + 1;
        }
    }
}

TEST(ProposalTest, TheOfferEndsOnTheProjectDayPlusTheValidityDays)
{
    ScopedChicago zone;
    struct Case
    {
        const char *what;
        int year, month, day, hour;
        std::int32_t days;
        const char *expires;
    } cases[] = {
        {"thirty days", 2024, 4, 15, 8, 30, "05/15/2024"},
        {"over the start of summer time, late in the evening", 2024, 3, 1, 23, 30, "03/31/2024"},
        {"over the end of summer time, just after midnight", 2024, 10, 20, 0, 30, "11/19/2024"},
        {"into the next year", 2024, 12, 15, 12, 30, "01/14/2025"},
        {"none", 2024, 2, 29, 12, 0, "02/29/2024"},
        {"fewer than none count as none", 2024, 2, 29, 12, -5, "02/29/2024"},
    };
    // Adding 30 times 24 hours would miss two of these days: 1 March 23:30 would end on 1 April at
    // 00:30 summer time, and 20 October 00:30 on 18 November at 23:30. The expected dates need
    // calendar days.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so April 2024 is stored as 124 and 3.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        // Lets mktime work out whether summer time applies. With 0, the April case at 8:30 would
        // be read as standard time and come out as 9:30.
        local.tm_isdst = -1;
        DULOWorkbook workbook;
        workbook.projectDate = std::chrono::system_clock::from_time_t(std::mktime(&local));
        EXPECT_EQ(
            DULOPrintData::getDateText(DULOProposal::getExpiryDateWithWorkbook(workbook, c.days)),
            c.expires);
        DULOCompanyDetails company;
        company.validityDays = c.days;
        // The printed sentence must carry the same day as the method, which a second calculation
        // in the page could break.
        EXPECT_NE(DULOProposal::getHTMLWithWorkbook(workbook, company)
                      .find(std::string("valid until ") + c.expires),
                  std::string::npos);
    }
}

TEST(ProposalTest, AnOfferPastTheClocksEndEndsThere)
{
    DULOWorkbook workbook;
    // One day before the last moment the clock can hold, so adding 30 days would overflow unless
    // the sum is limited.
    workbook.projectDate = std::chrono::system_clock::time_point::max() - std::chrono::hours(24);
    // The expiry is in whole seconds, so the clock's finer maximum is rounded down to compare
    // equal.
    const auto end =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max());
    EXPECT_EQ(DULOProposal::getExpiryDateWithWorkbook(workbook, 30), end);
    EXPECT_EQ(DULOProposal::getExpiryDateWithWorkbook(workbook, 0),
              std::chrono::floor<std::chrono::seconds>(workbook.projectDate));
}

TEST(ProposalTest, ProjectAndCompanyTextsAreEscaped)
{
    const std::string hostile = "<script>alert(\"x\")</script> Tom & Jerry's";
    DULOWorkbook workbook;
    workbook.projectName = workbook.clientName = workbook.projectVersion = hostile;
    // Relies on a new workbook already having a worksheet.
    workbook.worksheets.front()->name = hostile;
    DULOCompanyDetails company;
    // Two lines in each of six fields make the twelve copies that are counted below.
    company.name = company.address = company.phone = company.email = company.licenceNumber =
        company.paymentTerms = hostile + "\n" + hostile;
    // An SVG logo is a picture: its bytes go in as base64, never as markup.
    company.logo = "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>";
    company.logoType = DULOImageType::SVG;
    workbook.generateCustomItems();
    const std::string html = DULOProposal::getHTMLWithWorkbook(workbook, company);
    // Covers the texts and the logo at once, since both contain a script element.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("Tom & "), std::string::npos);
    // Nothing may be lost by escaping: once tags are removed and entities decoded, the original
    // text must read back whole.
    EXPECT_GE(countOf(readableText(html), hostile), 12u) << readableText(html);
    EXPECT_NE(html.find("src=\"data:image/svg+xml;base64,PHN2Zy"), std::string::npos);
    // Characters beyond ASCII would have to be written as references. The cast matters where char
    // is signed, since such bytes would be negative there and pass the comparison.
    for (const char c : html)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(ProposalTest, LogoPicturesAreKnownByTheirFirstBytes)
{
    // The PNG bytes are given with their length, 16, because a plain literal would end at the
    // first zero byte. The SVG cases allow a byte order mark, blanks, a declaration and a comment
    // before the element, while "<svgx" shows that the element's name must match in full.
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
    EXPECT_NE(DULOProposal::getHTMLWithWorkbook(workbook, company)
                  .find("<img alt=\"\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUg==\" />"),
              std::string::npos);
    // The bytes are still there, so this shows that the stored type decides whether a picture is
    // printed.
    company.logoType = DULOImageType::None;
    EXPECT_EQ(DULOProposal::getHTMLWithWorkbook(workbook, company).find("<img"), std::string::npos);
}

} // namespace
