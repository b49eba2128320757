#include "cli/ReportOptions.h"

#include "model/DULOWorkbook.h"

#include <array>
#include <charconv>
#include <string_view>

namespace dulo::cli {

namespace {

struct PageName
{
    std::string_view name;
    bool DULOPrintSettings::*field;
};

constexpr std::array<PageName, 10> kPages = {{
    {"concrete", &DULOPrintSettings::printConcrete},
    {"man-hours", &DULOPrintSettings::printManHour},
    {"openings", &DULOPrintSettings::printOpenings},
    {"rebar", &DULOPrintSettings::printRebar},
    {"tilt", &DULOPrintSettings::printTilt},
    {"wall", &DULOPrintSettings::printWall},
    {"summary", &DULOPrintSettings::printSummary},
    {"job-summary", &DULOPrintSettings::printJobSummary},
    {"footprint", &DULOPrintSettings::printFootprint},
    {"notes", &DULOPrintSettings::printProjectNotes},
}};

} // namespace

const char *ReportOptions::getPageNames()
{
    return "concrete, man-hours, openings, rebar, tilt, wall, summary, job-summary, footprint, "
           "notes";
}

std::optional<DULOPrintSettings> ReportOptions::getSettingsWithPageList(const std::string &list,
                                                                        std::string &error)
{
    if (list == "all")
        return DULOPrintSettings::getAllPages();
    DULOPrintSettings settings;
    std::string_view rest = list;
    while (true) {
        // For "wall,notes" the first pass takes "wall", and the second finds no comma and ends the
        // loop. "wall," leaves an empty last entry, which matches no page, so the whole list is
        // refused.
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        bool known = false;
        for (const PageName &page : kPages) {
            if (page.name == entry) {
                settings.*page.field = true;
                known = true;
            }
        }
        if (!known) {
            error = "unknown page \"" + std::string(entry) + "\" in --pages; the pages are " +
                    getPageNames() + ", or all";
            return std::nullopt;
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return settings;
}

std::optional<std::int64_t> ReportOptions::getWorksheetIndex(const DULOWorkbook &workbook,
                                                             const std::string &value)
{
    const auto &worksheets = workbook.worksheets;
    for (std::size_t i = 0; i < worksheets.size(); ++i) {
        if (worksheets[i] && worksheets[i]->name == value)
            return static_cast<std::int64_t>(i);
    }
    // A position: digits only (no sign, no blanks).
    std::uint64_t position = 0;
    const char *end = value.data() + value.size();
    const auto parsed = std::from_chars(value.data(), end, position);
    // from_chars stops at the first character that is not a digit, so "2b" gives 2 but leaves ptr
    // short of the end. A number too large for 64 bits sets ec.
    if (value.empty() || parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    // Refusing 0 here keeps the subtraction below from wrapping round.
    if (position < 1 || position > worksheets.size())
        return std::nullopt;
    return static_cast<std::int64_t>(position - 1);
}

std::optional<std::chrono::year_month_day> ReportOptions::getDateWithText(const std::string &text)
{
    // Four digits, "-", two digits, "-", two digits: nothing more and nothing less.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto number = [&text](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t at = from; at < from + length; ++at) {
            if (text[at] < '0' || text[at] > '9')
                return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    if (!year || !month || !day || *year < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace dulo::cli
