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
// take feet and inches ("8' 6 1/2\""). Fields show their numbers as the locale writes them, and
// read what they show back as the same figure.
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

    // Figures on the screen as the person's locale writes them, with its decimal sign and digit
    // grouping ("1,234.50" in the United States, "1.234,50" in Germany), and money in its
    // currency format with the dollar sign, as the job summary writes its totals ("$10,926.88",
    // "10.926,88 $"). Under the C locale (a system set to no locale) they are the program's own
    // texts, those of the report: "%.2f", "%d" and "$%.2f" ("$-3.50"). The files, the report and
    // the exports never use these.
    static QString formatDecimal(double value);
    static QString formatWithDecimals(double value, int decimals);
    static QString formatCount(std::int32_t value);
    static QString formatMoney(double value);
    // The same for a field or cell the person types into, which reads what it shows back as the
    // same figure. Where the field rule would read the locale's text otherwise (a German count
    // of 1.234, digits of another script), the figure is shown without grouping, or failing that
    // as under the C locale.
    static QString fieldDecimal(double value);
    static QString fieldCount(std::int32_t value);
    static QString fieldMoney(double value);
    // A whole text taken by the field rule in the person's locale; nothing for a text that is
    // no number as it stands ("12a", "1,23", "").
    static std::optional<double> numberIn(const QString &text, Unit unit = Unit::Decimal);
    // What a cell committed as it was shown, or typed the same way, says: "1.234,50" is 1234.5
    // in Germany, "($150.00)" and "-$150.00" are -150 in the United States. Nothing for another
    // text, and nothing under the C locale, where the cells read their leading number as they
    // always have.
    static std::optional<double> shownNumber(const QString &text);
    static std::optional<double> shownMoney(const QString &text);
    // A length in feet as builders read it: whole feet and inches, "8' 6\"".
    static QString formatFeet(double feet);
};
