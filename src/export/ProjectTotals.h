#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DULOWorkbook;

namespace dulo::exports {

class JsonWriter;

// One project's totals in a batch quote: what a distributor lists for each of many projects.
struct ProjectTotalsRow
{
    std::string file;
    std::string projectName;
    std::string clientName;
    double grossSquareFeet = 0.0;
    double netSquareFeet = 0.0;
    // The block rows of the workbook summary (part types up to the buck), without the
    // accessories and the job site sign.
    std::int64_t blocks = 0;
    // The four pours of every worksheet, imperial ones in cubic yards, metric ones in cubic metres.
    double concreteCubicYards = 0.0;
    double concreteCubicMeters = 0.0;
    double manHours = 0.0;
    // The job summary's total, and the price after markup and tax.
    double cost = 0.0;
    double price = 0.0;
};

// The rows of `dulo summary --totals` and `dulo export --totals`, and the three forms they are
// printed in.
class ProjectTotals
{
public:
    // The totals of a workbook whose job summary lines are up to date (generateCustomItems).
    static ProjectTotalsRow getRowWithWorkbook(const std::string &file,
                                               const DULOWorkbook &workbook);

    // The rows as a table for the terminal.
    static std::string getText(const std::vector<ProjectTotalsRow> &rows);
    // The CSV header row, then one row per project, as they come.
    static std::string getCSVHeader();
    static std::string getCSVRow(const ProjectTotalsRow &row);
    // One object of the JSON array, with the CSV's headings as its keys.
    static void writeJSON(JsonWriter &json, const ProjectTotalsRow &row);
};

} // namespace dulo::exports
