#pragma once

#include <optional>
#include <string>

class DULOWorkbook;

// The figures of a quote, in dollars, unrounded: whoever shows them rounds them to cents.
struct DULOQuote
{
    double markupPercent = 0.0;
    double salesTaxPercent = 0.0;
    bool taxMaterialsOnly = false;
    // The job summary's total: every visible line.
    double cost = 0.0;
    // The visible lines of materials (block package, rebar, concrete, tilt) alone.
    double materialsCost = 0.0;
    double markup = 0.0;
    double subtotal = 0.0;
    // What the tax is taken of: the materials with their share of the markup, or the subtotal.
    double taxedAmount = 0.0;
    double tax = 0.0;
    double price = 0.0;
};

// Turns the job summary's cost into the price a customer is quoted: the markup on the cost,
// then the sales tax on the materials or on the whole subtotal.
class DULOQuoteCalculator
{
public:
    // The quote of a workbook from its terms and its job summary lines as they are (the caller
    // brings the generated lines up to date first, as for the job summary page).
    static DULOQuote getQuoteWithWorkbook(const DULOWorkbook &workbook);

    // Markup = markup % of cost; subtotal = cost + markup; tax = tax % of the materials cost
    // marked up alike (taxMaterialsOnly) or of the subtotal; price = subtotal + tax.
    static DULOQuote getQuoteWithCost(double cost, double materialsCost, double markupPercent,
                                      double salesTaxPercent, bool taxMaterialsOnly);

    // The sum of quantity x cost over the visible job summary lines.
    static double getCostWithWorkbook(const DULOWorkbook &workbook);
    // The same over the visible lines tied to the workbook that are materials: the block
    // package, rebar, concrete and tilt lines (not the man hours, not the user's own lines).
    static double getMaterialsCostWithWorkbook(const DULOWorkbook &workbook);

    // Whether a line of this calculator type is materials.
    static bool isMaterialsWithCalculatorType(const std::string &calculatorType);

    // Why the quote has no price to show, or nothing when every figure of it is finite: a markup
    // or a sales tax so large (1e308 %) that a figure runs past the largest number a double
    // holds. "The price cannot be worked out: the markup is too large." and the like, for the
    // proposal to refuse and the quote rows to show in place of the figures.
    static std::optional<std::string> getPriceProblemWithQuote(const DULOQuote &quote);

    // True when any of the workbook's quote terms differs from its default (no markup, no tax,
    // tax on the whole price): only then do the project file and the printed job summary carry
    // them.
    static bool hasQuoteTermsWithWorkbook(const DULOWorkbook &workbook);
};
