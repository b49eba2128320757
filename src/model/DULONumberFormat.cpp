#include "model/DULONumberFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace dulo {

namespace {

// A sign, the 309 integer digits of the largest double and the point.
constexpr std::size_t kIntegerRoom = std::numeric_limits<double>::max_exponent10 + 3;
// Decimals that fit in the buffer on the stack; more are written straight into the string.
constexpr int kStackDecimals = 40;

} // namespace

void appendDecimal(std::string &out, double value, int decimals)
{
    decimals = std::max(decimals, 0);
    if (decimals <= kStackDecimals) {
        char buffer[kIntegerRoom + kStackDecimals];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, decimals);
        out.append(buffer, result.ptr);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + kIntegerRoom + static_cast<std::size_t>(decimals));
    // Taken after the resize, which may move the string's storage. Text already in the string
    // stays in front of start.
    char *first = out.data() + start;
    const auto result =
        std::to_chars(first, out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(start + static_cast<std::size_t>(result.ptr - first));
}

std::string formatDecimal(double value, int decimals)
{
    std::string text;
    appendDecimal(text, value, decimals);
    return text;
}

void appendMoney(std::string &out, double value)
{
    out.push_back('$');
    appendDecimal(out, value, 2);
}

std::string formatMoney(double value)
{
    std::string text;
    appendMoney(text, value);
    return text;
}

std::string formatGroupedMoney(double value)
{
    const std::string plain = formatMoney(value);
    // "$", perhaps "-", the integer digits, then the point and the cents.
    const std::size_t digits = plain[1] == '-' ? 2 : 1;
    const std::size_t point = plain.find('.');
    if (point == std::string::npos)
        return plain;
    std::string text = plain.substr(0, digits);
    for (std::size_t at = digits; at < point; ++at) {
        if (at > digits && (point - at) % 3 == 0)
            text.push_back(',');
        text.push_back(plain[at]);
    }
    text.append(plain, point, std::string::npos);
    return text;
}

std::string formatPercent(double percent)
{
    std::string text = formatDecimal(percent, 3);
    // Only text with a point is trimmed, and the point stops the loop: 100.000 becomes 100, not 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative such as -0.0001 rounds to -0.000 and trims to -0.
    if (text == "-0")
        text = "0";
    text.push_back('%');
    return text;
}

void appendCount(std::string &out, std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string formatCount(std::int64_t value)
{
    std::string text;
    appendCount(text, value);
    return text;
}

} // namespace dulo
