// The spreadsheet's sheet names, column widths and the texts and numbers as the file holds
// them; the cells themselves are read back by tests/cli/xlsx_matches_json.py.

#include "export/SpreadsheetExport.h"
#include "support/BusyWorkbook.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace {

using dulo::exports::SpreadsheetExport;

// A folder of the test's own, removed at its end.
class ScratchFolder
{
public:
    ScratchFolder()
    {
#ifdef _WIN32
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("dulo-sheets-" + std::to_string(std::rand()));
        if (std::filesystem::create_directory(made))
            m_path = made;
#else
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dulo-sheets-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
#endif
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const char *name) const
    {
        return (m_path / name).string();
    }

private:
    std::filesystem::path m_path;
};

// The C library's locale for one test, and back.
class ScopedCLocale
{
public:
    explicit ScopedCLocale(const char *name)
    {
        if (const char *old = std::setlocale(LC_ALL, nullptr))
            m_old = old;
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedCLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool active() const { return m_active; }

private:
    std::string m_old = "C";
    bool m_active = false;
};

TEST(SpreadsheetExportTest, SheetNamesAreMendedAndMadeUnique)
{
    std::set<std::string> taken;
    const std::pair<std::string, std::string> cases[] = {
        {"Workbook Summary", "Workbook Summary"},
        {"workbook summary", "workbook summary (2)"},
        {"North/Wall", "North_Wall"},
        {"North?Wall", "North_Wall (2)"},
        {"North*Wall", "North_Wall (3)"},
        {"[a]:b\\c", "_a__b_c"},
        {"''Quoted''", "Quoted"},
        {"'", "Worksheet"},
        {"", "Worksheet (2)"},
        {"History", "History (2)"},
        {"Tab\there", "Tab_here"},
        // 31 characters at most, counted as characters, not bytes.
        {"A very long worksheet name that goes on and on", "A very long worksheet name that"},
        {"A very long worksheet name that goes on", "A very long worksheet name (2)"},
        {std::string(40, 'x'), std::string(31, 'x')},
        {"\xC3\xA9" + std::string(40, 'e'), "\xC3\xA9" + std::string(30, 'e')},
        // An apostrophe left at the end by the shortening goes too.
        {std::string(30, 'y') + "'z", std::string(30, 'y')},
        // Bytes that are not UTF-8 stand as U+FFFD.
        {"Bad \xFF byte", "Bad \xEF\xBF\xBD byte"},
    };
    for (const auto &[wanted, name] : cases)
        EXPECT_EQ(SpreadsheetExport::getSheetName(wanted, taken), name) << wanted;
}

// Excel refuses two sheets whose names differ only in case, for letters beyond ASCII as well.
TEST(SpreadsheetExportTest, SheetNamesAreComparedWithoutCaseInEveryScript)
{
    struct Case
    {
        std::string first;
        std::string second;
        std::string secondName;
    } cases[] = {
        {"\xC3\x84", "\xC3\xA4", "\xC3\xA4 (2)"},            // Ä ä
        {"\xC3\x9Eing", "\xC3\xBEING", "\xC3\xBEING (2)"},   // Þ þ
        {"\xC5\xB8", "\xC3\xBF", "\xC3\xBF (2)"},            // Ÿ ÿ
        {"\xC4\x80", "\xC4\x81", "\xC4\x81 (2)"},            // Ā ā
        {"\xC4\xBF", "\xC5\x80", "\xC5\x80 (2)"},            // Ŀ ŀ
        {"\xC5\xBD", "\xC5\xBE", "\xC5\xBE (2)"},            // Ž ž
        {"\xC5\xBF", "S", "S (2)"},                          // ſ S
        {"I", "\xC4\xB1", "\xC4\xB1 (2)"},                   // I ı
        {"\xC4\xB0", "i", "i (2)"},                          // İ i
        {"\xE1\xBA\x9E", "\xC3\x9F", "\xC3\x9F (2)"},        // ẞ ß
        {"\xC2\xB5", "\xCE\x9C", "\xCE\x9C (2)"},            // µ Μ
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91\xCE\xA3", // ΣΟΦΊΑΣ
         "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1\xCF\x82", // σοφίας
         "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1\xCF\x82 (2)"},
        {"\xCF\x90", "\xCE\x92", "\xCE\x92 (2)"}, // ϐ Β
        {"\xCF\xA2", "\xCF\xA3", "\xCF\xA3 (2)"}, // Ϣ ϣ
        {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB6\xD0\xA3\xD0\x9A",
         "\xD0\xB6\xD0\xA3\xD0\x9A (2)"},         // Жук жУК
        {"\xD0\x81", "\xD1\x91", "\xD1\x91 (2)"}, // Ё ё
        {"\xD2\x90", "\xD2\x91", "\xD2\x91 (2)"}, // Ґ ґ
        {"\xD3\x81", "\xD3\x82", "\xD3\x82 (2)"}, // Ӂ ӂ
        {"\xD3\x80", "\xD3\x8F", "\xD3\x8F (2)"}, // Ӏ ӏ
        {"\xD4\xA8", "\xD4\xA9", "\xD4\xA9 (2)"}, // Ԩ ԩ
        // Different letters stay apart.
        {"\xC3\x9F", "ss", "ss"},                             // ß ss
        {"a", "\xC3\xA1", "\xC3\xA1"},                        // a á
        {"\xC3\x97", "\xC3\xB7", "\xC3\xB7"},                 // × ÷
        {"\xCE\xA3", "\xCF\x82\xCF\x82", "\xCF\x82\xCF\x82"}, // Σ ςς
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        std::set<std::string> taken;
        EXPECT_EQ(SpreadsheetExport::getSheetName(c.first, taken), c.first);
        EXPECT_EQ(SpreadsheetExport::getSheetName(c.second, taken), c.secondName);
    }
}

// Excel reads "_x0041_" in a text as the character it codes; the file escapes the "_" of every
// such run, so that each text shows as it was typed.
TEST(SpreadsheetExportTest, CodedCharacterRunsAreWrittenEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"_x0041_", "_x005F_x0041_"},
        {"a_X00e9_b", "a_x005F_X00e9_b"},
        {"_x005F_x0041_", "_x005F_x005F_x005F_x0041_"},
        {"__x0041__x0042_", "__x005F_x0041__x005F_x0042_"},
        // Not a run: stays as typed.
        {"_x004_ and _x00G1_ and x0041_", "_x004_ and _x00G1_ and x0041_"},
    };
    DULOWorkbook workbook = makeBusyWorkbook(1, 1);
    workbook.customItems.clear();
    for (const auto &[typed, written] : cases) {
        auto line = std::make_shared<DULOCustomItem>();
        line->name = typed;
        workbook.customItems.push_back(line);
    }
    ScratchFolder folder;
    const std::string path = folder.file("runs.xlsx");
    ASSERT_EQ(SpreadsheetExport::writeFile(workbook, path), "");
    const std::optional<std::string> strings =
        SpreadsheetExport::readPart(path, "xl/sharedStrings.xml");
    ASSERT_TRUE(strings);
    for (const auto &[typed, written] : cases)
        EXPECT_NE(strings->find("<t>" + written + "</t>"), std::string::npos) << typed;
}

// The desktop program runs in the user's locale, where the C library writes 23.4 as "23,4".
TEST(SpreadsheetExportTest, NumbersAreTheSameInAGermanLocale)
{
    const DULOWorkbook workbook = makeBusyWorkbook(2, 3);
    ScratchFolder folder;
    const std::string plain = folder.file("plain.xlsx");
    const std::string german = folder.file("german.xlsx");
    ASSERT_EQ(SpreadsheetExport::writeFile(workbook, plain), "");
    {
        ScopedCLocale locale("de_DE.UTF-8");
        if (!locale.active())
            GTEST_SKIP() << "no German locale (scripts/common.sh makes it)";
        ASSERT_EQ(SpreadsheetExport::writeFile(workbook, german), "");
    }
    for (int sheet = 1; sheet <= 5; ++sheet) {
        const std::string name = "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
        SCOPED_TRACE(name);
        const std::optional<std::string> expected = SpreadsheetExport::readPart(plain, name);
        const std::optional<std::string> written = SpreadsheetExport::readPart(german, name);
        ASSERT_TRUE(expected && written);
        EXPECT_EQ(*written, *expected);
        EXPECT_NE(expected->find("<v>"), std::string::npos);
        for (std::size_t comma = expected->find(','); comma != std::string::npos;
             comma = expected->find(',', comma + 1))
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>((*expected)[comma + 1])))
                << expected->substr(comma - 10, 20);
    }
}

TEST(SpreadsheetExportTest, ColumnWidthsCountWideCharactersTwice)
{
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText(""), 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("abcd"), 4 * 1.1 + 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("90\xC2\xB0"), 3 * 1.1 + 2.0);
    EXPECT_DOUBLE_EQ(SpreadsheetExport::getColumnWidthWithText("\xE5\x8C\x97\xE5\x81\xB4"),
                     4 * 1.1 + 2.0);
}

} // namespace
