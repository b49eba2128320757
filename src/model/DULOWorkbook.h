#pragma once

#include "model/DULOCustomItem.h"
#include "model/DULOPricing.h"
#include "model/DULOWorksheet.h"
#include "takeoff/DULOFootprint.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dulo {
class Alerts;
}

// One row of the priced table of wall parts.
struct DULOWallSummaryRow
{
    std::string partName;
    std::int32_t quantity = 0;
    double price = 0.0;
    double totalPrice = 0.0;
    double pricePerSqFt = 0.0;
    double weight = 0.0;
    // Part type and block size the row prices; -1 for the job site sign row.
    std::int32_t partType = -1;
    std::int32_t blockSize = 0;
};

// The priced table of wall parts of a workbook, with its totals.
struct DULOWallSummary
{
    std::vector<DULOWallSummaryRow> rows;
    // Every row's quantity, the sign's too, saturated at the 32-bit range like the rows.
    std::int32_t totalQuantity = 0;
    double totalCost = 0.0;
    double totalCostPerSqFt = 0.0;
    double totalWeight = 0.0;
    // True when at least one block row was produced (the package line's quantity is then 1).
    bool hasBlockRows = false;

    // The blocks to order: the quantities of the block rows (part types up to the buck), without
    // the accessories and the job site sign.
    std::int64_t getBlockQuantity() const
    {
        std::int64_t blocks = 0;
        for (const DULOWallSummaryRow &row : rows) {
            if (row.partType >= 0 && row.partType <= kLastBlockRowType)
                blocks += row.quantity;
        }
        return blocks;
    }
    // The last part type of the block rows (the buck); the accessories follow it.
    static constexpr std::int32_t kLastBlockRowType = 11;
};

// The root of a project: header fields, summary switches, the price list, the job summary
// lines and the ordered worksheets.
//
// The alerts interface is not owned; it must outlive the workbook (or be null, in which
// case a rejected worksheet is dropped silently).
class DULOWorkbook
{
public:
    using WorksheetList = std::vector<std::shared_ptr<DULOWorksheet>>;
    using CustomItemList = std::vector<std::shared_ptr<DULOCustomItem>>;

    // A new workbook: defaults and one worksheet, "Worksheet 1".
    explicit DULOWorkbook(dulo::Alerts *alerts = nullptr);

    // Every field to its default; leaves the workbook without worksheets.
    void clear();

    void setAlerts(dulo::Alerts *alerts) { m_alerts = alerts; }
    dulo::Alerts *alerts() const { return m_alerts; }

    bool worksheetExistsWithName(const std::string &name) const;
    void addWorksheetsObject(std::shared_ptr<DULOWorksheet> worksheet);
    void addWorksheets(const WorksheetList &list);
    void changeWorksheetNameWithOldName(const std::string &oldName, const std::string &newName);

    double getTotalGrossSquareFeet() const;
    double getTotalNetSquareFeet() const;

    // Job summary lines.
    void generateCustomItems();
    void generateWallItem();
    void generateRebarItems();
    void generateConcreteItems();
    void generateTiltItem();
    void generateManHoursItem();
    void updateCustomItem(const std::shared_ptr<DULOCustomItem> &item);

    static std::shared_ptr<DULOCustomItem>
    getWallSummaryItemForWalls(const std::vector<const DULOWall *> &walls,
                               const DULOPricing &pricing, bool roundToFullBundles, bool visible);
    static CustomItemList
    getRebarSummaryItemsForRebars(const std::vector<const DULORebar *> &rebars, bool visible);
    static CustomItemList
    getConcreteSummaryItemsWithConcretes(const std::vector<const DULOConcrete *> &concretes,
                                         bool visible);
    static std::shared_ptr<DULOCustomItem>
    getTiltSummaryItemWithTilts(const std::vector<const DULOTilt *> &tilts, bool visible);
    static std::shared_ptr<DULOCustomItem>
    getManHourSummaryItemWithManHours(const std::vector<const DULOManHours *> &manHours,
                                      bool visible);

    // The wall summary rows of the given walls, priced from the list; grossSquareFeet is the
    // workbook's total that the per-square-foot prices divide by.
    static DULOWallSummary getWallSummaryForWalls(const std::vector<const DULOWall *> &walls,
                                                  const DULOPricing &pricing,
                                                  bool roundToFullBundles, double grossSquareFeet);
    // The wall summary rows of this workbook.
    DULOWallSummary getWallSummary() const;

    bool roundToFullBundles = false;
    bool summarizeWall = true;
    bool summarizeRebar = true;
    bool summarizeConcrete = true;
    bool summarizeTilt = true;
    bool summarizeManHours = true;
    WorksheetList worksheets;
    DULOPricing pricingData;
    std::string projectName;
    std::string clientName;
    std::chrono::system_clock::time_point projectDate;
    std::string projectVersion;
    std::string distributorName;
    std::string notes;
    CustomItemList customItems;
    // The quote's terms (DULOQuoteCalculator): the markup on the job summary's cost and the sales
    // tax, both in percent (15 is 15 %), and whether the tax falls on the materials lines alone
    // (the block package, rebar, concrete and tilt) or on the whole price.
    double markupPercent = 0.0;
    double salesTaxPercent = 0.0;
    bool taxMaterialsOnly = false;
    // Where the walls are built, printed on the proposal under the customer; may hold line feeds.
    std::string jobSiteAddress;
    // What the proposal's price takes in and leaves out, printed under its scope of work; empty
    // for the contractor's own texts (those of the preferences or the company file).
    std::string inclusions;
    std::string exclusions;
    // The walls as drawn on the plan; their segments belong to worksheets by position.
    DULOFootprint footprint;

private:
    void showDuplicateNameAlert() const;

    dulo::Alerts *m_alerts = nullptr;
};
