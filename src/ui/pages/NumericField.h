#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

// The one rule every typed number on the entry pages follows, keystroke by keystroke: an
// empty field, or the start of a number ("-", "."), changes nothing; a plain number is the
// value; and anything else is cleaned down to its digits and decimal points (or "0") and
// counts as 0. Where the person's locale writes a decimal comma, "12,5" is 12.5; fields in
// feet also take feet and inches ("8' 6 1/2\""). Fields show their numbers the same way in
// every locale, so a project typed in Hamburg reads the same in Houston.
class NumericField
{
public:
    // What a field holds: a length in feet (which also takes feet and inches the way builders
    // write them), another decimal (areas, inches, money) or a count.
    enum class Unit { Feet, Decimal, Count };

    // Applies the rule to a field the user has just typed into. Gives nothing for an empty or
    // unfinished text (the record keeps its value); otherwise the number, after replacing a
    // text that is no number by its cleaned form, in which case the number is 0.
    static std::optional<double> takeKeystroke(QLineEdit *field, Unit unit = Unit::Decimal);

    // "%.2f" and "%d", independent of the user's locale.
    static QString formatDecimal(double value);
    static QString formatCount(std::int32_t value);
    // A length in feet as builders read it: whole feet and inches, "8' 6\"".
    static QString formatFeet(double feet);
};
