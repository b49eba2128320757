#pragma once

#include <string>
#include <string_view>

namespace dulo {

// What one keystroke in a number field amounts to.
struct TypedNumber
{
    // Nothing: the text is empty or only the start of a number, so the field and the record
    // stay as they are. Number: the text is the value. Replaced: the text can never be a
    // number; the field shows the replacement and the value is 0.
    enum class Kind { Nothing, Number, Replaced };
    Kind kind = Kind::Nothing;
    double value = 0.0;      // the value to store (0 when Replaced)
    std::string replacement; // the field's new text when Replaced
};

// Reads the text of a number field after a keystroke, the same way on every entry page.
//
// An empty text, or one that is only the start of a number ("-", "+", ".", "-."), changes
// nothing. A plain number (an optional sign, digits with at most one decimal separator; no
// exponent, blanks or grouping) is the value, and a typed "-0" is 0. Any other text is cleaned
// down to its digits and decimal separators, in order ("0" when none are left), and counts as 0:
// "12a" shows "12" and stores 0.
//
// decimalSeparator is the decimal separator of the user's locale, '.' or ','. Where it is a
// comma, both a comma and a full stop are read as the decimal separator (people type either),
// though not both in one number, and cleaning keeps both. Anything else counts as '.', where a
// comma is no part of a number.
//
// With feetAndInches, the field holds a length in feet and also takes it the way builders write
// one: 8'6", 8' 6", 8'-6", 8', 6", 8 ft 6 in, 8ft, 6 in, 8' 6 1/2", 1/2", 6-1/2", 8.5', 6.5"
// (also with the typographic marks ’ ′ ” ″, or two apostrophes for inches). Inches of 12 or more
// are taken as typed, a leading sign applies to the whole length, and the value is in feet. A
// text that may still become such a length as the user types on ("8' 6 1/") changes nothing;
// only one that never can is cleaned.
//
// text is UTF-8 as typed. Digit strings too long for a double are no number and are cleaned;
// a Number is always finite.
TypedNumber readTypedNumber(std::string_view text, char decimalSeparator, bool feetAndInches);

} // namespace dulo
