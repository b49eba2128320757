#include "model/DULOTypedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dulo::readTypedNumber;
using dulo::TypedNumber;
using Kind = TypedNumber::Kind;

// An expected reading. The defaults matter because expectCases compares kind, value and
// replacement for each case: a text that changes nothing must also carry the value 0 and an empty
// replacement. The views own no characters, so a case must not outlive the text it was made from;
// the tables here use string literals.
struct Case
{
    std::string_view text;
    Kind kind;
    double value = 0.0;
    std::string_view replacement = {};
};

Case nothing(std::string_view text)
{
    return {text, Kind::Nothing};
}
Case number(std::string_view text, double value)
{
    return {text, Kind::Number, value};
}
Case replaced(std::string_view text, std::string_view replacement)
{
    return {text, Kind::Replaced, 0.0, replacement};
}

void expectCases(const std::vector<Case> &cases, char separator, std::string_view group,
                 bool feetAndInches)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "text [" << c.text << "] separator '" << separator
                                          << "' group [" << group << "] feet " << feetAndInches);
        const TypedNumber read = readTypedNumber(c.text, separator, group, feetAndInches);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_NEAR(read.value, c.value, 1e-12);
        EXPECT_FALSE(std::signbit(read.value) && read.value == 0.0);
        EXPECT_EQ(read.replacement, c.replacement);
    }
}

void expectCases(const std::vector<Case> &cases, char separator, bool feetAndInches)
{
    expectCases(cases, separator, {}, feetAndInches);
}

// Texts without commas, blanks at the end or marks read the same in every field and locale.
const std::vector<Case> kRuleCases = {
    nothing(""),
    number("12", 12),
    number("0", 0),
    number("-0", 0),
    number("-0.0", 0),
    number("-6", -6),
    number("+5", 5),
    number("12.", 12),
    number(".5", 0.5),
    number("-.5", -0.5),
    number("007.250", 7.25),
    nothing("-"),
    nothing("+"),
    nothing("."),
    nothing("-."),
    nothing("+."),
    replaced("12a", "12"),
    replaced("abc", "0"),
    replaced("1.2.3", "1.2.3"),
    replaced("1e5", "15"),
    replaced("  5", "5"),
    replaced("--5", "5"),
    replaced("-a", "0"),
    replaced("..", ".."),
    replaced("0x1A", "01"),
    replaced("inf", "0"),
    replaced("nan", "0"),
    replaced("\xC2\xBD", "0"),        // the vulgar fraction one half
    replaced("\xEF\xBC\x95", "0"),    // a full-width 5
    replaced("1\302\240000", "1000"), // a no-break space between thousands
};

// The decimal and group separators of the locales the tables are read under.
struct Locale
{
    const char *name;
    char separator;
    std::string_view group;
};
constexpr Locale kEnglish{"English", '.', ","};
constexpr Locale kGerman{"German", ',', "."};
constexpr Locale kFrench{"French", ',', "\xE2\x80\xAF"}; // a narrow no-break space

TEST(TypedNumberTest, PlainNumbersAndTheCleaningRuleInEveryFieldAndLocale)
{
    for (const Locale &locale : {Locale{"no grouping", '.', {}}, Locale{"decimal comma", ',', {}},
                                 kEnglish, kGerman, kFrench}) {
        for (const bool feet : {false, true})
            expectCases(kRuleCases, locale.separator, locale.group, feet);
    }
}

TEST(TypedNumberTest, CommaIsADecimalSeparatorOnlyWhereTheLocaleWritesOne)
{
    // The full stop works beside the comma, so "12,5" and "12.5" both read as 12.5, but two marks
    // spoil a number. "1.234,5" is replaced by the same characters, so a replacement need not
    // differ from the text.
    expectCases(
        {
            number("12,5", 12.5),
            number("12.5", 12.5),
            number("-,5", -0.5),
            number("12,", 12),
            nothing(","),
            nothing("-,"),
            nothing("+,"),
            replaced("1,2.3", "1,2.3"),
            replaced("1.234,5", "1.234,5"),
            replaced("12,5a", "12,5"),
            replaced("12,,", "12,,"),
            replaced("5 5", "55"),
            replaced("5-", "5"),
        },
        ',', false);
    // With the full stop as separator a comma is dropped like a letter, which changes the size of
    // the figure: "12,5" becomes "125".
    expectCases(
        {
            number("12.5", 12.5),
            replaced("12,5", "125"),
            replaced(",", "0"),
            replaced("-,", "0"),
            replaced("12,5a", "125"),
            replaced("1,234.5", "1234.5"),
        },
        '.', false);
    // Any other separator is taken as a full stop.
    expectCases({number("12.5", 12.5), replaced("12,5", "125")}, ';', false);
}

TEST(TypedNumberTest, DigitsGroupedAsTheLocaleWritesThemAreANumber)
{
    const std::vector<Case> english = {
        number("1,234.5", 1234.5),
        number("1,234", 1234),
        number("-1,234,567", -1234567),
        number("+12,345.", 12345),
        number("999,999.25", 999999.25),
        // Still being typed: the last group may yet get its three digits.
        nothing("1,"),
        nothing("12,5"),
        nothing("1,234,56"),
        replaced("1,2345", "12345"),
        replaced("1234,567", "1234567"),
        replaced("1,23.4", "123.4"),
        replaced("1,,234", "1234"),
        replaced(",234", "234"),
        replaced("1,234.5,6", "1234.56"),
        replaced("1,234.5.", "1234.5."),
        replaced("1,234a", "1234"),
    };
    const std::vector<Case> german = {
        number("1.234,5", 1234.5),
        number("1.234.567", 1234567),
        number("-12.345,75", -12345.75),
        number("1.234,", 1234),
        // One full stop without a comma after it is the decimal point people type.
        number("1.234", 1.234),
        number("12.5", 12.5),
        number("12,5", 12.5),
        nothing("1.234.5"),
        nothing("1.234."),
        replaced("1.2,3", "1.2,3"),
        replaced("1.23,4", "1.23,4"),
        replaced("1.2345,6", "1.2345,6"),
        replaced("1.234.5678", "1.234.5678"),
        replaced("1.234,5,6", "1.234,5,6"),
        replaced("1.234,5.6", "1.234,5.6"),
        // An English grouping is no German number.
        replaced("1,234.5", "1,234.5"),
    };
    const std::vector<Case> french = {
        number("1\342\200\257234,5", 1234.5),
        number("1\342\200\257234.5", 1234.5),
        nothing("1\342\200\25723"),
        // A plain blank is no narrow no-break space.
        replaced("1 234,5", "1234,5"),
    };
    for (const bool feet : {false, true}) {
        expectCases(english, kEnglish.separator, kEnglish.group, feet);
        expectCases(german, kGerman.separator, kGerman.group, feet);
        expectCases(french, kFrench.separator, kFrench.group, feet);
    }
    // Grouping a locale does not write is no part of a number; nor is a group separator that is
    // the decimal separator too.
    expectCases({replaced("1,234.5", "1234.5")}, '.', {}, false);
    expectCases({replaced("1.234,5", "1.234,5")}, ',', ",", false);
    expectCases({replaced("1.234.567", "1.234.567")}, '.', ".", false);
}

TEST(TypedNumberTest, LengthsAsBuildersWriteThem)
{
    const double eightSixHalf = 8.0 + 6.5 / 12.0;
    expectCases(
        {
            number("8'6\"", 8.5),
            number("8' 6\"", 8.5),
            number("8'", 8),
            number("6\"", 0.5),
            number("8 ft 6 in", 8.5),
            number("8ft", 8),
            number("8 FT 6 IN", 8.5),
            number("8ft6in", 8.5),
            number("6 in", 0.5),
            number("8' 6 1/2\"", eightSixHalf),
            number("8' 6-1/2\"", eightSixHalf),
            number("8'-6 1/2\"", eightSixHalf),
            number("8' 6 1/2", eightSixHalf),
            number("8'-6\"", 8.5),
            number("8' - 6\"", 8.5),
            number("8' 6\" ", 8.5),
            number("8' 6''", 8.5),
            number("6''", 0.5),
            number("1/2\"", 1.0 / 24.0),
            number("8' 1/2\"", 8.0 + 1.0 / 24.0),
            number("3/2\"", 0.125),
            number("1/2'", 0.5),
            number("8.5'", 8.5),
            number("6.5\"", 6.5 / 12.0),
            number(".5'", 0.5),
            number("8' 6.", 8.5),
            number("8' 6", 8.5),
            number("8' 6 ", 8.5),
            number("8' ", 8),
            number("0' 18\"", 1.5),
            number("0'0\"", 0),
            number("-8' 6\"", -8.5),
            number("-0'", 0),
            number("+6\"", 0.5),
            number("8\xE2\x80\x99 6\xE2\x80\x9D", 8.5), // typographic quotes
            number("8\xE2\x80\xB2 6\xE2\x80\xB3", 8.5), // primes
            replaced("8' 6\" x", "86"),
            replaced("8' 6ft", "86"),
            replaced("8\" 6\"", "86"),
            replaced("6\" 8'", "68"),
            replaced("8' 6\" 1/2\"", "8612"),
            replaced("1/0\"", "10"),
            replaced("1/2/3\"", "123"),
            replaced("6.5 1/2\"", "6.512"),
            replaced("8 6\"", "86"),
            replaced("- 8'", "8"),
            replaced(" 8'", "8"),
            replaced("8' '", "8"),
            replaced("'", "0"),
            replaced("\"", "0"),
            replaced("8 feet", "8"),
        },
        '.', true);
    // Each figure may have its own decimal mark, so 8.5' 6,5" is 8.5 + 6.5/12. Two marks in one
    // figure still spoil it.
    expectCases(
        {
            number("8,5'", 8.5),
            number("8' 6,5\"", 8.0 + 6.5 / 12.0),
            number("8.5' 6,5\"", 8.5 + 6.5 / 12.0),
            replaced("8,5,'", "8,5,"),
        },
        ',', true);
    // Where the comma is no decimal separator it is no part of a length either.
    expectCases({replaced("8,5'", "85"), replaced("8' 6,5\"", "865")}, '.', true);
}

// These texts read as nothing because more typing can complete them: "8 " may become "8 ft", and
// "1/0" may gain a digit that makes the divisor non-zero. With its inch mark typed, 1/0" is past
// saving and is cleaned in the test above.
TEST(TypedNumberTest, TheStartOfALengthChangesNothing)
{
    const std::string_view texts[] = {
        "8 ",        "8 f", "8 i", "8 ft 6 i", "8' 6 1", "8' 6 1/", "8' 6 -", "8'-", "8' -", "8' .",
        "8' 6'",     "1/",  "1/0", "1 ",       "1 1",    "-1/",     "6 ",     "5 5", "5-",
        "8\xE2\x80", // a typographic mark cut in two
    };
    std::vector<Case> starts;
    for (const std::string_view text : texts)
        starts.push_back(nothing(text));
    expectCases(starts, '.', true);
}

// Builds every text of up to `length` characters from `alphabet`.
std::vector<std::string> allTexts(std::string_view alphabet, std::size_t length)
{
    std::vector<std::string> texts = {""};
    for (std::size_t begin = 0; length > 0; --length) {
        // The end is fixed before the round, since the inner loop appends to the list it walks;
        // begin to end spans just the texts of the last length. With two letters and length 2 the
        // list grows from 1 to 3 to 7 texts.
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : alphabet)
                texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    return texts;
}

bool canBecomeANumber(std::string &text, std::string_view alphabet, int keystrokes, char separator,
                      std::string_view group, bool feet)
{
    const TypedNumber read = readTypedNumber(text, separator, group, feet);
    if (read.kind == Kind::Number)
        return true;
    if (read.kind == Kind::Replaced || keystrokes == 0)
        return false;
    for (const char c : alphabet) {
        text.push_back(c);
        const bool found = canBecomeANumber(text, alphabet, keystrokes - 1, separator, group, feet);
        text.pop_back();
        if (found)
            return true;
    }
    return false;
}

// Typing on never turns a cleaned text into a number, so no text that can still become one
// is cleaned while it is typed; and a text that changes nothing can still become a number.
TEST(TypedNumberTest, OnlyTextsThatCanNeverBecomeANumberAreCleaned)
{
    const std::string_view alphabet = "10/'\" -.,ftinx";
    const std::vector<std::string> texts = allTexts(alphabet, 4);
    const Locale locales[] = {
        {"no grouping", '.', {}}, {"decimal comma", ',', {}}, kEnglish, kGerman};
    for (const Locale &locale : locales) {
        for (const bool feet : {false, true}) {
            for (const std::string &text : texts) {
                SCOPED_TRACE(::testing::Message()
                             << "text [" << text << "] " << locale.name << " feet " << feet);
                const TypedNumber read =
                    readTypedNumber(text, locale.separator, locale.group, feet);
                if (read.kind == Kind::Number) {
                    EXPECT_TRUE(std::isfinite(read.value));
                }
                if (read.kind == Kind::Replaced) {
                    EXPECT_EQ(read.value, 0.0);
                    EXPECT_FALSE(read.replacement.empty());
                    EXPECT_EQ(read.replacement.find_first_not_of("0123456789.,"),
                              std::string::npos);
                    for (const char c : alphabet)
                        ASSERT_EQ(
                            readTypedNumber(text + c, locale.separator, locale.group, feet).kind,
                            Kind::Replaced)
                            << "typed on with " << c;
                }
                if (read.kind == Kind::Nothing && text.size() <= 3) {
                    std::string typing = text;
                    EXPECT_TRUE(canBecomeANumber(typing, alphabet, 4, locale.separator,
                                                 locale.group, feet));
                }
            }
        }
    }
}

// Types each length one character at a time. A replaced reading on the way would take away what
// was typed before the length is complete, while nothing and number are both fine: "8" is already
// a number.
TEST(TypedNumberTest, EveryKeystrokeOfALengthKeepsIt)
{
    for (const std::string_view length :
         {"8' 6 1/2\"", "8 ft 6 in", "-8'-6 1/2\"", "0' 18\"", "8.5'", "1/2\"", "8' 6''"}) {
        for (std::size_t typed = 1; typed <= length.size(); ++typed) {
            SCOPED_TRACE(::testing::Message() << "typed [" << length.substr(0, typed) << "]");
            EXPECT_NE(readTypedNumber(length.substr(0, typed), '.', true).kind, Kind::Replaced);
        }
        EXPECT_EQ(readTypedNumber(length, '.', true).kind, Kind::Number);
    }
}

// 400 nines exceed the largest double, about 1.8e308, and a 1 after 400 decimal zeros lies below
// the smallest. Both must be cleaned, not read as infinity or zero.
TEST(TypedNumberTest, AbsurdlyLongFiguresAreCleanedOrFinite)
{
    const std::string nines(400, '9');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    for (const bool feet : {false, true}) {
        SCOPED_TRACE(feet);
        const TypedNumber plain = readTypedNumber(nines, '.', feet);
        EXPECT_EQ(plain.kind, Kind::Replaced);
        EXPECT_EQ(plain.replacement, nines);
        EXPECT_EQ(readTypedNumber("-" + nines, ',', feet).replacement, nines);
        EXPECT_EQ(readTypedNumber(tiny, '.', feet).kind, Kind::Replaced);
    }
    // A part may overflow although the whole would fit: 309 nines of inches are out of range, a
    // twelfth of them is not. The test therefore accepts a cleaned text or a number, but the
    // number must be finite.
    for (const std::string &text :
         {nines + "'", nines + "\"", "8' " + nines + "\"", "1/" + nines + "\"", nines + "/1\"",
          std::string(308, '9') + "' " + std::string(308, '9') + "\"",
          "1" + std::string(307, '0') + "' " + std::string(309, '9') + "\"",
          std::string(300, '9') + " " + std::string(300, '9') + "/1\""}) {
        SCOPED_TRACE(text.substr(0, 20));
        const TypedNumber read = readTypedNumber(text, '.', true);
        if (read.kind == Kind::Number) {
            EXPECT_TRUE(std::isfinite(read.value));
        } else {
            EXPECT_EQ(read.kind, Kind::Replaced);
        }
    }
    const TypedNumber large = readTypedNumber(std::string(300, '9') + "' 6\"", '.', true);
    EXPECT_EQ(large.kind, Kind::Number);
    // Doubles near 1e300 are about 1.5e284 apart, so the six inches vanish and the tolerance spans
    // a few dozen steps.
    EXPECT_NEAR(large.value, 1e300, 1e286);
}

} // namespace
