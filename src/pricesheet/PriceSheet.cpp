#include "pricesheet/PriceSheet.h"

#include "model/DULONumberFormat.h"
#include "model/DULOUTF8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace dulo::pricesheet {

namespace {

const SheetCell kEmptyCell;

void appendUTF8(std::string &out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// Windows-1252's characters for the bytes 0x80 to 0x9F (the five it leaves out as the
// replacement character); the bytes above are Latin-1's.
constexpr std::array<std::uint16_t, 32> kWindows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else if (byte < 0xA0)
            appendUTF8(out, kWindows1252[byte - 0x80]);
        else
            appendUTF8(out, byte);
    }
    return out;
}

// UTF-16 after its byte-order mark; a lone surrogate reads as the replacement character. None
// for an odd number of bytes, which no UTF-16 file has.
std::optional<std::string> fromUTF16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const std::uint32_t u = unit(at);
        if (u >= 0xD800 && u < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUTF8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        appendUTF8(out, u >= 0xD800 && u < 0xE000 ? kReplacement : u);
    }
    return out;
}

// How many times the separator splits the line, outside double quotes.
std::int64_t countOutsideQuotes(std::string_view line, char separator)
{
    std::int64_t count = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// The separator that splits the first lines of the text most evenly: as many lines as possible
// split as often as the first one is, which must be split at all; then the one that splits more
// often; then tab, semicolon and comma in that order. A comma when none splits the first line.
char findSeparator(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size() && lines.size() < 20) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > at)
            lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    char best = ',';
    std::int64_t bestLines = 0;
    std::int64_t bestCount = 0;
    for (const char separator : {'\t', ';', ','}) {
        if (lines.empty())
            break;
        const std::int64_t first = countOutsideQuotes(lines.front(), separator);
        if (first == 0)
            continue;
        std::int64_t even = 0;
        for (const std::string_view line : lines)
            even += countOutsideQuotes(line, separator) == first ? 1 : 0;
        if (even > bestLines || (even == bestLines && first > bestCount)) {
            best = separator;
            bestLines = even;
            bestCount = first;
        }
    }
    return best;
}

} // namespace

const SheetCell &SheetTable::cell(std::int64_t row, std::int32_t column) const
{
    if (row < 0 || column < 0 || row >= static_cast<std::int64_t>(rows.size()))
        return kEmptyCell;
    const std::vector<SheetCell> &cells = rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size())
        return kEmptyCell;
    return cells[static_cast<std::size_t>(column)];
}

SheetFormat detectFormat(std::string_view bytes, std::string_view fileName)
{
    const auto endsWith = [&](std::string_view end) {
        if (fileName.size() < end.size())
            return false;
        std::string tail(fileName.substr(fileName.size() - end.size()));
        std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        return tail == end;
    };
    if (!bytes.starts_with(std::string_view("PK\x03\x04", 4)))
        return SheetFormat::Csv;
    // An ODS file begins with its type, stored uncompressed; an XLSX one names its parts
    // under xl/.
    const std::string_view start = bytes.substr(0, 256);
    if (start.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos)
        return SheetFormat::Ods;
    if (bytes.find("xl/workbook.xml") != std::string_view::npos)
        return SheetFormat::Xlsx;
    if (bytes.find("content.xml") != std::string_view::npos || endsWith(".ods"))
        return SheetFormat::Ods;
    return SheetFormat::Xlsx;
}

SheetReadResult readCsv(std::string_view bytes)
{
    SheetReadResult result;
    SheetFile &file = result.file;
    file.format = SheetFormat::Csv;
    if (static_cast<std::int64_t>(bytes.size()) > kMaximumFileSize) {
        result.error = "the file is larger than the " +
                       dulo::formatCount(kMaximumFileSize / (1024 * 1024)) +
                       " MiB a price sheet may be";
        return result;
    }

    std::string text;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        file.encoding = "UTF-8 with byte-order mark";
        text.assign(bytes.substr(3));
        if (!dulo::isValidUTF8(text)) {
            result.error = "the file begins as UTF-8 but is not UTF-8 further on";
            return result;
        }
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool bigEndian = bytes[0] == '\xFE';
        file.encoding = bigEndian ? "UTF-16BE" : "UTF-16LE";
        std::optional<std::string> decoded = fromUTF16(bytes.substr(2), bigEndian);
        if (!decoded) {
            result.error = "the file begins as UTF-16 but has an odd number of bytes";
            return result;
        }
        text = std::move(*decoded);
    } else if (dulo::isValidUTF8(bytes)) {
        file.encoding = "UTF-8";
        text.assign(bytes);
    } else {
        file.encoding = "Windows-1252";
        text = fromWindows1252(bytes);
    }
    // No text has a NUL in it: this is some other kind of file (an old .xls workbook, a
    // picture), or UTF-16 that does not say so.
    if (text.find('\0') != std::string::npos) {
        result.error = "the file is not a spreadsheet nor CSV text (it holds NUL bytes; a CSV "
                       "in UTF-16 needs its byte-order mark)";
        return result;
    }

    file.separator = findSeparator(text);
    SheetTable sheet;
    sheet.name = "CSV";
    std::vector<SheetCell> row;
    std::string field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the field began with a quote
    std::int64_t cells = 0;
    const auto endField = [&] {
        SheetCell cell;
        if (!field.empty() || wasQuoted) {
            cell.kind = field.empty() ? CellKind::Empty : CellKind::Text;
            cell.text = std::move(field);
        }
        field.clear();
        wasQuoted = false;
        row.push_back(std::move(cell));
    };
    const auto endRow = [&] {
        endField();
        while (!row.empty() && row.back().kind == CellKind::Empty)
            row.pop_back();
        if (static_cast<std::int64_t>(sheet.rows.size()) >= kMaximumRows) {
            if (!row.empty())
                sheet.tooManyRows = true;
            row.clear();
            return;
        }
        cells += static_cast<std::int64_t>(row.size());
        sheet.rows.push_back(std::move(row));
        row.clear();
    };

    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else if (c == file.separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            endRow();
            if (cells > kMaximumCells) {
                result.error =
                    "the file holds more than " + dulo::formatCount(kMaximumCells) + " cells";
                return result;
            }
        } else {
            field += c;
        }
    }
    if (!field.empty() || wasQuoted || !row.empty())
        endRow();
    while (!sheet.rows.empty() && sheet.rows.back().empty())
        sheet.rows.pop_back();
    if (sheet.tooManyRows)
        sheet.rows.clear();
    file.sheets.push_back(std::move(sheet));
    return result;
}

std::string getColumnName(std::int32_t column)
{
    std::string name;
    std::int64_t n = column;
    if (n < 0)
        return name;
    do {
        name.insert(name.begin(), static_cast<char>('A' + n % 26));
        n = n / 26 - 1;
    } while (n >= 0);
    return name;
}

std::int32_t getColumnWithName(std::string_view letters)
{
    if (letters.empty() || letters.size() > 3)
        return -1;
    std::int64_t column = 0;
    for (const char c : letters) {
        int letter = -1;
        if (c >= 'A' && c <= 'Z')
            letter = c - 'A';
        else if (c >= 'a' && c <= 'z')
            letter = c - 'a';
        if (letter < 0)
            return -1;
        column = column * 26 + letter + 1;
    }
    // XFD, the last column a sheet has.
    if (column > 16384)
        return -1;
    return static_cast<std::int32_t>(column - 1);
}

namespace {

// The shortest text that reads back as the number.
std::string shortestText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

// A day number of the sheets (days from 30 December 1899) as YYYY-MM-DD, with the time of day
// when it has one; none outside the years 1 to 9999.
std::optional<std::string> dayText(double serial)
{
    if (!std::isfinite(serial) || serial < -693593.0 || serial > 2958466.0)
        return std::nullopt;
    const double wholeDays = std::floor(serial);
    std::int64_t seconds = std::llround((serial - wholeDays) * 86400.0);
    std::int64_t days = static_cast<std::int64_t>(wholeDays);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    // Days from 1970-01-01, then the civil date (Howard Hinnant's days_from_civil, reversed).
    const std::int64_t z = days - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buffer[128];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day));
    else
        std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld",
                      static_cast<long long>(year), static_cast<long long>(month),
                      static_cast<long long>(day), static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
    return std::string(buffer);
}

std::string valueText(CellKind kind, const SheetCell &cell)
{
    switch (kind) {
    case CellKind::Number:
        return shortestText(cell.number);
    case CellKind::Date:
        return dayText(cell.number).value_or(shortestText(cell.number));
    case CellKind::Boolean:
        return cell.number != 0.0 ? "TRUE" : "FALSE";
    case CellKind::Text:
    case CellKind::Error:
        return cell.text;
    case CellKind::Empty:
    case CellKind::Formula:
        break;
    }
    return {};
}

} // namespace

std::string getCellText(const SheetCell &cell)
{
    if (cell.kind == CellKind::Formula)
        return valueText(cell.cached, cell);
    return valueText(cell.kind, cell);
}

} // namespace dulo::pricesheet
