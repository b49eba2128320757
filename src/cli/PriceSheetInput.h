#pragma once

#include "pricesheet/PriceSheetMatch.h"

#include <optional>
#include <string>

class DULOPricing;

namespace dulo::cli {

// How the command line reads a distributor's price sheet: the columns when their headings are not
// found (--price-columns), the sheet (--price-sheet) and the decimal sign of text prices
// (--price-decimal; a point unless told, whatever the locale).
struct PriceSheetOptions
{
    std::optional<pricesheet::ColumnChoice> columns;
    std::string sheet;
    char decimalSign = '.';
};

// Price lists for the commands: a price list file (.dp) replaces the list whole; a sheet (.xlsx,
// .ods, .csv) sets the prices of the parts it names, as the desktop's Import Price List does.
class PriceSheetInput
{
public:
    // Whether the file is read as a sheet: its name ends in .xlsx, .ods, .csv or .tsv, or,
    // not named .dp, its bytes are a zip or text other than XML (a CSV on standard input).
    static bool isSheet(const std::string &path, std::string_view bytes);

    // A sheet read and matched against `current`.
    struct Preview
    {
        pricesheet::PricePreview preview;
        std::string sheetName;
        pricesheet::ColumnChoice columns;
        std::string error; // "NAME: why", or empty
    };
    static Preview previewSheet(const std::string &path, std::string_view bytes,
                                const DULOPricing &current, const PriceSheetOptions &options);

    // The price list of the file put into `pricing`: on failure (a file that cannot be read, a
    // sheet without a row matched) the message line, and `pricing` stays as it was. `warning`
    // says how many rows of a sheet were not taken.
    static std::string readPriceList(const std::string &path, DULOPricing &pricing,
                                     const PriceSheetOptions &options, std::string &warning);
};

} // namespace dulo::cli
