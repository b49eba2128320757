#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

// The materials are a part of the cost, not an amount on top of it, and the percentages are whole
// percents, so 15 means 15 %.
struct QuoteCase
{
    const char *what;
    double cost;
    double materialsCost;
    double markupPercent;
    double salesTaxPercent;
    bool taxMaterialsOnly;
    // Expected, unrounded.
    double markup;
    double subtotal;
    double tax;
    double price;
};

// Worked by hand: a $10,000.00 job of which $6,000.00 is materials.
const QuoteCase kCases[] = {
    {"no terms quote the cost", 10000, 6000, 0, 0, false, 0, 10000, 0, 10000},
    {"15 % markup, 8.25 % on materials", 10000, 6000, 15, 8.25, true, 1500, 11500, 569.25,
     12069.25},
    {"15 % markup, 8.25 % on the price", 10000, 6000, 15, 8.25, false, 1500, 11500, 948.75,
     12448.75},
    {"tax without markup on materials", 10000, 6000, 0, 5, true, 0, 10000, 300, 10300},
    {"a negative markup is a discount", 10000, 6000, -10, 0, false, -1000, 9000, 0, 9000},
    {"no materials, tax on materials only", 2500, 0, 20, 7, true, 500, 3000, 0, 3000},
    {"cents stay unrounded", 33.33, 33.33, 10, 8.875, false, 3.333, 36.663, 3.25384125,
     39.91684125},
};

// Tax on materials takes in their share of the markup. In the second row 6,000 of materials
// becomes 6,900 with 15 %, and 8.25 % of that is 569.25; taxing the unmarked 6,000 would give 495.
TEST(QuoteCalculatorTest, WorkedQuotes)
{
    for (const QuoteCase &c : kCases) {
        SCOPED_TRACE(c.what);
        const DULOQuote quote = DULOQuoteCalculator::getQuoteWithCost(
            c.cost, c.materialsCost, c.markupPercent, c.salesTaxPercent, c.taxMaterialsOnly);
        // The cost must come through untouched, so it is compared exactly. The other figures go
        // through percentages that binary fractions can't all hold, hence the tolerance.
        EXPECT_EQ(quote.cost, c.cost);
        EXPECT_NEAR(quote.markup, c.markup, 1e-9);
        EXPECT_NEAR(quote.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(quote.tax, c.tax, 1e-9);
        EXPECT_NEAR(quote.price, c.price, 1e-9);
        EXPECT_DOUBLE_EQ(quote.price, quote.subtotal + quote.tax);
    }
}

// Builds one item line. The tied flag marks a line as generated, and it has to be set for the
// line's type to make it a material.
std::shared_ptr<DULOCustomItem> line(const char *name, double quantity, double cost, bool tied,
                                     const char *type, bool visible = true)
{
    auto item = std::make_shared<DULOCustomItem>();
    item->name = name;
    item->quantity = quantity;
    item->cost = cost;
    item->tiedToWorkbook = tied;
    item->calculatorType = type;
    item->visible = visible;
    return item;
}

TEST(QuoteCalculatorTest, MaterialsAreTheVisibleGeneratedLinesOtherThanManHours)
{
    DULOWorkbook workbook;
    workbook.customItems = {
        line("Dulo Blocks Package", 1, 5000, true, DULOCalculatorType::Wall),
        line("#4 Rebar", 1000, 0.5, true, DULOCalculatorType::Rebar),
        line("Wall Concrete", 10, 150, true, DULOCalculatorType::Concrete),
        line("Ostrum Tilt Parts", 0, 3, true, DULOCalculatorType::Tilt, false),
        line("#5 Rebar", 100, 1, true, DULOCalculatorType::Rebar, false), // hidden: not counted
        line("Total Man Hours", 100, 30, true, DULOCalculatorType::ManHours),
        line("Delivery", 1, 400, false, ""),
        // A line the user typed with a generator's type is still the user's.
        line("Own concrete", 1, 100, false, DULOCalculatorType::Concrete),
    };
    // Hidden lines stay out of the cost too: the hidden rebar would have added 100.
    EXPECT_DOUBLE_EQ(DULOQuoteCalculator::getCostWithWorkbook(workbook),
                     5000 + 500 + 1500 + 3000 + 400 + 100);
    EXPECT_DOUBLE_EQ(DULOQuoteCalculator::getMaterialsCostWithWorkbook(workbook), 7000);

    workbook.markupPercent = 15;
    workbook.salesTaxPercent = 8.25;
    workbook.taxMaterialsOnly = true;
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    // The 15 % falls on the whole 10,500, labour and delivery included. The tax falls on 7,000 x
    // 1.15 = 8,050.
    EXPECT_DOUBLE_EQ(quote.cost, 10500);
    EXPECT_DOUBLE_EQ(quote.markup, 1575);
    EXPECT_DOUBLE_EQ(quote.taxedAmount, 8050);
    EXPECT_DOUBLE_EQ(quote.tax, 664.125);
    EXPECT_DOUBLE_EQ(quote.price, 12739.125);
}

TEST(QuoteCalculatorTest, TermsCountOnlyOffTheirDefaults)
{
    DULOWorkbook workbook;
    EXPECT_FALSE(DULOQuoteCalculator::hasQuoteTermsWithWorkbook(workbook));
    // Negative zero compares equal to zero, so it must not pass for a markup.
    workbook.markupPercent = -0.0;
    EXPECT_FALSE(DULOQuoteCalculator::hasQuoteTermsWithWorkbook(workbook));
    // A fresh workbook per pass changes a single term, which shows that one alone is enough and
    // that clear() resets it.
    for (int term = 0; term < 3; ++term) {
        DULOWorkbook changed;
        if (term == 0)
            changed.markupPercent = 0.5;
        else if (term == 1)
            changed.salesTaxPercent = 6;
        else
            changed.taxMaterialsOnly = true;
        EXPECT_TRUE(DULOQuoteCalculator::hasQuoteTermsWithWorkbook(changed)) << term;
        changed.clear();
        EXPECT_FALSE(DULOQuoteCalculator::hasQuoteTermsWithWorkbook(changed)) << term;
    }
}

// A figure past the largest number a double holds is no price: the quote says which term made
// it so, and a quote of finite figures says nothing.
TEST(QuoteCalculatorTest, APriceThatCannotBeWorkedOutSaysWhy)
{
    const double huge = 1e308;
    const struct
    {
        double cost;
        double materials;
        double markup;
        double tax;
        bool materialsOnly;
        const char *problem;
    } cases[] = {
        {27598.25, 10000, 15, 8.25, false, nullptr},
        {100, 0, huge, 0, false, nullptr}, // 1e308 dollars still is a number
        {27598.25, 0, huge, 0, false, "the markup is too large"},
        {27598.25, 0, -huge, 0, false, "the markup is too large"},
        {27598.25, 0, 0, huge, false, "the sales tax is too large"},
        {27598.25, 10000, 0, huge, true, "the sales tax is too large"},
        {huge * 10, 0, 0, 0, false, "the job summary's cost is too large"},
        {std::nan(""), 0, 0, 0, false, "the job summary's cost is too large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " " + std::to_string(c.markup) + " " +
                     std::to_string(c.tax));
        const DULOQuote quote = DULOQuoteCalculator::getQuoteWithCost(c.cost, c.materials, c.markup,
                                                                      c.tax, c.materialsOnly);
        const std::optional<std::string> problem =
            DULOQuoteCalculator::getPriceProblemWithQuote(quote);
        if (c.problem == nullptr)
            EXPECT_FALSE(problem) << *problem;
        else
            EXPECT_EQ(problem, std::string("The price cannot be worked out: ") + c.problem + ".");
    }
}

} // namespace
