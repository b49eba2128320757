#include "files/DULOFileNumbers.h"

#include "model/DULONumberFormat.h"

#include <charconv>
#include <cmath>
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

} // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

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
        if (q < end && isDigit(*q)) {
            for (; q < end && isDigit(*q); ++q) {
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (*q - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            hasExponent = true;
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
    const auto result = std::from_chars(numberStart, p, value, std::chars_format::general);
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

} // namespace dulo
