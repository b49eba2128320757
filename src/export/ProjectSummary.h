#pragma once

#include <functional>
#include <string>
#include <string_view>

class DULOWorkbook;

namespace dulo::exports {

// The figures of a project as tables a person reads at a terminal: the project fields, each
// worksheet's wall, parts, openings, concrete, rebar, tilt and labour, then the workbook
// summary and the job summary with their totals.
//
// The job summary lists the lines it shows on screen (the visible ones) as they are; the
// caller brings the generated lines up to date first.
class ProjectSummary
{
public:
    using Sink = std::function<void(std::string_view piece)>;

    // The text handed to the sink a few worksheets at a time, so that the tables of a project of
    // half a million worksheets (gigabytes of text) are never held whole; getText gives the same
    // bytes in one string.
    static void writeText(const DULOWorkbook &workbook, const Sink &sink);
    static std::string getText(const DULOWorkbook &workbook);

    // A text from the project as one terminal cell: tabs, line feeds and every other control
    // character become blanks, so a name cannot break the table or drive the terminal.
    static std::string getCellText(const std::string &text);
};

} // namespace dulo::exports
