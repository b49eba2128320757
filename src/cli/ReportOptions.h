#pragma once

#include "report/DULOPrintSettings.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class DULOWorkbook;

namespace dulo::cli {

// The choices of `dulo report` in the form the report builder takes: which pages, and every
// worksheet or one.
class ReportOptions
{
public:
    // The pages of a comma list of page names (concrete, man-hours, openings, rebar, tilt,
    // wall, summary, job-summary, footprint, notes) or "all"; none and a message naming the
    // first unknown entry otherwise. An empty entry is unknown. The footprint page prints only
    // for a project that has a footprint.
    static std::optional<DULOPrintSettings> getSettingsWithPageList(const std::string &list,
                                                                    std::string &error);

    // The position (from 0) of the worksheet a --worksheet value names: the first worksheet
    // with exactly that name, or else, when the value is a whole number, the worksheet at
    // that position counted from 1. None when neither names a worksheet.
    static std::optional<std::int64_t> getWorksheetIndex(const DULOWorkbook &workbook,
                                                         const std::string &value);

    // The day a --date value names, written YYYY-MM-DD (2024-05-01) and a day of the calendar
    // (not 2024-02-30); none for anything else.
    static std::optional<std::chrono::year_month_day> getDateWithText(const std::string &text);

    // The page names in the order the report prints them, for the help text.
    static const char *getPageNames();
};

} // namespace dulo::cli
