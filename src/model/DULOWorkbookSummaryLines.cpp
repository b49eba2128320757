// The job summary lines and the priced wall summary of a workbook.

#include "model/DULOConcreteCalculator.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumbers.h"
#include "model/DULORebarCalculator.h"
#include "model/DULOWallCalculator.h"
#include "model/DULOWallData.h"
#include "model/DULOWorkbook.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Block rows come out in this order of sizes. A wall of another size gets no block row, though its
// accessories are still counted once some listed size has produced a row.
constexpr std::array<std::int32_t, 5> kBlockSizes = {4, 6, 8, 10, 12};
// The block loop runs from type 0 up to and including this one; the accessories have their own
// range further down.
constexpr std::int32_t kLastBlockType = DULOBlockType::Buck;
constexpr const char *kJobSiteSign = "Dulo Blocks Job Site Sign";

// Measurement systems other than metric count as imperial wherever they are summed.
std::int32_t normalisedMeasurement(std::int32_t measurement)
{
    return measurement == DULOMeasurement::Metric ? DULOMeasurement::Metric
                                                  : DULOMeasurement::Imperial;
}

// Marks the line as tied to the workbook, the flag by which updateCustomItem, generateWallItem and
// hideStaleLines tell generated lines from the rest. The cost starts at zero; only the wall and
// man-hour builders fill it in.
std::shared_ptr<DULOCustomItem> makeTiedItem(const char *type, std::string name, std::string unit,
                                             double quantity, bool visible)
{
    auto item = std::make_shared<DULOCustomItem>();
    item->tiedToWorkbook = true;
    item->calculatorType = type;
    item->name = std::move(name);
    item->unit = std::move(unit);
    item->quantity = quantity;
    item->cost = 0.0;
    item->visible = visible;
    return item;
}

// The identity of a generated line. Quantity, cost and visibility are left out because they may
// differ between two passes over the same line.
bool sameGeneratedLine(const DULOCustomItem &a, const DULOCustomItem &b)
{
    return a.calculatorType == b.calculatorType && a.name == b.name && a.unit == b.unit;
}

// Gathers pointers to one record of each worksheet, in worksheet order. They point into the
// worksheets themselves, so they must not outlive them, and each entry of the list must be
// non-null.
template <typename Record>
std::vector<const Record *> collect(const DULOWorkbook::WorksheetList &worksheets,
                                    Record DULOWorksheet::*member)
{
    std::vector<const Record *> records;
    records.reserve(worksheets.size());
    for (const auto &worksheet : worksheets)
        records.push_back(&((*worksheet).*member));
    return records;
}

} // namespace

// Builds the rows in two passes, blocks by size and then accessories for all walls together, adds
// the sign, and totals last so that every row is included.
DULOWallSummary DULOWorkbook::getWallSummaryForWalls(const std::vector<const DULOWall *> &walls,
                                                     const DULOPricing &pricing,
                                                     bool roundToFullBundles,
                                                     double grossSquareFeet)
{
    DULOWallSummary summary;
    auto partCount = [roundToFullBundles](const DULOWall &wall, std::int32_t type) {
        return roundToFullBundles ? wall.getPartCountRoundedToFullBundlesWithPartType(type)
                                  : wall.getPartCountWithPartType(type);
    };
    // Without a positive area the figure is zero rather than a division by zero. A price of 12
    // over 400 square feet gives 0.03.
    auto perSquareFoot = [grossSquareFeet](double price) {
        return grossSquareFeet > 0.0 ? price / grossSquareFeet : 0.0;
    };

    // One buffer, emptied and refilled for each size, so its storage is reserved only once.
    std::vector<const DULOWall *> wallsOfSize;
    wallsOfSize.reserve(walls.size());
    for (std::int32_t size : kBlockSizes) {
        wallsOfSize.clear();
        for (const DULOWall *wall : walls) {
            if (wall->blockSize == size)
                wallsOfSize.push_back(wall);
        }
        if (wallsOfSize.empty())
            continue;
        for (std::int32_t type = 0; type <= kLastBlockType; ++type) {
            // Not every type is made in every size; a pair the catalogue does not know is passed
            // over before anything is counted or priced.
            if (!DULOWallData::getValidSizeWithBlockType(type, size))
                continue;
            // Summed in 64 bits so that many large walls cannot overflow before saturate narrows
            // the total to the row's 32-bit quantity.
            std::int64_t sum = 0;
            for (const DULOWall *wall : wallsOfSize)
                sum += partCount(*wall, type);
            const std::int32_t quantity = dulo::saturate(sum);
            if (quantity <= 0)
                continue;
            DULOWallSummaryRow row;
            // The size goes in front with an inch mark, so size 8 gives a name starting with 8". A
            // type without a name leaves just that prefix.
            row.partName = std::to_string(size) + "\" " +
                           DULOWallData::getPartNameWithBlockType(type).value_or(std::string());
            row.quantity = quantity;
            row.price = pricing.getPriceForItemType(type, size);
            row.totalPrice = quantity * row.price;
            row.pricePerSqFt = perSquareFoot(row.price);
            row.weight =
                DULOWallCalculator::calculateBlockWeightWithBlockSize(size, type, quantity);
            row.partType = type;
            row.blockSize = size;
            summary.rows.push_back(std::move(row));
        }
    }

    // Must be set before accessories and the sign are added, since those rows would make the list
    // non-empty too. getWallSummaryItemForWalls relies on it to decide whether there is a package
    // at all.
    summary.hasBlockRows = !summary.rows.empty();
    if (summary.hasBlockRows) {
        // Accessories are counted once for the whole workbook, priced whatever the size.
        for (std::int32_t type = DULOBlockType::Extender; type <= DULOBlockType::Sarnel; ++type) {
            std::int64_t sum = 0;
            // Runs over all the walls, not wallsOfSize, which by now holds only what the last size
            // left in it.
            for (const DULOWall *wall : walls) {
                // HV clips are sold by the box.
                sum += type == DULOBlockType::HV ? wall->getTotalBundlesWithPartType(type)
                                                 : partCount(*wall, type);
            }
            const std::int32_t quantity = dulo::saturate(sum);
            if (quantity <= 0)
                continue;
            DULOWallSummaryRow row;
            row.partName = DULOWallData::getPartNameWithBlockType(type).value_or(std::string());
            row.quantity = quantity;
            // Size four serves as the fixed lookup key for accessories, in the price, the weight
            // and the bundle size alike, whatever sizes the walls have.
            row.price = pricing.getPriceForItemType(type, DULOBlockSize::Four);
            row.totalPrice = quantity * row.price;
            row.pricePerSqFt = perSquareFoot(row.price);
            const double pieceWeight =
                DULOWallData::getWeightWithBlockType(type, DULOBlockSize::Four);
            if (type == DULOBlockType::HV) {
                // The row counts boxes; the catalogue weighs one clip.
                const double clipsPerBox =
                    DULOWallData::getBundleSizeWithBlockType(type, DULOBlockSize::Four);
                // Clips weighing 0.5 each at 40 to a box would make 3 boxes weigh 60.
                row.weight = pieceWeight * clipsPerBox * quantity;
            } else {
                row.weight = pieceWeight * quantity;
            }
            row.partType = type;
            row.blockSize = DULOBlockSize::Four;
            summary.rows.push_back(std::move(row));
        }

        // Only the name and the quantity are set; the other fields keep the row's defaults. The
        // sign still counts as one piece in totalQuantity, so rows of 30 blocks and 2 boxes total
        // 33.
        DULOWallSummaryRow sign;
        sign.partName = kJobSiteSign;
        sign.quantity = 1;
        summary.rows.push_back(std::move(sign));
    }

    // Shadows no row quantity: this is the running total over all rows, kept in 64 bits until it
    // is narrowed below.
    std::int64_t quantity = 0;
    for (const DULOWallSummaryRow &row : summary.rows) {
        quantity += row.quantity;
        summary.totalCost += row.totalPrice;
        summary.totalWeight += row.weight;
    }
    summary.totalQuantity = dulo::saturate(quantity);
    summary.totalCostPerSqFt = perSquareFoot(summary.totalCost);
    return summary;
}

// Feeds the shared calculation with the workbook's own walls, prices, rounding choice and area;
// the static form lets other callers supply theirs.
DULOWallSummary DULOWorkbook::getWallSummary() const
{
    return getWallSummaryForWalls(collect(worksheets, &DULOWorksheet::wallData), pricingData,
                                  roundToFullBundles, getTotalGrossSquareFeet());
}

std::shared_ptr<DULOCustomItem>
DULOWorkbook::getWallSummaryItemForWalls(const std::vector<const DULOWall *> &walls,
                                         const DULOPricing &pricing, bool roundToFullBundles,
                                         bool visible)
{
    // Starts hidden with quantity zero, so a workbook without walls still yields a line, and
    // generateWallItem can replace the old package with it.
    auto item =
        makeTiedItem(DULOCalculatorType::Wall, "Dulo Blocks Package", "Package", 0.0, false);
    if (walls.empty())
        return item;
    // The package's cost is the sum of the row totals, which do not depend on the square feet.
    const DULOWallSummary summary = getWallSummaryForWalls(walls, pricing, roundToFullBundles, 0.0);
    double cost = 0.0;
    for (const DULOWallSummaryRow &row : summary.rows) {
        // Rows with a negative part type are left out of the package's cost.
        if (row.partType >= 0)
            cost += row.totalPrice;
    }
    item->cost = cost;
    // The package is sold as one unit whose cost is the whole price, so the quantity is 1 or 0 and
    // never a count of blocks.
    item->quantity = summary.hasBlockRows ? 1.0 : 0.0;
    item->visible = visible && item->quantity > 0.0;
    return item;
}

// Returns one line per measurement system and bar size, imperial first and sizes ascending within
// each. Sizes that add up to no length get no line, which leaves it to hideStaleLines to zero one
// made earlier.
DULOWorkbook::CustomItemList
DULOWorkbook::getRebarSummaryItemsForRebars(const std::vector<const DULORebar *> &rebars,
                                            bool visible)
{
    CustomItemList items;
    if (rebars.empty())
        return items;
    for (std::int32_t measurement : {DULOMeasurement::Imperial, DULOMeasurement::Metric}) {
        // Sizes outside the list of the system are grouped by their number like any other.
        std::set<std::int32_t> sizes;
        for (const DULORebar *rebar : rebars) {
            if (normalisedMeasurement(rebar->measurement) != measurement)
                continue;
            // The set drops duplicates: a record with sizes 4, 5, 5 and 5 adds just 4 and 5, so
            // each size is totalled once.
            sizes.insert({rebar->dowelSize, rebar->horizontalSize1, rebar->horizontalSize2,
                          rebar->verticalSize});
        }
        for (std::int32_t size : sizes) {
            double length = 0.0;
            for (const DULORebar *rebar : rebars) {
                if (normalisedMeasurement(rebar->measurement) != measurement)
                    continue;
                // The four tests are independent, not alternatives, because one record may use the
                // same size in several places. With dowels of size 4 and the rest 5, size 5
                // receives both horizontal lengths and the vertical one.
                if (rebar->dowelSize == size)
                    length += rebar->getDowelLength();
                if (rebar->horizontalSize1 == size)
                    length += rebar->getHorizontalLength1();
                if (rebar->horizontalSize2 == size)
                    length += rebar->getHorizontalLength2();
                if (rebar->verticalSize == size)
                    length += rebar->getVerticalLength();
            }
            if (length > 0.0) {
                items.push_back(makeTiedItem(
                    DULOCalculatorType::Rebar,
                    DULORebarCalculator::getRebarSizeTextWithMeasurement(measurement, size) +
                        " Rebar",
                    "Linear Feet", length, visible));
            }
        }
    }
    return items;
}

// Sums each kind of pour over all worksheets, separately per measurement system so that volumes in
// different units are never added together.
DULOWorkbook::CustomItemList DULOWorkbook::getConcreteSummaryItemsWithConcretes(
    const std::vector<const DULOConcrete *> &concretes, bool visible)
{
    CustomItemList items;
    if (concretes.empty())
        return items;
    // The order must match the indexes of sums below, since name and volume are paired by
    // position.
    static constexpr std::array<const char *, 4> names = {"Footing Concrete", "Wall Concrete",
                                                          "Slab Concrete", "Pile Concrete"};
    for (std::int32_t measurement : {DULOMeasurement::Imperial, DULOMeasurement::Metric}) {
        std::array<double, 4> sums = {0.0, 0.0, 0.0, 0.0};
        for (const DULOConcrete *concrete : concretes) {
            if (normalisedMeasurement(concrete->measurement) != measurement)
                continue;
            sums[0] += concrete->getFootingVolume();
            sums[1] += concrete->getWallVolume();
            sums[2] += concrete->getSlabVolume();
            sums[3] += concrete->getPileVolume();
        }
        const std::string unit = DULOConcreteCalculator::getStringForMeasurement(measurement);
        for (std::size_t i = 0; i < sums.size(); ++i) {
            if (sums[i] > 0.0) {
                items.push_back(
                    makeTiedItem(DULOCalculatorType::Concrete, names[i], unit, sums[i], visible));
            }
        }
    }
    return items;
}

// Returns a line even when there are no parts. That zero line is what lets updateCustomItem reset
// and hide an earlier one.
std::shared_ptr<DULOCustomItem>
DULOWorkbook::getTiltSummaryItemWithTilts(const std::vector<const DULOTilt *> &tilts, bool visible)
{
    double quantity = 0.0;
    for (const DULOTilt *tilt : tilts)
        quantity +=
            static_cast<double>(tilt->getInserts()) + static_cast<double>(tilt->getPanels());
    return makeTiedItem(DULOCalculatorType::Tilt, "Ostrum Tilt Parts", "Parts", quantity,
                        visible && quantity > 0.0);
}

// Reports total hours with an average rate as the cost, so that quantity times cost gives back the
// total labour cost. For 10 hours at 40 and 30 hours at 60, the cost is 2200 over 40 hours, a rate
// of 55 rather than the plain mean of 50.
std::shared_ptr<DULOCustomItem>
DULOWorkbook::getManHourSummaryItemWithManHours(const std::vector<const DULOManHours *> &manHours,
                                                bool visible)
{
    auto item = makeTiedItem(DULOCalculatorType::ManHours, "Total Man Hours", "Hours", 0.0, false);
    if (manHours.empty())
        return item;
    double hours = 0.0;
    double cost = 0.0;
    double rates = 0.0;
    for (const DULOManHours *record : manHours) {
        const double recordHours = record->getHoursToComplete();
        hours += recordHours;
        cost += record->laborCost * recordHours;
        rates += record->laborCost;
    }
    item->quantity = hours;
    // Zero total cost gives a zero rate, which also covers records that all have zero hours. The
    // plain mean is used only when there is a cost but the hours do not sum to more than zero; the
    // early return above keeps its divisor from being zero.
    if (cost == 0.0)
        item->cost = 0.0;
    else if (hours > 0.0)
        item->cost = cost / hours; // the hour-weighted labour rate
    else
        item->cost = rates / static_cast<double>(manHours.size());
    item->visible = visible && hours > 0.0;
    return item;
}

// Refreshes the matching generated line in place, or appends the new one. A line that already
// exists keeps its object, its position and its cost; only quantity and visibility are taken over.
void DULOWorkbook::updateCustomItem(const std::shared_ptr<DULOCustomItem> &item)
{
    if (!item)
        return;
    // Imperial and metric lines of one pour share a name; the unit keeps them apart.
    for (const auto &existing : customItems) {
        // The tied check protects a line that is not generated but happens to have the same type,
        // name and unit.
        if (existing->tiedToWorkbook && sameGeneratedLine(*existing, *item)) {
            existing->quantity = item->quantity;
            existing->visible = item->visible;
            return;
        }
    }
    customItems.push_back(item);
}

// Without worksheets the existing lines are left untouched. Otherwise the order of the calls sets
// the order in which new lines are appended, after the wall package, which goes to the front.
void DULOWorkbook::generateCustomItems()
{
    if (worksheets.empty())
        return;
    generateWallItem();
    generateRebarItems();
    generateConcreteItems();
    generateTiltItem();
    generateManHoursItem();
}

// Replaces the package instead of updating it, so its cost follows the current prices and it is
// always first in the list. A pointer kept to the previous package no longer refers to the one in
// the list.
void DULOWorkbook::generateWallItem()
{
    CustomItemList items;
    items.reserve(customItems.size() + 1);
    items.push_back(getWallSummaryItemForWalls(collect(worksheets, &DULOWorksheet::wallData),
                                               pricingData, roundToFullBundles, summarizeWall));
    for (const auto &item : customItems) {
        // Drops every earlier generated wall line; all other items keep their relative order.
        if (!(item->tiedToWorkbook && item->calculatorType == DULOCalculatorType::Wall))
            items.push_back(item);
    }
    customItems = std::move(items);
}

namespace {

// Lines of a generator that the last pass did not produce drop to nothing and are hidden.
void hideStaleLines(DULOWorkbook::CustomItemList &customItems, const char *type,
                    const DULOWorkbook::CustomItemList &built)
{
    for (const auto &item : customItems) {
        if (!item->tiedToWorkbook || item->calculatorType != type)
            continue;
        const bool produced = std::any_of(built.begin(), built.end(), [&](const auto &line) {
            return sameGeneratedLine(*item, *line);
        });
        if (!produced) {
            // The line is kept rather than erased, so when its size or unit is used again
            // updateCustomItem finds it with its cost still on it.
            item->quantity = 0.0;
            item->visible = false;
        }
    }
}

} // namespace

// The stale check needs the complete list of this pass. If no bars are left the list is empty, and
// every generated rebar line is zeroed and hidden.
void DULOWorkbook::generateRebarItems()
{
    const CustomItemList built = getRebarSummaryItemsForRebars(
        collect(worksheets, &DULOWorksheet::rebarData), summarizeRebar);
    for (const auto &item : built)
        updateCustomItem(item);
    hideStaleLines(customItems, DULOCalculatorType::Rebar, built);
}

// Switching the only worksheet from imperial to metric produces lines with another unit; the stale
// check then hides the imperial ones, so the same pour is not shown twice.
void DULOWorkbook::generateConcreteItems()
{
    const CustomItemList built = getConcreteSummaryItemsWithConcretes(
        collect(worksheets, &DULOWorksheet::concreteData), summarizeConcrete);
    for (const auto &item : built)
        updateCustomItem(item);
    hideStaleLines(customItems, DULOCalculatorType::Concrete, built);
}

// Needs no stale check: the name and unit are fixed and a line is built on every pass, so the one
// existing line is always refreshed.
void DULOWorkbook::generateTiltItem()
{
    updateCustomItem(
        getTiltSummaryItemWithTilts(collect(worksheets, &DULOWorksheet::tiltData), summarizeTilt));
}

// As with tilt, one fixed line is built on every pass, even with zero hours, so nothing can go
// stale.
void DULOWorkbook::generateManHoursItem()
{
    updateCustomItem(getManHourSummaryItemWithManHours(
        collect(worksheets, &DULOWorksheet::manHourData), summarizeManHours));
}
