#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions from doubles and wide integers to the 32-bit counts the estimate works in.
// Every count a wall, a rebar record or a summary produces goes through these, so a
// file with absurd values (1e300 feet, INT32_MAX corners) gives saturated figures
// instead of undefined behaviour. NaN counts as 0.
namespace dulo {

// Converts toward zero, saturating at the 32-bit limits.
inline std::int32_t truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The ceiling, then converted toward zero: "rounded up" in the estimate's formulas.
inline std::int32_t roundUpToInt(double value)
{
    return truncateToInt(std::ceil(value));
}

// Clamps a 64-bit intermediate result into the 32-bit range.
inline std::int32_t saturate(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace dulo
