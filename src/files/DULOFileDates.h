#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// How the project file spells its date, both ways. The clock time is the writing machine's, the
// offset beside it says which instant it is, so the date reads the same on any other machine.
namespace dulo {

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
