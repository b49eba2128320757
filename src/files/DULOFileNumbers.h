#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the project, price list and template files spell their numbers and booleans, both ways.
// Nothing here looks at the user's locale: a contractor in Germany and one in Texas write the
// same bytes.
namespace dulo {

// Blanks the readers skip before a number or a boolean: space, tab, line feed, carriage
// return, form feed, vertical tab.
bool isBlank(char c);

// Integer fields: leading blanks skipped, an optional sign, then the digits up to the first
// other character; 0 when there are none ("12abc" is 12, "abc" and "- 5" are 0). A value beyond
// the 32-bit range saturates at its limit.
std::int32_t parseInteger(std::string_view text);

// Double fields: leading blanks skipped, then the longest decimal number (optional sign,
// digits, point, digits, optional exponent); 0 when there is none ("12.5abc" is 12.5, "1e" is 1,
// ".5" is 0.5, "inf" and "nan" are 0). A number too large for a double reads as the largest
// double of its sign and one too small as zero, so no file puts an infinity into a record.
double parseDouble(std::string_view text);

// Boolean fields: true when, after leading blanks, the text begins with T, t, Y or y, or with
// a digit 1 to 9 after any leading zeros ("0001" is true, "00", "+1" and "" are false).
bool parseBoolean(std::string_view text);

// printf "%d".
void appendInteger(std::string &out, std::int32_t value);
// printf "%f": fixed notation, six decimals ("10.000000", "-0.500000", "nan", "inf").
void appendDouble(std::string &out, double value);
// printf "%.2f": the form of prices.
void appendPrice(std::string &out, double value);
// "true" or "false".
void appendBoolean(std::string &out, bool value);

std::string formatDouble(double value);
std::string formatPrice(double value);

} // namespace dulo
