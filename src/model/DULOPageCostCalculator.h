#pragma once

#include "model/DULOCustomItem.h"

#include <cstddef>
#include <optional>
#include <vector>

class DULOWorkbook;

// A shown job summary line whose unit cost is not the one its estimate page gives now.
struct DULOPageCostDifference
{
    // Where the line stands in the workbook's job summary lines.
    std::size_t position = 0;
    double lineCost = 0.0;
    double pageCost = 0.0;
};

// The unit costs that the estimate pages give the job summary's generated lines, against the
// costs the lines have. A generated line keeps the unit cost it was first made with, or the one
// the contractor typed over it, while its quantity follows the estimates: a labour rate changed
// on the man hours page afterwards never reaches the quote by itself. These say which lines
// have parted from their page, so that the contractor sees it and chooses.
//
// Only a page that prices its line is compared: the man hours page's labour rate. The package
// is made anew from the price list on every pass, and the rebar, concrete and tilt lines are
// made at no cost for the contractor to price.
class DULOPageCostCalculator
{
public:
    // The unit cost the line's page gives it now: the cost the generator gives the line when it
    // makes it afresh from every worksheet (for the man hours, the labour rates weighed by the
    // hours). None for a line no page prices, and for a workbook without worksheets.
    static std::optional<double> getPageCostWithWorkbook(const DULOWorkbook &workbook,
                                                         const DULOCustomItem &line);

    // Whether a line's unit cost differs from its page's. Costs that part only in the last
    // digits that weighing the rates leaves are the same cost.
    static bool getDiffersWithCosts(double lineCost, double pageCost);

    // Every shown line whose unit cost differs from its page's, in the order of the lines.
    static std::vector<DULOPageCostDifference>
    getDifferencesWithWorkbook(const DULOWorkbook &workbook);
};
