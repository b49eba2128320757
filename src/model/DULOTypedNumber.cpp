#include "model/DULOTypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

namespace dulo {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A comma is a decimal separator only where the locale writes one; a full stop always is.
bool isSeparator(char c, bool comma)
{
    return c == '.' || (comma && c == ',');
}

// Digits with at most one separator, at least one digit, no sign. Too large (or too small)
// for a double is no number: such a figure has no place in an estimate.
std::optional<double> toDouble(std::string_view number)
{
    std::string ascii(number);
    std::replace(ascii.begin(), ascii.end(), ',', '.');
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// An optional sign, then digits with at most one decimal separator.
std::optional<double> readPlainNumber(std::string_view text, bool comma)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        at = 1;
    bool digits = false;
    bool separator = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (isSeparator(text[i], comma) && !separator)
            separator = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    const std::optional<double> value = toDouble(text.substr(at));
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

// "-", "+", ".", "-." and the like: what a person has typed before the first digit.
bool isStartOfNumber(std::string_view text, bool comma)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return text.empty() || (text.size() == 1 && isSeparator(text.front(), comma));
}

// The digits and decimal separators of the text, in order, or "0" when none are left. Bytes of
// other UTF-8 characters are all above 0x7f, so none of them is kept.
std::string cleaned(std::string_view text, bool comma)
{
    std::string kept;
    for (const char c : text) {
        if (isDigit(c) || isSeparator(c, comma))
            kept.push_back(c);
    }
    return kept.empty() ? std::string("0") : kept;
}

// How far a text got as a length: a whole length, the start of one the user may still be
// typing, or a text that no further typing can make a length.
enum class Scan { Done, Short, Bad };

enum class Mark { None, Foot, Inch };

struct Cursor
{
    std::string_view text;
    std::size_t at = 0;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[at]; }
    std::string_view rest() const { return text.substr(at); }
    void skipDigits()
    {
        while (isDigit(peek()))
            ++at;
    }
    void skipBlanks()
    {
        while (peek() == ' ')
            ++at;
    }
};

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return lowered(a) == lowered(b); });
}

// Foot and inch marks as people type them, and as word processors and drawings print them.
// Two apostrophes come before one, so that 6'' reads as inches.
struct Spelling
{
    std::string_view text;
    Mark mark;
};
constexpr Spelling kSpellings[] = {
    {"''", Mark::Inch},           {"'", Mark::Foot},
    {"ft", Mark::Foot},           {"\xE2\x80\x99", Mark::Foot},
    {"\xE2\x80\xB2", Mark::Foot}, // right single quote, prime
    {"\"", Mark::Inch},           {"in", Mark::Inch},
    {"\xE2\x80\x9D", Mark::Inch}, {"\xE2\x80\xB3", Mark::Inch}, // right double quote, double prime
};

// Reads a mark at the cursor, or finds none there. Short when the text ends inside one ("8 f").
Scan readMark(Cursor &c, Mark &mark)
{
    mark = Mark::None;
    const std::string_view rest = c.rest();
    for (const Spelling &spelling : kSpellings) {
        if (startsWithIgnoringCase(rest, spelling.text)) {
            c.at += spelling.text.size();
            mark = spelling.mark;
            return Scan::Done;
        }
    }
    for (const Spelling &spelling : kSpellings) {
        if (!rest.empty() && startsWithIgnoringCase(spelling.text, rest))
            return Scan::Short;
    }
    return Scan::Done;
}

// The rest of a fraction whose numerator is read: "/", then a denominator above 0.
Scan readFraction(Cursor &c, std::string_view numerator, double &value)
{
    if (c.peek() != '/')
        return c.atEnd() ? Scan::Short : Scan::Bad;
    ++c.at;
    const std::size_t start = c.at;
    c.skipDigits();
    const std::string_view denominator = c.text.substr(start, c.at - start);
    if (denominator.empty())
        return c.atEnd() ? Scan::Short : Scan::Bad;
    const std::optional<double> top = toDouble(numerator);
    const std::optional<double> bottom = toDouble(denominator);
    if (!top || !bottom)
        return Scan::Bad;
    // "1/0" may still become "1/08"; once something follows it, it never will.
    if (*bottom == 0.0)
        return c.atEnd() ? Scan::Short : Scan::Bad;
    value = *top / *bottom;
    c.skipBlanks();
    return Scan::Done;
}

// An amount of feet or inches: 8, 8.5, .5, 1/2, 6 1/2 or 6-1/2, and the blanks after it.
Scan readAmount(Cursor &c, bool comma, double &value)
{
    const std::size_t start = c.at;
    c.skipDigits();
    const bool whole = !isSeparator(c.peek(), comma);
    if (!whole) {
        ++c.at;
        c.skipDigits();
    }
    const std::string_view number = c.text.substr(start, c.at - start);
    if (std::none_of(number.begin(), number.end(), isDigit))
        return c.atEnd() ? Scan::Short : Scan::Bad;
    if (whole && c.peek() == '/')
        return readFraction(c, number, value);

    const std::optional<double> parsed = toDouble(number);
    if (!parsed)
        return Scan::Bad;
    value = *parsed;
    const std::size_t afterNumber = c.at;
    c.skipBlanks();
    if (!whole)
        return Scan::Done;

    // A whole number followed by a fraction, after blanks or a dash as on a tape measure.
    if (c.peek() == '-') {
        ++c.at;
        c.skipBlanks();
    } else if (c.at == afterNumber || !isDigit(c.peek())) {
        return Scan::Done;
    }
    if (!isDigit(c.peek()))
        return c.atEnd() ? Scan::Short : Scan::Bad;
    const std::size_t numeratorStart = c.at;
    c.skipDigits();
    double part = 0.0;
    const Scan scan = readFraction(c, c.text.substr(numeratorStart, c.at - numeratorStart), part);
    if (scan != Scan::Done)
        return scan;
    value += part;
    return Scan::Done;
}

// The inches after a foot mark, which may be left out ("8'"), and need no mark of their own
// ("8' 6"). A dash between them is the builders' 8'-6", not a sign.
Scan readInchesAfterFeet(Cursor &c, bool comma, double &inches)
{
    c.skipBlanks();
    bool dash = false;
    if (c.peek() == '-') {
        dash = true;
        ++c.at;
        c.skipBlanks();
    }
    if (c.atEnd())
        return dash ? Scan::Short : Scan::Done;
    if (const Scan scan = readAmount(c, comma, inches); scan != Scan::Done)
        return scan;
    Mark mark = Mark::None;
    if (const Scan scan = readMark(c, mark); scan != Scan::Done)
        return scan;
    // A lone apostrophe at the end may yet become the two of an inch mark.
    if (mark == Mark::Foot)
        return c.atEnd() && c.text[c.at - 1] == '\'' ? Scan::Short : Scan::Bad;
    return Scan::Done;
}

// A length in feet and inches, with an optional sign for the whole of it.
Scan readLength(std::string_view text, bool comma, double &feet)
{
    Cursor c{text};
    const bool negative = c.peek() == '-';
    if (c.peek() == '-' || c.peek() == '+')
        ++c.at;
    double first = 0.0;
    if (const Scan scan = readAmount(c, comma, first); scan != Scan::Done)
        return scan;
    Mark mark = Mark::None;
    if (const Scan scan = readMark(c, mark); scan != Scan::Done)
        return scan;

    double wholeFeet = 0.0;
    double inches = 0.0;
    switch (mark) {
    case Mark::None:
        // Without a mark it is no length yet; a plain number was taken before.
        return c.atEnd() ? Scan::Short : Scan::Bad;
    case Mark::Inch:
        inches = first;
        break;
    case Mark::Foot:
        wholeFeet = first;
        if (const Scan scan = readInchesAfterFeet(c, comma, inches); scan != Scan::Done)
            return scan;
        break;
    }
    c.skipBlanks();
    if (!c.atEnd())
        return Scan::Bad;

    const double length = wholeFeet + inches / 12.0;
    if (!std::isfinite(length))
        return Scan::Bad;
    feet = negative ? -length : length;
    return Scan::Done;
}

// A number grouped as the locale writes it: one to three digits, groups of three after each
// group separator, then an optional decimal separator and its decimals. Short while only the
// last group is still being typed ("1,23"). A text without a group separator is no grouped
// number; the plain rule has read it already.
Scan readGroupedNumber(std::string_view text, bool comma, std::string_view group, double &value)
{
    // Where the full stop groups thousands of a decimal comma, only a comma ends the groups.
    const bool pointGroups = comma && group == ".";
    if (group.empty() || (!pointGroups && group.size() == 1 && isSeparator(group.front(), comma)))
        return Scan::Bad;
    Cursor c{text};
    const bool negative = c.peek() == '-';
    if (c.peek() == '-' || c.peek() == '+')
        ++c.at;
    // The figure without its group separators, with a full stop for its decimal separator.
    std::string figure;
    const auto digits = [&] {
        const std::size_t start = c.at;
        c.skipDigits();
        figure.append(text.substr(start, c.at - start));
        return c.at - start;
    };
    const std::size_t lead = digits();
    if (lead == 0 || lead > 3)
        return Scan::Bad;
    bool grouped = false;
    while (c.rest().starts_with(group)) {
        c.at += group.size();
        grouped = true;
        const std::size_t length = digits();
        if (length != 3)
            return length < 3 && c.atEnd() ? Scan::Short : Scan::Bad;
    }
    if (!grouped)
        return Scan::Bad;
    if (pointGroups ? c.peek() == ',' : isSeparator(c.peek(), comma)) {
        ++c.at;
        figure.push_back('.');
        digits();
    }
    if (!c.atEnd())
        return Scan::Bad;
    const std::optional<double> parsed = toDouble(figure);
    if (!parsed)
        return Scan::Bad;
    value = negative ? -*parsed : *parsed;
    return Scan::Done;
}

TypedNumber number(double value)
{
    // A typed "-0" is stored as a plain 0, so the field never shows "-0.00".
    return {TypedNumber::Kind::Number, value == 0.0 ? 0.0 : value, {}};
}

} // namespace

TypedNumber readTypedNumber(std::string_view text, char decimalSeparator,
                            std::string_view groupSeparator, bool feetAndInches)
{
    const bool comma = decimalSeparator == ',';
    if (text.empty())
        return {};
    if (const std::optional<double> value = readPlainNumber(text, comma))
        return number(*value);
    if (isStartOfNumber(text, comma))
        return {};
    double grouped = 0.0;
    switch (readGroupedNumber(text, comma, groupSeparator, grouped)) {
    case Scan::Done:
        return number(grouped);
    case Scan::Short:
        return {};
    case Scan::Bad:
        break;
    }
    if (feetAndInches) {
        double feet = 0.0;
        switch (readLength(text, comma, feet)) {
        case Scan::Done:
            return number(feet);
        case Scan::Short:
            return {};
        case Scan::Bad:
            break;
        }
    }
    return {TypedNumber::Kind::Replaced, 0.0, cleaned(text, comma)};
}

} // namespace dulo
