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
// groupSeparator is the character the user's locale groups thousands with, in UTF-8 ("," in
// English, "." in German, a no-break space in French; empty for none). A number written with it
// as the locale writes one is a number: "1,234.5" in English and "1.234,5" in German are
// 1234.5. The first group has one to three digits, every later one three, and decimals may
// follow. Where the full stop is both the group separator and, as typed, a decimal point (a
// locale with a decimal comma), it stays a decimal point unless a decimal comma follows it or
// there are several groups: "1.234" and "12.5" are decimals, "1.234,5" and "1.234.567" are
// grouped, "1.2,3" is no number. A grouped number that is not finished yet ("1,23", "1.234.5")
// changes nothing, since typing on may still finish it.
//
// text is UTF-8 as typed. Digit strings too long for a double are no number and are cleaned;
// a Number is always finite.
TypedNumber readTypedNumber(std::string_view text, char decimalSeparator,
                            std::string_view groupSeparator, bool feetAndInches);

// The same without digit grouping: a group separator is no part of a number.
inline TypedNumber readTypedNumber(std::string_view text, char decimalSeparator, bool feetAndInches)
{
    return readTypedNumber(text, decimalSeparator, {}, feetAndInches);
}

} // namespace dulo
