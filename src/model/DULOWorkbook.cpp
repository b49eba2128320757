#include "model/DULOWorkbook.h"

#include "model/DULOAlerts.h"

#include <algorithm>

DULOWorkbook::DULOWorkbook(dulo::Alerts *alerts) : m_alerts(alerts)
{
    // Has to run before the list is filled, since it empties the worksheets.
    clear();
    worksheets = {std::make_shared<DULOWorksheet>()};
}

void DULOWorkbook::clear()
{
    worksheets = {};
    pricingData = DULOPricing();
    projectDate = std::chrono::system_clock::now();
    projectName.clear();
    clientName.clear();
    projectVersion.clear();
    distributorName.clear();
    roundToFullBundles = false;
    notes.clear();
    customItems = {};
    summarizeWall = true;
    summarizeTilt = true;
    summarizeRebar = true;
    summarizeConcrete = true;
    summarizeManHours = true;
    markupPercent = 0.0;
    salesTaxPercent = 0.0;
    taxMaterialsOnly = false;
    jobSiteAddress.clear();
    inclusions.clear();
    exclusions.clear();
    footprint.clear();
}

bool DULOWorkbook::worksheetExistsWithName(const std::string &name) const
{
    // The match is exact, so names differing only in case count as different. Each entry is
    // dereferenced, so the list must hold no null pointers.
    return std::any_of(worksheets.begin(), worksheets.end(),
                       [&](const auto &worksheet) { return worksheet->name == name; });
}

void DULOWorkbook::showDuplicateNameAlert() const
{
    if (!m_alerts)
        return;
    dulo::AlertRequest request;
    request.message = "A worksheet with that name already exists.";
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {"OK"};
    m_alerts->runAlert(request);
}

void DULOWorkbook::addWorksheetsObject(std::shared_ptr<DULOWorksheet> worksheet)
{
    if (!worksheet)
        return;
    if (worksheetExistsWithName(worksheet->name)) {
        showDuplicateNameAlert();
        return;
    }
    // Appending in place is safe: the list is a value, so anyone who took a copy keeps the
    // worksheets it had.
    worksheets.push_back(std::move(worksheet));
}

void DULOWorkbook::addWorksheets(const WorksheetList &list)
{
    // Worksheets go in one at a time: a duplicate is skipped with its own alert while the rest are
    // still added, and two equal names within the list also clash.
    for (const auto &worksheet : list)
        addWorksheetsObject(worksheet);
}

void DULOWorkbook::changeWorksheetNameWithOldName(const std::string &oldName,
                                                  const std::string &newName)
{
    // Renaming an existing worksheet to its present name counts as a duplicate too. An unknown old
    // name changes nothing and gives no alert.
    if (worksheetExistsWithName(newName)) {
        showDuplicateNameAlert();
        return;
    }
    for (const auto &worksheet : worksheets) {
        if (worksheet->name == oldName) {
            worksheet->name = newName;
            return;
        }
    }
}

double DULOWorkbook::getTotalGrossSquareFeet() const
{
    double total = 0.0;
    for (const auto &worksheet : worksheets)
        total += worksheet->wallData.getGrossSqFtOfWall();
    return total;
}

double DULOWorkbook::getTotalNetSquareFeet() const
{
    double total = 0.0;
    for (const auto &worksheet : worksheets)
        total += worksheet->wallData.getNetSqFtOfWall();
    return total;
}
