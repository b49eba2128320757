#include "export/SpreadsheetExport.h"

#include "export/ExportFigures.h"
#include "export/NumberText.h"
#include "export/ProjectSummary.h"
#include "files/DULOAtomicFile.h"
#include "model/DULONumberFormat.h"
#include "model/DULOUTF8.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <locale.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <variant>

namespace dulo::exports {

namespace {

// Excel's limits: characters in a cell (counted in UTF-16 units) and in a sheet name.
constexpr std::size_t kMaximumCellUnits = 32767;
constexpr std::size_t kMaximumSheetNameCharacters = 31;
constexpr double kMinimumColumnWidth = 8.0;
constexpr double kMaximumColumnWidth = 100.0;

// One character of UTF-8 text: its code point and length, or U+FFFD and one byte where the
// bytes are not UTF-8.
struct Character
{
    std::uint32_t codePoint;
    std::size_t length;
};

Character characterAt(std::string_view text, std::size_t at)
{
    // The files' own check of UTF-8 (overlong forms, surrogates, sequences cut short).
    const std::size_t length = dulo::getUTF8SequenceLength(text, at);
    if (length == 0)
        return {0xFFFD, 1};
    const auto lead = static_cast<unsigned char>(text[at]);
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    return {codePoint, length};
}

void appendUTF8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text as a cell holds it: bytes that are not UTF-8 as U+FFFD (as the JSON export writes
// them), and no more than Excel keeps in a cell.
std::string cellText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = characterAt(text, at);
        units += c.codePoint >= 0x10000 ? 2 : 1;
        if (units > kMaximumCellUnits)
            break;
        appendUTF8(out, c.codePoint);
        at += c.length;
    }
    return out;
}

// A text for the file's properties: a cell's text on one line, without the characters XML
// cannot carry.
std::string propertyText(std::string_view text)
{
    const std::string cell = cellText(text);
    std::string out;
    out.reserve(cell.size());
    for (std::size_t at = 0; at < cell.size();) {
        const Character c = characterAt(cell, at);
        at += c.length;
        if (c.codePoint == '\t' || c.codePoint == '\n' || c.codePoint == '\r')
            out += ' ';
        else if (c.codePoint >= 0x20 && c.codePoint != 0xFFFE && c.codePoint != 0xFFFF)
            appendUTF8(out, c.codePoint);
    }
    return out;
}

bool isWide(std::uint32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// "1234567.5" as the currency format shows it: "$1,234,567.50".
std::string moneyText(double value)
{
    std::string digits = formatDecimal(std::fabs(value), 2);
    const std::size_t point = digits.find('.');
    for (std::size_t at = point == std::string::npos ? digits.size() : point; at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return (value < 0 ? "-$" : "$") + digits;
}

// Excel compares sheet names without case. The letters are folded as Unicode's simple case
// folding has them for Basic Latin, Latin-1, Latin Extended-A, Greek and Coptic, Cyrillic and
// the Cyrillic Supplement (and the capital sharp s), with the Turkish dotted and dotless i both
// as i, so that two names Excel takes for one are never both kept. Other characters are
// compared as they are.
//
// Runs of letters: the capitals from `first` to `last` folded by adding `offset`, or, with no
// offset, capital and small letter side by side, the capital on the run's even places.
struct FoldRun
{
    std::uint32_t first;
    std::uint32_t last;
    std::int32_t offset;
};
constexpr FoldRun kFoldRuns[] = {
    {'A', 'Z', 0x20},     {0xC0, 0xD6, 0x20},   {0xD8, 0xDE, 0x20},   {0x100, 0x12F, 0},
    {0x132, 0x137, 0},    {0x139, 0x148, 0},    {0x14A, 0x177, 0},    {0x179, 0x17E, 0},
    {0x370, 0x373, 0},    {0x376, 0x377, 0},    {0x388, 0x38A, 0x25}, {0x38E, 0x38F, 0x3F},
    {0x391, 0x3A1, 0x20}, {0x3A3, 0x3AB, 0x20}, {0x3D8, 0x3EF, 0},    {0x3FD, 0x3FF, -0x82},
    {0x400, 0x40F, 0x50}, {0x410, 0x42F, 0x20}, {0x460, 0x481, 0},    {0x48A, 0x4BF, 0},
    {0x4C1, 0x4CE, 0},    {0x4D0, 0x52F, 0},
};
// Letters folded to one that is not beside them.
constexpr std::pair<std::uint32_t, std::uint32_t> kFoldedLetters[] = {
    {0xB5, 0x3BC},  {0x130, 'i'},   {0x131, 'i'},   {0x178, 0xFF},  {0x17F, 's'},   {0x345, 0x3B9},
    {0x37F, 0x3F3}, {0x386, 0x3AC}, {0x38C, 0x3CC}, {0x3C2, 0x3C3}, {0x3CF, 0x3D7}, {0x3D0, 0x3B2},
    {0x3D1, 0x3B8}, {0x3D5, 0x3C6}, {0x3D6, 0x3C0}, {0x3F0, 0x3BA}, {0x3F1, 0x3C1}, {0x3F4, 0x3B8},
    {0x3F5, 0x3B5}, {0x3F7, 0x3F8}, {0x3F9, 0x3F2}, {0x3FA, 0x3FB}, {0x4C0, 0x4CF}, {0x1E9E, 0xDF},
};

std::uint32_t foldedCharacter(std::uint32_t c)
{
    for (const FoldRun &run : kFoldRuns) {
        if (c < run.first || c > run.last)
            continue;
        if (run.offset != 0)
            return static_cast<std::uint32_t>(static_cast<std::int64_t>(c) + run.offset);
        return (c - run.first) % 2 == 0 ? c + 1 : c;
    }
    for (const auto &[letter, folded] : kFoldedLetters) {
        if (c == letter)
            return folded;
    }
    return c;
}

std::string foldedName(const std::string &name)
{
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const Character c = characterAt(name, at);
        at += c.length;
        appendUTF8(folded, foldedCharacter(c.codePoint));
    }
    return folded;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Excel reads "_x0041_" in a cell as the character it codes ("A"). Each "_" that begins such a
// run is written as "_x005F_", the code of "_" itself, so that the text shows as it was typed;
// runs that overlap ("_x005F_x0041_") are each escaped, or Excel would read the second one.
std::string withLiteralRuns(std::string text)
{
    const auto beginsRun = [&text](std::size_t at) {
        return at + 7 <= text.size() && text[at] == '_' &&
               (text[at + 1] == 'x' || text[at + 1] == 'X') && isHexDigit(text[at + 2]) &&
               isHexDigit(text[at + 3]) && isHexDigit(text[at + 4]) && isHexDigit(text[at + 5]) &&
               text[at + 6] == '_';
    };
    std::size_t at = text.find('_');
    if (at == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + 14);
    std::size_t copied = 0;
    for (; at != std::string::npos; at = text.find('_', at + 1)) {
        if (!beginsRun(at))
            continue;
        out.append(text, copied, at - copied);
        out += "_x005F";
        copied = at;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

// A double as libxlsxwriter writes it, with 16 significant digits, reads back as the same
// double.
bool keptBySixteenDigits(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16);
    double back = 0.0;
    std::from_chars(text, written.ptr, back);
    return back == value;
}

// At most `count` characters of the text.
std::string firstCharacters(const std::string &text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n)
        at += characterAt(text, at).length;
    return text.substr(0, at);
}

std::string withoutEdgeApostrophes(std::string name)
{
    while (!name.empty() && name.front() == '\'')
        name.erase(0, 1);
    while (!name.empty() && name.back() == '\'')
        name.pop_back();
    return name;
}

// The number formats and the heading style of one spreadsheet.
struct Formats
{
    lxw_format *heading = nullptr;
    lxw_format *count = nullptr;
    lxw_format *decimal = nullptr;
    lxw_format *money = nullptr;
    lxw_format *percent = nullptr;
};

// The formats of the cells, added to a new workbook.
Formats addFormats(lxw_workbook *workbook)
{
    Formats formats;
    formats.heading = workbook_add_format(workbook);
    format_set_bold(formats.heading);
    formats.count = workbook_add_format(workbook);
    format_set_num_format(formats.count, "0");
    formats.decimal = workbook_add_format(workbook);
    format_set_num_format(formats.decimal, "0.00");
    formats.money = workbook_add_format(workbook);
    format_set_num_format(formats.money, "$#,##0.00");
    formats.percent = workbook_add_format(workbook);
    format_set_num_format(formats.percent, "0.0## %");
    return formats;
}

// The numbers of one sheet in the order they were written, which is the order of its cells in
// the file, for the package to write them again exactly (see withExactNumbers).
struct SheetNumbers
{
    std::vector<double> values;
    // Whether any of them loses a digit at the library's 16.
    bool rounded = false;
};

// Writes the cells of one sheet, row by row, keeping the widest text of each column and the
// first error.
class Sheet
{
public:
    Sheet(lxw_worksheet *sheet, const Formats &formats, SheetNumbers &numbers, std::string &error)
        : m_sheet(sheet), m_formats(formats), m_numbers(numbers), m_error(error)
    {
    }

    void headings(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            text(name, m_formats.heading);
        endHeadings();
    }
    // The headings in words of a subject's figures, as the headings of a table of such
    // subjects.
    template <typename Subject> void headingsOf()
    {
        forEachFigure<Subject>([this](const Figure<Subject> &figure) {
            if (figure.shown != Shown::JsonOnly)
                text(figure.heading, m_formats.heading);
        });
        endHeadings();
    }

    void text(std::string_view value, lxw_format *format = nullptr)
    {
        const std::string cell = cellText(value);
        widen(SpreadsheetExport::getColumnWidthWithText(cell));
        // A string cell, whatever it begins with: never a formula.
        check(worksheet_write_string(m_sheet, m_row, m_column++, withLiteralRuns(cell).c_str(),
                                     format));
    }
    // A figure's value in the cell its type asks for: a text, a flag or a number, dollars in
    // the currency format, percentages as fractions in a percent format, other decimals with
    // two places, counts whole.
    void value(const FigureValue &value, Shown shown)
    {
        std::visit(
            [this, shown](const auto &v) {
                using Type = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<Type, std::string>)
                    text(v);
                else if constexpr (std::is_same_v<Type, bool>)
                    flag(v);
                else if constexpr (std::is_same_v<Type, double>)
                    number(v, shown);
                else
                    count(v);
            },
            value);
    }
    // A subject's figures as one row of a table under headingsOf<Subject>().
    template <typename Subject> void row(const Subject &subject)
    {
        forEachValue(subject, [this](const Figure<Subject> &figure, const FigureValue &v) {
            if (figure.shown != Shown::JsonOnly)
                value(v, figure.shown);
        });
        endRow();
    }
    void endRow()
    {
        ++m_row;
        m_column = 0;
    }
    // Leaves the next cell empty.
    void skip() { ++m_column; }

    // The column widths, once every cell is written.
    void finish()
    {
        for (std::size_t column = 0; column < m_widths.size(); ++column) {
            const double width =
                std::clamp(m_widths[column], kMinimumColumnWidth, kMaximumColumnWidth);
            check(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column),
                                       static_cast<lxw_col_t>(column), width, nullptr));
        }
    }

private:
    void endHeadings()
    {
        endRow();
        worksheet_freeze_panes(m_sheet, 1, 0);
    }
    void number(double value, Shown shown)
    {
        if (shown == Shown::Percent)
            value /= 100.0;
        if (!std::isfinite(value)) {
            // A figure that overflowed: an empty cell, where the JSON export has null.
            ++m_column;
            return;
        }
        if (shown == Shown::Money) {
            widen(SpreadsheetExport::getColumnWidthWithText(moneyText(value)));
            write(value, m_formats.money);
        } else if (shown == Shown::Percent) {
            // As "0.0## %" shows it: "15.0 %", "12.5 %".
            std::string percent = formatPercent(value * 100.0);
            percent.pop_back();
            if (percent.find('.') == std::string::npos)
                percent += ".0";
            widen(SpreadsheetExport::getColumnWidthWithText(percent + " %"));
            write(value, m_formats.percent);
        } else {
            widen(SpreadsheetExport::getColumnWidthWithText(formatDecimal(value, 2)));
            write(value, m_formats.decimal);
        }
    }
    void count(std::int64_t value)
    {
        widen(SpreadsheetExport::getColumnWidthWithText(formatCount(value)));
        write(static_cast<double>(value), m_formats.count);
    }
    void write(double value, lxw_format *format)
    {
        const lxw_error written = worksheet_write_number(m_sheet, m_row, m_column++, value, format);
        check(written);
        if (written != LXW_NO_ERROR)
            return;
        m_numbers.values.push_back(value);
        if (!m_numbers.rounded && !keptBySixteenDigits(value))
            m_numbers.rounded = true;
    }
    void flag(bool value)
    {
        widen(6.0);
        check(worksheet_write_boolean(m_sheet, m_row, m_column++, value ? 1 : 0, nullptr));
    }
    void widen(double width)
    {
        if (m_widths.size() <= m_column)
            m_widths.resize(m_column + 1, 0.0);
        m_widths[m_column] = std::max(m_widths[m_column], width);
    }
    void check(lxw_error result)
    {
        if (result != LXW_NO_ERROR && m_error.empty())
            m_error = lxw_strerror(result);
    }

    lxw_worksheet *m_sheet;
    const Formats &m_formats;
    SheetNumbers &m_numbers;
    std::string &m_error;
    lxw_row_t m_row = 0;
    lxw_col_t m_column = 0;
    std::vector<double> m_widths;
};

// A worksheet's figures, one a row: section, item (a part, an opening row or a bar size; empty
// for the section's own figures), the figure's name as the JSON export has it, and its value.
// The sections come from writeWorksheetSections.
class FigureRows
{
public:
    explicit FigureRows(Sheet &sheet) : m_sheet(sheet) {}

    template <typename Record> void beginSection(const char *name, const Record &record)
    {
        m_section = name;
        m_item.clear();
        rows(record);
    }
    void endSection() {}

    void beginList(const char *, const char *section = nullptr)
    {
        if (section != nullptr)
            m_section = section;
        m_position = 0;
    }
    // A row of the list: its figures under its name, or "Row 1", "Row 2" ... where it has none.
    template <typename Row> void item(const Row &row)
    {
        m_item = "Row " + formatCount(++m_position);
        forEachValue(row, [this](const Figure<Row> &figure, const FigureValue &value) {
            if (figure.shown == Shown::ItemName)
                m_item = std::get<std::string>(value);
        });
        rows(row);
    }
    void endList() {}

private:
    template <typename Subject> void rows(const Subject &subject)
    {
        forEachValue(subject, [this](const Figure<Subject> &figure, const FigureValue &value) {
            if (figure.shown == Shown::ItemName || figure.shown == Shown::JsonOnly)
                return;
            m_sheet.text(m_section);
            m_sheet.text(m_item);
            m_sheet.text(figure.name);
            m_sheet.value(value, figure.shown);
            m_sheet.endRow();
        });
    }

    Sheet &m_sheet;
    const char *m_section = "";
    std::string m_item;
    std::int64_t m_position = 0;
};

void writeWorksheet(Sheet &sheet, const DULOWorksheet &worksheet)
{
    sheet.headings({"Section", "Item", "Figure", "Value"});
    FigureRows rows(sheet);
    rows.beginSection("worksheet", worksheet);
    rows.endSection();
    writeWorksheetSections(rows, worksheet);
}

void writeQuote(Sheet &sheet, const DULOWorkbook &workbook)
{
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    sheet.headings({"Figure", "Value"});
    forEachValue(quote, [&sheet](const Figure<DULOQuote> &figure, const FigureValue &value) {
        if (figure.shown == Shown::JsonOnly)
            return;
        sheet.text(figure.name);
        sheet.value(value, figure.shown);
        sheet.endRow();
    });
}

// The totals row below follows the workbook summary's columns in this order.
static_assert([] {
    constexpr std::string_view columns[] = {"partName",   "quantity",     "price",
                                            "totalPrice", "pricePerSqFt", "weight"};
    const auto &figures = figuresOf<DULOWallSummaryRow>;
    if (figures.size() != std::size(columns))
        return false;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (columns[i] != figures[i].name)
            return false;
    }
    return true;
}());

// The two summaries head their columns in words.
template <typename Subject> constexpr bool everyColumnHasAHeading()
{
    return std::all_of(figuresOf<Subject>.begin(), figuresOf<Subject>.end(),
                       [](const Figure<Subject> &figure) {
                           return figure.shown == Shown::JsonOnly || figure.heading != nullptr;
                       });
}
static_assert(everyColumnHasAHeading<DULOWallSummaryRow>() &&
              everyColumnHasAHeading<DULOCustomItem>());

// Under the workbook summary's rows, as the page has them: a blank row and the totals under the
// columns they total, then the square feet the price per square foot is worked out from.
void writeWorkbookSummaryTotals(Sheet &sheet, const WorkbookSummaryTotals &totals)
{
    sheet.endRow();
    sheet.text("Totals");
    sheet.value(totals.getTotalQuantity(), Shown::Plain);
    sheet.skip();
    sheet.value(totals.getTotalCost(), Shown::Money);
    sheet.value(totals.getTotalCostPerSqFt(), Shown::Money);
    sheet.value(totals.getTotalWeight(), Shown::Plain);
    sheet.endRow();
    sheet.text("Gross square feet");
    sheet.value(totals.getTotalGrossSquareFeet(), Shown::Plain);
    sheet.endRow();
    sheet.text("Net square feet");
    sheet.value(totals.getTotalNetSquareFeet(), Shown::Plain);
    sheet.endRow();
}

// Frees the spreadsheet if it was not written.
struct WorkbookCloser
{
    lxw_workbook *workbook;
    ~WorkbookCloser()
    {
        if (workbook != nullptr)
            workbook_close(workbook);
    }
};

// The library prints its numbers with the C library, in the thread's locale: in the desktop
// program, which runs in the user's, a German one would write 23.4 as "23,4". The spreadsheet
// is written in the C locale whatever the user's.
#ifdef _WIN32
// The C runtime of Windows has no uselocale: the locale is made the thread's own, then set.
class CLocale
{
public:
    CLocale() : m_mode(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
    {
        if (const char *current = setlocale(LC_ALL, nullptr))
            m_before = current;
        setlocale(LC_ALL, "C");
    }
    ~CLocale()
    {
        if (!m_before.empty())
            setlocale(LC_ALL, m_before.c_str());
        if (m_mode != -1)
            _configthreadlocale(m_mode);
    }
    CLocale(const CLocale &) = delete;
    CLocale &operator=(const CLocale &) = delete;

private:
    int m_mode;
    std::string m_before;
};
#else
class CLocale
{
public:
    CLocale()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t{})), m_before(m_c ? uselocale(m_c) : nullptr)
    {
    }
    ~CLocale()
    {
        if (m_c) {
            uselocale(m_before);
            freelocale(m_c);
        }
    }
    CLocale(const CLocale &) = delete;
    CLocale &operator=(const CLocale &) = delete;

private:
    locale_t m_c;
    locale_t m_before;
};
#endif

// ---- The file as the library wrote it, mended. libxlsxwriter writes a number with 16
// significant digits, so that 10504.150000000001 would read back as 10504.15, and it names
// another program as the one that wrote the file. Once the file is written it is read back:
// the sheets that hold such a number get the shortest text that reads back as each value (as
// the JSON export writes it), the properties name Dulo Estimator, and the zip is written again
// with those parts compressed anew and the others copied as they were.

// What wrote the file, in its properties.
constexpr const char *kApplication = "Dulo Estimator " DULO_VERSION;

// A zip file in memory, which minizip reads and writes through the file functions below: the
// spreadsheet as the library wrote it, and the one mended from it, which goes to the disk
// whole or not at all.
struct MemoryZip
{
    std::string bytes;
    std::size_t position = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void *, int)
{
    return opaque;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void *buffer, uLong size)
{
    MemoryZip &zip = *static_cast<MemoryZip *>(stream);
    const std::size_t count = std::min<std::size_t>(size, zip.bytes.size() - zip.position);
    std::memcpy(buffer, zip.bytes.data() + zip.position, count);
    zip.position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf stream, const void *buffer, uLong size)
{
    MemoryZip &zip = *static_cast<MemoryZip *>(stream);
    // Over what is there (a part's header, once its sizes are known), then on at the end.
    const std::size_t over = std::min<std::size_t>(size, zip.bytes.size() - zip.position);
    zip.bytes.replace(zip.position, over, static_cast<const char *>(buffer), size);
    zip.position += size;
    return size;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryZip *>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryZip &zip = *static_cast<MemoryZip *>(stream);
    std::size_t from = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        from = zip.position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        from = zip.bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Never past the end: a directory that points there is not read as empty bytes.
    if (offset > zip.bytes.size() - from)
        return -1;
    zip.position = from + static_cast<std::size_t>(offset);
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf)
{
    return 0;
}
int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

zlib_filefunc64_def memoryFunctions(MemoryZip &zip)
{
    return {openMemory, readMemory,  writeMemory, tellMemory,
            seekMemory, closeMemory, memoryError, &zip};
}

struct CloseReader
{
    void operator()(void *zip) const { unzClose(zip); }
};
using ZipReader = std::unique_ptr<void, CloseReader>;

struct CloseWriter
{
    void operator()(void *zip) const { zipClose(zip, nullptr); }
};
using ZipWriter = std::unique_ptr<void, CloseWriter>;

// Opens the zip in memory; none where it is not one.
ZipReader openZip(MemoryZip &zip)
{
    zlib_filefunc64_def functions = memoryFunctions(zip);
    return ZipReader(unzOpen2_64("spreadsheet", &functions));
}

// One file inside the zip: its name and what its central directory record says of it.
struct PackagePart
{
    std::string name;
    unz_file_info64 info{};
    std::string extra;
    std::string comment;
    // Of the deflated bytes, as the record's flag gives it.
    int level = Z_DEFAULT_COMPRESSION;
};

// The part the reader stands on.
std::optional<PackagePart> currentPart(unzFile zip)
{
    PackagePart part;
    if (unzGetCurrentFileInfo64(zip, &part.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    // One byte more for the ending zero minizip writes after the name.
    std::string name(part.info.size_filename + 1, '\0');
    part.extra.resize(part.info.size_file_extra);
    part.comment.resize(part.info.size_file_comment + 1);
    if (unzGetCurrentFileInfo64(zip, &part.info, name.data(), static_cast<uLong>(name.size()),
                                part.extra.data(), static_cast<uLong>(part.extra.size()),
                                part.comment.data(),
                                static_cast<uLong>(part.comment.size())) != UNZ_OK)
        return std::nullopt;
    name.resize(part.info.size_filename);
    part.name = std::move(name);
    part.comment.resize(part.info.size_file_comment);
    return part;
}

// The bytes of the part the reader stands on: as they are stored in the zip (`raw`), or
// uncompressed and checked against the part's size and CRC.
std::optional<std::string> currentPartBytes(unzFile zip, PackagePart &part, bool raw)
{
    const ZPOS64_T size = raw ? part.info.compressed_size : part.info.uncompressed_size;
    if (size >= std::numeric_limits<unsigned>::max())
        return std::nullopt;
    if (unzOpenCurrentFile2(zip, nullptr, &part.level, raw ? 1 : 0) != UNZ_OK)
        return std::nullopt;
    // One byte more than the part's size, so that a part longer than it says is caught.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t read = 0;
    int got = 0;
    while (read < bytes.size() &&
           (got = unzReadCurrentFile(zip, bytes.data() + read,
                                     static_cast<unsigned>(bytes.size() - read))) > 0)
        read += static_cast<std::size_t>(got);
    // Closing checks the CRC of what was uncompressed.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    if (got < 0 || !closed || read != size)
        return std::nullopt;
    bytes.resize(read);
    return bytes;
}

// Adds the part to the zip with the name, date, attributes, extra field and comment it had:
// `stored`, its bytes as they were compressed, or else `text` deflated anew.
bool addPart(zipFile zip, const PackagePart &part, const std::optional<std::string> &stored,
             const std::optional<std::string> &text)
{
    zip_fileinfo info{};
    const tm_unz &date = part.info.tmu_date;
    info.tmz_date = {date.tm_sec,  date.tm_min, date.tm_hour,
                     date.tm_mday, date.tm_mon, date.tm_year};
    info.dosDate = part.info.dosDate;
    info.internal_fa = part.info.internal_fa;
    info.external_fa = part.info.external_fa;
    // minizip adds the zip64 field itself where the sizes need it.
    std::string extra = part.extra;
    int extraSize = static_cast<int>(extra.size());
    if (extraSize > 0)
        zipRemoveExtraInfoBlock(extra.data(), &extraSize, 0x0001);
    // The sizes go in the header, with no descriptor after the data; the bits of the level
    // come from the level.
    const uLong flag = part.info.flag & ~uLong{0x000E};
    const bool raw = stored.has_value();
    const std::string &data = raw ? *stored : *text;
    const ZPOS64_T size = raw ? part.info.uncompressed_size : text->size();
    if (zipOpenNewFileInZip4_64(
            zip, part.name.c_str(), &info, nullptr, 0, extraSize > 0 ? extra.data() : nullptr,
            static_cast<uInt>(extraSize), part.comment.empty() ? nullptr : part.comment.c_str(),
            raw ? static_cast<int>(part.info.compression_method) : Z_DEFLATED,
            raw ? part.level : Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
            Z_DEFAULT_STRATEGY, nullptr, 0, part.info.version, flag,
            size >= 0xFFFFFFFFu ? 1 : 0) != ZIP_OK)
        return false;
    bool written = true;
    for (std::size_t at = 0; written && at < data.size();) {
        const auto piece =
            static_cast<unsigned>(std::min<std::size_t>(data.size() - at, std::size_t{1} << 30));
        written = zipWriteInFileInZip(zip, data.data() + at, piece) == ZIP_OK;
        at += piece;
    }
    const int closed =
        raw ? zipCloseFileInZipRaw64(zip, size, part.info.crc) : zipCloseFileInZip(zip);
    return written && closed == ZIP_OK;
}

// A sheet's XML with each number cell's value (a <c> without a t attribute: the texts are
// shared strings, the flags t="b") the shortest text of the number written there, taken in the
// order of the cells; none when the cells are not the numbers written.
std::optional<std::string> withExactNumbers(std::string_view xml,
                                            const std::vector<double> &numbers)
{
    std::string out;
    out.reserve(xml.size() + numbers.size() * 2);
    std::size_t next = 0;
    std::size_t copied = 0;
    for (std::size_t at = xml.find("<c "); at != std::string_view::npos;
         at = xml.find("<c ", at + 1)) {
        const std::size_t tagEnd = xml.find('>', at);
        if (tagEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = xml.substr(at, tagEnd - at);
        if (tag.back() == '/' || tag.find(" t=\"") != std::string_view::npos)
            continue;
        const std::size_t valueEnd = xml.find("</v>", tagEnd);
        if (xml.substr(tagEnd + 1, 3) != "<v>" || valueEnd == std::string_view::npos ||
            next == numbers.size())
            return std::nullopt;
        out.append(xml, copied, tagEnd + 4 - copied);
        out += NumberText::getShortest(numbers[next++]);
        copied = valueEnd;
    }
    if (next != numbers.size())
        return std::nullopt;
    out.append(xml, copied);
    return out;
}

// The file's extended properties naming this program, without the version of Excel the library
// claims to be.
std::string withApplication(std::string xml)
{
    const auto element = [&xml](std::string_view name) -> std::pair<std::size_t, std::size_t> {
        const std::string open = "<" + std::string(name) + ">";
        const std::string close = "</" + std::string(name) + ">";
        const std::size_t begin = xml.find(open);
        const std::size_t end = begin == std::string::npos ? begin : xml.find(close, begin);
        if (end == std::string::npos)
            return {std::string::npos, 0};
        return {begin + open.size(), end - begin - open.size()};
    };
    if (const auto [at, length] = element("Application"); at != std::string::npos)
        xml.replace(at, length, kApplication);
    if (const auto [at, length] = element("AppVersion"); at != std::string::npos)
        xml.erase(at - 12, length + 12 + 13);
    return xml;
}

std::optional<std::string> fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

// Reads the written spreadsheet back and writes it again, mended; the empty text on success.
std::string mendFile(const std::string &path, const std::vector<SheetNumbers> &numbers)
{
    std::optional<std::string> bytes = fileBytes(path);
    if (!bytes)
        return "cannot read the spreadsheet back";
    MemoryZip written{std::move(*bytes)};
    const ZipReader in = openZip(written);
    if (!in)
        return "the spreadsheet written is not a zip file";

    // The parts in the order of the central directory: those written anew deflated again, the
    // others copied as they were compressed.
    MemoryZip mended;
    zlib_filefunc64_def functions = memoryFunctions(mended);
    ZipWriter out(zipOpen2_64("spreadsheet", APPEND_STATUS_CREATE, nullptr, &functions));
    if (!out)
        return "the spreadsheet written cannot be mended";
    constexpr std::string_view kSheetFolder = "xl/worksheets/sheet";
    int next = unzGoToFirstFile(in.get());
    for (; next == UNZ_OK; next = unzGoToNextFile(in.get())) {
        std::optional<PackagePart> part = currentPart(in.get());
        if (!part)
            return "the spreadsheet written is not a zip file";
        const std::string_view name = part->name;
        std::optional<std::string> text;
        bool anew = true;
        if (name == "docProps/app.xml") {
            text = currentPartBytes(in.get(), *part, false);
            if (text)
                text = withApplication(std::move(*text));
        } else if (name.substr(0, kSheetFolder.size()) == kSheetFolder && name.size() > 4 &&
                   name.substr(name.size() - 4) == ".xml") {
            // sheet1.xml is the first sheet added.
            std::size_t number = 0;
            const char *first = name.data() + kSheetFolder.size();
            const char *last = name.data() + name.size() - 4;
            if (std::from_chars(first, last, number).ptr != last || number == 0 ||
                number > numbers.size())
                return "the spreadsheet written has a sheet that was not made: " + part->name;
            anew = numbers[number - 1].rounded;
            if (anew) {
                text = currentPartBytes(in.get(), *part, false);
                if (text)
                    text = withExactNumbers(*text, numbers[number - 1].values);
            }
        } else {
            anew = false;
        }
        std::optional<std::string> stored;
        if (!anew)
            stored = currentPartBytes(in.get(), *part, true);
        if (!(anew ? text.has_value() : stored.has_value()) ||
            !addPart(out.get(), *part, stored, text))
            return "the spreadsheet written cannot be mended: " + part->name;
    }
    if (next != UNZ_END_OF_LIST_OF_FILE)
        return "the spreadsheet written is not a zip file";
    if (zipClose(out.release(), nullptr) != ZIP_OK)
        return "the spreadsheet written cannot be mended";

    const DULOWriteResult saved = writeFileAtomically(path, mended.bytes);
    if (!saved.succeeded)
        return saved.detail.empty() ? saved.message : saved.detail;
    return {};
}

} // namespace

std::string SpreadsheetExport::getSheetName(const std::string &wanted, std::set<std::string> &taken)
{
    std::string name;
    for (std::size_t at = 0; at < wanted.size();) {
        const Character c = characterAt(wanted, at);
        at += c.length;
        const bool refused =
            c.codePoint < 0x20 || c.codePoint == 0x7F ||
            std::u32string_view(U"[]:*?/\\").find(static_cast<char32_t>(c.codePoint)) !=
                std::u32string_view::npos;
        appendUTF8(name, refused ? '_' : c.codePoint);
    }
    name = withoutEdgeApostrophes(
        firstCharacters(withoutEdgeApostrophes(name), kMaximumSheetNameCharacters));
    if (name.empty())
        name = "Worksheet";
    std::string candidate = name;
    for (std::int64_t number = 2;
         taken.count(foldedName(candidate)) != 0 || foldedName(candidate) == "history"; ++number) {
        const std::string suffix = " (" + formatCount(number) + ")";
        std::string base = withoutEdgeApostrophes(
            firstCharacters(name, kMaximumSheetNameCharacters - suffix.size()));
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
        candidate = base + suffix;
    }
    taken.insert(foldedName(candidate));
    return candidate;
}

std::optional<std::string> SpreadsheetExport::readPart(const std::string &path,
                                                       const std::string &name)
{
    std::optional<std::string> bytes = fileBytes(path);
    if (!bytes)
        return std::nullopt;
    MemoryZip zip{std::move(*bytes)};
    const ZipReader in = openZip(zip);
    if (!in || unzLocateFile(in.get(), name.c_str(), 1) != UNZ_OK)
        return std::nullopt;
    std::optional<PackagePart> part = currentPart(in.get());
    return part ? currentPartBytes(in.get(), *part, false) : std::nullopt;
}

double SpreadsheetExport::getColumnWidthWithText(const std::string &text)
{
    double width = 0.0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = characterAt(text, at);
        at += c.length;
        width += isWide(c.codePoint) ? 2.0 : 1.0;
    }
    // A little room either side, as a column fitted by hand has.
    return width * 1.1 + 2.0;
}

std::string SpreadsheetExport::writeFile(const DULOWorkbook &workbook, const std::string &path)
{
    if (workbook.worksheets.size() > kMaximumWorksheets)
        return "a spreadsheet holds at most " +
               formatCount(static_cast<std::int64_t>(kMaximumWorksheets)) +
               " worksheets, one sheet each; the project has " +
               formatCount(static_cast<std::int64_t>(workbook.worksheets.size()));

    const CLocale locale;
    WorkbookCloser book{workbook_new(path.c_str())};
    if (book.workbook == nullptr)
        return "cannot make the spreadsheet";
    const Formats formats = addFormats(book.workbook);

    // The project's name as the title; the program that wrote the file is put in once it is
    // written (mendFile).
    const std::string title = propertyText(workbook.projectName);
    lxw_doc_properties properties{};
    if (!title.empty())
        properties.title = const_cast<char *>(title.c_str());
    if (workbook_set_properties(book.workbook, &properties) != LXW_NO_ERROR)
        return "cannot set the spreadsheet's properties";

    std::string error;
    std::vector<SheetNumbers> numbers;
    numbers.reserve(workbook.worksheets.size() + 3);
    std::set<std::string> taken;
    const auto addSheet = [&](const std::string &wanted) -> lxw_worksheet * {
        // The library may refuse a name it compares differently; the next number is tried.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = getSheetName(wanted, taken);
            if (lxw_worksheet *sheet = workbook_add_worksheet(book.workbook, name.c_str()))
                return sheet;
        }
        if (error.empty())
            error =
                "cannot add a sheet for \"" + ProjectSummary::getCellText(cellText(wanted)) + "\"";
        return nullptr;
    };

    const auto write = [&](const std::string &name, auto &&fill) {
        lxw_worksheet *added = addSheet(name);
        if (added == nullptr)
            return;
        Sheet sheet(added, formats, numbers.emplace_back(), error);
        fill(sheet);
        sheet.finish();
    };
    write("Workbook Summary", [&](Sheet &sheet) {
        sheet.headingsOf<DULOWallSummaryRow>();
        const DULOWallSummary summary = workbook.getWallSummary();
        for (const DULOWallSummaryRow &row : summary.rows)
            sheet.row(row);
        writeWorkbookSummaryTotals(sheet, WorkbookSummaryTotals{workbook, summary});
    });
    write("Job Summary", [&](Sheet &sheet) {
        sheet.headingsOf<DULOCustomItem>();
        for (const auto &item : workbook.customItems)
            sheet.row(*item);
    });
    write("Quote", [&](Sheet &sheet) { writeQuote(sheet, workbook); });
    for (const auto &worksheet : workbook.worksheets) {
        if (!error.empty())
            break;
        write(worksheet->name, [&](Sheet &sheet) { writeWorksheet(sheet, *worksheet); });
    }
    if (!error.empty())
        return error;
    const lxw_error closed = workbook_close(book.workbook);
    book.workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        return lxw_strerror(closed);
    return mendFile(path, numbers);
}

std::string SpreadsheetExport::writePriceList(const DULOPricing &pricing, const std::string &path)
{
    const CLocale locale;
    WorkbookCloser book{workbook_new(path.c_str())};
    if (book.workbook == nullptr)
        return "cannot make the spreadsheet";
    const Formats formats = addFormats(book.workbook);
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>("Price List");
    if (workbook_set_properties(book.workbook, &properties) != LXW_NO_ERROR)
        return "cannot set the spreadsheet's properties";

    std::string error;
    std::vector<SheetNumbers> numbers;
    lxw_worksheet *added = workbook_add_worksheet(book.workbook, "Price List");
    if (added == nullptr)
        return "cannot add the price list's sheet";
    Sheet sheet(added, formats, numbers.emplace_back(), error);
    sheet.headings({"Part name", "Basic string", "Size", "Price"});
    for (const auto &item : pricing.priceItems) {
        if (!item)
            continue;
        sheet.text(DULOWallData::getPartNameWithBlockType(item->partType).value_or(""));
        sheet.text(DULOWallData::getBasicPartStringWithBlockType(item->partType).value_or(""));
        // The accessories are priced whatever the size: their size cell stays empty.
        if (item->partType >= DULOBlockType::Extender && item->partType <= DULOBlockType::Sarnel)
            sheet.skip();
        else
            sheet.value(FigureValue(static_cast<std::int64_t>(item->partSize)), Shown::Plain);
        sheet.value(FigureValue(item->price), Shown::Money);
        sheet.endRow();
    }
    sheet.finish();
    if (!error.empty())
        return error;
    const lxw_error closed = workbook_close(book.workbook);
    book.workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        return lxw_strerror(closed);
    return mendFile(path, numbers);
}

} // namespace dulo::exports
