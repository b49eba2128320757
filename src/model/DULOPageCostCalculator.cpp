#include "model/DULOPageCostCalculator.h"

#include "model/DULOWorkbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// The line the man hours of every worksheet make, as a new line is made.
std::shared_ptr<DULOCustomItem> manHoursLine(const DULOWorkbook &workbook)
{
    std::vector<const DULOManHours *> records;
    records.reserve(workbook.worksheets.size());
    for (const auto &worksheet : workbook.worksheets)
        records.push_back(&worksheet->manHourData);
    return DULOWorkbook::getManHourSummaryItemWithManHours(records, true);
}

// The generators whose page prices their line.
struct PricedLine
{
    const char *calculatorType;
    std::shared_ptr<DULOCustomItem> (*make)(const DULOWorkbook &);
};

constexpr std::array<PricedLine, 1> kPricedLines = {{
    {DULOCalculatorType::ManHours, manHoursLine},
}};

// Whether `line` is the line that `made` would merge into, as the generator tells them apart.
bool isLineOf(const DULOCustomItem &line, const DULOCustomItem &made)
{
    return line.tiedToWorkbook && line.calculatorType == made.calculatorType &&
           line.name == made.name && line.unit == made.unit;
}

} // namespace

std::optional<double> DULOPageCostCalculator::getPageCostWithWorkbook(const DULOWorkbook &workbook,
                                                                      const DULOCustomItem &line)
{
    // Without worksheets the lines are not brought up to date either.
    if (!line.tiedToWorkbook || workbook.worksheets.empty())
        return std::nullopt;
    for (const PricedLine &priced : kPricedLines) {
        if (line.calculatorType != priced.calculatorType)
            continue;
        const std::shared_ptr<DULOCustomItem> made = priced.make(workbook);
        if (isLineOf(line, *made))
            return made->cost;
    }
    return std::nullopt;
}

bool DULOPageCostCalculator::getDiffersWithCosts(double lineCost, double pageCost)
{
    if (lineCost == pageCost)
        return false;
    // A rate no number (from a file) is the same as another such, and differs from any number.
    if (std::isnan(lineCost) || std::isnan(pageCost))
        return !(std::isnan(lineCost) && std::isnan(pageCost));
    if (!std::isfinite(lineCost) || !std::isfinite(pageCost))
        return true;
    // The weighted rate of worksheets at one rate comes out a few units of the last digit off.
    constexpr double kRelativeTolerance = 1e-9;
    const double scale = std::max(std::fabs(lineCost), std::fabs(pageCost));
    return std::fabs(lineCost - pageCost) > kRelativeTolerance * scale;
}

std::vector<DULOPageCostDifference>
DULOPageCostCalculator::getDifferencesWithWorkbook(const DULOWorkbook &workbook)
{
    std::vector<DULOPageCostDifference> differences;
    if (workbook.worksheets.empty())
        return differences;
    // Each page's line once, however many lines there are.
    std::array<std::shared_ptr<DULOCustomItem>, kPricedLines.size()> made;
    for (std::size_t i = 0; i < kPricedLines.size(); ++i)
        made[i] = kPricedLines[i].make(workbook);
    const auto &lines = workbook.customItems;
    for (std::size_t position = 0; position < lines.size(); ++position) {
        const DULOCustomItem &line = *lines[position];
        if (!line.visible)
            continue;
        for (const auto &page : made) {
            if (isLineOf(line, *page) && getDiffersWithCosts(line.cost, page->cost))
                differences.push_back({position, line.cost, page->cost});
        }
    }
    return differences;
}
