#pragma once

#include <string>

class DULOWorkbook;

namespace dulo::cli {

// The figures of a project in forms other programs read: one JSON object with every
// worksheet's estimates and both summaries, or the two summaries as CSV tables.
//
// Both read the job summary's lines as they are; the caller brings the generated lines up to
// date (generateCustomItems) first, as the job summary page does when it is shown.
class ProjectExport
{
public:
    static std::string getJSON(const DULOWorkbook &workbook);
    // The workbook summary rows, a blank line, then the job summary lines, each table under a
    // header row.
    static std::string getCSV(const DULOWorkbook &workbook);

    // "Metric" for a metric record, "Imperial" for every other measurement value, as the
    // volumes and size lists treat them.
    static const char *getMeasurementName(int measurement);
};

} // namespace dulo::cli
