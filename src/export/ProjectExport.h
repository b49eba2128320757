#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class DULOWorkbook;

namespace dulo::exports {

// The figures of a project in forms other programs read: one JSON object with every
// worksheet's estimates, both summaries, the quote and, when walls are drawn, what the footprint
// gives each worksheet; or the two summaries as CSV tables.
//
// Both read the job summary's lines as they are; the caller brings the generated lines up to
// date (generateCustomItems) first, as the job summary page does when it is shown.
//
// The write functions hand the text to a sink piece by piece as it is made, so that a project of
// a hundred thousand worksheets is exported without its whole text in memory; the get functions
// give the same bytes in one string. The JSON of many worksheets is made a few parts at a time
// on threads of their own while the parts before are written, so that such an export takes
// little more than writing its text.
class ProjectExport
{
public:
    using Sink = std::function<void(std::string_view piece)>;

    // The worksheets of a large project are made in parts, on as many threads as the machine
    // runs at once (at most kMostThreads), or on `threads`; the text is the same on any number.
    static constexpr std::size_t kMostThreads = 8;
    static void writeJSON(const DULOWorkbook &workbook, const Sink &sink);
    static void writeJSON(const DULOWorkbook &workbook, const Sink &sink, std::size_t threads);
    static std::string getJSON(const DULOWorkbook &workbook);
    // The workbook summary rows, a blank line, then the job summary lines, each table under a
    // header row.
    static void writeCSV(const DULOWorkbook &workbook, const Sink &sink);
    static std::string getCSV(const DULOWorkbook &workbook);

    // "Metric" for a metric record, "Imperial" for every other measurement value, as the
    // volumes and size lists treat them.
    static const char *getMeasurementName(int measurement);
    // "materials" when the sales tax falls on the materials alone, "price" otherwise.
    static const char *getTaxBasisName(bool taxMaterialsOnly);
};

} // namespace dulo::exports
