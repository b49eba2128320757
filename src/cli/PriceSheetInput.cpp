#include "cli/PriceSheetInput.h"

#include "cli/ProjectInput.h"
#include "cli/SheetModule.h"
#include "model/DULONumberFormat.h"
#include "model/DULOPricing.h"

#include <algorithm>

namespace dulo::cli {

namespace {

std::string lowerExtension(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

// A sheet's name in a message, quoted, its control characters shown as "?".
std::string quotedName(const std::string &name)
{
    std::string out = "\"";
    for (const char c : name)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return out + "\"";
}

} // namespace

bool PriceSheetInput::isSheet(const std::string &path, std::string_view bytes)
{
    const std::string extension = lowerExtension(path);
    if (extension == ".xlsx" || extension == ".ods" || extension == ".csv" || extension == ".tsv" ||
        extension == ".xls")
        return true;
    if (extension == ".dp")
        return false;
    if (bytes.starts_with(std::string_view("PK\x03\x04", 4)))
        return true;
    // Standard input, or a file named otherwise: a price list file is XML, and anything else is
    // a sheet's text (a CSV piped in), which the XML reader would only call broken.
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    return !text.empty() && text.front() != '<';
}

PriceSheetInput::Preview PriceSheetInput::previewSheet(const std::string &path,
                                                       std::string_view bytes,
                                                       const DULOPricing &current,
                                                       const PriceSheetOptions &options)
{
    Preview result;
    const std::string name = ProjectInput::getDisplayName(path);
    pricesheet::SheetReadResult read = SheetModule::readBytes(bytes);
    if (!read.succeeded()) {
        result.error = name + ": " + read.error;
        return result;
    }
    const std::vector<pricesheet::SheetTable> &sheets = read.file.sheets;
    std::int64_t chosen = -1;
    if (!options.sheet.empty()) {
        for (std::size_t at = 0; at < sheets.size(); ++at) {
            if (sheets[at].name == options.sheet) {
                chosen = static_cast<std::int64_t>(at);
                break;
            }
        }
        if (chosen < 0) {
            std::string names;
            for (const pricesheet::SheetTable &sheet : sheets)
                names += (names.empty() ? "" : ", ") + quotedName(sheet.name) +
                         (sheet.hidden ? " (hidden)" : "");
            result.error = name + ": the file has no sheet named " + quotedName(options.sheet) +
                           " (its sheets: " + names + ")";
            return result;
        }
    } else {
        chosen = pricesheet::chooseSheet(read.file);
        if (chosen < 0) {
            result.error = name + (sheets.empty() ? ": the file has no sheets"
                                                  : ": every sheet of the file is hidden; name "
                                                    "one with --price-sheet");
            return result;
        }
    }
    const pricesheet::SheetTable &sheet = sheets[static_cast<std::size_t>(chosen)];
    result.sheetName = sheet.name;
    if (sheet.tooManyRows) {
        result.error = name + ": sheet " + quotedName(sheet.name) + " has more than " +
                       dulo::formatCount(pricesheet::kMaximumRows) +
                       " rows, more than a price list can have";
        return result;
    }
    std::optional<pricesheet::ColumnChoice> columns = pricesheet::findColumns(sheet);
    if (options.columns) {
        const std::int64_t found = columns ? columns->headerRow : -1;
        columns = options.columns;
        if (columns->headerRow < 0)
            columns->headerRow = found;
    }
    if (!columns) {
        result.error = name + ": sheet " + quotedName(sheet.name) +
                       " has no headings for the part name and the price: name its columns with "
                       "--price-columns name=A,size=B,price=C";
        return result;
    }
    result.columns = *columns;
    result.preview = pricesheet::makePreview(sheet, *columns, current, options.decimalSign);
    return result;
}

std::string PriceSheetInput::readPriceList(const std::string &path, DULOPricing &pricing,
                                           const PriceSheetOptions &options, std::string &warning)
{
    ProjectInput::Result<std::string> bytes = ProjectInput::readBytes(path);
    if (!bytes.succeeded())
        return bytes.error;
    if (!isSheet(path, bytes.value)) {
        auto read = ProjectInput::readPriceListBytes(path, bytes.value, pricing);
        return read.error;
    }
    const Preview preview = previewSheet(path, bytes.value, pricing, options);
    if (!preview.error.empty())
        return preview.error;
    const std::string name = ProjectInput::getDisplayName(path);
    const std::int64_t matched = preview.preview.matchedCount();
    const std::int64_t unmatched = preview.preview.unmatchedCount();
    if (matched == 0)
        return name + ": no row of sheet " + quotedName(preview.sheetName) +
               " names a part of the catalogue with its price (" + dulo::formatCount(unmatched) +
               (unmatched == 1 ? " row" : " rows") + " not matched; dulo price-list shows why)";
    if (unmatched > 0)
        warning = name + ": warning: " + dulo::formatCount(unmatched) +
                  (unmatched == 1 ? " row" : " rows") + " of sheet " +
                  quotedName(preview.sheetName) +
                  " not matched and left out (dulo price-list shows why)";
    pricing = pricesheet::applyPreview(pricing, preview.preview);
    return {};
}

} // namespace dulo::cli
