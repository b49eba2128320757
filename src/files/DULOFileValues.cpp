/*
 * Turns the text of files into numbers, booleans and dates and back, checks UTF-8, and escapes
 * strings for XML. The number and boolean readers are lenient: they skip leading blanks, use the
 * longest start that makes sense, ignore the rest and clamp what is out of range. parseProjectDate
 * is strict and returns nothing unless the whole text fits its pattern. The append functions add
 * to the end of the string they are given, and the format functions wrap them or build a new
 * string. Dates pass through UTC seconds and a pair of calendar conversions, with the machine's
 * zone added when they are written.
 */
#include "files/DULOFileValues.h"

#include "model/DULONumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace dulo {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// For a decimal number that does not fit a double: whether it is too large (rather than too
// small). Its size is the position of the first significant digit relative to the point, moved
// by the exponent.
bool isTooLarge(std::string_view integerDigits, std::string_view fractionDigits,
                std::int64_t exponent)
{
    // "1e400" has its first significant digit at position 1, and 1 + 400 > 0 means too large.
    // "0.001e-400" has two zeros after the point, so -2 - 400 means too small. The digits
    // themselves do not matter, because the caller already knows that the number is out of range.
    std::int64_t position = 0;
    std::size_t first = 0;
    while (first < integerDigits.size() && integerDigits[first] == '0')
        ++first;
    if (first < integerDigits.size()) {
        position = static_cast<std::int64_t>(integerDigits.size() - first);
    } else {
        std::size_t zeros = 0;
        while (zeros < fractionDigits.size() && fractionDigits[zeros] == '0')
            ++zeros;
        if (zeros == fractionDigits.size())
            return false; // all zeros
        position = -static_cast<std::int64_t>(zeros);
    }
    return position + exponent > 0;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before. The month must be 1 to 12.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted to round down. Year -1 gives
    // era -1 and year 399 of that era, keeping yearOfEra within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<std::uint64_t>(year - era * 400);
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
    // so on.
    const std::uint64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::uint64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 is the day number of 1970-01-01 on this
    // scale. For 2000-03-01 the era is 5 and dayOfEra is 0, so the result is 730485 - 719468 =
    // 11017.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// A calendar date and time of day without a zone. Month and day count from 1, and the defaults are
// the start of 1970.
struct CivilTime
{
    std::int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

CivilTime civilFromSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // The remainder of a negative number is negative, so a day is borrowed: -1 second becomes day
    // -1 with 86399 seconds left, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<std::uint64_t>(days - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for 146096 the sum is 146096 - 100 + 4 - 1 = 145999, giving year 399, where it would
    // otherwise reach 400.
    const std::uint64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of daysFromCivil, with 0 for March. Day 306 of the year gives mp
    // 10, hence month 1 and day 306 - 306 + 1 = 1, the first of January, which belongs to the next
    // calendar year.
    const std::uint64_t mp = (5 * dayOfYear + 2) / 153;
    CivilTime civil;
    civil.day = static_cast<unsigned>(dayOfYear - (153 * mp + 2) / 5 + 1);
    civil.month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    civil.year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (civil.month <= 2 ? 1 : 0);
    civil.hour = static_cast<unsigned>(rest / 3600);
    civil.minute = static_cast<unsigned>(rest / 60 % 60);
    civil.second = static_cast<unsigned>(rest % 60);
    return civil;
}

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table directly, so it must already be known to lie within 1 to 12.
unsigned daysInMonth(std::int64_t year, unsigned month)
{
    static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The local zone's offset from UTC at an instant, cut to whole minutes; 0 when the C library
// cannot tell.
std::int64_t localOffsetSeconds(std::int64_t utcSeconds)
{
    // Keeps the cast below from changing the value where time_t is narrower than 64 bits.
    if (utcSeconds < std::numeric_limits<std::time_t>::min() ||
        utcSeconds > std::numeric_limits<std::time_t>::max())
        return 0;
    const auto time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return 0;
    // The written form has room for hours and minutes only. The same cut offset is used for the
    // clock time and for the zone, so the text still names the exact instant: -17762 seconds
    // becomes -17760 in both.
    return static_cast<std::int64_t>(local.tm_gmtoff) / 60 * 60;
}

void appendDigits(std::string &out, std::uint64_t value, int width)
{
    // A 64-bit number has at most 20 digits, so to_chars cannot run out of room. Width is a
    // minimum: 33 at width 4 gives "0033", and a longer number keeps all its digits.
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    for (auto length = result.ptr - buffer.data(); length < width; ++length)
        out.push_back('0');
    out.append(buffer.data(), result.ptr);
}

// Reads exactly `count` digits at text[at].
bool readDigits(std::string_view text, std::size_t at, std::size_t count, unsigned &value)
{
    value = 0;
    // Does not check the length of the text; parseProjectDate makes sure of it before calling.
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i]))
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

} // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Text without digits gives 0 and "12abc" gives 12; anything beyond the 32-bit range ends at the
// nearer limit.
std::int32_t parseInteger(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number so that INT32_MIN fits; stops growing once past the limit.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // The magnitude is held as a positive 64-bit number and the sign applied afterwards.
    // "-2147483648" reaches exactly kLimit and fits once negated. One more digit beyond the limit
    // still fits easily in 64 bits, and the digits after that are passed over.
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The result is finite for every input: text without digits, "inf" and "nan" included, gives 0,
// and a number that is too large gives the largest double with its sign.
double parseDouble(std::string_view text)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // The digits are gathered as they are scanned; the mantissa is only used when there are few
    // enough of them for it to be exact.
    const char *const numberStart = p;
    // With many digits this wraps around, which is defined for unsigned numbers and harmless here,
    // since the value is then left unused.
    std::uint64_t mantissa = 0;
    while (p < end && isDigit(*p))
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const std::string_view integerDigits(numberStart, static_cast<std::size_t>(p - numberStart));
    std::string_view fractionDigits;
    if (p < end && *p == '.') {
        const char *const fractionStart = ++p;
        while (p < end && isDigit(*p))
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fractionDigits =
            std::string_view(fractionStart, static_cast<std::size_t>(p - fractionStart));
    }
    const std::size_t digitCount = integerDigits.size() + fractionDigits.size();
    if (digitCount == 0)
        return 0.0;

    // An exponent counts only when at least one digit follows the letter and its sign.
    std::int64_t exponent = 0;
    bool hasExponent = false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-')) {
            negativeExponent = *q == '-';
            ++q;
        }
        // In "12e" or "12e+" no digit follows, so p stays before the letter and the number is read
        // as 12.
        if (q < end && isDigit(*q)) {
            for (; q < end && isDigit(*q); ++q) {
                // Growth stops near a billion, far outside a double's range, so a long row of
                // exponent digits cannot overflow.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (*q - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            hasExponent = true;
            // Moves the end of the number past the exponent so that from_chars below sees it.
            p = q;
        }
    }

    // The numbers files hold ("40.500000") have few digits and no exponent: an integer below 2^53
    // over a power of ten up to 10^15, both exact in a double, and one division rounds correctly.
    if (!hasExponent && digitCount <= 15) {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(mantissa) / kPowers[fractionDigits.size()];
        return negative ? -value : value;
    }

    double value = 0.0;
    // Starts after the sign because from_chars does not accept a plus; the sign is put back at the
    // end.
    const auto result = std::from_chars(numberStart, p, value, std::chars_format::general);
    // from_chars reports too large and too small with the same error and leaves value untouched,
    // so isTooLarge has to tell them apart.
    if (result.ec == std::errc::result_out_of_range) {
        value = isTooLarge(integerDigits, fractionDigits, exponent)
                    ? std::numeric_limits<double>::max()
                    : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    if (!std::isfinite(value))
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

// True for text starting with T or Y in either case, or for a number whose integer part is not
// zero: "007" is true, while "0", "0.5", "-1" and empty text are false.
bool parseBoolean(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    if (i >= text.size())
        return false;
    const char c = text[i];
    if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
        return true;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

// The numbers of the files are those of the report, in the core's one locale-free form.
void appendInteger(std::string &out, std::int32_t value)
{
    appendCount(out, value);
}

void appendDouble(std::string &out, double value)
{
    appendDecimal(out, value, 6);
}

void appendPrice(std::string &out, double value)
{
    appendDecimal(out, value, 2);
}

void appendBoolean(std::string &out, bool value)
{
    out.append(value ? "true" : "false");
}

// Goes through appendDouble so that both give the same text for a value.
std::string formatDouble(double value)
{
    std::string text;
    appendDouble(text, value);
    return text;
}

std::string formatPrice(double value)
{
    std::string text;
    appendPrice(text, value);
    return text;
}

// Writes the instant in this machine's zone with its offset. At an offset of one hour, the start
// of 1970 comes out as "1970-01-01T01:00:00+0100".
std::string formatProjectDate(std::chrono::system_clock::time_point date)
{
    // floor rounds toward the past on both sides of 1970, where a plain cast would round earlier
    // instants up.
    const std::int64_t utc =
        std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    const std::int64_t offset = localOffsetSeconds(utc);
    const CivilTime local = civilFromSeconds(utc + offset);

    std::string text;
    text.reserve(24);
    // The sign comes first so that the zeros pad the year's digits and not the sign. Such a year,
    // or one above 9999, makes the text longer than the 24 characters parseProjectDate accepts.
    if (local.year < 0)
        text.push_back('-');
    appendDigits(text, static_cast<std::uint64_t>(local.year < 0 ? -local.year : local.year), 4);
    text.push_back('-');
    appendDigits(text, local.month, 2);
    text.push_back('-');
    appendDigits(text, local.day, 2);
    text.push_back('T');
    appendDigits(text, local.hour, 2);
    text.push_back(':');
    appendDigits(text, local.minute, 2);
    text.push_back(':');
    appendDigits(text, local.second, 2);
    text.push_back(offset < 0 ? '-' : '+');
    // Split from the absolute value, since the sign is already written: -12600 seconds is 210
    // minutes and gives "-0330".
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    appendDigits(text, static_cast<std::uint64_t>(minutes / 60), 2);
    appendDigits(text, static_cast<std::uint64_t>(minutes % 60), 2);
    return text;
}

// The length is tested before any character is looked at, which keeps every fixed position below
// within the text.
std::optional<std::chrono::system_clock::time_point> parseProjectDate(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss+hhmm
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-'))
        return std::nullopt;
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    unsigned offsetHours = 0, offsetMinutes = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
        !readDigits(text, 8, 2, day) || !readDigits(text, 11, 2, hour) ||
        !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second) ||
        !readDigits(text, 20, 2, offsetHours) || !readDigits(text, 22, 2, offsetMinutes))
        return std::nullopt;
    // The month is tested before daysInMonth uses it as an index. A leap second, written as 60, is
    // refused.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59 || offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;

    std::int64_t offset = std::int64_t{offsetHours} * 3600 + std::int64_t{offsetMinutes} * 60;
    if (text[19] == '-')
        offset = -offset;
    // A positive offset means that the local clock is ahead of UTC, so it is subtracted.
    // "2024-02-29T12:00:00+0100" is day 19782, and 19782 * 86400 + 43200 - 3600 = 1709204400.
    const std::int64_t utc = daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 +
                             std::int64_t{minute} * 60 + second - offset;

    // The project keeps its date at the clock's resolution, which spans some 580 years.
    using Clock = std::chrono::system_clock;
    constexpr std::int64_t kEarliest =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::min()).count();
    constexpr std::int64_t kLatest =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
    // Tested in whole seconds because converting to the clock's finer unit multiplies the number
    // and could overflow. The casts above round toward zero, so both limits convert back.
    if (utc < kEarliest || utc > kLatest)
        return std::nullopt;

    // The date is written again in this machine's zone; refuse what would not fit the pattern.
    const CivilTime local = civilFromSeconds(utc + localOffsetSeconds(utc));
    if (local.year < 0 || local.year > 9999)
        return std::nullopt;
    return Clock::time_point(std::chrono::seconds(utc));
}

} // namespace dulo

namespace dulo {

// Gives the length in bytes, 1 to 4, of the character starting at a position, or 0 if it is
// malformed or cut off. The position must lie within the text.
std::size_t getUTF8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
    // U+10FFFF, so neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Written as a subtraction because at is within the text, so the difference cannot wrap.
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Refuses what the lead byte alone does not reveal: overlong forms such as E0 80 80,
    // surrogates such as ED A0 80, and F4 90 80 80, which is above U+10FFFF.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isValidUTF8(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        // Plain ASCII, the bulk of every file, eight bytes at a time.
        while (i + 16 <= size) {
            // memcpy allows reading from any address, aligned or not. A set top bit in any of the
            // sixteen bytes ends the fast loop with i still at the block's start, and the loop
            // below then finds the exact byte.
            std::uint64_t first, second;
            std::memcpy(&first, text.data() + i, 8);
            std::memcpy(&second, text.data() + i + 8, 8);
            if ((first | second) & 0x8080808080808080ull)
                break;
            i += 16;
        }
        while (i < size && static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        if (i >= size)
            break;
        const std::size_t length = getUTF8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

namespace {

// U+FFFE and U+FFFF are well-formed UTF-8 that no XML document may hold.
bool isNonCharacter(std::string_view text, std::size_t at, std::size_t length)
{
    return length == 3 && static_cast<unsigned char>(text[at]) == 0xEF &&
           static_cast<unsigned char>(text[at + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[at + 2]) & 0xFEu) == 0xBE;
}

// Text that needs no change is copied in runs: from runStart to i it is accepted but not yet in
// out. For "a<b" the "<" first flushes "a", then adds its entity, and the "b" follows at the end.
// The text must not point into out, which may move as it grows.
void appendEscaped(std::string &out, std::string_view text, bool attribute)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::size_t runStart = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80) {
            // A double quote is escaped in attributes alone and a single quote never, so attribute
            // values have to be enclosed in double quotes.
            if (c != '&' && c != '<' && c != '>' && (c != '"' || !attribute)) {
                ++i;
                continue;
            }
        } else if (c >= 0x80) {
            const std::size_t length = getUTF8SequenceLength(text, i);
            if (length != 0 && !isNonCharacter(text, i, length)) {
                i += length;
                continue;
            }
            out.append(text.data() + runStart, i - runStart);
            out.append(kReplacement);
            // A malformed byte is replaced by itself and reading resumes at the next one, so a
            // cut-off E2 82 gives two replacement characters. A noncharacter is well formed and
            // its three bytes give one.
            i += length == 0 ? 1 : length;
            runStart = i;
            // XML parsers turn a raw tab or line feed in an attribute into a space, so there they
            // are written as references; in text they can stay.
            continue;
        } else if ((c == '\t' || c == '\n') && !attribute) {
            ++i;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        case '\t':
            out.append("&#9;");
            break;
        case '\n':
            out.append("&#10;");
            break;
        // Written as a reference in text too, because XML parsers turn a raw carriage return into
        // a line feed.
        case '\r':
            out.append("&#13;");
            break;
        default:
            break; // a control character XML cannot carry
        }
        ++i;
        runStart = i;
    }
    out.append(text.data() + runStart, size - runStart);
}

} // namespace

void appendEscapedText(std::string &out, std::string_view text)
{
    appendEscaped(out, text, false);
}

void appendEscapedAttribute(std::string &out, std::string_view text)
{
    appendEscaped(out, text, true);
}

} // namespace dulo
