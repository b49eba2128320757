#include "model/DULONumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string printed(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and the
    // terminator that is 312 characters plus the decimals, so 400 leaves room to spare.
    std::vector<char> buffer(400 + static_cast<std::size_t>(decimals));
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return buffer.data();
}

struct DecimalCase
{
    double value;
    int decimals;
    const char *text;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe a parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const DecimalCase &c, std::ostream *out)
{
    *out << c.text << " (" << c.decimals << " decimals)";
}

class DecimalTest : public testing::TestWithParam<DecimalCase>
{
};

// Each case as printf writes it in the C locale; the texts are spelled out so that a reader
// sees the rounding, and printf is asked as well.
TEST_P(DecimalTest, PrintsAsPrintfDoes)
{
    const DecimalCase &c = GetParam();
    EXPECT_EQ(dulo::formatDecimal(c.value, c.decimals), c.text);
    // The Windows C runtime drops the sign of a NaN; the files keep the text above everywhere.
    const bool printfSignsNaN =
#ifdef _WIN32
        !std::isnan(c.value);
#else
        true;
#endif
    if (printfSignsNaN) {
        EXPECT_EQ(dulo::formatDecimal(c.value, c.decimals), printed(c.value, c.decimals));
    }
    std::string appended = "x=";
    dulo::appendDecimal(appended, c.value, c.decimals);
    EXPECT_EQ(appended, std::string("x=") + c.text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberFormat, DecimalTest,
    testing::Values(DecimalCase{0.0, 2, "0.00"}, DecimalCase{2.5, 2, "2.50"},
                    DecimalCase{1234.5, 2, "1234.50"},
                    // Halves are rounded on the double's exact value, to even where it is exact.
                    DecimalCase{0.125, 2, "0.12"}, DecimalCase{0.375, 2, "0.38"},
                    DecimalCase{2.675, 2, "2.67"}, // 2.67499999...
                    DecimalCase{1.005, 2, "1.00"}, DecimalCase{0.5, 0, "0"},
                    DecimalCase{1.5, 0, "2"}, DecimalCase{2.5, 0, "2"},
                    DecimalCase{10504.149, 2, "10504.15"}, DecimalCase{-3.5, 2, "-3.50"},
                    // A negative amount that rounds to nothing keeps its sign, as printf's does.
                    DecimalCase{-0.001, 2, "-0.00"}, DecimalCase{-0.0, 2, "-0.00"},
                    DecimalCase{40.1234567, 6, "40.123457"}, DecimalCase{1.0 / 3.0, 6, "0.333333"},
                    DecimalCase{0.1, 20, "0.10000000000000000555"},
                    DecimalCase{5e-324, 50, "0.00000000000000000000000000000000000000000000000000"},
                    DecimalCase{kInf, 2, "inf"}, DecimalCase{-kInf, 2, "-inf"},
                    DecimalCase{std::nan(""), 2, "nan"}, DecimalCase{-std::nan(""), 2, "-nan"},
                    DecimalCase{2147483647.0, 2, "2147483647.00"}));

TEST(NumberFormatTest, HugeValuesPrintEveryDigit)
{
    for (const double value :
         {1e15, 1e300, 1e308, -std::numeric_limits<double>::max(), std::ldexp(1.0, 1000)}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(dulo::formatDecimal(value, 2), printed(value, 2));
        EXPECT_EQ(dulo::formatDecimal(value, 6), printed(value, 6));
        EXPECT_EQ(dulo::formatDecimal(value, 60), printed(value, 60));
    }
    // 309 digits, then the point and two decimals; the negative value below has one more character
    // for its sign.
    EXPECT_EQ(dulo::formatDecimal(1e308, 2).size(), 309u + 3u);
    EXPECT_EQ(dulo::formatDecimal(-std::numeric_limits<double>::max(), 2).size(), 1u + 309u + 3u);
}

TEST(NumberFormatTest, NegativeDecimalsCountAsNone)
{
    // printed() cannot serve as the reference here: printf treats a negative precision as if none
    // were given and writes six decimals, while formatDecimal rounds to a whole number.
    EXPECT_EQ(dulo::formatDecimal(8.75, -1), "9");
}

TEST(NumberFormatTest, MoneyPutsTheSignAfterTheDollar)
{
    EXPECT_EQ(dulo::formatMoney(0.0), "$0.00");
    EXPECT_EQ(dulo::formatMoney(1234.565), "$1234.57"); // 1234.5650000000000546
    EXPECT_EQ(dulo::formatMoney(-3.5), "$-3.50");
    EXPECT_EQ(dulo::formatMoney(-0.001), "$-0.00");
    EXPECT_EQ(dulo::formatMoney(std::nan("")), "$nan");
    std::string out = "Total ";
    dulo::appendMoney(out, 10.0);
    EXPECT_EQ(out, "Total $10.00");
}

TEST(NumberFormatTest, GroupedMoneyPutsCommasBetweenTheThousands)
{
    const std::pair<double, const char *> cases[] = {
        {0.0, "$0.00"},
        {999.994, "$999.99"},
        {999.995, "$1,000.00"}, // 999.9950000000000045
        {32626.62, "$32,626.62"},
        {100000.0, "$100,000.00"},
        {1234567.891, "$1,234,567.89"},
        {-1234.5, "$-1,234.50"},
        {-999.0, "$-999.00"},
        {std::numeric_limits<double>::infinity(), "$inf"},
        {-std::numeric_limits<double>::infinity(), "$-inf"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(dulo::formatGroupedMoney(value), text) << value;
}

TEST(NumberFormatTest, PercentagesDropTrailingZeros)
{
    // The value is rounded to three decimals first and then loses its trailing zeros, and the
    // point if nothing follows it. Zeros before the point stay, as in 100%. A negative value that
    // rounds to nothing loses its sign, unlike in formatDecimal and formatMoney.
    const std::pair<double, const char *> cases[] = {
        {0.0, "0%"},         {15.0, "15%"},   {8.25, "8.25%"}, {7.125, "7.125%"},
        {6.66666, "6.667%"}, {-2.5, "-2.5%"}, {-0.0001, "0%"}, {100.0, "100%"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(dulo::formatPercent(value), text) << value;
}

TEST(NumberFormatTest, CountsAsPrintfDoes)
{
    EXPECT_EQ(dulo::formatCount(0), "0");
    EXPECT_EQ(dulo::formatCount(-12), "-12");
    EXPECT_EQ(dulo::formatCount(2147483647), "2147483647");
    // The smallest 64-bit value has no positive counterpart, so writing a minus and then negating
    // the number would overflow.
    EXPECT_EQ(dulo::formatCount(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    std::string out = "#";
    dulo::appendCount(out, 42);
    EXPECT_EQ(out, "#42");
}

// The user's locale has no say: a German decimal comma never reaches a report or a file.
TEST(NumberFormatTest, TheLocaleDoesNotChangeTheText)
{
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale on this machine";
    const std::string text = dulo::formatDecimal(1234.5, 2);
    const std::string money = dulo::formatMoney(-0.25);
    // The locale belongs to the whole process, so it is put back before anything is compared;
    // printed() depends on it too. A skipped test has changed nothing, as a failed setlocale
    // leaves the locale as it was.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(text, "1234.50");
    EXPECT_EQ(money, "$-0.25");
}

} // namespace
