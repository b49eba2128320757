/*
 * Condenses a workbook into one row of totals and writes such rows as a text table, CSV or JSON.
 * getRowWithWorkbook does all the reckoning; the other functions only lay out a finished row, so
 * the three forms agree on the figures. CSV and JSON share one list of names, and the CSV header
 * is made apart from the rows, so a caller can put out the header once and then row after row.
 */
#include "cli/ProjectTotals.h"

#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "cli/ProjectSummary.h"
#include "cli/TextTable.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumberFormat.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"

namespace dulo::cli {

namespace {

// The order is binding. getCSVRow writes its fields in this order and writeJSON picks names by
// index, so 5 has to stay "blocks". A name put in the middle shifts the later ones and needs the
// same change in both functions.
constexpr const char *kCSVHeadings[] = {"file",
                                        "projectName",
                                        "client",
                                        "grossSquareFeet",
                                        "netSquareFeet",
                                        "blocks",
                                        "concreteCubicYards",
                                        "concreteCubicMeters",
                                        "manHours",
                                        "cost",
                                        "price"};

} // namespace

ProjectTotalsRow ProjectTotals::getRowWithWorkbook(const std::string &file,
                                                   const DULOWorkbook &workbook)
{
    ProjectTotalsRow row;
    row.file = file;
    row.projectName = workbook.projectName;
    row.clientName = workbook.clientName;
    row.grossSquareFeet = workbook.getTotalGrossSquareFeet();
    row.netSquareFeet = workbook.getTotalNetSquareFeet();
    row.blocks = workbook.getWallSummary().getBlockQuantity();
    // Yards and cubic meters are kept apart and never converted. An imperial worksheet with 20 and
    // a metric one with 10 give 20 in the yards column and 10 in the meters column, so neither
    // column alone is the whole when units are mixed. The sums are added onto the new row, whose
    // figures must start at zero.
    for (const auto &worksheet : workbook.worksheets) {
        if (!worksheet)
            continue;
        const DULOConcrete &concrete = worksheet->concreteData;
        const double volume = concrete.getFootingVolume() + concrete.getWallVolume() +
                              concrete.getSlabVolume() + concrete.getPileVolume();
        // As the volumes are worked out: only metric is metric.
        if (concrete.measurement == DULOMeasurement::Metric)
            row.concreteCubicMeters += volume;
        else
            row.concreteCubicYards += volume;
        row.manHours += worksheet->manHourData.getHoursToComplete();
    }
    // Worked out once for both figures, and without asking first whether the project has quote
    // terms, since each row has to fill both columns.
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    row.cost = quote.cost;
    row.price = quote.price;
    return row;
}

std::string ProjectTotals::getText(const std::vector<ProjectTotalsRow> &rows)
{
    using Align = TextTable::Align;
    TextTable table({{"File", Align::Left},
                     {"Project", Align::Left},
                     {"Client", Align::Left},
                     {"Gross sq ft", Align::Right},
                     {"Net sq ft", Align::Right},
                     {"Blocks", Align::Right},
                     {"Concrete Y", Align::Right},
                     {"Concrete M", Align::Right},
                     {"Man hours", Align::Right},
                     {"Cost", Align::Right},
                     {"Price", Align::Right}});
    for (const ProjectTotalsRow &row : rows) {
        // Names are cleaned and figures formatted for reading here only; CSV and JSON get the
        // texts and numbers as the row holds them.
        table.addRow(
            {ProjectSummary::getCellText(row.file), ProjectSummary::getCellText(row.projectName),
             ProjectSummary::getCellText(row.clientName), formatDecimal(row.grossSquareFeet),
             formatDecimal(row.netSquareFeet), formatCount(row.blocks),
             formatDecimal(row.concreteCubicYards), formatDecimal(row.concreteCubicMeters),
             formatDecimal(row.manHours), formatMoney(row.cost), formatMoney(row.price)});
    }
    return table.getText(0);
}

std::string ProjectTotals::getCSVHeader()
{
    CsvWriter csv;
    for (const char *heading : kCSVHeadings)
        csv.field(heading);
    csv.endRow();
    return csv.takeText();
}

std::string ProjectTotals::getCSVRow(const ProjectTotalsRow &row)
{
    // Each call has a writer of its own and returns one finished line, so no state carries over
    // between rows.
    CsvWriter csv;
    csv.field(row.file);
    csv.field(row.projectName);
    csv.field(row.clientName);
    csv.field(row.grossSquareFeet);
    csv.field(row.netSquareFeet);
    csv.field(row.blocks);
    csv.field(row.concreteCubicYards);
    csv.field(row.concreteCubicMeters);
    csv.field(row.manHours);
    csv.field(row.cost);
    csv.field(row.price);
    csv.endRow();
    return csv.takeText();
}

void ProjectTotals::writeJSON(JsonWriter &json, const ProjectTotalsRow &row)
{
    // Adds one complete object to the caller's writer. Whatever surrounds it, such as an array of
    // rows, is for the caller to open and close.
    json.beginObject();
    json.member(kCSVHeadings[0], row.file);
    json.member(kCSVHeadings[1], row.projectName);
    json.member(kCSVHeadings[2], row.clientName);
    json.member(kCSVHeadings[3], row.grossSquareFeet);
    json.member(kCSVHeadings[4], row.netSquareFeet);
    json.member(kCSVHeadings[5], row.blocks);
    json.member(kCSVHeadings[6], row.concreteCubicYards);
    json.member(kCSVHeadings[7], row.concreteCubicMeters);
    json.member(kCSVHeadings[8], row.manHours);
    json.member(kCSVHeadings[9], row.cost);
    json.member(kCSVHeadings[10], row.price);
    json.endObject();
}

} // namespace dulo::cli
