#include "export/ProjectTotals.h"

#include "export/ExportFigures.h"
#include "export/FigureWriters.h"
#include "export/ProjectSummary.h"
#include "export/TextTable.h"
#include "model/DULOMeasurement.h"
#include "model/DULONumberFormat.h"
#include "model/DULOQuoteCalculator.h"
#include "model/DULOWorkbook.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace dulo::exports {

namespace {

// A figure's value in a cell of the terminal's table: texts made safe for the terminal, counts
// whole, dollars as "$1234.50", other numbers with two decimals.
std::string cellOf(const FigureValue &value, Shown shown)
{
    return std::visit(
        [shown](const auto &v) -> std::string {
            using Type = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Type, std::string>)
                return ProjectSummary::getCellText(v);
            else if constexpr (std::is_same_v<Type, bool>)
                return v ? "yes" : "no";
            else if constexpr (std::is_same_v<Type, double>)
                return shown == Shown::Money ? formatMoney(v) : formatDecimal(v);
            else
                return formatCount(v);
        },
        value);
}

// Every batch total has a column on the terminal.
static_assert(std::all_of(figuresOf<ProjectTotalsRow>.begin(), figuresOf<ProjectTotalsRow>.end(),
                          [](const Figure<ProjectTotalsRow> &figure) {
                              return figure.heading != nullptr;
                          }));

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
    const DULOQuote quote = DULOQuoteCalculator::getQuoteWithWorkbook(workbook);
    row.cost = quote.cost;
    row.price = quote.price;
    return row;
}

std::string ProjectTotals::getText(const std::vector<ProjectTotalsRow> &rows)
{
    using Align = TextTable::Align;
    std::vector<TextTable::Column> columns;
    forEachFigure<ProjectTotalsRow>([&columns](const Figure<ProjectTotalsRow> &figure) {
        columns.push_back({figure.heading, figure.text ? Align::Left : Align::Right});
    });
    TextTable table(std::move(columns));
    for (const ProjectTotalsRow &row : rows) {
        std::vector<std::string> cells;
        forEachValue(row,
                     [&cells](const Figure<ProjectTotalsRow> &figure, const FigureValue &value) {
                         cells.push_back(cellOf(value, figure.shown));
                     });
        table.addRow(std::move(cells));
    }
    return table.getText(0);
}

std::string ProjectTotals::getCSVHeader()
{
    CsvWriter csv;
    FigureWriters::writeHeadings<ProjectTotalsRow>(csv);
    csv.endRow();
    return csv.takeText();
}

std::string ProjectTotals::getCSVRow(const ProjectTotalsRow &row)
{
    CsvWriter csv;
    FigureWriters::writeFields(csv, row);
    csv.endRow();
    return csv.takeText();
}

void ProjectTotals::writeJSON(JsonWriter &json, const ProjectTotalsRow &row)
{
    FigureWriters::writeObject(json, row);
}

} // namespace dulo::exports
