// What a project file can put into its report: texts only, never markup or script. And what
// the machine's locale can change in it: nothing.

#include "ReportHTML.h"

#include "report/DULOPrintData.h"
#include "support/BusyWorkbook.h"

#include <algorithm>
#include <clocale>
#include <locale>

#include <gtest/gtest.h>

namespace {

// Holds the five characters with a meaning in HTML text or attributes: <, >, &, and both quotes.
// The next constant is the same text with each of them written as an entity.
const std::string kHostile = "<script>alert(\"x\")</script> Tom & Jerry's \"Walls\" <b>";
const std::string kHostileHTML = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; Tom &amp; "
                                 "Jerry&#39;s &quot;Walls&quot; &lt;b&gt;";

DULOWorkbook hostileWorkbook()
{
    DULOWorkbook workbook;
    workbook.clear();
    workbook.projectName = kHostile;
    workbook.projectVersion = kHostile;
    workbook.clientName = kHostile;
    workbook.distributorName = kHostile;
    workbook.notes = kHostile + "\nsecond line";
    auto worksheet = std::make_shared<DULOWorksheet>(kHostile);
    worksheet->wallData.blockSize = 8;
    worksheet->wallData.wallLength = 40.0;
    workbook.addWorksheetsObject(worksheet);
    auto item = std::make_shared<DULOCustomItem>();
    item->name = kHostile;
    item->unit = kHostile;
    item->quantity = 1.0;
    workbook.customItems.push_back(item);
    return workbook;
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Restores the C and C++ locales when a test that changed them ends.
class LocaleGuard
{
public:
    // Passing nullptr asks for the current C locale without changing it. The name is copied into a
    // string because a later setlocale call may overwrite the buffer it returns.
    LocaleGuard() : m_c(std::setlocale(LC_ALL, nullptr)), m_cpp(std::locale()) {}
    ~LocaleGuard()
    {
        std::setlocale(LC_ALL, m_c.c_str());
        // For a named locale this sets the C locale as well, so both end up as they were.
        std::locale::global(m_cpp);
    }

private:
    std::string m_c;
    std::locale m_cpp;
};

} // namespace

TEST(EscapingTest, ProjectTextsCannotAddMarkup)
{
    DULOWorkbook workbook = hostileWorkbook();
    const std::string html =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());

    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("Jerry's"), std::string::npos);

    const auto pages = reporthtml::pages(html);
    // Six worksheet pages and three project pages. In the sum below, the 1 is the notes and the 2
    // the custom item's name and unit: 36 + 6 + 1 + 2 = 45.
    ASSERT_EQ(pages.size(), 9u);
    // Name, version, client and distributor on every page, the worksheet on its six pages.
    EXPECT_EQ(count(html, kHostileHTML), 9u * 4 + 6 + 1 + 2);
    // The block is read back as decoded text, so the original string must return unchanged. rfind
    // with position 0 can match only at the start, which makes it a prefix test; the prefix stops
    // at the date because clear() stamped the current time.
    const std::string info = reporthtml::info(pages[0]);
    EXPECT_EQ(info.rfind("Project: " + kHostile + "\tVersion: " + kHostile +
                             "\nClient: " + kHostile + "\tDistributor: " + kHostile + "\nDate: ",
                         0),
              0u);
    EXPECT_EQ(info.substr(info.find("\nWorksheet: ")), "\nWorksheet: " + kHostile);

    // The user's line on the job summary, name and unit.
    bool found = false;
    // Kept in a local so that the tables outlive the loop, which walks a reference into them.
    const auto jobSummary = reporthtml::tables(pages[7]);
    for (const auto &row : jobSummary.at(0)) {
        if (row.size() == 5 && row[0].text == kHostile) {
            EXPECT_EQ(row[2].text, kHostile);
            found = true;
        }
    }
    EXPECT_TRUE(found);

    // The notes keep their line break.
    EXPECT_NE(pages[8].find("<p>" + kHostileHTML + "\nsecond line</p>"), std::string::npos);
}

TEST(EscapingTest, ReportIsPlainASCII)
{
    // The literal below is split before "end" because a hex escape takes every hex digit that
    // follows, and the e would become part of \x01. In the output, U+00FC becomes 252, U+20AC 8364
    // and U+1F9F1 129521; the invalid byte turns into U+FFFD and the control character disappears.
    DULOWorkbook workbook = hostileWorkbook();
    // Accents, a euro sign, a letter beyond the first plane, a byte that is not UTF-8 and a
    // control character.
    workbook.projectName = "M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\xA7\xB1 \xFF\x01"
                           "end";
    const std::string html =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
    // Without the cast, a signed char of 0x80 or above would be negative and pass the comparison.
    EXPECT_TRUE(std::all_of(html.begin(), html.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_NE(html.find("Project: M&#252;ller &#8364; &#129521; &#xFFFD;end\t"), std::string::npos);
    // The labels with degree signs read as they should.
    EXPECT_NE(html.find("Turns other than 90&#176; or 45&#176;:"), std::string::npos);
}

struct CharacterCase
{
    const char *name;
    const char *html;
};

// A project name typed on another machine or cut short in a file: each character at the edges of
// its length in UTF-8 as itself, and each byte of a sequence that is not UTF-8 as one U+FFFD.
TEST(EscapingTest, BytesThatAreNotUTF8ReadAsReplacementCharacters)
{
    const CharacterCase cases[] = {
        {"\xC2\x80", "&#128;"},
        {"\xDF\xBF", "&#2047;"},
        {"\xE0\xA0\x80", "&#2048;"},
        {"\xED\x9F\xBF", "&#55295;"},
        {"\xEE\x80\x80", "&#57344;"},
        {"\xEF\xBF\xBF", "&#65535;"},
        {"\xF0\x90\x80\x80", "&#65536;"},
        {"\xF4\x8F\xBF\xBF", "&#1114111;"},
        {"\x80", "&#xFFFD;"},
        {"\xC1\xBF", "&#xFFFD;&#xFFFD;"},
        {"\xE0\x9F\xBF", "&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xF0\x8F\xBF\xBF", "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xED\xA0\x80", "&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xF4\x90\x80\x80", "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xF5\x80\x80\x80", "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xE2\x82", "&#xFFFD;&#xFFFD;"},
        {"\xE2\x82"
         "A",
         "&#xFFFD;&#xFFFD;A"},
        {"\xE2\x82\xAC\xAC", "&#8364;&#xFFFD;"},
        {"\xF0\x9F\xA7", "&#xFFFD;&#xFFFD;&#xFFFD;"},
    };
    DULOWorkbook workbook = hostileWorkbook();
    for (const CharacterCase &c : cases) {
        SCOPED_TRACE(c.html);
        workbook.projectName = std::string("[") + c.name + "]";
        const std::string html =
            DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
        EXPECT_NE(html.find(std::string("Project: [") + c.html + "]\t"), std::string::npos);
    }
}

TEST(EscapingTest, BackgroundAddressCannotLeaveTheStyleSheet)
{
    const std::string plain = DULOPrintData::getHeaderHTML();
    EXPECT_NE(plain.find("background:url('PrintingBackground.svg'); background-repeat:no-repeat;"),
              std::string::npos);

    // The address tries to close the quote, the url(), the rule and the style element in turn.
    // Quote, bracket, space and angle brackets are percent-encoded; the semicolon and brace may
    // stay, since inside the quoted string they end nothing.
    const std::string header =
        DULOPrintData::getHeaderHTML("file:///tmp/my report's/x.svg'); } </style><script>");
    EXPECT_EQ(header.find("<script>"), std::string::npos);
    // The one match is the header's own closing tag.
    EXPECT_EQ(count(header, "</style>"), 1u);
    EXPECT_NE(header.find(
                  "url('file:///tmp/my%20report%27s/x.svg%27%29;%20}%20%3C/style%3E%3Cscript%3E')"),
              std::string::npos);
}

TEST(EscapingTest, HeaderStartsAndEndsTheDocument)
{
    const std::string header = DULOPrintData::getHeaderHTML();
    EXPECT_EQ(header.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
                           "<html>\n<head>\n<title></title>\n<style type=\"text/css\">\n"
                           "html { font-family:Arial; font-size:9pt; }\n",
                           0),
              0u);
    EXPECT_NE(header.find("\ndiv.page { width:21.6cm; min-height:27.9cm; background:url("),
              std::string::npos);
    EXPECT_NE(header.find("\np.footer { margin-top: 12cm; margin-bottom: -12cm; }\n"),
              std::string::npos);
    EXPECT_EQ(header.substr(header.size() - 24), "</style>\n</head>\n<body>\n");
    EXPECT_EQ(DULOPrintData::getFooterHTML(), "</body></html>");

    // The page background ships with the core.
    const std::string_view svg = DULOPrintData::getBackgroundImageSVG();
    EXPECT_NE(svg.find("<svg"), std::string_view::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 216 279\""), std::string_view::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(DULOPrintData::getBackgroundImageFileName(), "PrintingBackground.svg");
}

TEST(EscapingTest, NumbersIgnoreTheLocale)
{
    DULOWorkbook workbook = makeBusyWorkbook(2);
    for (const auto &item : workbook.pricingData.priceItems) {
        if (item->partType == 0 && item->partSize == 8)
            item->price = 1234.5;
    }
    workbook.generateCustomItems();
    const std::string expected =
        DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages());
    // Makes sure a price with decimals is on the report; without one, the comparison at the end
    // could pass without testing the decimal separator.
    ASSERT_NE(expected.find("$1234.50"), std::string::npos);

    // Must exist before the loop, because a successful setlocale already changes the C locale. Its
    // destructor also runs when the test is skipped.
    LocaleGuard guard;
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8"};
    const char *found = nullptr;
    for (const char *name : names) {
        // A null result means that the name is unknown here and the locale is unchanged, so the
        // next spelling is tried.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = name;
            break;
        }
    }
    if (found == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    // setlocale reaches printf-style formatting; this call also gives streams created from now on
    // the German locale.
    std::locale::global(std::locale(found));

    EXPECT_EQ(DULOPrintData::getHTMLWithWorkbook(workbook, DULOPrintSettings::getAllPages()),
              expected);
}
