#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;

// The one rule every typed number on the entry pages follows, keystroke by keystroke: an
// empty field, or the start of a number ("-", "."), changes nothing; a plain number is the
// value; and anything else is cleaned down to its digits and decimal points (or "0") and
// counts as 0. Where the person's locale writes a decimal comma, "12,5" is 12.5, and thousands
// grouped as the locale groups them are a number ("1,234.5", "1.234,5"); fields in feet also
// take feet and inches ("8' 6 1/2\""). Fields show their numbers the same way in every locale,
// so a project typed in Hamburg reads the same in Houston.
//
// A field that did not take what was typed as it was typed, or holds a value no wall can have,
// says so with a mark: a warning sign at its end, the reason as its tool tip and, as it happens,
// in the status bar of its window.
class NumericField
{
public:
    // What a field holds: a length in feet (which also takes feet and inches the way builders
    // write them), another decimal (areas, inches, money) or a count.
    enum class Unit { Feet, Decimal, Count };

    // What one keystroke in a field amounts to.
    struct Keystroke
    {
        // The number the record takes; nothing for an empty or unfinished text, where the record
        // keeps its value.
        std::optional<double> value;
        // The text as it was typed.
        QString typed;
        // The text was no number: the field shows its cleaned form and the value is 0.
        bool cleaned = false;
    };

    // Applies the rule to a field the user has just typed into, replacing a text that is no
    // number by its cleaned form.
    static Keystroke takeKeystroke(QLineEdit *field, Unit unit = Unit::Decimal);
    // Whether a text left in a field is a number not finished ("1,23", "8' 6 1/"), for which the
    // record kept the value it had before. A text without a digit ("", "-") is none.
    static bool isUnfinished(const QString &text, Unit unit);

    // Marks the field with `message`, said in the status bar too when `tell`; a field marked
    // already gets the new message. The field's own tool tip comes back with clearMark.
    static void mark(QLineEdit *field, const QString &message, bool tell);
    static void clearMark(QLineEdit *field);
    static bool isMarked(const QLineEdit *field);
    // The same for a figure a page works out: its text in the warning colour, the reason as its
    // tool tip.
    static void mark(QLabel *figure, const QString &message);
    static void clearMark(QLabel *figure);
    static bool isMarked(const QLabel *figure);

    // "12a is not a number; the estimate uses 0".
    static QString notANumber(const QString &typed, double used);
    // "-6 is below 0; the estimate uses -6", "1001 is above 1,000; ...": what the mark of a value
    // outside [least, most] says, the value being the one the estimate uses.
    static QString outsideRange(const QString &typed, double value, double least, double most);

    // "%.2f" and "%d", independent of the user's locale.
    static QString formatDecimal(double value);
    static QString formatCount(std::int32_t value);
    // A length in feet as builders read it: whole feet and inches, "8' 6\"".
    static QString formatFeet(double feet);
};
