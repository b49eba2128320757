#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the project, price list and template files spell their values, both ways. Nothing here
// looks at the user's locale: a contractor in Germany and one in Texas write the same bytes.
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

// The project date as the file keeps it, in the machine's local time zone:
// "2014-03-07T09:05:00-0500" (year, month, day, T, hours, minutes, seconds, the zone's offset
// as a sign and four digits). Fractions of a second are dropped. A zone whose offset is not a
// whole number of minutes (the local mean times of old dates) is written with the offset cut to
// minutes and the clock time to match, so the text always names the same instant.
std::string formatProjectDate(std::chrono::system_clock::time_point date);

// Reads a date written in the pattern above; none for any other text, for a day or time that
// does not exist, for an instant the clock cannot hold (before 1677 or after 2262) and for one
// whose local year would not fit four digits.
std::optional<std::chrono::system_clock::time_point> parseProjectDate(std::string_view text);

} // namespace dulo

namespace dulo {

// Length of the well-formed UTF-8 sequence that starts at text[at] (1 to 4), or 0 when the
// bytes there are not UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF, a sequence cut short).
std::size_t getUTF8SequenceLength(std::string_view text, std::size_t at);

// Whether the whole text is UTF-8.
bool isValidUTF8(std::string_view text);

// Element text as the files write it: & < > escaped. A carriage return is written as "&#13;"
// (a parser would read a bare one back as a line feed), characters XML cannot carry (control
// characters other than tab and line feed, U+FFFE, U+FFFF) are left out, and bytes that are not
// UTF-8 become U+FFFD, so every saved file opens again.
void appendEscapedText(std::string &out, std::string_view text);

// The same for a double-quoted attribute (the worksheet's Name): the double quote as "&quot;",
// and tab and line feed as character references, which attribute reading would otherwise turn
// into blanks.
void appendEscapedAttribute(std::string &out, std::string_view text);

} // namespace dulo
