#include "cli/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dulo::cli {

namespace {

// Room for the longest fixed text of a double (309 integer digits) and its decimals.
using Buffer = std::array<char, 400>;

std::string notFinite(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

} // namespace

std::string NumberText::getShortest(double value)
{
    if (!std::isfinite(value))
        return notFinite(value);
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string NumberText::getFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return notFinite(value);
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return notFinite(value);
    return std::string(buffer.data(), result.ptr);
}

std::string NumberText::getMoney(double value)
{
    std::string digits = getFixed(value, 2);
    if (!digits.empty() && digits.front() == '-') {
        // A debt of less than half a cent is no debt: "$0.00", not "-$0.00".
        if (digits.find_first_not_of("-0.") == std::string::npos)
            return "$" + digits.substr(1);
        return "-$" + digits.substr(1);
    }
    return "$" + digits;
}

std::string NumberText::getInteger(std::int64_t value)
{
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace dulo::cli
