#pragma once

#include "cli/PriceSheetInput.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace dulo::cli {

// The options of a distributor's price sheet as typed, before they are read.
struct PriceSheetArguments
{
    std::string columns;
    std::string sheet;
    std::string decimalSign = ".";
};

// `dulo price-list FILE`: a price sheet matched against the catalogue, row by row, as the
// desktop's import previews it, and the options every command that takes --price-list has for a
// sheet.
//
// Exit status: 0 when every row matched, 3 when some did not (a sheet to check), 1 for a file that
// cannot be read or whose columns are not found, 2 for bad usage.
class PriceListCommand
{
public:
    static constexpr int kSomeUnmatched = 3;

    // --price-columns, --price-sheet and --price-decimal on the command.
    static void addSheetOptions(CLI::App *command, PriceSheetArguments &arguments);
    // The options read; none after `error` says what is wrong.
    static std::optional<PriceSheetOptions> getOptions(const PriceSheetArguments &arguments,
                                                       std::string &error);

    // The rows of the sheet as a table for the terminal ("table") or JSON ("json"), matched
    // against the prices of `against`: a project, or a price list file (.dp); the default list,
    // every price 0, when it is empty.
    static int run(const std::string &file, const std::string &format, const std::string &against,
                   const PriceSheetOptions &options);
};

} // namespace dulo::cli
