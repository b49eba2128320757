#include "pricesheet/PriceSheetMatch.h"

#include "model/DULONumberFormat.h"
#include "model/DULOUTF8.h"
#include "model/DULOWallData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace dulo::pricesheet {

namespace {

// The rows of a sheet looked through for headings.
constexpr std::int64_t kHeadingRows = 30;

constexpr std::int32_t kFirstAccessory = DULOBlockType::Extender;
constexpr std::int32_t kLastType = DULOBlockType::Sarnel;

bool isAccessory(std::int32_t type)
{
    return type >= kFirstAccessory && type <= kLastType;
}

// Blanks as sheets write them: spaces, tabs, line breaks, and the no-break, narrow no-break and
// thin spaces (U+00A0, U+202F, U+2009) that office programs put into prices and names.
bool isBlank(std::uint32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x202F ||
           c == 0x2009 || c == 0x2007;
}

// A name for comparing: small letters, without blanks, the degree sign left out (90° Corner
// Block, 90 Corner Block and 90º Corner Block are one), and inch marks as '"' (”, ″, '').
std::string fold(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const UTF8Character c = decodeUTF8Character(text, at);
        if (c.length == 0) {
            ++at;
            continue;
        }
        at += c.length;
        const std::uint32_t code = c.codePoint;
        if (isBlank(code) || code == 0xB0 || code == 0xBA || code == 0x2DA)
            continue;
        if (code == 0x201D || code == 0x201C || code == 0x2033) {
            out += '"';
        } else if (code == '\'' && at < text.size() && text[at] == '\'') {
            out += '"';
            ++at;
        } else if (code >= 'A' && code <= 'Z') {
            out += static_cast<char>(code - 'A' + 'a');
        } else {
            out.append(text.substr(at - c.length, c.length));
        }
    }
    return out;
}

// The catalogue's names and basic strings, folded, with their part types.
const std::map<std::string, std::int32_t> &partKeys()
{
    static const std::map<std::string, std::int32_t> keys = [] {
        std::map<std::string, std::int32_t> made;
        for (std::int32_t type = 0; type <= kLastType; ++type) {
            if (const auto name = DULOWallData::getPartNameWithBlockType(type))
                made.emplace(fold(*name), type);
            if (const auto basic = DULOWallData::getBasicPartStringWithBlockType(type))
                made.emplace(fold(*basic), type);
        }
        return made;
    }();
    return keys;
}

std::optional<std::int32_t> partWithKey(const std::string &folded)
{
    const auto &keys = partKeys();
    const auto found = keys.find(folded);
    if (found == keys.end())
        return std::nullopt;
    return found->second;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The inch marks a size may carry after its digits, in a folded text: the longest first.
constexpr std::array<std::string_view, 6> kInchMarks = {"-inches", "-inch", "inches",
                                                        "inch",    "in",    "\""};

// Digits, then an inch mark or not, as a size; none for anything else or above 99.
std::optional<std::int32_t> sizeWithDigits(std::string_view folded)
{
    std::size_t digits = 0;
    while (digits < folded.size() && isDigit(folded[digits]))
        ++digits;
    if (digits == 0 || digits > 2)
        return std::nullopt;
    std::string_view rest = folded.substr(digits);
    if (rest.starts_with(".0"))
        rest.remove_prefix(2);
    if (!rest.empty() && std::find(kInchMarks.begin(), kInchMarks.end(), rest) == kInchMarks.end())
        return std::nullopt;
    std::int32_t size = 0;
    std::from_chars(folded.data(), folded.data() + digits, size);
    return size;
}

// A size the name begins or ends with (8" 90° Corner Block, Corner Block 8in) and the name
// without it.
struct SizedName
{
    std::int32_t size = 0;
    std::string rest;
};

// The ways the name can be read as a size and a part, the size first, then last.
std::vector<SizedName> splitSize(const std::string &folded)
{
    std::vector<SizedName> ways;
    std::size_t digits = 0;
    while (digits < folded.size() && isDigit(folded[digits]))
        ++digits;
    if (digits > 0 && digits <= 2) {
        std::size_t end = digits;
        for (const std::string_view mark : kInchMarks) {
            if (folded.compare(digits, mark.size(), mark) == 0) {
                end += mark.size();
                break;
            }
        }
        if (end < folded.size() && folded[end] == '-')
            ++end;
        if (end < folded.size()) {
            SizedName sized;
            std::from_chars(folded.data(), folded.data() + digits, sized.size);
            sized.rest = folded.substr(end);
            ways.push_back(std::move(sized));
        }
    }
    // At the end: the mark last (or none), the digits before it, a dash or nothing before
    // those.
    for (std::size_t mark = 0; mark <= kInchMarks.size(); ++mark) {
        const std::string_view inch = mark < kInchMarks.size() ? kInchMarks[mark] : "";
        if (folded.size() <= inch.size() || !folded.ends_with(inch))
            continue;
        const std::size_t start = folded.size() - inch.size();
        std::size_t first = start;
        while (first > 0 && isDigit(folded[first - 1]))
            --first;
        if (first == start || start - first > 2 || first == 0)
            continue;
        SizedName sized;
        std::from_chars(folded.data() + first, folded.data() + start, sized.size);
        std::size_t cut = first;
        if (folded[cut - 1] == '-' && cut > 1)
            --cut;
        sized.rest = folded.substr(0, cut);
        ways.push_back(std::move(sized));
        break;
    }
    return ways;
}

// The size a size cell gives: a whole number, digits with an inch mark, or a basic size string
// (Eight). None and UnknownSize for anything else; none and no problem for an empty cell.
std::optional<std::int32_t> sizeOfCell(const SheetCell &cell, RowProblem &problem)
{
    problem = RowProblem::None;
    CellKind kind = cell.kind == CellKind::Formula ? cell.cached : cell.kind;
    if (kind == CellKind::Empty)
        return std::nullopt;
    if (kind == CellKind::Number) {
        if (std::isfinite(cell.number) && cell.number == std::floor(cell.number) &&
            cell.number >= 0 && cell.number < 100)
            return static_cast<std::int32_t>(cell.number);
        problem = RowProblem::UnknownSize;
        return std::nullopt;
    }
    if (kind == CellKind::Text) {
        const std::string folded = fold(cell.text);
        if (folded.empty())
            return std::nullopt;
        if (const auto digits = sizeWithDigits(folded))
            return digits;
        for (const std::int32_t size : {4, 6, 8, 10, 12}) {
            if (folded == fold(DULOWallData::getBasicSizeStringWithBlockSize(size).value_or("")))
                return size;
        }
    }
    problem = RowProblem::UnknownSize;
    return std::nullopt;
}

// A heading folded to its letters and digits alone ("Unit Price ($)" is "unitprice").
std::string headingKey(std::string_view text)
{
    std::string out;
    for (const char c : fold(text)) {
        if ((c >= 'a' && c <= 'z') || isDigit(c))
            out += c;
    }
    return out;
}

enum class Heading { None, Name, Size, Price };

Heading headingOf(const SheetCell &cell)
{
    if (cell.kind != CellKind::Text)
        return Heading::None;
    const std::string key = headingKey(cell.text);
    if (key.empty())
        return Heading::None;
    static constexpr std::array<std::string_view, 12> kNames = {
        "part",     "partname",    "parttype", "name",        "item",     "itemname",
        "itemdesc", "description", "product",  "productname", "material", "partdescription"};
    static constexpr std::array<std::string_view, 8> kSizes = {
        "size", "blocksize", "thickness", "concretethickness",
        "core", "corewidth", "width",     "coresize"};
    static constexpr std::array<std::string_view, 10> kPrices = {
        "price",     "unitprice", "cost",      "unitcost", "each",
        "priceeach", "netprice",  "listprice", "amount",   "rate"};
    const auto among = [&key](const auto &keys) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (among(kNames))
        return Heading::Name;
    if (among(kSizes) || key.ends_with("size"))
        return Heading::Size;
    if (among(kPrices) || key.starts_with("price") || key.ends_with("price"))
        return Heading::Price;
    return Heading::None;
}

bool isEmptyCell(const SheetCell &cell)
{
    if (cell.kind == CellKind::Empty)
        return true;
    if (cell.kind != CellKind::Text)
        return false;
    return fold(cell.text).empty();
}

// The price a cell gives, or why it gives none.
std::optional<double> priceOfCell(const SheetCell &cell, char decimalSign, RowProblem &problem)
{
    CellKind kind = cell.kind;
    if (kind == CellKind::Formula) {
        kind = cell.cached;
        if (kind == CellKind::Empty) {
            problem = RowProblem::FormulaWithoutValue;
            return std::nullopt;
        }
    }
    std::optional<double> price;
    switch (kind) {
    case CellKind::Empty:
        problem = RowProblem::EmptyPrice;
        return std::nullopt;
    case CellKind::Date:
        problem = RowProblem::PriceIsDate;
        return std::nullopt;
    case CellKind::Number:
        price = cell.number;
        break;
    case CellKind::Text:
        if (fold(cell.text).empty()) {
            problem = RowProblem::EmptyPrice;
            return std::nullopt;
        }
        price = readPriceText(cell.text, decimalSign);
        break;
    case CellKind::Boolean:
    case CellKind::Error:
    case CellKind::Formula:
        break;
    }
    if (!price || !std::isfinite(*price)) {
        problem = RowProblem::PriceNotANumber;
        return std::nullopt;
    }
    if (*price < 0) {
        problem = RowProblem::NegativePrice;
        return std::nullopt;
    }
    // -0 is 0 to the price list.
    problem = RowProblem::None;
    return *price + 0.0;
}

// The first entry of the list that the price lookup finds for the part.
std::int64_t entryOf(const DULOPricing &pricing, const PartAtSize &part)
{
    for (std::size_t at = 0; at < pricing.priceItems.size(); ++at) {
        const auto &item = pricing.priceItems[at];
        if (!item || item->partType != part.type)
            continue;
        if (isAccessory(part.type) || item->partSize == part.size)
            return static_cast<std::int64_t>(at);
    }
    return -1;
}

} // namespace

std::optional<ColumnChoice> findColumns(const SheetTable &sheet)
{
    const std::int64_t rows = std::min<std::int64_t>(kHeadingRows, sheet.rows.size());
    for (std::int64_t row = 0; row < rows; ++row) {
        ColumnChoice choice;
        choice.headerRow = row;
        const std::vector<SheetCell> &cells = sheet.rows[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            std::int32_t *slot = nullptr;
            switch (headingOf(cells[column])) {
            case Heading::Name:
                slot = &choice.nameColumn;
                break;
            case Heading::Size:
                slot = &choice.sizeColumn;
                break;
            case Heading::Price:
                slot = &choice.priceColumn;
                break;
            case Heading::None:
                break;
            }
            // The first column of each kind: "List price" before "Your price" is the one
            // whose name is on the left.
            if (slot != nullptr && *slot < 0)
                *slot = static_cast<std::int32_t>(column);
        }
        if (choice.isComplete())
            return choice;
    }
    return std::nullopt;
}

std::int64_t chooseSheet(const SheetFile &file)
{
    std::int64_t firstShown = -1;
    for (std::size_t at = 0; at < file.sheets.size(); ++at) {
        const SheetTable &sheet = file.sheets[at];
        if (sheet.hidden)
            continue;
        if (firstShown < 0)
            firstShown = static_cast<std::int64_t>(at);
        if (findColumns(sheet))
            return static_cast<std::int64_t>(at);
    }
    return firstShown;
}

std::optional<ColumnChoice> parseColumnChoice(std::string_view text, std::string &error)
{
    ColumnChoice choice;
    bool seen[4] = {false, false, false, false};
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = "\"" + std::string(part) + "\" is not KEY=COLUMN (name=A,size=B,price=C)";
            return std::nullopt;
        }
        const std::string key = headingKey(part.substr(0, equals));
        // Blanks round the column as round the key: "name = A, price = C" reads as typed.
        std::string_view value = part.substr(equals + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        int which = -1;
        if (key == "name")
            which = 0;
        else if (key == "size")
            which = 1;
        else if (key == "price")
            which = 2;
        else if (key == "header")
            which = 3;
        if (which < 0) {
            error = "\"" + std::string(part.substr(0, equals)) +
                    "\" is none of name, size, price and header";
            return std::nullopt;
        }
        if (seen[which]) {
            error = std::string(part.substr(0, equals)) + " is given twice";
            return std::nullopt;
        }
        seen[which] = true;
        if (which == 3) {
            std::int64_t row = 0;
            const auto [ptr, failure] =
                std::from_chars(value.data(), value.data() + value.size(), row);
            if (failure != std::errc() || ptr != value.data() + value.size() || row < 1 ||
                row > kMaximumRows) {
                error = "header=" + std::string(value) + " is not a row number from 1 to " +
                        dulo::formatCount(kMaximumRows);
                return std::nullopt;
            }
            choice.headerRow = row - 1;
            continue;
        }
        const std::int32_t column = getColumnWithName(value);
        if (column < 0) {
            error = "\"" + std::string(value) + "\" is not a column (A, B, ... XFD)";
            return std::nullopt;
        }
        (which == 0   ? choice.nameColumn
         : which == 1 ? choice.sizeColumn
                      : choice.priceColumn) = column;
        if (at > text.size())
            break;
    }
    if (!choice.isComplete()) {
        error = "the name and the price columns are needed (name=A,price=C)";
        return std::nullopt;
    }
    if (choice.nameColumn == choice.priceColumn || choice.nameColumn == choice.sizeColumn ||
        choice.sizeColumn == choice.priceColumn) {
        error = "one column is given for two things";
        return std::nullopt;
    }
    return choice;
}

std::string_view getProblemText(RowProblem problem)
{
    switch (problem) {
    case RowProblem::None:
        return "";
    case RowProblem::UnknownPart:
        return "unknown part";
    case RowProblem::NoSize:
        return "no block size given";
    case RowProblem::UnknownSize:
        return "not a block size";
    case RowProblem::SizeNotMade:
        return "the part is not made in that size";
    case RowProblem::SizesDisagree:
        return "the name and the size column give different sizes";
    case RowProblem::PriceNotANumber:
        return "the price is not a number";
    case RowProblem::NegativePrice:
        return "the price is below zero";
    case RowProblem::FormulaWithoutValue:
        return "the price is a formula with no value saved";
    case RowProblem::PriceIsDate:
        return "the price is a date";
    case RowProblem::EmptyPrice:
        return "no price";
    }
    return "";
}

bool PreviewRow::changesPrice() const
{
    const bool priced = status == RowStatus::Matched || (status == RowStatus::Duplicate && taken);
    return priced && (!oldPrice || *oldPrice != newPrice);
}

std::int64_t PricePreview::matchedCount() const
{
    return std::count_if(rows.begin(), rows.end(), [](const PreviewRow &row) {
        return row.status == RowStatus::Matched ||
               (row.status == RowStatus::Duplicate && row.taken);
    });
}

std::int64_t PricePreview::unmatchedCount() const
{
    return std::count_if(rows.begin(), rows.end(),
                         [](const PreviewRow &row) { return row.status == RowStatus::Unmatched; });
}

std::int64_t PricePreview::duplicateCount() const
{
    return std::count_if(rows.begin(), rows.end(),
                         [](const PreviewRow &row) { return row.status == RowStatus::Duplicate; });
}

std::int64_t PricePreview::changedCount() const
{
    return std::count_if(rows.begin(), rows.end(),
                         [](const PreviewRow &row) { return row.changesPrice(); });
}

std::string PricePreview::getUnmatchedText() const
{
    std::string text;
    for (const PreviewRow &row : rows) {
        if (row.status != RowStatus::Unmatched)
            continue;
        text += "Row " + dulo::formatCount(row.sheetRow) + ": ";
        std::string cells;
        for (const std::string *cell : {&row.nameText, &row.sizeText, &row.priceText}) {
            if (cell->empty())
                continue;
            if (!cells.empty())
                cells += ", ";
            cells += *cell;
        }
        text += cells + ": " + std::string(getProblemText(row.problem)) + "\n";
    }
    return text;
}

std::optional<double> readPriceText(std::string_view text, char decimalSign)
{
    if (decimalSign != '.' && decimalSign != ',')
        return std::nullopt;
    const char groupSign = decimalSign == '.' ? ',' : '.';
    // The text as characters, blanks and currency marks taken off both ends.
    std::string body;
    for (std::size_t at = 0; at < text.size();) {
        const UTF8Character c = decodeUTF8Character(text, at);
        if (c.length == 0)
            return std::nullopt;
        // Blanks inside stand between groups of thousands: kept as one mark.
        if (isBlank(c.codePoint))
            body += ' ';
        else if (c.codePoint == 0x2212) // the minus sign
            body += '-';
        else if (c.codePoint == 0x20AC || c.codePoint == 0xA3) // € and £
            body += '$';
        else if (c.codePoint < 0x80)
            body += static_cast<char>(c.codePoint);
        else
            return std::nullopt;
        at += c.length;
    }
    bool negative = false;
    const auto trim = [&body] {
        const std::size_t first = body.find_first_not_of(' ');
        if (first == std::string::npos) {
            body.clear();
            return;
        }
        body = body.substr(first, body.find_last_not_of(' ') - first + 1);
    };
    const auto takeCurrency = [&body, &trim] {
        trim();
        bool took = false;
        for (const std::string_view code : {"US$", "C$", "CA$", "USD", "CAD", "EUR", "GBP", "$"}) {
            const auto upper = [](std::string s) {
                for (char &c : s)
                    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
                return s;
            };
            const std::string head = upper(body.substr(0, code.size()));
            if (body.size() > code.size() && head == code) {
                body.erase(0, code.size());
                took = true;
                break;
            }
            const std::string tail =
                body.size() >= code.size() ? upper(body.substr(body.size() - code.size())) : "";
            if (body.size() > code.size() && tail == code) {
                body.erase(body.size() - code.size());
                took = true;
                break;
            }
        }
        trim();
        return took;
    };
    takeCurrency();
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')') {
        negative = true;
        body = body.substr(1, body.size() - 2);
        takeCurrency();
    }
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = negative || body.front() == '-';
        body.erase(0, 1);
        takeCurrency();
    }
    if (body.empty())
        return std::nullopt;

    // Digits in groups, then the decimal sign and the decimals.
    const std::size_t decimalAt = body.find(decimalSign);
    const std::string whole = body.substr(0, decimalAt);
    std::string decimals = decimalAt == std::string::npos ? "" : body.substr(decimalAt + 1);
    if (decimalAt != std::string::npos && decimals.empty())
        return std::nullopt;
    for (const char c : decimals) {
        if (!isDigit(c))
            return std::nullopt;
    }
    std::string digits;
    std::size_t groupLength = 0;
    bool grouped = false;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const char c = whole[at];
        if (isDigit(c)) {
            digits += c;
            ++groupLength;
            continue;
        }
        const bool isGroup = c == groupSign || c == ' ' || c == '\'';
        if (!isGroup)
            return std::nullopt;
        // The first group one to three digits, every later one three.
        if (groupLength == 0 || groupLength > 3 || (grouped && groupLength != 3))
            return std::nullopt;
        grouped = true;
        groupLength = 0;
    }
    if (grouped && groupLength != 3)
        return std::nullopt;
    if (digits.empty() && decimals.empty())
        return std::nullopt;
    std::string number = (digits.empty() ? "0" : digits) + (decimals.empty() ? "" : "." + decimals);
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<PartAtSize> matchPart(const SheetCell &name, const SheetCell &size,
                                    RowProblem &problem)
{
    const CellKind nameKind = name.kind == CellKind::Formula ? name.cached : name.kind;
    if (nameKind != CellKind::Text) {
        problem = RowProblem::UnknownPart;
        return std::nullopt;
    }
    const std::string folded = fold(name.text);
    std::optional<std::int32_t> type = partWithKey(folded);
    std::optional<std::int32_t> sizeInName;
    if (!type) {
        for (const SizedName &sized : splitSize(folded)) {
            type = partWithKey(sized.rest);
            if (type) {
                sizeInName = sized.size;
                break;
            }
        }
    }
    if (!type) {
        problem = RowProblem::UnknownPart;
        return std::nullopt;
    }
    if (isAccessory(*type)) {
        problem = RowProblem::None;
        return PartAtSize{*type, DULOBlockSize::Twelve};
    }
    RowProblem sizeProblem = RowProblem::None;
    const std::optional<std::int32_t> sizeInColumn = sizeOfCell(size, sizeProblem);
    if (sizeProblem != RowProblem::None) {
        problem = sizeProblem;
        return std::nullopt;
    }
    if (sizeInName && sizeInColumn && *sizeInName != *sizeInColumn) {
        problem = RowProblem::SizesDisagree;
        return std::nullopt;
    }
    const std::optional<std::int32_t> blockSize = sizeInColumn ? sizeInColumn : sizeInName;
    if (!blockSize) {
        problem = RowProblem::NoSize;
        return std::nullopt;
    }
    // The sizes blocks are made in; the catalogue calls a straight block of 7" valid, but no
    // such block is sold.
    const bool madeSize = *blockSize == 4 || *blockSize == 6 || *blockSize == 8 ||
                          *blockSize == 10 || *blockSize == 12;
    if (!madeSize || !DULOWallData::getValidSizeWithBlockType(*type, *blockSize)) {
        problem = RowProblem::SizeNotMade;
        return std::nullopt;
    }
    problem = RowProblem::None;
    return PartAtSize{*type, *blockSize};
}

PricePreview makePreview(const SheetTable &sheet, const ColumnChoice &columns,
                         const DULOPricing &current, char decimalSign)
{
    PricePreview preview;
    if (!columns.isComplete())
        return preview;
    // The rows of each part priced, to mark duplicates once every row is read.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> rowsOfPart;
    const std::int64_t first = columns.headerRow + 1 < 0 ? 0 : columns.headerRow + 1;
    for (std::int64_t row = first; row < static_cast<std::int64_t>(sheet.rows.size()); ++row) {
        const SheetCell &name = sheet.cell(row, columns.nameColumn);
        const SheetCell &size = sheet.cell(row, columns.sizeColumn);
        const SheetCell &price = sheet.cell(row, columns.priceColumn);
        if (isEmptyCell(name) && isEmptyCell(size) && isEmptyCell(price))
            continue;
        PreviewRow shown;
        shown.sheetRow = row + 1;
        shown.nameText = getCellText(name);
        shown.sizeText = getCellText(size);
        shown.priceText = getCellText(price);
        RowProblem problem = RowProblem::None;
        const std::optional<PartAtSize> part = matchPart(name, size, problem);
        std::optional<double> value;
        if (part)
            value = priceOfCell(price, decimalSign, problem);
        if (!part || !value) {
            shown.status = RowStatus::Unmatched;
            shown.problem = problem;
            preview.rows.push_back(std::move(shown));
            continue;
        }
        shown.status = RowStatus::Matched;
        shown.part = *part;
        shown.newPrice = *value;
        if (const std::int64_t entry = entryOf(current, *part); entry >= 0)
            shown.oldPrice = current.priceItems[static_cast<std::size_t>(entry)]->price;
        rowsOfPart[{part->type, part->size}].push_back(preview.rows.size());
        preview.rows.push_back(std::move(shown));
    }
    for (const auto &[part, indexes] : rowsOfPart) {
        if (indexes.size() < 2)
            continue;
        for (const std::size_t index : indexes)
            preview.rows[index].status = RowStatus::Duplicate;
        preview.rows[indexes.back()].taken = true;
    }
    return preview;
}

DULOPricing applyPreview(const DULOPricing &current, const PricePreview &preview)
{
    DULOPricing result;
    result.clear();
    for (const auto &item : current.priceItems) {
        if (item)
            result.addPriceItem(std::make_shared<DULOPriceItem>(*item));
    }
    for (const PreviewRow &row : preview.rows) {
        const bool priced =
            row.status == RowStatus::Matched || (row.status == RowStatus::Duplicate && row.taken);
        if (!priced)
            continue;
        if (const std::int64_t entry = entryOf(result, row.part); entry >= 0)
            result.priceItems[static_cast<std::size_t>(entry)]->price = row.newPrice;
        else
            result.addPriceItem(
                std::make_shared<DULOPriceItem>(row.part.size, row.part.type, row.newPrice));
    }
    return result;
}

} // namespace dulo::pricesheet
