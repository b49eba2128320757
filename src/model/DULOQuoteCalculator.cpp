#include "model/DULOQuoteCalculator.h"

#include "model/DULOCustomItem.h"
#include "model/DULOWorkbook.h"

#include <cmath>

DULOQuote DULOQuoteCalculator::getQuoteWithWorkbook(const DULOWorkbook &workbook)
{
    return getQuoteWithCost(getCostWithWorkbook(workbook), getMaterialsCostWithWorkbook(workbook),
                            workbook.markupPercent, workbook.salesTaxPercent,
                            workbook.taxMaterialsOnly);
}

// With cost 1000, materials 600, markup 10 and tax 5, the subtotal is 1100. Taxing materials only
// takes 5% of 660, for a price of 1133; taxing the subtotal takes 55, for 1155.
DULOQuote DULOQuoteCalculator::getQuoteWithCost(double cost, double materialsCost,
                                                double markupPercent, double salesTaxPercent,
                                                bool taxMaterialsOnly)
{
    DULOQuote quote;
    quote.markupPercent = markupPercent;
    quote.salesTaxPercent = salesTaxPercent;
    quote.taxMaterialsOnly = taxMaterialsOnly;
    quote.cost = cost;
    quote.materialsCost = materialsCost;
    const double markupRate = markupPercent / 100.0;
    quote.markup = cost * markupRate;
    quote.subtotal = cost + quote.markup;
    // The materials carry the same markup as the rest, so the tax is on what the customer pays
    // for them.
    quote.taxedAmount =
        taxMaterialsOnly ? materialsCost + materialsCost * markupRate : quote.subtotal;
    quote.tax = quote.taxedAmount * (salesTaxPercent / 100.0);
    quote.price = quote.subtotal + quote.tax;
    return quote;
}

double DULOQuoteCalculator::getCostWithWorkbook(const DULOWorkbook &workbook)
{
    double total = 0.0;
    for (const auto &item : workbook.customItems) {
        if (item && item->visible)
            total += item->getTotal();
    }
    return total;
}

double DULOQuoteCalculator::getMaterialsCostWithWorkbook(const DULOWorkbook &workbook)
{
    double total = 0.0;
    for (const auto &item : workbook.customItems) {
        // Visibility is tested as in the full cost, so a hidden line counts in neither sum. The
        // tie to the workbook is tested as well as the type, so an untied line is left out even if
        // it carries a materials type.
        if (item && item->visible && item->tiedToWorkbook &&
            isMaterialsWithCalculatorType(item->calculatorType))
            total += item->getTotal();
    }
    return total;
}

bool DULOQuoteCalculator::isMaterialsWithCalculatorType(const std::string &calculatorType)
{
    for (const char *type : {DULOCalculatorType::Wall, DULOCalculatorType::Rebar,
                             DULOCalculatorType::Concrete, DULOCalculatorType::Tilt}) {
        // Compares the text itself, so the match is exact and case-sensitive.
        if (calculatorType == type)
            return true;
    }
    return false;
}

bool DULOQuoteCalculator::hasQuoteTermsWithWorkbook(const DULOWorkbook &workbook)
{
    return workbook.markupPercent != 0.0 || workbook.salesTaxPercent != 0.0 ||
           workbook.taxMaterialsOnly;
}

std::optional<std::string> DULOQuoteCalculator::getPriceProblemWithQuote(const DULOQuote &quote)
{
    const char *cause = nullptr;
    if (!std::isfinite(quote.cost) || !std::isfinite(quote.materialsCost))
        cause = "the job summary's cost is too large";
    else if (!std::isfinite(quote.markup) || !std::isfinite(quote.subtotal))
        cause = "the markup is too large";
    else if (!std::isfinite(quote.taxedAmount) || !std::isfinite(quote.tax) ||
             !std::isfinite(quote.price))
        cause = "the sales tax is too large";
    if (cause == nullptr)
        return std::nullopt;
    return std::string("The price cannot be worked out: ") + cause + ".";
}
