#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The pages a contractor chose to print, and whether for every worksheet or only the one on
// screen. The window keeps these under twelve preference keys; the command line builds them from
// its page list. A key that was never stored reads false.
struct DULOPrintSettings
{
    bool printAllWorksheets = false;
    bool printConcrete = false;
    bool printManHour = false;
    bool printOpenings = false;
    bool printRebar = false;
    bool printSummary = false;
    bool printTilt = false;
    bool printWall = false;
    bool printJobSummary = false;
    // The footprint page, printed only for a project that has a footprint.
    bool printFootprint = false;
    // The plan's part under the walls of the footprint page and of the proposal's drawing. Only
    // the desktop program draws it: the command line prints the walls alone.
    bool printFootprintPlan = false;
    bool printProjectNotes = false;

    // Every page, for every worksheet.
    static DULOPrintSettings getAllPages();

    // The twelve preference keys, "PrintAllWorksheets" to "PrintProjectNotes", in the order the
    // fields are declared.
    static const std::array<std::string_view, 12> &getKeys();

    // The field stored under a preference key; an unknown key reads false and is not stored.
    bool getValueForKey(std::string_view key) const;
    void setValueForKey(std::string_view key, bool value);

    // The page count the print dialog shows: the worksheet pages turned on (openings counted
    // once, however many pages a worksheet's openings fill), times the number of worksheets
    // when every worksheet prints, plus the workbook summary, job summary and notes pages, and
    // the footprint page when the project has a footprint.
    std::int32_t getPageCountWithNumberOfWorksheets(std::int32_t numberOfWorksheets,
                                                    bool hasFootprint = false) const;
};
