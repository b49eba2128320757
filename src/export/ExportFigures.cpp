#include "export/ExportFigures.h"

#include <set>

namespace dulo::exports {

std::vector<std::int32_t> RebarSize::getSizesWithLength(const DULORebar &rebar)
{
    const std::set<std::int32_t> sizes = {rebar.horizontalSize1, rebar.horizontalSize2,
                                          rebar.verticalSize, rebar.dowelSize};
    std::vector<std::int32_t> withLength;
    for (std::int32_t size : sizes) {
        if (rebar.getLengthForSize(size) > 0.0)
            withLength.push_back(size);
    }
    return withLength;
}

double JobSummaryTotals::getTotalCost() const
{
    double total = 0.0;
    for (const auto &item : workbook.customItems) {
        if (item->visible)
            total += item->getTotal();
    }
    return total;
}

} // namespace dulo::exports
