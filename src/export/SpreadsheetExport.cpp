#include "export/SpreadsheetExport.h"

#include "export/ExportFigures.h"
#include "export/ProjectSummary.h"
#include "model/DULONumberFormat.h"
#include "model/DULOUTF8.h"
#include "model/DULOWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

std::string foldedName(const std::string &name)
{
    std::string folded = name;
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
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
};

// Writes the cells of one sheet, row by row, keeping the widest text of each column and the
// first error.
class Sheet
{
public:
    Sheet(lxw_worksheet *sheet, const Formats &formats, std::string &error)
        : m_sheet(sheet), m_formats(formats), m_error(error)
    {
    }

    void headings(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            text(name, m_formats.heading);
        endHeadings();
    }
    // The names of a subject's figures, as the headings of a table of such subjects.
    template <typename Subject> void headingsOf()
    {
        forEachFigure<Subject>([this](const Figure<Subject> &figure) {
            if (figure.shown != Shown::JsonOnly)
                text(figure.name, m_formats.heading);
        });
        endHeadings();
    }

    void text(std::string_view value, lxw_format *format = nullptr)
    {
        const std::string cell = cellText(value);
        widen(SpreadsheetExport::getColumnWidthWithText(cell));
        // A string cell, whatever it begins with: never a formula.
        check(worksheet_write_string(m_sheet, m_row, m_column++, cell.c_str(), format));
    }
    // A figure's value in the cell its type asks for: a text, a flag or a number, dollars in
    // the currency format, other decimals with two places, counts whole.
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
                    number(v, shown == Shown::Money);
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
    void number(double value, bool money)
    {
        if (!std::isfinite(value)) {
            // A figure that overflowed: an empty cell, where the JSON export has null.
            ++m_column;
            return;
        }
        widen(SpreadsheetExport::getColumnWidthWithText(money ? moneyText(value)
                                                              : formatDecimal(value, 2)));
        check(worksheet_write_number(m_sheet, m_row, m_column++, value,
                                     money ? m_formats.money : m_formats.decimal));
    }
    void count(std::int64_t value)
    {
        widen(SpreadsheetExport::getColumnWidthWithText(formatCount(value)));
        check(worksheet_write_number(m_sheet, m_row, m_column++, static_cast<double>(value),
                                     m_formats.count));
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

    WorkbookCloser book{workbook_new(path.c_str())};
    if (book.workbook == nullptr)
        return "cannot make the spreadsheet";
    Formats formats;
    formats.heading = workbook_add_format(book.workbook);
    format_set_bold(formats.heading);
    formats.count = workbook_add_format(book.workbook);
    format_set_num_format(formats.count, "0");
    formats.decimal = workbook_add_format(book.workbook);
    format_set_num_format(formats.decimal, "0.00");
    formats.money = workbook_add_format(book.workbook);
    format_set_num_format(formats.money, "$#,##0.00");

    std::string error;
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
        Sheet sheet(added, formats, error);
        fill(sheet);
        sheet.finish();
    };
    write("Workbook Summary", [&](Sheet &sheet) {
        sheet.headingsOf<DULOWallSummaryRow>();
        for (const DULOWallSummaryRow &row : workbook.getWallSummary().rows)
            sheet.row(row);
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
    return closed == LXW_NO_ERROR ? std::string() : std::string(lxw_strerror(closed));
}

} // namespace dulo::exports
