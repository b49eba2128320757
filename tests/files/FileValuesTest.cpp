#include "files/DULOFileDates.h"
#include "files/DULOFileNumbers.h"
#include "files/DULOFileText.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

struct IntegerCase
{
    const char *text;
    std::int32_t value;
};

// Blanks are skipped, then one optional sign, then digits are read up to the first other
// character. Without a digit directly after the sign the result is 0, as for "- 5" and "+-1". A
// number beyond 32 bits stops at the nearest limit instead of wrapping: "2147483648" gives
// 2147483647.
TEST(FileValuesTest, IntegerTakesTheLeadingDigits)
{
    // The smallest value is spelled -2147483647 - 1 because the minus sign is not part of a
    // literal, and 2147483648 by itself does not fit a 32-bit int.
    const IntegerCase cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+5", 5},
        {"\t\n42", 42},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-1", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999999", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
    };
    for (const IntegerCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dulo::parseInteger(c.text), c.value);
    }
}

struct DoubleCase
{
    const char *text;
    double value;
};

// An exponent counts when at least one digit follows it: "2.5e+1x" gives 25, while "1e+" falls
// back to 1. The point needs a digit on one side at least. Hexadecimal is not read, so "0x1p3"
// ends after its first 0, and the words inf and nan give 0. Overflow yields the largest finite
// double with the sign kept, and underflow yields 0.
TEST(FileValuesTest, DoubleTakesTheLongestDecimalNumber)
{
    const DoubleCase cases[] = {
        {"10.000000", 10.0},
        {"  2.5", 2.5},
        {"-0.25", -0.25},
        {"+1.5", 1.5},
        {"12abc", 12.0},
        {"12.5.3", 12.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"2.5e+1x", 25.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1,5", 1.0}, // a decimal comma is not a decimal point, whatever the locale
        {".", 0.0},
        {"-.", 0.0},
        {"e5", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x1p3", 0.0},
        {"1e999", std::numeric_limits<double>::max()},
        {"-1e999", -std::numeric_limits<double>::max()},
        {"1e-999", 0.0},
        {"0.0000001e-400", 0.0},
        {"0e999999", 0.0},
        {"12345678901234567890", 12345678901234567890.0},
    };
    for (const DoubleCase &c : cases) {
        SCOPED_TRACE(c.text);
        // Exact comparison without a tolerance: the parser has to return the same double that the
        // compiler makes of the literal. The sign of a zero is not checked here, since -0.0 equals
        // 0.0.
        EXPECT_EQ(dulo::parseDouble(c.text), c.value);
    }
}

struct BooleanCase
{
    const char *text;
    bool value;
};

// Leading blanks and zeros are passed over before the deciding character: "0001" is true through
// its 1, while "00" has nothing left and "0x" arrives at an x. Signs are not passed over, so "+1"
// is false.
TEST(FileValuesTest, BooleanLooksAtTheFirstCharacter)
{
    const BooleanCase cases[] = {
        {"true", true}, {"True", true}, {"t", true},        {"YES", true}, {"yes", true},
        {"1", true},    {" 1", true},   {"0001", true},     {"9", true},   {"false", false},
        {"0", false},   {"", false},    {"00", false},      {"0x", false}, {"no", false},
        {"+1", false},  {"-1", false},  {"  false", false}, {"F", false},
    };
    for (const BooleanCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dulo::parseBoolean(c.text), c.value);
    }
}

// The C library's "%f" and "%.2f" under the C locale are the reference for every byte.
std::string printfFixed(double value, int precision)
{
    // The longest text asked for here is -1e308 with 17 decimals: a sign, 309 digits, the point
    // and 17 decimals make 328 characters, which leaves room for the terminator.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    return buffer;
}

TEST(FileValuesTest, DoublesAndPricesMatchPrintf)
{
    const double values[] = {0.0,
                             -0.0,
                             10.0,
                             2.5,
                             -2.5,
                             0.125,
                             0.375,
                             1.005,
                             2.675,
                             0.0000005,
                             0.0000015,
                             -0.0000004,
                             123456.1234565,
                             1e15,
                             1e22,
                             9007199254740993.0,
                             1e300,
                             -1e308,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan(""),
                             -std::nan("")};
    for (const double value : values) {
#ifdef _WIN32
        // The Windows C runtime prints no sign for a NaN (and its nan("") has one); the files
        // keep glibc's texts everywhere.
        if (std::isnan(value))
            continue;
#endif
        SCOPED_TRACE(printfFixed(value, 17));
        EXPECT_EQ(dulo::formatDouble(value), printfFixed(value, 6));
        EXPECT_EQ(dulo::formatPrice(value), printfFixed(value, 2));
    }

    std::mt19937_64 random(20140307);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double value = spread(random) / (1 << (i % 20));
        ASSERT_EQ(dulo::formatDouble(value), printfFixed(value, 6));
        ASSERT_EQ(dulo::formatPrice(value), printfFixed(value, 2));
    }
}

TEST(FileValuesTest, WrittenDoublesReadBackToTheSameText)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = random();
        // Random bits taken as a double reach every exponent, from subnormals to values near
        // 1e308, which a uniform distribution would hardly touch.
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs cannot make the round trip, because parseDouble turns their text
        // into 0.
        if (!std::isfinite(value))
            continue;
        const std::string once = dulo::formatDouble(value);
        // The texts are compared, not the doubles, as six decimals lose small values: 1e-9 is
        // written as 0.000000 and reads back as 0. For -1e-9 the parser must also keep the minus
        // of "-0.000000", or the second text would differ.
        ASSERT_EQ(dulo::formatDouble(dulo::parseDouble(once)), once);
        const std::string price = dulo::formatPrice(value);
        ASSERT_EQ(dulo::formatPrice(dulo::parseDouble(price)), price);
    }
}

TEST(FileValuesTest, ShortDecimalsReadAsTheNearestDouble)
{
    // The C library under the C locale is the reference for the nearest double.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> digits(0, 999999999999999);
    for (int i = 0; i < 50000; ++i) {
        std::string text = std::to_string(digits(random));
        // The point moves through every position, both ends included: "123" can become ".123",
        // "1.23", "12.3" or "123.".
        const std::size_t point = static_cast<std::size_t>(i) % (text.size() + 1);
        text.insert(point, ".");
        if (i % 3 == 0)
            text.insert(0, "-");
        ASSERT_EQ(dulo::parseDouble(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

using filestest::ScopedTimeZone;

std::chrono::system_clock::time_point utc(std::int64_t seconds)
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

TEST(FileValuesTest, ProjectDateIsWrittenInLocalTime)
{
    // POSIX zone strings count the hours to add to local time to reach UTC, so their sign is the
    // reverse of the written offset: EST5 gives -0500 and IST-5:30 gives +0530.
    ScopedTimeZone zone("EST5");
    // 2014-03-07 14:05:00 UTC
    EXPECT_EQ(dulo::formatProjectDate(utc(1394201100)), "2014-03-07T09:05:00-0500");
    // Fractions of a second are cut off, not rounded: 999 ms later the text is still the same.
    EXPECT_EQ(dulo::formatProjectDate(utc(1394201100) + std::chrono::milliseconds(999)),
              "2014-03-07T09:05:00-0500");
    ScopedTimeZone east("IST-5:30");
    EXPECT_EQ(dulo::formatProjectDate(utc(1394201100)), "2014-03-07T19:35:00+0530");
}

struct DateCase
{
    const char *text;
    // Empty where the text must be refused. It cannot be replaced by 0, which is the valid date
    // 1970-01-01.
    std::optional<std::int64_t> utcSeconds;
};

TEST(FileValuesTest, ProjectDateReadsOnlyThePattern)
{
    ScopedTimeZone zone("EST5");
    // The offset in the text decides the instant, not the local zone: the first three rows name
    // the same second. The pattern has a fixed width, with no blanks around it and no colon in the
    // offset.
    const DateCase cases[] = {
        {"2014-03-07T09:05:00-0500", 1394201100},
        {"2014-03-07T14:05:00+0000", 1394201100},
        {"2014-03-07T19:35:00+0530", 1394201100},
        {"2000-02-29T00:00:00+0000", 951782400},
        {"1970-01-01T00:00:00+0000", 0},
        {"", std::nullopt},
        {"2014-03-07", std::nullopt},
        {"2014-03-07 09:05:00-0500", std::nullopt},
        {"2014-03-07T09:05:00Z", std::nullopt},
        {"2014-03-07T09:05:00-05:00", std::nullopt},
        {" 2014-03-07T09:05:00-0500", std::nullopt},
        {"2014-03-07T09:05:00-0500 ", std::nullopt},
        {"2014-13-07T09:05:00-0500", std::nullopt},
        {"2014-02-29T09:05:00-0500", std::nullopt},
        {"2014-03-07T24:00:00-0500", std::nullopt},
        {"2014-03-07T09:60:00-0500", std::nullopt},
        {"2014-03-07T09:05:00-0560", std::nullopt},
        {"+014-03-07T09:05:00-0500", std::nullopt},
        {"0001-01-01T00:00:00+0000", std::nullopt}, // before the clock's range
        {"9999-12-31T23:59:59-1400", std::nullopt},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = dulo::parseProjectDate(c.text);
        // Ends the test on a mismatch, so the check of date below also covers the dereference of
        // c.utcSeconds.
        ASSERT_EQ(date.has_value(), c.utcSeconds.has_value());
        if (date) {
            EXPECT_EQ(*date, utc(*c.utcSeconds));
        }
    }
}

TEST(FileValuesTest, ProjectDateOfOldLocalMeanTimeReadsBackAsWritten)
{
    // A zone 4 h 56 min 2 s behind UTC, as old dates in some zones are.
    ScopedTimeZone zone("LMT4:56:02");
    const auto date = utc(-2717650800); // 1883
    const std::string text = dulo::formatProjectDate(date);
    // Date and time fill the first 19 characters, and the offset after them has no room for the 2
    // seconds.
    EXPECT_EQ(text.substr(19), "-0456");
    const auto back = dulo::parseProjectDate(text);
    ASSERT_TRUE(back.has_value());
    // Holds when the written clock time agrees with the shortened offset. A clock time 4:56:02
    // behind UTC, read back with 4:56, would give an instant 2 seconds early, and the second text
    // would show it.
    EXPECT_EQ(dulo::formatProjectDate(*back), text);
}

struct EscapeCase
{
    std::string text;
    std::string asText;
    std::string asAttribute;
};

TEST(FileValuesTest, EscapingKeepsEveryFileOpenable)
{
    // Attributes need more escapes because an XML parser turns a raw newline or tab in them into a
    // space. A carriage return is escaped in both forms, as a parser would otherwise make it a
    // newline. The bell is dropped, since XML 1.0 cannot hold it even as a reference. Each
    // undecodable byte becomes one U+FFFD, so the cut sequence of two bytes gives two, while the
    // well-formed but forbidden U+FFFE gives one.
    const EscapeCase cases[] = {
        {"plain", "plain", "plain"},
        {"Smith & Sons <North>", "Smith &amp; Sons &lt;North&gt;",
         "Smith &amp; Sons &lt;North&gt;"},
        {"say \"hi\" it's", "say \"hi\" it's", "say &quot;hi&quot; it's"},
        {"two\nlines\tand tab", "two\nlines\tand tab", "two&#10;lines&#9;and tab"},
        {"cr\r\n", "cr&#13;\n", "cr&#13;&#10;"},
        {"bell\x07!", "bell!", "bell!"},
        {"90\xC2\xB0 \xE2\x82\xAC \xF0\x9F\x8F\x97", "90\xC2\xB0 \xE2\x82\xAC \xF0\x9F\x8F\x97",
         "90\xC2\xB0 \xE2\x82\xAC \xF0\x9F\x8F\x97"},
        {"bad\xFF byte", "bad\xEF\xBF\xBD byte", "bad\xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"non\xEF\xBF\xBE", "non\xEF\xBF\xBD", "non\xEF\xBF\xBD"},
        {"]]>", "]]&gt;", "]]&gt;"},
    };
    for (const EscapeCase &c : cases) {
        SCOPED_TRACE(c.text);
        std::string text;
        dulo::appendEscapedText(text, c.text);
        EXPECT_EQ(text, c.asText);
        std::string attribute;
        dulo::appendEscapedAttribute(attribute, c.text);
        EXPECT_EQ(attribute, c.asAttribute);
    }
}

} // namespace
