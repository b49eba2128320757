#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

// The one rule every typed number on the entry pages follows, keystroke by keystroke: an
// empty field changes nothing, a plain number is the value, and anything else is cleaned
// down to its digits and decimal points (or "0") and counts as 0. Numbers are read and
// written the same way in every locale, so a project typed in Hamburg reads the same in
// Houston.
class NumericField
{
public:
    // What a field holds: a length in feet (which also takes feet and inches the way builders
    // write them), another decimal (areas, inches, money) or a count.
    enum class Unit { Feet, Decimal, Count };

    // A plain decimal number: an optional sign, then digits with at most one point
    // ("100", "100.5", ".5", "5.", "-5"). No exponents, blanks or grouping separators,
    // and nothing too large for a double.
    static std::optional<double> parse(const QString &text);

    // The digits and decimal points of the text in order, or "0" when none are left.
    static QString cleaned(const QString &text);

    // Applies the rule to a field the user has just typed into. Gives nothing for an empty
    // field (the record keeps its value); otherwise the number, after replacing a text
    // that is no number by its cleaned form, in which case the number is 0.
    static std::optional<double> takeKeystroke(QLineEdit *field, Unit unit = Unit::Decimal);

    // "%.2f" and "%d", independent of the user's locale.
    static QString formatDecimal(double value);
    static QString formatCount(std::int32_t value);
};
