#include "export/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dulo::exports {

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

} // namespace dulo::exports
